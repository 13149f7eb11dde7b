/*
 * Decides when the daily reward can be claimed and opens its popup on a hub screen. Remote
 * configuration, scene changes and timers all lead into CheckInit or CheckForDailyRewards, which
 * compare the server clock with the chain's time stamps and then open the popup, announce the time
 * left or schedule another look. A claim is written to the player state first and only then
 * applied to the chain, so BringChainInLine can catch up after an interruption. The chain lives in
 * its own save file, while the shown and new-user flags live in preferences.
 */
#include "rewards/DailyRewardsManager.h"

#include <algorithm>
#include <charconv>

#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "core/GameDatas.h"
#include "core/DataObjectHolder.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Resources.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/LocalGameServices.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardClock.h"
#include "ui/LevelLoader.h"
#include "ui/PopupQueue.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"

namespace QLN::DailyRewards {

namespace {
using C = QLNGameConstants;

bool SceneOpen(const char* name) {
    return std::find(LevelLoader::ActiveScene.begin(), LevelLoader::ActiveScene.end(), name) !=
           LevelLoader::ActiveScene.end();
}

std::string SavePath() { return (engine::Paths::PersistentData() / DailyRewardsManager::kSaveFile).string(); }

int64_t ParseMs(const std::string& text) {
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number: "12x", an empty string and an overflowing value all give
    // 0, which callers treat as no time.
    return (r.ec == std::errc() && r.ptr == text.data() + text.size()) ? v : 0;
}
}  // namespace

int DailyRewardsManager::IsDailyRewardShown() { return engine::Prefs::GetInt(kShownKey, 0); }
void DailyRewardsManager::IsDailyRewardShown(int value) { engine::Prefs::SetInt(kShownKey, value); }
int DailyRewardsManager::IsNewUser() { return engine::Prefs::GetInt(kNewUserKey, 0); }
void DailyRewardsManager::IsNewUser(int value) { engine::Prefs::SetInt(kNewUserKey, value); }
std::string DailyRewardsManager::NewUserInstallTime() { return engine::Prefs::GetString(kInstallTimeKey, "0"); }
void DailyRewardsManager::NewUserInstallTime(const std::string& value) {
    engine::Prefs::SetString(kInstallTimeKey, value);
}
int DailyRewardsManager::IsNewUserChecked() { return engine::Prefs::GetInt(kNewUserCheckedKey, 0); }
void DailyRewardsManager::IsNewUserChecked(int value) { engine::Prefs::SetInt(kNewUserCheckedKey, value); }

void DailyRewardsManager::Awake() {
    // The manager outlives scenes; a later copy removes itself before it loads or overwrites any
    // data.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    LoadData();
}

void DailyRewardsManager::OnEnable() {
    if (Instance != this) return;
    m_loadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& s) { OnSceneLoaded(s); });
    m_unloadedId = LevelLoader::AddOnSceneUnloadedAction([this](const std::string& s) { OnSceneUnloaded(s); });
}

void DailyRewardsManager::Start() {
    if (Instance != this) return;
    // The configuration may have arrived before this object did, in which case the callback would
    // be too late; otherwise the manager waits for it.
    if (RemoteConfigManager::HasFetchCompleted()) {
        OnRemoteConfigLoaded();
    } else {
        m_remoteId = RemoteConfigManager::AddOnRemoteConfigLoaded([this] {
            // Zeroing the id tells OnDestroy that there is no pending registration left to remove.
            m_remoteId = 0;
            OnRemoteConfigLoaded();
        });
    }
    // As long as the user flag is 0 or the remote switch is off, each start moves the install time
    // to now. The new-user wait is therefore counted from the last start at which either was the
    // case.
    if (IsNewUser() == 0 || CanShowDailyRewardRemote == 0)
        NewUserInstallTime(std::to_string(rewards::RewardClock::ServerNowMs()));
}

