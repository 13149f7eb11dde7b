/*
 * Starts the current level, sorts the items of a scored look into lists for reporting, and carries
 * the profile picture and the in-app review. The level number and mode come from the GameDatas
 * root on each call, so the item tests follow whatever level is set there. For a look, the lists
 * are reset, purchases are recorded, and then each worn item is classed, since classing reads the
 * purchases. The review runs as a routine that polls a ReviewClient and reports through a stored
 * callback.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <charconv>

#include "core/AnalyticsReports.h"
#include "core/Installed.h"
#include "core/LevelContent.h"
#include "core/ReviewClients.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNPlayerState.h"
#include "core/GameEvent.h"
#include "core/Screens.h"
#include "engine/Routine.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace QLN {

GameManager& GameManager::Instance() {
    static GameManager manager;
    return manager;
}

// The table is held as shared_ptr<void>, so the cast is right only while nothing but an
// AssetBundleLevelInfo is stored there. After a failed make the pointer stays null, and the next
// call tries again. The caller gets a borrowed pointer.
AssetBundleLevelInfo* GameManager::LevelBundleInfo() {
    if (!m_assetBundleLevelInfo) m_assetBundleLevelInfo = Installed<LevelContent>::Get().MakeLevelBundleInfo();
    if (!m_assetBundleLevelInfo) engine::Log::Error(std::string(DEBUG_TAG) + "no level bundle table");
    return static_cast<AssetBundleLevelInfo*>(m_assetBundleLevelInfo.get());
}

MyGame::GameMode GameManager::CurrentGameMode() {
    return GameDatas::instance ? GameDatas::instance->gameMode : MyGame::GameMode::SinglePlayer;
}

int GameManager::GetCurrentLevel() {
    if (!GameDatas::instance) return 1;
    const GameDatas& data = *GameDatas::instance;
    if (data.gameMode == MyGame::GameMode::Multiplayer) {
        int count = 0;
        const char* end = data.EventCount.data() + data.EventCount.size();
        auto [ptr, ec] = std::from_chars(data.EventCount.data(), end, count);
        // The whole text must be a number: "7" gives level 8, while "", "7a" or an overflowing
        // value counts as 0 and gives level 1.
        if (ec != std::errc() || ptr != end) count = 0;
        return count + 1;
    }
    return data.contestId + 1;
}

void GameManager::StartLevel(std::function<void(bool)> onLevelAssetsReady) {
    // Stored before any check because the download path returns without calling it; only the
    // branch with all bundles present calls it here.
    OnLevelAssetsReady = std::move(onLevelAssetsReady);
    // Exactly 20 MB is refused, 21 goes on. Each refusal sends the analytics event, but the panel
    // is opened only when it is not already the active one.
    if (engine::FreeDiskMB() <= kMinimumFreeDiskMB) {
        Installed<AnalyticsReports>::Get().TriggerDiskSpaceFullEvent("shown", "background");
        if (Installed<Screens>::Get().ActivePanel() != kNotEnoughSpacePanel)
            Installed<Screens>::Get().OpenAdditive(kPopUpScene, kNotEnoughSpacePanel);
        return;
    }
    // Called for its effect, loading the table or logging that there is none. The result is not
    // tested, so a missing table does not stop the start.
    LevelBundleInfo();
    const bool present = Installed<LevelContent>::Get().LevelBundlesPresent(GetCurrentLevel(), CurrentGameMode());
    if (present) {
        // The callback runs to its end before precaching begins. Calling an empty std::function
        // would throw, hence the test.
        if (OnLevelAssetsReady) OnLevelAssetsReady(true);
        Installed<LevelContent>::Get().StartPrecaching();
        return;
    }
    engine::Log::Info(std::string(DEBUG_TAG) + "HAVE TO DOWNLOAD.....");
    Installed<Screens>::Get().OpenAdditive(kAssetDownloaderScene, "");
}

// ---------------------------------------------------------------- item tests

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// The category an item id names: the text before its last "_".
MyGame::Category CategoryOfId(const std::string& itemId) {
    // "hair_12" is looked up as "hair", an id without "_" as a whole. A prefix that is no category
    // name, such as "top_x" from "top_x_3", ends up as Dress.
    const auto underscore = itemId.rfind('_');
    return MyGame::GameVariables::GetCategoryByName(underscore == std::string::npos ? itemId
                                                                                    : itemId.substr(0, underscore));
}
// A missing price entry reads as 0, the same as a free item.
int PriceOf(MyGame::Category category, const std::string& itemId) {
    const auto cost = GameDataManager::GetItemCost(category, itemId);
    return cost ? cost->currencyValue : 0;
}
// One notification shared by all users of the manager. Ids start at 1, so 0 is never a
// subscription.
GameEvent<> g_profileImageChanged;
constexpr float kReviewPollSeconds = 0.03f;
}  // namespace

std::vector<std::string> GameManager::LevelList(const char* tag) {
    // Levels are counted from 1 but this query from 0: level 5 asks with 4.
    return GameDataManager::GetTaggedItemsForLevel(GetCurrentLevel() - 1, CurrentGameMode(), tag);
}

bool GameManager::IsPriced(const std::string& itemId) {
    // Tests the currency, not the amount: an entry with a value of 0 in coins is priced here,
    // although PriceOf gives 0 for it.
    const auto cost = GameDataManager::GetItemCost(CategoryOfId(itemId), itemId);
    return cost && cost->currencyType != MyGame::CurrencyType::None;
}

bool GameManager::IsItemHot(const std::string& itemId) const { return Holds(LevelList("Hot"), itemId); }
bool GameManager::IsItemPerfect(const std::string& itemId) const { return Holds(LevelList("Perfect"), itemId); }
bool GameManager::IsItemLocked(const std::string& itemId) const { return QLNPlayerState::IsItemUnlockedByCoin(itemId); }

bool GameManager::IsItemLocked(const std::string& itemId, bool isBot) const {
    if (!isBot && QLNPlayerState::IsItemUnlockedByCoin(itemId)) return true;
    return IsPriced(itemId);
}

bool GameManager::IsItemRelevantLocked(const std::string& itemId, bool isBot) const {
    if (!Holds(LevelList("Relevant"), itemId)) return false;
    return isBot ? IsPriced(itemId) : QLNPlayerState::IsItemUnlockedByCoin(itemId);
}

bool GameManager::IsItemRelevantUnLocked(const std::string& itemId, bool) const {
    return Holds(LevelList("Relevant"), itemId) && !QLNPlayerState::IsItemUnlockedByCoin(itemId);
}

int GameManager::GetItemScore(const std::string& itemName) const {
    // find rather than operator[], which would insert a 0 on a miss; AddItemWithScore keeps the
    // first entry, so the real score could then no longer be stored.
    const auto it = ScoredItems.find(itemName);
    if (it != ScoredItems.end()) return it->second;
    engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: no score kept for " + itemName);
    return 0;
}

// ---------------------------------------------------------------- applied items

std::string GameManager::Joined(const std::vector<std::string>& list) {
    if (list.empty()) return "none";
    std::string out;
    for (const auto& id : list) out += (out.empty() ? "" : ",") + id;
    return out;
}

// purchasedAssetIdList is left alone, as it has its own ResetPurchaseList. The counters must go to
// 0 together with the lists, because TotalAppliedItemCount adds up the counters.
void GameManager::ResetModelAppliedItem() {
    for (auto* list : {&freeAssetsIdList, &lockedAssetsIdList, &hotAssetsIdList, &perfectAssetsIdList,
                       &closetAssetsIdList, &closetAssetsTypeList, &useOnceList})
        list->clear();
    freeAssetCount = lockedAssetsCount = hotAssetsCount = perfectAssetsCount = closetAssetCount = 0;
}

void GameManager::InitModelAppliedItem(std::string applied_Item, MyGame::Category category) {
    const int price = PriceOf(category, applied_Item);
    if (applied_Item.empty()) {
        if (category == MyGame::Category::Skintone) applied_Item = "skintone_0";
        else if (category == MyGame::Category::Hair) applied_Item = "hair_0";
    }
    // Free items end here and never reach the closet or use-once lists.
    if (price <= 0) {
        freeAssetsIdList.push_back(applied_Item);
        ++freeAssetCount;
        return;
    }
    // Adds the item to its class and, unless it was purchased, to the closet. The closet id and
    // type lists grow together, so equal positions belong to one item: an unpurchased hot "top_4"
    // adds "top_4" and "hot", a purchased one only joins the hot list.
    const auto classed = [&](std::vector<std::string>& list, int& count, const char* type) {
        list.push_back(applied_Item);
        ++count;
        if (Holds(purchasedAssetIdList, applied_Item)) return;
        closetAssetsIdList.push_back(applied_Item);
        closetAssetsTypeList.push_back(type);
        ++closetAssetCount;
    };
    // An item takes one class only, hot before perfect before locked, so one that is tagged both
    // hot and perfect is counted once in the total.
    if (IsItemHot(applied_Item)) classed(hotAssetsIdList, hotAssetsCount, "hot");
    else if (IsItemPerfect(applied_Item)) classed(perfectAssetsIdList, perfectAssetsCount, "perfect");
    else classed(lockedAssetsIdList, lockedAssetsCount, "locked");
    const bool watched = freeVideoConfig.IsWatched(applied_Item);
    // Unlike the class lists, this one holds an id once even if the item is classed again.
    if (watched && !Holds(useOnceList, applied_Item)) useOnceList.push_back(applied_Item);
}

// ---------------------------------------------------------------- profile picture

void GameManager::SetProfileImage(std::shared_ptr<engine::Sprite> sprite) {
    // Stored before the notification, so a listener that calls GetProfileSprite already gets the
    // new picture, or the default one after nullptr.
    m_profilePic = std::move(sprite);
    g_profileImageChanged.Raise();
}

int GameManager::AddProfileImageChanged(std::function<void()> listener) {
    return g_profileImageChanged.Add(std::move(listener));
}
// Raise walks a copy of the listeners, so one removed during a notification can still be called in
// that round.
void GameManager::RemoveProfileImageChanged(int id) { g_profileImageChanged.Remove(id); }

// ---------------------------------------------------------------- in-app review

void GameManager::RequestReview(std::function<void(bool)> isLaunchSuccessful) {
    // Callback and client are set before the routine starts, because the routine reads them from
    // the members.
    IsLaunchSuccessful = std::move(isLaunchSuccessful);
    reviewManager = Installed<ReviewClients>::Get().Make();
    engine::RoutineScheduler::Start(AsyncRequestReview(), nullptr);
}

// error stays nullopt while the answer is pending, and the loop leaves it filled, so it can be
// dereferenced afterwards. With LocalReviewClient's two polls, the first gives nullopt, the
// routine waits 0.03 seconds and the second answers.
engine::Routine GameManager::AsyncRequestReview() {
    std::optional<std::string> error;
    if (reviewManager) {
        reviewManager->RequestReviewFlow();
        while (!(error = reviewManager->PollRequest())) co_await engine::WaitSecondsRealtime(kReviewPollSeconds);
    } else {
        error = "no review service";
    }
    if (!error->empty()) {
        if (IsLaunchSuccessful) IsLaunchSuccessful(false);
        engine::Log::Info(std::string(DEBUG_TAG) + "IN APP RATER : Error: " + *error);
        co_return;
    }
    // Must be set before the launch routine is awaited, which refuses to run without it.
    playReviewInfo = true;
    engine::Log::Info(std::string(DEBUG_TAG) + "IN APP RATER : review flow ready");
    co_await AsyncLaunchInAppReview();
}

engine::Routine GameManager::AsyncLaunchInAppReview() {
    if (!playReviewInfo || !reviewManager) {
        engine::Log::Error(std::string(DEBUG_TAG) + "IN APP RATER : _playReviewInfo is null");
        if (IsLaunchSuccessful) IsLaunchSuccessful(false);
        co_return;
    }
    reviewManager->LaunchReviewFlow();
    std::optional<std::string> error;
    while (!(error = reviewManager->PollLaunch())) co_await engine::WaitSecondsRealtime(kReviewPollSeconds);
    // Cleared before the result is looked at, so one answered request allows one launch, whether
    // that succeeds or fails.
    playReviewInfo = false;
    if (!error->empty()) {
        engine::Log::Info(std::string(DEBUG_TAG) + "IN APP RATER : Lauch Error " + *error);
        if (IsLaunchSuccessful) IsLaunchSuccessful(false);
        co_return;
    }
    engine::Log::Info(std::string(DEBUG_TAG) + "IN APP RATER : Lauch Success ");
    if (IsLaunchSuccessful) IsLaunchSuccessful(true);
}

}  // namespace QLN
