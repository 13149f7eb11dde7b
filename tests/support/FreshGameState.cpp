#include "support/FreshGameState.h"

#include <cstdlib>

#include "ads/InterstitialAdRewardHandler.h"
#include "ads/QLNAdHelper.h"
#include "analytics/ANRTracer.h"
#include "analytics/AdjustEventHandler.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloader.h"
#include "content/DateMaster.h"
#include "content/DecodedPieceCache.h"
#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "core/ByteBuffer.h"
#include "core/ConstantsReset.h"
#include "core/ContentContext.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/GameManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/CurrencyTransactionAnim.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSequenceHandler.h"
#include "engine/Invoke.h"
#include "engine/Links.h"
#include "engine/Messenger.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "platform/LocalGameServices.h"
#include "platform/Permissions.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/PauseScreenOffer.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "promo/QLNPavucaching.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardSystem.h"
#include "rewards/TimedRewardedPerks.h"
#include "shell/InstallServices.h"
#include "styling/InGameScript.h"
#include "shell/QLNCoreServicesMain.h"
#include "support/TempDir.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKitCache.h"
#include "ui/PopupQueue.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"

namespace testing_support {

void ForgetGameState() {
    // The engine: no scene (nor one registered), no routine, timed call or listener.
    engine::SceneManager::Reset();
    engine::SceneManager::ClearRegistry();
    engine::RoutineScheduler::Reset();
    engine::Invoker::Reset();
    engine::Messenger::Reset();
    engine::WebRequest::ResetForTests();
    engine::Links::SetRecordOnly(true);
    engine::Links::ClearOpened();
    engine::SetFreeDiskMBForTests(std::nullopt);

    // The data layer and the toolkit: single player, no special event, the built-in catalogues.
    ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
    ContentContext::SpecialEventID = -1;
    ContentContext::onlineEventsContest = ContentContext::offlineEventsContest = nullptr;
    QLNPlayerState::SelectedEventID = QLNPlayerState::SessionCount = QLNPlayerState::InstallDays =
        QLNPlayerState::GameplayCount = 0;
    DataObjectHolder::ResetForTests();
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Unload();
    ByteBuffer::ResetForTests();
    ResetConstantsForTests();
    NetworkStatus::SetForcedOffline(false);
    NetworkStatus::SetOverrideForTests(std::nullopt);
    NetworkStatus::ReportRequestOutcome(true);  // no failed request yet, no content server named
    NetworkStatus::SetLoopbackContentServer(false);
    LevelLoader::ResetForTests();
    UpdateManager::ResetForTests();
    TextLocalization::ResetForTests();
    ScreenPresence::Reset();
    PopupQueue::Reset();
    ui::ForgetUiSpritesForTests();

    // Analytics into the default sink, nothing queued.
    QLNFireBaseEvents::ResetForTests();
    AdjustEventHandler::ResetForTests();
    ANRTracer::ResetForTests();
    GAHelper::SetReadinessGate(nullptr);
    GAHelper::ClearPendingForTests();
    Analytics::SetSink(nullptr);
    Analytics::DefaultSink().Clear();

    // Remote configuration, content and clocks.
    RemoteConfigManager::ResetForTests();
    AssetBundleAPIBehaviour::ResetForTests();
    DecodedPieceCache::ResetForTests();
    DateMaster::configuredWorldClockUrl.clear();
    ServerTimeManager::configuredFeedUrl.clear();

    // Ads, rewards, the store and offers, cross-promotion.
    QLNAdHelper::ResetState();
    InterstialAdConstant::ResetForTests();
    rewards::RewardClock::ResetForTests();
    DailyRewardsManager::ResetForTests();
    RewardSystem::ResetForTests();
    TimedRewardedPerks::ResetForTests();
    IAPManager::ResetForTests();
    PromotionsManager::ResetForTests();
    SpecialOfferHandler::ResetForTests();
    SpecialOfferSequenceHandler::ResetForTests();
    PromoCaching::ResetForTests();
    QLNPavucaching::ResetForTests();
    QLNPavucaching::configuredFeedUrl.clear();
    EndScreenPromotionSeqHandler::ResetForTests();
    PauseScreenPromotionSeqHandler::ResetForTests();
    AlsoPlayManager::ResetForTests();
    QLNCoreServicesMain::ResetForTests();

    // The level context and the screens' process-wide notices.
    {
        // Made as the game makes it, from the shipped content (its scoring configurations).
        const std::filesystem::path content = engine::Paths::Content();
        if (const char* assets = std::getenv("GAME_ASSETS_DIR"); assets && *assets) engine::Paths::SetContent(assets);
        QLN::GameManager::Instance() = QLN::GameManager();
        engine::Paths::SetContent(content);
    }
    CurrencyTransactionAnim::OnStartAnimation.RemoveAllListeners();
    CurrencyTransactionAnim::OnEndAnimation.RemoveAllListeners();
    CurrencyTransactionAnim::OnAnimationComplete.RemoveAllListeners();
    InGameScript::OnUpdateMandatoryItem.Clear();
    InGameScript::mandatoryState = 0;
    InGameScript::hijabAlertShownForHair = InGameScript::hijabAlertShownForJewellery =
        InGameScript::hijabAlertShownForDress = false;
    for (auto* event : {&AssetBundleDownloader::DeviceMemoryFullEvent, &AssetBundleDownloader::DownloadCancelledEvent,
                        &AssetBundleDownloader::DownloadStartedEvent})
        event->Clear();
    AssetBundleDownloader::DownloadProgressEvent.Clear();
    AssetBundleDownloader::DownloadRefusedEvent.Clear();

    // The device's own services: signed out, no permission asked.
    platform::LocalGameServices::Instance().Reset();
    platform::Permissions::Reset();

    // What the game's start installs, installed again over anything a test put in its place.
    InstallServices();
}

FreshGameState::FreshGameState() = default;

FreshGameState::~FreshGameState() = default;

void FreshGameState::OnEnvironmentsSetUpEnd(const testing::UnitTest&) {
    // The folders as the test main and the binary's environments set them up.
    m_content = engine::Paths::Content();
    m_art = engine::Paths::Art();
    m_bundles = engine::Paths::Bundles();
}

void FreshGameState::OnTestStart(const testing::TestInfo&) {
    m_dir.reset();
    ForgetGameState();
    // A fresh empty data folder with an empty preference store, the shipped folders as the
    // program started with them.
    m_dir = std::make_unique<TempDir>();
    engine::Paths::Init(m_dir->Path() / "data");
    engine::Paths::SetState(m_dir->Path() / "state");
    engine::Paths::SetContent(m_content);
    engine::Paths::SetArt(m_art);
    engine::Paths::SetBundles(m_bundles);
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
}

void FreshGameState::OnTestEnd(const testing::TestInfo&) { m_dir.reset(); }

}  // namespace testing_support