void DailyRewardsManager::OnDisable() {
    LevelLoader::RemoveOnSceneLoadedAction(m_loadedId);
    LevelLoader::RemoveOnSceneUnloadedAction(m_unloadedId);
    m_loadedId = m_unloadedId = 0;
    // Scheduled steps hold a raw pointer to this object, so none may stay pending once it is
    // disabled.
    engine::Invoker::CancelAll(this);
}

void DailyRewardsManager::OnDestroy() {
    if (m_remoteId) RemoteConfigManager::RemoveOnRemoteConfigLoaded(m_remoteId);
    if (Instance == this) Instance = nullptr;
}

void DailyRewardsManager::LoadData() {
    const std::string path = SavePath();
    std::string text = C::GetSavedData(path);
    if (!text.empty()) {
        std::string why;
        if (m_rewardCollection.FromJson(text, &why)) return;
        // A damaged save is set aside; the chain starts again from the shipped one.
        engine::KeepAsideBroken(path, why);
        text.clear();
    }
    // Order of sources: the save, sets already in memory, the text held by GameDatas, then the
    // packaged resource.
    if (!m_rewardCollection.RewardSets.empty()) return;
    if (GameDatas::instance) text = GameDatas::instance->daily_rewards_collection.text;
    if (text.empty()) text = LoadTextResource(std::string("DataRoot/") + RewardCollection::ASSETSPATH).value_or("");
    std::string why;
    if (!text.empty() && !m_rewardCollection.FromJson(text, &why))
        engine::Log::Error(std::string(kTag) + "the built-in chain does not read: " + why);
}

void DailyRewardsManager::RecordClaim(const std::string& key) {
    int64_t at = rewards::RewardClock::ServerNowMs();
    // Always after the chain's last claim, so the chain takes it.
    if (Instance) at = std::max(at, Instance->m_rewardCollection.ClaimTimeStamp + 1);
    DataObjectHolder::Current().PlayerStateScriptObj.DailyRewardClaim = key + " " + std::to_string(at);
}

void DailyRewardsManager::BringChainInLine() {
    const std::string& claim = DataObjectHolder::Current().PlayerStateScriptObj.DailyRewardClaim;
    // The record is the key, a space and the time. Splitting at the last space lets a key contain
    // spaces: "A B 42" gives key "A B" and time 42.
    const auto space = claim.rfind(' ');
    if (space == std::string::npos) return;
    const int64_t at = ParseMs(claim.substr(space + 1));
    if (at <= 0) return;
    // The chain is saved only when it accepts the claim, so calling this before every check costs
    // no write when nothing is outstanding.
    if (m_rewardCollection.ApplyClaim(claim.substr(0, space), at)) {
        engine::Log::Info(std::string(kTag) + "the chain takes the collect kept with its credit: " + claim);
        Save();
    }
}

void DailyRewardsManager::OnRemoteConfigLoaded() {
    // The present values serve as defaults, so a key absent from the configuration changes
    // nothing.
    CanShowDailyRewardRemote = RemoteConfigManager::FetchInt(kRemoteSwitchKey, CanShowDailyRewardRemote);
    DailyRewardsData = RemoteConfigManager::FetchString(kRemoteCollectionKey, DailyRewardsData);
    if (!DailyRewardsData.empty()) UpdateDailyRewardSOData();
    IsRemoteDataFetched = true;
    CheckInit();
}

void DailyRewardsManager::UpdateDailyRewardSOData() {
    std::string why;
    if (!m_rewardCollection.Overlay(DailyRewardsData, &why))
        engine::Log::Error(std::string(kTag) + "remote chain refused: " + why);
    // Cleared whether or not the overlay was accepted, so that this text does not become the
    // default at the next load.
    DailyRewardsData.clear();
}

