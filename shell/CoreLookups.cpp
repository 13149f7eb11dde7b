// The special-event lookups, the remote-configuration values and the intake rows of keys
// other layers own, and the counted-video calls of the item tables (see CoreHooks.h).
#include "shell/CoreHooks.h"

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "core/ItemTables.h"
#include "core/RemoteIntake.h"
#include "core/RemoteValues.h"
#include "core/SpecialEventLookups.h"
#include "core/UrlPolicy.h"
#include "economy/IAPManager.h"
#include "economy/IngameVideo.h"
#include "economy/PromotionsManager.h"
#include "promo/PromotionsRemoteConfig.h"
#include "engine/Log.h"
#include "events/SpecialEventHandler.h"
#include "styling/InGameScript.h"
#include "ui/DynamicLocalization.h"
#include "ui/TextLocalization.h"

namespace {

// Dereferences the singleton without a test, so a manager must exist when this runs. The hooks
// that answer with an optional test instance first and return nullopt instead.
SpecialEventHandler& Handler() { return *SpecialEventHandler::instance; }

}  // namespace

// Every lambda looks the manager up when it is called, not when it is installed, so the table can
// be filled before a SpecialEventHandler exists and follows whichever instance is current later.
// The hooks that go straight to Handler() are valid only while hasManager answers true; serverNow,
// text and persistentBundlePath do not touch the manager at all.
void CoreHooks::InstallSpecialEventLookups() {
    auto& se = SpecialEventLookups::hooks;
    se.currentEventProgressionID = []() -> std::optional<int> {
        return SpecialEventHandler::instance ? Handler().currentEventProgressionID() : std::nullopt;
    };
    se.nextEventStartTime = []() -> std::optional<int64_t> {
        return SpecialEventHandler::instance ? Handler().getNextEventStartTime() : std::nullopt;
    };
    se.megaRewardStars = []() -> std::optional<int> {
        // There are two ways to get nullopt: no manager, or a manager without a mega reward. A
        // reward with starsRequired 40 comes back as an optional holding 40, so a caller can tell
        // a missing reward from one that needs 0 stars.
        if (!SpecialEventHandler::instance) return std::nullopt;
        const std::optional<EventMilestoneRewards> mega = Handler().getMegaReward();
        return mega ? std::optional<int>(mega->starsRequired) : std::nullopt;
    };
    se.hasManager = [] { return SpecialEventHandler::instance != nullptr; };
    se.isSpecialEventAvailable = [] { return Handler().isSpecialEventAvailable(); };
    se.coinMultiplier = [](int level) { return Handler().getCoinMultiplier(level); };
    se.itemCost = [](MyGame::Category category, const std::string& itemName) {
        return Handler().GetItemCost(category, itemName);
    };
    // The game mode is fixed to SpecialEvents here and in eventContest; a caller supplies the
    // level but cannot ask about another mode.
    se.taggedItemsForLevel = [](int level, const std::string& tag) {
        return Handler().GetTaggedItemsForLevel(level, MyGame::GameMode::SpecialEvents, tag);
    };
    se.levelOrder = [] { return Handler().getLevelOrder(); };
    se.scoringDataForLevel = [](int level) { return Handler().GetScoringDataForLevel(level); };
    se.eventContest = [](int level) { return Handler().getEventContest(MyGame::GameMode::SpecialEvents, level); };
    se.outfitData = [](MyGame::Category category) { return Handler().getOutfitData(category); };
    se.sourceTable = [](TableType type) { return Handler().GetSourceTable(type); };
    se.outfitFilter = [](int level, MyGame::Category category) {
        return Handler().getOutfitFilterForCateogory(level, category);
    };
    se.analyticsEventName = []() -> std::optional<std::string> {
        // The name is asked for only while a manager exists, so nullopt means that there is no
        // event manager rather than an event without a name.
        if (!SpecialEventHandler::instance) return std::nullopt;
        return QLNFireBaseEvents::GetSpecialEventName();
    };
    se.serverNow = [] { return ServerTimeManager::NOW(); };
    se.text = [](const std::string& key) { return TextLocalization::GetText(key); };
    se.persistentBundlePath = [](const std::string& name) { return bundle_locations::PersistentPath(name); };
}

// Fills two tables: the value getters, which pass straight through to RemoteConfigManager, and the
// intake rows, each stored under the key it handles. A row reports an unusable value by throwing
// BadValue. Assigning a key again replaces its row, so repeating the call adds no duplicates.
void CoreHooks::InstallRemoteConfig() {
    using RC = RemoteConfigManager;
    auto& values = RemoteValues::hooks;
    values.hasFetchCompleted = [] { return RC::HasFetchCompleted(); };
    values.addOnRemoteConfigLoaded = [](std::function<void()> callback) { RC::AddOnRemoteConfigLoaded(std::move(callback)); };
    values.hasValue = [](const std::string& key) { return RC::HasValue(key); };
    values.fetchInt = [](const std::string& key, int def) { return RC::FetchInt(key, def); };
    values.fetchFloat = [](const std::string& key, float def) { return RC::FetchFloat(key, def); };
    values.fetchString = [](const std::string& key, const std::string& def) { return RC::FetchString(key, def); };

    using namespace remote_intake;
    beforeRows = [] {
        PromotionsManager::OnRemoteConfigLoaded();
        ApplyPromotionsRemoteConfig();
    };
    ownedRows["localization_text_key"] = [] {
        const std::string text = Text("localization_text_key", "");
        // Empty text is skipped before the update is tried, so it neither changes a string nor
        // counts as a bad value.
        if (!text.empty() && !DynamicLocalization::UpdateKeyValues(text)) throw BadValue("not a JSON object");
    };
    ownedRows["asset_bundle_url"] = [] {
        const std::string url = Text("asset_bundle_url", "");
        // A content server named on the command line keeps its own bundle address.
        if (url.empty() || AssetBundleAPIBehaviour::baseUrlFromCommandLine) return;
        // The address must pass both tests: one that the policy allows is still refused when it is
        // a file address. The throw comes before the assignment, so a refused value leaves the
        // current base address as it was.
        if (!UrlPolicy::IsAllowed(url) || UrlPolicy::IsFileUrl(url))
            throw BadValue("'" + url + "' is not an https address");
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = url;
    };
    ownedRows["remote_iap_pack_data"] = [] {
        // The current data is handed over as the default. The text is then deserialized on each
        // run of the row, whether or not it differs from the previous one; only empty text is
        // passed over.
        IAPManager::Remote_IAP_Data = Text("remote_iap_pack_data", IAPManager::Remote_IAP_Data);
        engine::Log::Info("override iap data  :: DeserializeRemoteData --- 0" + IAPManager::Remote_IAP_Data);
        if (!IAPManager::Remote_IAP_Data.empty()) IAPManager::DeserializeRemoteData(IAPManager::Remote_IAP_Data);
    };
}

// The two screen hooks look for their screen at call time. A count that arrives while the screen
// has no instance is dropped, not stored for later.
void CoreHooks::InstallItemVideo() {
    auto& video = ItemTables::videoHooks;
    video.isRvInterstitial = [] { return QLNAdHelper::IsRvInterstitial(); };
    video.stylingScreenCount = [](int videoCount) {
        if (InGameScript::instance) InGameScript::instance->VideoCount = videoCount;
    };
    video.updateVideoCounter = [](int count, bool onceTimeBuy) {
        if (IngameVideo::instance) IngameVideo::instance->UpdateVideoCounter(count, onceTimeBuy);
    };
}
