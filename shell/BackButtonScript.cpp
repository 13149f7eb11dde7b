/*
 * Routes a back press to one screen and carries the trips back to the hub. UpdateManager calls
 * CheckBackKey, which calls backButtonPressed on Escape; that walks kRows from the top and runs
 * the first row that applies, through the hooks the screen registered with ScreenPresence.
 * GoBackToHub resets the navigation state and loads the main menu, while ReEnter waits for the
 * hub's instance and then opens a mode on it. The object outlives scene changes, and just one
 * instance registers for updates.
 */
#include "shell/BackButtonScript.h"

#include "analytics/QLNFireBaseEvents.h"

#include <exception>

#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/LevelLoader.h"
#include "platform/AdSimulatorScene.h"
#include "shell/MainMenuScript.h"
#include "ui/ScreenPresence.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"

namespace {

constexpr const char* kTag = "[BackButtonScript:] ";
constexpr const char* kUpdateMethod = "CheckBackKey";
constexpr const char* kHomeScreenSource = "home_screen";
constexpr int kFtueDone = 4;

using SC = ScreenClass;

bool Present(SC s) { return ScreenPresence::IsPresent(s); }
// Precondition: the screen is present, as the pointer is dereferenced at once. The dispatch loop
// tests Present before it calls a row's condition or run.
const BackHooks& Hooks(SC s) { return *ScreenPresence::Hooks(s); }
bool PanelShowing(SC s) { return Hooks(s).panelShowing && Hooks(s).panelShowing(); }
// A screen may leave a hook empty; the press then does nothing but still counts as handled by that
// row.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}
bool FtueDone() { return QLNGameConstants::FTUE() >= kFtueDone; }

// One row of the dispatch table: the screen it asks about and what it does. Rows are tried
// in order; the first whose screen is present and whose condition holds runs, and no other.
// A screen that blocks is the one on top while present: when its condition does not hold the
// key does nothing (it never reaches the screens behind it).
struct Row {
    SC screen;
    const char* action;
    bool (*condition)(SC);  // nullptr: presence is enough
    void (*run)(SC);
    bool blocks = false;
};

void RunBack(SC s) { Call(Hooks(s).back); }
void Swallow(SC) {}
void HideOopsOrHub(SC s) {
    if (PanelShowing(s)) Call(Hooks(s).hidePanel);
    else BackButtonScript::GoBackToHub();
}
void HideOopsOrDiaryHub(SC s) {
    if (PanelShowing(s)) {
        Call(Hooks(s).hidePanel);
        return;
    }
    // This flag and fromIngame are set before GoBackToHub, so that they hold their new values when
    // the load is requested.
    if (!QLNGameConstants::IsFtueGameFlowOn()) QLNGameConstants::IsGameFlowFtueShow(true);
    QLN::GameManager::Instance().fromIngame = false;
    BackButtonScript::GoBackToHub();
}
void HideOopsOrBack(SC s) {
    if (PanelShowing(s)) Call(Hooks(s).hidePanel);
    else RunBack(s);
}
void PromotionBack(SC s) {
    RunBack(s);
    // Cleared after the back handler, which therefore still sees the old value.
    QLNGameConstants::isFloating = false;
}
bool WithPanel(SC s) { return PanelShowing(s); }
bool AfterFtue(SC) { return FtueDone(); }

// The order is the priority, so a screen that can lie over another must come before it. With the
// store open over the hub, the StoreScene row matches first and the hub's row isn't reached. A row
// with WithPanel and no blocks lets the key fall through while its panel is hidden.
constexpr Row kRows[] = {
    {SC::AchievementsScreen, "achievements: close", nullptr, RunBack},
    {SC::PrivacyPolicyScript, "consent: swallowed", WithPanel, Swallow},
    {SC::LevelInfoPopup, "level info: back", nullptr, RunBack},
    {SC::SearchOpponent, "opponent search: cancel", nullptr, RunBack},
    {SC::AssetBundleDownloadHelper, "downloader: back", nullptr, RunBack},
    {SC::AssetBundleDownloadHelperV2, "downloader 2: back", nullptr, RunBack},
    {SC::PopUp, "popup: back", nullptr, RunBack},
    {SC::DailyRewardsScene, "daily reward: back", nullptr, RunBack},
    {SC::NoInternetAlert, "no internet: back", nullptr, RunBack},
    // The store opens over the gift box (its bag), never under it.
    {SC::StoreScene, "store: back", nullptr, RunBack},
    {SC::RewardInterface, "gift box: go back", WithPanel, RunBack},
    {SC::AssetPurchase, "buy these items: back", nullptr, RunBack},
    {SC::MoreDesigns, "more designs: back", nullptr, RunBack},
    {SC::CompareScreen, "compare: ignored", nullptr, RunBack},
    {SC::ProfileScreen, "profile: back", nullptr, RunBack},
    {SC::LoadingScript, "loading: back", nullptr, RunBack},
    {SC::TutorialHandler, "tutorial: skip", nullptr, RunBack},
    {SC::Settings, "settings: back", nullptr, RunBack},
    {SC::SpecialEventsListUIHandler, "special events: back", nullptr, RunBack},
    {SC::OnlineEventsListsManager, "style events: oops or hub", nullptr, HideOopsOrHub},
    {SC::OfflineEventsListsManager, "style diary: oops or hub", AfterFtue, HideOopsOrDiaryHub, true},
    {SC::SpecialEventsListManager, "special levels: oops or back", nullptr, HideOopsOrBack},
    {SC::PromotionsManager, "promotion: back", nullptr, PromotionBack},
    {SC::MainMenuScript, "hub: back", nullptr, RunBack},
    {SC::InGameScript, "styling: pause", AfterFtue, RunBack, true},
    {SC::ScoreHandlerScript, "results: back", nullptr, RunBack},
};

}  // namespace

