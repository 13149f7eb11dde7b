#include "app/Scenes.h"

#include "core/QLNGameConstants.h"

#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "content/AssetBundleDownloadHelperV2.h"
#include "economy/AssetPurchase.h"
#include "economy/RewardScenes.h"
#include "economy/StoreScene.h"
#include "economy/PromotionsManager.h"
#include "core/DynamicDataLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/EventListScenes.h"
#include "events/SpecialEventScreens.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "profile/ProfileScene.h"
#include "scoring/CompareScreen.h"
#include "scoring/ResultScenes.h"
#include "services/PrivacyPolicyScript.h"
#include "shell/MainMenuScene.h"
#include "shell/MainMenuScript.h"
#include "shell/GameplayLoading.h"
#include "shell/InstallServices.h"
#include "shell/IntroScene.h"
#include "shell/LoadingScenes.h"
#include "shell/PreloaderScene.h"
#include "shell/PreloaderScript.h"
#include "shell/SettingsScene.h"
#include "shell/TutorialScene.h"
#include "ui/LevelLoader.h"
#include "styling/IngameScene.h"
#include "core/Strings.h"
#include "shell/PopUpScene.h"
#include "shell/NoInternetScene.h"

namespace {

std::string g_firstScreen;

// The screen a player sees under each popup scene. A scene not named here is a full screen:
// it replaces whatever is open.
constexpr std::pair<std::string_view, const char*> kPopupScenesOver[] = {
    {Strings::SCENE_POPUP, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_NO_INTERNET, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_STORE, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_SETTINGS, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_LOADING, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_PROFILE, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_TUTORIAL, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_DAILY_REWARDS, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_REWARDS, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_PROMOTION_POP_UP, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_ASSET_PURCHASE, Strings::SCENE_COMPARE_SCREEN},
    {Strings::SCENE_ASSET_DOWNLOADER, Strings::SCENE_OFFLINE_EVENTS_LISTS},
    {Strings::SCENE_OPPONENT_SEARCH, Strings::SCENE_ONLINE_EVENTS_LISTS},
    {Strings::SCENE_CONSENT, Strings::SCENE_MAIN_MENU},
    {Strings::SCENE_MORE_DESIGNS, Strings::SCENE_PROFILE},
};

// The preloader, and where it leaves for when a screen was asked for by name: that screen,
// as soon as the services answered, in place of the intro.
PreloaderScript::Exit FirstScreenExit() {
    PreloaderScript::Exit exit;
    if (g_firstScreen.empty() || g_firstScreen == Strings::SCENE_PRELOADER) return exit;
    exit.introDelaySeconds = 0.0f;
    if (g_firstScreen == Strings::SCENE_INTRO) return exit;
    const std::string screen = g_firstScreen;
    exit.leaveTo = [screen] {
        // A screen looked at on its own comes without the hub's first-start consent popup
        // over the hub below it (the consent scene itself is opened by the line below).
        if (screen != Strings::SCENE_MAIN_MENU) LoadDynamicData::isShowingLocationPermission = false;
        // The styling screen opens on the next level through the level start; the gameplay
        // loading screen is always on the way to it, so it comes the same way (the level set up,
        // its wardrobe filled, as when a player taps the level).
        // A level that cannot start (no bundles, no content server) still shows the loading
        // screen asked for, on its way to the bare styling screen.
        if (screen == Strings::SCENE_GAMEPLAY_LOADER && !NextLevelCanStart()) {
            GameplayLoading::LoadScene(Strings::SCENE_IN_GAME, Strings::SCENE_OFFLINE_EVENTS_LISTS);
            return;
        }
        if (screen == Strings::SCENE_IN_GAME || screen == Strings::SCENE_GAMEPLAY_LOADER) {
            OpenStylingOnNextLevel();
            return;
        }
        // The buy-these-items screen opens as the compare screen opens it, on its opponent's look.
        // The compare screen follows a style-events level, whose start turned the video unlock
        // of items on or off by its switch.
        if (screen == Strings::SCENE_COMPARE_SCREEN || screen == Strings::SCENE_ASSET_PURCHASE)
            QLNGameConstants::HandleOutfitUnlockByViedo(QLNGameConstants::ShowWatchVideoMP());
        if (screen == Strings::SCENE_ASSET_PURCHASE) {
            OpenAsPlayer(Strings::SCENE_COMPARE_SCREEN);
            static int waiting = 0;
            waiting = LevelLoader::AddOnSceneLoadedAction([](const std::string& loaded) {
                if (loaded != Strings::SCENE_COMPARE_SCREEN || !CompareScreen::instance) return;
                LevelLoader::RemoveOnSceneLoadedAction(waiting);
                CompareScreen::instance->buyOpponentAssets();
            });
            return;
        }
        // The profile opens as the hub's profile button opens it: through the loading overlay.
        if (screen == Strings::SCENE_PROFILE) {
            OpenAsPlayer(Strings::SCENE_MAIN_MENU);
            static int waitingForHub = 0;
            waitingForHub = LevelLoader::AddOnSceneLoadedAction([](const std::string& loaded) {
                if (loaded != Strings::SCENE_MAIN_MENU || !MainMenuScript::instance) return;
                LevelLoader::RemoveOnSceneLoadedAction(waitingForHub);
                MainMenuScript::instance->openProfile();
            });
            return;
        }
        // The best designs of the first level.
        if (screen == Strings::SCENE_MORE_DESIGNS) ProfilePageMoreDesigns::request = ProfilePageMoreDesigns::Request{};
        OpenAsPlayer(screen);
        // Opened on its own, the no-internet scene shows its plain notice.
        if (screen == Strings::SCENE_NO_INTERNET) LevelLoader::activePanel2 = Strings::POPUP_NO_INTERNET_PANEL;
    };
    return exit;
}

void BuildPreloader(engine::Scene& scene) { BuildPreloaderScene(scene, FirstScreenExit()); }

}  // namespace

