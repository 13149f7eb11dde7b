#include "services/ServiceToast.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/ToastMessageUI.h"

namespace {
std::vector<std::string> g_shown;
ToastMessageUI* g_toast = nullptr;
}  // namespace

void ServiceToast::Show(const std::string& key) {
    g_shown.push_back(key);
    if (!g_toast) {
        auto& canvas = engine::SceneManager::PersistentScene().CreateObject("ServiceToastCanvas");
        engine::GameObject::DontDestroyOnLoad(&canvas);
        g_toast = &ToastMessageUI::Create(canvas);
        struct Forget : engine::Behaviour {
            void OnDestroy() override { g_toast = nullptr; }
        };
        canvas.AddComponent<Forget>();
    }
    g_toast->ViewToastMessage(key, nullptr);
}

const std::vector<std::string>& ServiceToast::Shown() { return g_shown; }
void ServiceToast::ClearShown() { g_shown.clear(); }