void BackButtonScript::backButtonPressed() {
    // Emptied first, so a press that matches no row leaves "" and not the previous press's action.
    lastAction.clear();
    // A full-screen ad lies over every screen and closes by its own button only.
    if (engine::SceneManager::GetSceneByName(platform::kAdSimulatorSceneName)) {
        lastAction = "ad on screen: ignored";
        engine::Log::Info(std::string(kTag) + lastAction);
        return;
    }
    for (const Row& row : kRows) {
        if (!Present(row.screen)) continue;
        // An unmet condition either passes the key on or stops it here. With InGameScript present
        // and FTUE() at 3, AfterFtue fails and the row blocks: lastAction becomes "styling: pause
        // (not yet: ignored)" and no later row is tried.
        if (row.condition && !row.condition(row.screen)) {
            if (!row.blocks) continue;
            lastAction = std::string(row.action) + " (not yet: ignored)";
            engine::Log::Info(std::string(kTag) + lastAction);
            return;
        }
        lastAction = row.action;
        engine::Log::Info(std::string(kTag) + row.action);
        // An exception from a screen's handler is logged and stops here instead of escaping into
        // the update callback. lastAction is already set, and no other row is tried in its place.
        try {
            row.run(row.screen);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("EXCEPTION: ") + e.what());
        } catch (...) {
            engine::Log::Error("EXCEPTION: unknown error in a back-key handler");
        }
        return;
    }
}

void BackButtonScript::GoBackToHub() {
    QLNFireBaseEvents::TriggerLevelSelectBack("levelselect", false);
    auto& gm = QLN::GameManager::Instance();
    // Requests to open a mode are dropped before the load, so none of these flags is still set
    // from the screen being left.
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    QLNGameConstants::clickedOnStyleEvent = QLNGameConstants::clickedOnStyleDiary = false;
    gm.MainMenuScreenNum = 1;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
}

void BackButtonScript::showStyleEvents() {
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    QLN::GameManager::Instance().doOpenStyleEvent = false;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
    // Runs on this object, which survives scene changes, so the load requested above doesn't end
    // the routine.
    StartRoutine(enumClickOnlineContest());
}

engine::Routine BackButtonScript::enumClickOnlineContest() { return ReEnter(2, true); }
engine::Routine BackButtonScript::enumClickStyleDiary() { return ReEnter(1, false); }

// Shared by both re-entries: style events pass screen 2, the style diary screen 1. The loading
// scene is taken down on both ways out, on success and on giving up, or it would stay over the
// game.
engine::Routine BackButtonScript::ReEnter(int screenNum, bool styleEvents) {
    QLN::GameManager::Instance().MainMenuScreenNum = screenNum;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
    // A deadline in real time, so it doesn't follow the game clock: started at 42.0 s, the wait is
    // given up on the first check at or after 52.0 s.
    const float giveUpAt = engine::Time::realtimeSinceStartup() + kHubWaitSeconds;
    // The hub asked for opens at the next frame; the one on screen now is about to go.
    co_await engine::NextFrame();
    while (!MainMenuScript::instance) {
        if (engine::Time::realtimeSinceStartup() >= giveUpAt) {
            engine::Log::Error(std::string(kTag) + "the main menu did not open within " +
                               std::to_string(static_cast<int>(kHubWaitSeconds)) + " s; mode entry abandoned");
            LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
            co_return;
        }
        co_await engine::NextFrame();
    }
    LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
    // Read again after the loading scene is unloaded; with no hub at this point, no mode is
    // opened.
    if (MainMenuScript* hub = MainMenuScript::instance) {
        if (styleEvents) hub->onClickOnlineEvents(kHomeScreenSource);
        else hub->onClickStyleDiary(kHomeScreenSource);
    }
}

void BackButtonScript::CheckBackKey() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) backButtonPressed();
}

void BackButtonScript::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void BackButtonScript::OnEnable() {
    // A duplicate never becomes instance, so it adds no handler; with two handlers, one key press
    // would be dispatched twice.
    if (instance == this) UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { CheckBackKey(); });
}

// Removal uses the same owner and method name as the Add, so a duplicate going away doesn't take
// out the first dispatcher's handler.
void BackButtonScript::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod); }

void BackButtonScript::OnDestroy() {
    // A duplicate's destruction must not clear the pointer to the dispatcher that stays.
    if (instance == this) instance = nullptr;
}
