/*
 * Listens for the start-up message while the surviving instance is enabled, and moves the
 * preloader on. Awake settles which instance survives, and OnEnable and OnDisable add and drop its
 * listener.
 */
#include "shell/BroadCastMessage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messenger.h"
#include "ui/LevelLoader.h"
#include "shell/PreloaderScript.h"
#include "core/Strings.h"

void BroadCastMessage::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void BroadCastMessage::OnEnable() {
    if (instance != this) return;
    m_listener = engine::Messenger::AddListener(kMessage, [this](const std::string& r) { UpdateProgressBar(r); });
    engine::Messenger::MarkAsPermanent(kMessage);
}

void BroadCastMessage::OnDisable() {
    // Zero means no listener: a duplicate, which registered none, removes none.
    if (m_listener) engine::Messenger::RemoveListener(m_listener);
    m_listener = 0;
}

void BroadCastMessage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BroadCastMessage::UpdateProgressBar(const std::string& response) {
    const std::string scene = LevelLoader::GetActiveSceneName();
    engine::Log::Info(std::string(PreloaderScript::kUpdateProgressLog) + response + ":" + scene);
    // The response text is only logged, so a message reporting a failure would add the same step
    // as a success.
    if (scene == Strings::SCENE_PRELOADER) PreloaderScript::UpdateProgress(kStepPercent);
}
