/*
 * Carries a scene change through an intermediate loading scene. The static LoadScene records the
 * request in static fields and opens the loader scene; the component's Start then launches Run,
 * which reads those fields, closes leftovers, loads the target additively and waits for its ready
 * flag. The flag, GameManager's IsSceneLoadingDone, is shared with the target scene. As there is
 * one set of fields, a second request overwrites the first.
 */
#include "shell/GameplayLoading.h"

#include <algorithm>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "shell/LoadingWidgets.h"
#include "core/Strings.h"

void GameplayLoading::LoadScene(const std::string& currentScene, const std::string& prevScene,
                                std::function<void()> OnFinishedLoading) {
    lastScene = currentScene;
    lastPreviousScene = prevScene;
    ++loadRequests;
    // Only the target's report counts: one left by a screen opened without this loading
    // screen (the event lists report on every opening) would end the wait too early.
    QLN::GameManager::Instance().IsSceneLoadingDone = false;
    // The names are taken before LoadLevel opens the loader in Single mode, while the old scenes
    // are still listed.
    m_ActiveScenes.clear();
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) m_ActiveScenes.push_back(s->name());
    LevelLoader::LoadLevel(Strings::SCENE_GAMEPLAY_LOADER, prevScene, false, engine::LoadSceneMode::Single);
    QLNFireBaseEvents::TriggerDisplayLoading(currentScene == Strings::SCENE_IN_GAME ? "ingame" : "ingame_back_button");
    // Set after LoadLevel so that these values have the last word: Run takes its target from
    // CurrentScene, which must name the requested scene and not the loader.
    LevelLoader::CurrentScene = currentScene;
    LevelLoader::PreviousScene = prevScene;
    OnLoadingDone = std::move(OnFinishedLoading);
}

void GameplayLoading::LoadLocalTexts() {
    LoadingTextID = engine::Random::Range(1, kTips);
    if (m_LoadingTipText) ShowKey(*m_LoadingTipText, kTipPrefix + std::to_string(LoadingTextID));
}

void GameplayLoading::Start() { StartRoutine(Run()); }

void GameplayLoading::OnDestroy() {
    // Clears the pointer only if it is still this object's; a newer loading screen may already
    // have set it in Awake.
    if (instance == this) instance = nullptr;
}

engine::Routine GameplayLoading::Run() {
    LoadLocalTexts();
    // Close what is still open of the scenes the request was made from.
    std::vector<std::string> open;
    // Names are copied because the scene pointers may no longer be valid after the frame wait.
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) open.push_back(s->name());
    co_await engine::NextFrame();
    // Unloads only scenes found in both lists. With A and B recorded, and the loader and B open,
    // only B is unloaded.
    for (const auto& name : m_ActiveScenes)
        if (name != Strings::SCENE_GAMEPLAY_LOADER && std::find(open.begin(), open.end(), name) != open.end())
            LevelLoader::UnloadAdditive(name);
    // Kept in a member so the waiting lambda needs to capture only this, and a later change of
    // CurrentScene does not alter the target.
    m_target = LevelLoader::CurrentScene;
    const std::string& target = m_target;
    if (target != Strings::SCENE_GAMEPLAY_LOADER && engine::SceneManager::IsRegistered(target)) {
        engine::SceneManager::LoadScene(target, engine::LoadSceneMode::Additive);
        // (Captures stay trivial: the compiler mishandles owning captures in an awaited call.)
        co_await engine::WaitUntil([this] { return engine::SceneManager::GetSceneByName(m_target) != nullptr; });
    } else {
        engine::Log::Error(std::string(kTag) + "no scene named " + target);
    }
    if (m_ProgressImage) m_ProgressImage->SetValue(kReadyBar);
    // Uses real time: a wait begun at 12 seconds gives up at 42.
    m_giveUpAt = engine::Time::realtimeSinceStartup() + kReadyTimeoutSeconds;
    co_await engine::WaitUntil([this] {
        return QLN::GameManager::Instance().IsSceneLoadingDone || engine::Time::realtimeSinceStartup() >= m_giveUpAt;
    });
    if (!QLN::GameManager::Instance().IsSceneLoadingDone)
        engine::Log::Warning(std::string(kTag) + target + " did not report ready within " +
                             std::to_string(static_cast<int>(kReadyTimeoutSeconds)) + " s; showing it as it is");
    if (m_ProgressImage) m_ProgressImage->SetValue(1.0f);
    // The steps after this use no members, only shared state, so they do not depend on the loader
    // scene's objects.
    LevelLoader::UnloadAdditive(Strings::SCENE_GAMEPLAY_LOADER);
    QLN::GameManager::Instance().IsSceneLoadingDone = false;
    if (OnLoadingDone) OnLoadingDone();
}