void DailyRewardsManager::CheckInit() {
    BringChainInLine();
    // All three conditions must hold before any popup logic runs; otherwise listeners are told at
    // once that no reward popup is coming.
    if (IsNewUser() != 0 && CanShowDailyRewardRemote != 0 && IsRemoteDataFetched) {
        if (IsNewUserChecked() != 0) Init();
        else CheckToShowDailyRewardsNewUser();
        return;
    }
    OnDailyRewardsCheckComplete.Invoke(false);
}

void DailyRewardsManager::CheckToShowDailyRewardsNewUser() {
    // Without a server time manager there is nothing to wait for; with one, the check repeats each
    // second until its time is ready, because the elapsed time below depends on it.
    const bool ready = !ServerTimeManager::Insance || ServerTimeManager::Insance->isInitialized();
    if (!ready) {
        Schedule(kCheckToShowNewUser, 1.0f, &DailyRewardsManager::CheckToShowDailyRewardsNewUser);
        return;
    }
    if (IsNewUser() == 1) {
        IsNewUserChecked(1);
        Init();
        return;
    }
    const int64_t interval = m_rewardCollection.IntervalMs();
    int64_t elapsed = rewards::RewardClock::ServerNowMs() - ParseMs(NewUserInstallTime());
    // A clock that reads at or before the install time counts as a full interval, so a clock moved
    // back cannot prolong the wait.
    if (elapsed <= 0) elapsed = interval;
    if (elapsed >= interval) {
        IsNewUserChecked(1);
        Init();
        return;
    }
    const int64_t remaining = interval - elapsed;
    // Waits a tenth of the remaining time and looks again, so later waits shrink as the moment
    // nears: 600,000 ms left gives 60 seconds, 20,000 ms gives 2 seconds, and anything below that
    // gives 1 second.
    Schedule(kCheckToShowNewUser, remaining > 19'999 ? static_cast<float>(remaining / 10'000) : 1.0f,
             &DailyRewardsManager::CheckToShowDailyRewardsNewUser);
}

void DailyRewardsManager::Init() {
    if (m_rewardCollection.RewardSets.empty()) {
        const std::string text = LoadTextResource(std::string("DataRoot/") + RewardCollection::ASSETSPATH).value_or("");
        m_rewardCollection.FromJson(text);
    }
    Installed<Screens>::Get().DailyRewardCheckCalled(true);
    InvokeCheckForDailyRewards();
}

void DailyRewardsManager::InvokeCheckForDailyRewards() {
    // Offline, this polls every two seconds and leaves the reward state untouched until a
    // connection is back.
    if (C::NetworkAvailable(false)) CheckForDailyRewards();
    else Schedule(kInvokeCheckForDailyRewards, 2.0f, &DailyRewardsManager::InvokeCheckForDailyRewards);
}

void DailyRewardsManager::ResetShownReward() {
    IsDailyRewardShown(0);
    m_rewardCollection.PopupShownTimeStamp = 0;
    Save();
}