void SetFirstScreen(std::string scene) { g_firstScreen = std::move(scene); }

const char* PopupSceneOver(std::string_view scene) {
    for (const auto& [popup, below] : kPopupScenesOver)
        if (popup == scene) return below;
    return nullptr;
}

void OpenAsPlayer(std::string_view scene) {
    if (const char* below = PopupSceneOver(scene)) {
        OpenAsPlayer(below);
        LevelLoader::LoadLevelAdditive(std::string(scene), "");
        return;
    }
    LevelLoader::LoadLevel(std::string(scene),
                           LevelLoader::CurrentScene.empty() ? Strings::SCENE_PRELOADER : LevelLoader::CurrentScene);
}

// The builder of every scene of the table, by scene name. Add one line per screen.
const SceneBuilders& BuiltScenes() {
    static const SceneBuilders built = {
        {Strings::SCENE_POPUP, &BuildPopUpScene},
        {Strings::SCENE_ASSET_DOWNLOADER, &BuildAssetDownloaderScene},
        {Strings::SCENE_NO_INTERNET, BuildNoInternetScene},
        {Strings::SCENE_SETTINGS, BuildSettingsScene},
        {Strings::SCENE_OPPONENT_SEARCH, BuildOpponentSearchScene},
        {Strings::SCENE_COMPARE_SCREEN, BuildCompareScreenScene},
        {Strings::SCENE_SCORE_SCENE, BuildScoreScene},
        {Strings::SCENE_OFFLINE_EVENTS_LISTS, BuildOfflineEventsListsScene},
        {Strings::SCENE_ONLINE_EVENTS_LISTS, BuildOnlineEventsListsScene},
        {Strings::SCENE_SPECIAL_EVENTS, BuildSpecialEventsScene},
        {Strings::SCENE_SPECIAL_EVENTS_LISTS, BuildSpecialEventsListsScene},
        {Strings::SCENE_IN_GAME, BuildIngameScene},
        {Strings::SCENE_PRELOADER, BuildPreloader},
        {Strings::SCENE_INTRO, BuildIntroScene},
        {Strings::SCENE_LOADING, BuildLoadingScene},
        {Strings::SCENE_GAMEPLAY_LOADER, BuildGameplayLoadingScene},
        {Strings::SCENE_TUTORIAL, BuildTutorialScene},
        {Strings::SCENE_MAIN_MENU, BuildMainMenuScene},
        {Strings::SCENE_CONSENT, BuildConsentPopupScene},
        {Strings::SCENE_STORE, BuildStoreScene},
        {Strings::SCENE_PROMOTION_POP_UP, BuildPromotionPopUpScene},
        {Strings::SCENE_ASSET_PURCHASE, BuildAssetPurchaseScene},
        {Strings::SCENE_PROFILE, BuildProfileScene},
        {Strings::SCENE_MORE_DESIGNS, BuildMoreDesignsScene},
        {Strings::SCENE_DAILY_REWARDS, BuildDailyRewardScene},
        {Strings::SCENE_REWARDS, BuildRewardsScene},
    };
    return built;
}

void RegisterSceneTable(engine::SceneManager& scenes, std::span<const char* const> names,
                        const SceneBuilders& builders) {
    for (const char* name : names)
        if (!builders.contains(name)) {
            const std::string error = std::string("scene '") + name + "' of the scene table has no builder";
            engine::Log::Error("[Scenes:] QLN_ERROR: " + error);
            throw std::logic_error(error);
        }
    for (const char* name : names) scenes.Register(name, builders.at(name));
}

void RegisterScenes(engine::SceneManager& scenes) {
    InstallServices();
    RegisterSceneTable(scenes, Strings::ALL_SCENES, BuiltScenes());
}
