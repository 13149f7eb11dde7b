/*
 * Runs the overlay as a stop between two scenes: Start chooses what to show and in the same call
 * asks LevelLoader for the next scene. Whoever opens the overlay steers it beforehand through two
 * shared values, the openProfile flag for the route and MainMenuScreenNum for the caption. Awake
 * registers the back handler and OnDestroy gives up what Awake and Start registered.
 */
#include "shell/LoadingScript.h"

#include <string>

#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"
#include "shell/LoadingWidgets.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

void LoadingScript::Awake() {
    Instance = this;
    m_presence.Set(ScreenClass::LoadingScript, this, {.back = [this] { OnBackButtonHandler(); }});
}

void LoadingScript::OnDestroy() {
    // The id is 0 unless Start took the profile route.
    if (m_profileClosedSubscription) LevelLoader::RemoveOnSceneUnloadedAction(m_profileClosedSubscription);
    m_profileClosedSubscription = 0;
    m_presence.Release();
    // A newer overlay may already have put itself here, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void LoadingScript::Start() {
    if (QLNGameConstants::openProfile) {
        ui::Show(loadingText, false);
        ui::Show(winnerText, false);
        ui::Show(voteText, false);
        // The request is used up here, so the next overlay takes the event route again.
        QLNGameConstants::openProfile = false;
        if (loadindTxt) loadindTxt->SetActive(true);
        // A profile closed before it took the overlay away leaves nothing to wait for.
        m_profileClosedSubscription = LevelLoader::AddOnSceneUnloadedAction([](const std::string& scene) {
            if (scene == Strings::SCENE_PROFILE) LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
        });
        // Asked for after subscribing, so that the unloading of the profile cannot be missed.
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROFILE, "");
        return;
    }
    if (!loadingTextAtr.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(loadingTextAtr.size()) - 1);
        loadingTextAtr[r]->SetActive(true);
    }
    if (loadingText) ShowKey(*loadingText, kTextPrefix + std::to_string(engine::Random::Range(1, kTexts)));
    // The number chooses only the caption: 3 shows the vote text, 4 the winner text, and others
    // such as 2 keep the random tip. The scene loaded below is the same for all.
    const int screen = QLN::GameManager::Instance().MainMenuScreenNum;
    if (screen == 3) {
        ui::Show(loadingText, false);
        ui::Show(voteText, true);
    } else if (screen == 4) {
        ui::Show(loadingText, false);
        ui::Show(winnerText, true);
    } else {
        ui::Show(voteText, false);
        ui::Show(winnerText, false);
    }
    LevelLoader::LoadLevel(Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
}

void LoadingScript::stopLoading() {
    QLN::GameManager::Instance().MainMenuScreenNum = 1;
    LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
}

void LoadingScript::OnBackButtonHandler() { LevelLoader::UnloadAdditive(Strings::SCENE_LOADING); }