void DailyRewardsManager::CheckForDailyRewards() {
    // An outstanding claim has to reach the chain first, or the reward just collected would be
    // judged by the old claim time.
    BringChainInLine();
    RewardCollection& c = m_rewardCollection;
    const int64_t now = rewards::RewardClock::ServerNowMs();
    const int64_t one = c.IntervalMs(), two = c.TwoIntervalsMs();
    int64_t d = 0;
    // Nothing has been claimed yet, so the reward is available and only the popup's repetition is
    // timed. With a 24-hour interval, a popup stamped at 10:00 on one day is reset at 10:00 on the
    // next; the shown flag is then 0 and the popup opens again in this same pass.
    if (c.ClaimTimeStamp <= 0) {
        if (c.PopupShownTimeStamp <= 0) {
            c.PopupShownTimeStamp = now;
            Save();
            d = now - c.ClaimTimeStamp;
        } else {
            d = now - c.PopupShownTimeStamp;
            if (d >= one) ResetShownReward();
        }
        IsRewardAvailable = true;
    } else {
        d = now - c.ClaimTimeStamp;
        // When the time since the last claim reaches the two-interval limit, the popup may open
        // again even if it was already shown for this reward.
        if (d >= two) IsDailyRewardShown(0);
        IsRewardAvailable = now >= c.UnlocksAfter;
    }
    if (!IsRewardAvailable) {
        OnDailyRewardsCheckComplete.Invoke(false);
        OnRewardTimeLeft.Invoke(TimeLeftText(c.UnlocksAfter - now));
        // The countdown text is refreshed at least every ten seconds, however long the wait.
        Schedule(kUpdateTimerInvoke, std::min(m_invokeTime, 10.0f), &DailyRewardsManager::UpdateTimerInvoke);
        return;
    }
    OnRewardAvailable.Invoke();
    if (IsDailyRewardShown() == 0) {
        OnDailyRewardsCheckComplete.Invoke(true);
        // Set before the call, since OpenDailyRewardPopUp uses the source to decide whether to
        // yield to the offer popup and whether to queue.
        DailyRewardsScene::OpenedFromSource = DailyRewardsScene::kSourceAuto;
        OpenDailyRewardPopUp();
        return;
    }
    if (d >= two) {
        OnDailyRewardsCheckComplete.Invoke(false);
        return;
    }
    // The popup was shown but not claimed, so the next look comes at the two-interval limit. With
    // limits of 24 and 48 hours and 30 hours gone, that is 18 hours, or 64,800 seconds.
    const int64_t waitMs = two - d;
    Schedule(kCheckForDailyRewards, waitMs <= 1000 ? 1.0f : static_cast<float>(waitMs) / 1000.0f,
             &DailyRewardsManager::CheckForDailyRewards);
}

bool DailyRewardsManager::HubScreenExists() {
    return ScreenPresence::IsPresent(ScreenClass::MainMenuScript) ||
           ScreenPresence::IsPresent(ScreenClass::OfflineEventsListsManager) ||
           ScreenPresence::IsPresent(ScreenClass::OnlineEventsListsManager);
}

