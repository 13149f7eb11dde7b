#include "shell/StandInScene.h"

#include <array>

#include "core/GameManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/ScreenKit.h"

namespace {

using engine::LoadSceneMode;
using SC = ScreenClass;
constexpr LoadSceneMode kSingle = LoadSceneMode::Single;
constexpr LoadSceneMode kAdditive = LoadSceneMode::Additive;

// Where each screen sits in the game, and what closing it does.
constexpr std::array<StandInInfo, 26> kStandIns{{
    {Strings::SCENE_PRELOADER, kSingle, "", "", std::nullopt, false},
    {Strings::SCENE_INTRO, kSingle, "", "", std::nullopt, false},
    {Strings::SCENE_MAIN_MENU, kSingle, "", Strings::SCENE_INTRO, SC::MainMenuScript, false},
    {Strings::SCENE_OFFLINE_EVENTS_LISTS, kSingle, "", Strings::SCENE_MAIN_MENU, SC::OfflineEventsListsManager, false},
    {Strings::SCENE_ONLINE_EVENTS_LISTS, kSingle, "", Strings::SCENE_MAIN_MENU, SC::OnlineEventsListsManager, false},
    {Strings::SCENE_SPECIAL_EVENTS_LISTS, kSingle, "", Strings::SCENE_MAIN_MENU, SC::SpecialEventsListManager, false},
    {Strings::SCENE_SPECIAL_EVENTS, kSingle, "", Strings::SCENE_MAIN_MENU, SC::SpecialEventsListUIHandler, false},
    {Strings::SCENE_GAMEPLAY_LOADER, kSingle, "", Strings::SCENE_MAIN_MENU, std::nullopt, false},
    {Strings::SCENE_IN_GAME, kSingle, "", Strings::SCENE_OFFLINE_EVENTS_LISTS, SC::InGameScript, false},
    {Strings::SCENE_COMPARE_SCREEN, kSingle, "", Strings::SCENE_MAIN_MENU, SC::CompareScreen, false},
    {Strings::SCENE_SCORE_SCENE, kSingle, "", Strings::SCENE_MAIN_MENU, SC::ScoreHandlerScript, false},
    {Strings::SCENE_POPUP, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::PopUp, false},
    {Strings::SCENE_NO_INTERNET, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::NoInternetAlert, false},
    {Strings::SCENE_STORE, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::StoreScene, false},
    {Strings::SCENE_SETTINGS, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::Settings, false},
    {Strings::SCENE_LOADING, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::LoadingScript, false},
    {Strings::SCENE_PROFILE, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::ProfileScreen, false},
    {Strings::SCENE_TUTORIAL, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::TutorialHandler, false},
    {Strings::SCENE_DAILY_REWARDS, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::DailyRewardsScene, false},
    // The gift box's reward panel is what a player sees on it, so the back key reaches it.
    {Strings::SCENE_REWARDS, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::RewardInterface, true},
    {Strings::SCENE_PROMOTION_POP_UP, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::PromotionsManager, false},
    {Strings::SCENE_ASSET_PURCHASE, kAdditive, Strings::SCENE_COMPARE_SCREEN, "", SC::AssetPurchase, false},
    {Strings::SCENE_ASSET_DOWNLOADER, kAdditive, Strings::SCENE_OFFLINE_EVENTS_LISTS, "", SC::AssetBundleDownloadHelper,
     false},
    {Strings::SCENE_OPPONENT_SEARCH, kAdditive, Strings::SCENE_ONLINE_EVENTS_LISTS, "", SC::SearchOpponent, false},
    // No privacy panel is up on the stand-in, so the key passes to the hub below.
    {Strings::SCENE_CONSENT, kAdditive, Strings::SCENE_MAIN_MENU, "", SC::PrivacyPolicyScript, false},
    {Strings::SCENE_MORE_DESIGNS, kAdditive, Strings::SCENE_PROFILE, "", std::nullopt, false},
}};

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 560, 900, 800};
constexpr ui::Rect kPanelTitle{60, 300, 780, 200};
constexpr ui::Rect kPanelClose{770, 670, 110, 110};
constexpr ui::Rect kTitle{60, 880, 960, 200};
constexpr ui::Rect kClose{930, 1770, 120, 120};
constexpr float kTitleSize = 80;