void DailyRewardsManager::OpenDailyRewardPopUp() {
    if (!IsRewardAvailable || !HubScreenExists()) return;
    // Waits while another popup of the hub's entry chain is on screen: an upsell popup, the
    // consent popup, the update panel.
    const bool upsellUp =
        ScreenPresence::IsPresent(ScreenClass::PromotionsManager) || SceneOpen(Strings::SCENE_PROMOTION_POP_UP);
    // A popup scene still on its way (the hub's consent popup opens the frame after the hub)
    // counts as up.
    const bool consentUp = ScreenPresence::IsPresent(ScreenClass::PrivacyPolicyScript) ||
                           SceneOpen(Strings::SCENE_CONSENT) || engine::SceneManager::HasPending();
    const bool updateUp = Installed<Screens>::Get().HubUpdatePanelActive();
    // On the hub the offer popup that opens by itself comes first; a short while at most, so a
    // run whose offer never comes still gets its reward.
    const bool offerFirst = DailyRewardsScene::OpenedFromSource == DailyRewardsScene::kSourceAuto &&
                            Installed<Screens>::Get().HubOfferStillToCome() &&
                            engine::Time::unscaledTime() - m_mainMenuSince < kOfferFirstSeconds;
    if (upsellUp || consentUp || updateUp || offerFirst) {
        // The whole check is repeated, not just the opening, so availability is worked out afresh
        // after the wait.
        Schedule(kCheckForDailyRewards, 1.0f, &DailyRewardsManager::CheckForDailyRewards);
        return;
    }
    // No retry is scheduled for these screens. A later scene unload brings the check back through
    // OnSceneUnloaded if a hub screen is present.
    if (ScreenPresence::IsPresent(ScreenClass::PopUp) || SceneOpen(Strings::SCENE_POPUP) ||
        ScreenPresence::IsPresent(ScreenClass::NoInternetAlert) || SceneOpen(Strings::SCENE_NO_INTERNET) ||
        ScreenPresence::IsPresent(ScreenClass::StoreScene) || SceneOpen(Strings::SCENE_STORE) ||
        ScreenPresence::IsPresent(ScreenClass::DailyRewardsScene) || SceneOpen(Strings::SCENE_DAILY_REWARDS))
        return;
    if (isDiamondUpdateShown && isSpeicalOfferShown) return;
    // Opening by itself, it waits its turn in the popup queue: never over another popup,
    // a panel or a screen the player opened.
    if (DailyRewardsScene::OpenedFromSource == DailyRewardsScene::kSourceAuto && !m_openingFromQueue) {
        PopupQueue::Open(
            PopupQueue::kAutoDailyRewardPopup, [] { return HubScreenExists(); },
            [] {
                if (!instance) return;
                instance->m_openingFromQueue = true;
                instance->OpenDailyRewardPopUp();
                if (instance) instance->m_openingFromQueue = false;
            });
        return;
    }
    RewardSet* current = m_rewardCollection.GetCurrentRewardSet();
    if (current) {
        // A copy, so a remote overlay of the chain does not change the set on offer;
        // DailyRewardCollected later compares the claimed key with it.
        CurrentRewardSet = *current;
    } else {
        CurrentRewardSet.reset();
        engine::Log::Error(kSomethingWentWrong);
    }
    // The flag is saved before the scene opens, so a run that ends while the popup is up still
    // counts it as shown.
    IsDailyRewardShown(1);
    engine::Prefs::Save();
    engine::Invoker::Cancel(this, kUpdateTimerInvoke);
    Installed<Screens>::Get().OpenAdditive(Strings::SCENE_DAILY_REWARDS, "");
    if (current && current->Key == kRewardSetFive) {
        auto& services = platform::LocalGameServices::Instance();
        // Both the achievement and its flag depend on being signed in; signed out, the flag stays
        // unset.
        if (services.IsAuthenticated()) {
            services.UnlockAchievement(C::PMK_REWARD_FIVE, nullptr);
            C::AchievementRewardsFive(true);
        }
    }
}

void DailyRewardsManager::UpdateTimerInvoke() {
    const int64_t now = rewards::RewardClock::ServerNowMs();
    const int64_t remaining = m_rewardCollection.ClaimTimeStamp + m_rewardCollection.IntervalMs() - now;
    // The interval has passed, so the full check takes over from the countdown.
    if (remaining <= 0) {
        m_invokeTime = 2.0f;
        CheckForDailyRewards();
        return;
    }
    if (remaining > 1000) m_invokeTime = static_cast<float>(remaining) / 1000.0f;
    OnRewardTimeLeft.Invoke(TimeLeftText(remaining));
    // With 45,000 ms left the next refresh is in 10 seconds; with 4,000 ms left it is in 4
    // seconds, when the reward falls due.
    Schedule(kUpdateTimerInvoke, std::min(m_invokeTime, 10.0f), &DailyRewardsManager::UpdateTimerInvoke);
}

void DailyRewardsManager::DailyRewardCollected(bool collected, const std::string& key) {
    // Closed without a claim: the chain stays as it is and the check decides when to look again.
    if (!collected) {
        CheckForDailyRewards();
        return;
    }
    // A key other than the one on offer does not touch the chain, though the flag and the
    // follow-up check below still apply.
    if (CurrentRewardSet && key == CurrentRewardSet->Key) {
        // The claim as the credit's write kept it (RecordClaim), else now.
        const std::string& kept = DataObjectHolder::Current().PlayerStateScriptObj.DailyRewardClaim;
        const bool recorded =
            kept.rfind(key + " ", 0) == 0 && ParseMs(kept.substr(key.size() + 1)) > m_rewardCollection.ClaimTimeStamp;
        if (!recorded) {
            RecordClaim(key);
            QLNPlayerState::Save();  // the mark before the chain, as with a credit
        }
        BringChainInLine();
    }
    IsDailyRewardShown(0);
    // Cancelling first leaves one pending check under this name, two seconds after the latest
    // collect.
    engine::Invoker::Cancel(this, kInvokeCheckForDailyRewards);
    Schedule(kInvokeCheckForDailyRewards, 2.0f, &DailyRewardsManager::InvokeCheckForDailyRewards);
}

void DailyRewardsManager::OnSceneLoaded(const std::string& scene) {
    const bool first = !m_firstSceneSeen;
    m_firstSceneSeen = true;
    previousScene = scene;
    if (scene == Strings::SCENE_MAIN_MENU) m_mainMenuSince = engine::Time::unscaledTime();
    // The first scene is only noted; at start-up the check comes from the remote configuration
    // instead.
    if (first) return;
    if (scene == Strings::SCENE_MAIN_MENU) {
        // Steps scheduled for the previous scene are dropped, so they do not run beside the check
        // started here.
        engine::Invoker::CancelAll(this);
        CheckInit();
    } else if (scene == Strings::SCENE_OFFLINE_EVENTS_LISTS || scene == Strings::SCENE_ONLINE_EVENTS_LISTS) {
        engine::Invoker::CancelAll(this);
        if (isDiamondUpdateShown && isSpeicalOfferShown) {
            // Both flags together hold back the popup in OpenDailyRewardPopUp. They are used up
            // here, and the check follows half a second later.
            isDiamondUpdateShown = isSpeicalOfferShown = false;
            Schedule(kCheckInit, 0.5f, &DailyRewardsManager::CheckInit);
        } else {
            CheckInit();
        }
    }
}

void DailyRewardsManager::OnSceneUnloaded(const std::string&) {
    // Closing a scene over the hub may have removed what blocked the popup, so a waiting reward is
    // checked at once.
    if (!IsRewardAvailable || !HubScreenExists()) return;
    engine::Invoker::CancelAll(this);
    CheckInit();
}

bool DailyRewardsManager::Save() {
    const bool ok = C::SaveData(SavePath(), m_rewardCollection.ToJson());
    if (!ok) engine::Log::Error(std::string(kTag) + "the chain could not be saved");
    return ok;
}

void DailyRewardsManager::Schedule(const char* name, float seconds, void (DailyRewardsManager::*step)()) {
    engine::Invoker::Invoke(this, name, seconds, [this, step] { (this->*step)(); });
}

std::string DailyRewardsManager::TimeLeftText(int64_t ms) {
    if (ms <= 0) return {};
    // Rounds up to whole minutes, so the text does not reach zero while time remains: 3,600,001 ms
    // becomes 61 minutes, shown as "01h:01m" with the fallback units.
    const int64_t minutes = (ms + 59'999) / 60'000;
    auto unit = [](const char* key, const char* fallback) {
        std::string text = TextLocalization::Get(key);
        // An empty text or the key itself coming back is taken as a missing translation, and the
        // built-in letter is used.
        return text.empty() || text == key ? std::string(fallback) : text;
    };
    auto two = [](int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(minutes / 60) + unit("timer_unit_hours", "h") + ":" + two(minutes % 60) +
           unit("timer_unit_minutes", "m");
}

void DailyRewardsManager::ResetForTests() {
    // Resets the run-wide values and listeners only; the preferences, the save file and a living
    // manager's chain keep their contents.
    CanShowDailyRewardRemote = 1;
    DailyRewardsData.clear();
    CurrentRewardSet.reset();
    IsRewardAvailable = IsRemoteDataFetched = isDiamondUpdateShown = isSpeicalOfferShown = false;
    OnDailyRewardsCheckComplete.RemoveAllListeners();
    OnRewardTimeLeft.RemoveAllListeners();
    OnRewardAvailable.RemoveAllListeners();
}

}  // namespace QLN::DailyRewards