// The stand-in's behaviour: presence for the back key, and the close button.
class StandInScreen : public engine::Component {
public:
    explicit StandInScreen(const StandInInfo& info) : m_info(info) {}
    void Awake() override {
        if (!m_info.screen) return;
        const bool panel = m_info.panelShowing;
        m_presence.Set(*m_info.screen, this,
                       {.back = [this] { StandInScene::Close(m_info); }, .panelShowing = [panel] { return panel; }});
    }
    void OnDestroy() override { m_presence.Release(); }
    // The event lists and the styling screen tell the loading screen they are ready; the
    // profile, which has no data to wait for, takes its loading overlay away at once.
    void Start() override {
        const std::string_view n = m_info.scene;
        if (n == Strings::SCENE_IN_GAME || n == Strings::SCENE_OFFLINE_EVENTS_LISTS ||
            n == Strings::SCENE_ONLINE_EVENTS_LISTS || n == Strings::SCENE_SPECIAL_EVENTS_LISTS)
            QLN::GameManager::Instance().IsSceneLoadingDone = true;
        if (n == Strings::SCENE_PROFILE) LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
    }

private:
    const StandInInfo& m_info;
    ScreenPresence::Registration m_presence;
};

// Until the intro exists: after the intro's few seconds the hub opens; its back key, like
// its close button, quits the game.
class IntroStandIn : public engine::Component {
public:
    static constexpr float kIntroSeconds = 5.5f;
    void Start() override {
        Invoke("LoadMainMenu", kIntroSeconds,
               [] { LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO); });
    }
    void OnEnable() override {
        UpdateManager::OnUpdateAction.Add(this, "DoUpdate", [] {
            if (engine::Input::GetKeyDown(engine::Key::Escape)) StandInScene::Close(*StandInScene::Find(Strings::SCENE_INTRO));
        });
    }
    void OnDisable() override { UpdateManager::OnUpdateAction.Remove(this, "DoUpdate"); }
};

// The hub's stand-in is the hub as the other screens know it (its instance and back key).
class MainMenuStandIn : public MainMenuScript {};

}  // namespace

const StandInInfo* StandInScene::Find(std::string_view scene) {
    for (const auto& s : kStandIns)
        if (scene == s.scene) return &s;
    return nullptr;
}

void StandInScene::Build(engine::Scene& scene, const StandInInfo& info) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::TextLook title;
    title.size = kTitleSize;
    engine::Button* close = nullptr;
    if (info.mode == kAdditive) {
        canvas.sortingOrder = ui::kPopupSceneOrder;
        // Over another popup stand-in, that one's dimmer already covers the screen.
        const StandInInfo* below = Find(info.below);
        if (!below || below->mode != kAdditive) ui::Dimmer(canvas);
        engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
        ui::Text(panel, "Title", kPanelTitle, info.scene, title);
        close = &ui::IconButton(panel, "Close", kPanelClose, "icon_close");
    } else {
        ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
        ui::Text(canvas, "Title", kTitle, info.scene, title);
        close = &ui::IconButton(canvas, "Close", kClose, "icon_close");
    }
    const StandInInfo* entry = &info;
    close->onClick.AddListener([entry] { StandInScene::Close(*entry); });
    const std::string_view name = info.scene;
    if (name == Strings::SCENE_MAIN_MENU)
        canvas.AddComponent<MainMenuStandIn>();   // registers the hub itself
    else
        canvas.AddComponent<StandInScreen>(info);
    if (name == Strings::SCENE_INTRO) canvas.AddComponent<IntroStandIn>();
}

bool StandInScene::OpenAsPlayer(std::string_view name) {
    const StandInInfo* info = Find(name);
    if (!info) return false;
    if (info->mode == kAdditive) {
        if (*info->below) OpenAsPlayer(info->below);
        LevelLoader::LoadLevelAdditive(info->scene, "");
    } else {
        LevelLoader::LoadLevel(info->scene,
                               LevelLoader::CurrentScene.empty() ? Strings::SCENE_PRELOADER : LevelLoader::CurrentScene);
    }
    return true;
}

void StandInScene::Close(const StandInInfo& info) {
    if (info.mode == kAdditive) {
        LevelLoader::UnloadAdditive(info.scene);
    } else if (*info.closeTo) {
        LevelLoader::LoadLevel(info.closeTo, info.scene);
    } else if (engine::Application* app = engine::Application::Instance()) {
        app->Quit();
    }
}
