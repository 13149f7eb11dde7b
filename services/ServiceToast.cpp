/*
 * Keeps a single toast alive and feeds it new messages. Show records the key, builds the
 * persistent canvas when g_toast is null, then displays the text; ShowWith runs Show first and
 * overwrites the label afterwards, so both paths share the recording and the creation.
 */
#include "services/ServiceToast.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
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
        canvas.Rect().StretchToParent();
        // Over every screen and popup scene, so a toast is seen wherever it was asked for.
        canvas.sortingOrder = ui::kPopupSceneOrder + 10;
        g_toast = &ToastMessageUI::Create(canvas);
        // Like the device's own toasts, it takes no taps: what lies under it stays usable.
        if (auto* bubble = g_toast->m_messageAnchor ? g_toast->m_messageAnchor->GetComponent<engine::Image>() : nullptr)
            bubble->raycastTarget = false;
        // Ties g_toast to the canvas's life: once the canvas is destroyed the pointer is null
        // again, and the next Show builds a new toast instead of touching a dead one.
        struct Forget : engine::Behaviour {
            void OnDestroy() override { g_toast = nullptr; }
        };
        canvas.AddComponent<Forget>();
    }
    g_toast->ViewToastMessage(key, nullptr);
}

void ServiceToast::ShowWith(const std::string& key, const std::string& value) {
    Show(key);
    if (!g_toast || !g_toast->m_messageText) return;
    std::string text = TextLocalization::GetText(key);
    // Only the first "{0}" is replaced, 3 being its length: "Saved {0}" with "a.png" gives "Saved
    // a.png". A text without it stays whole.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    g_toast->m_messageText->text = text;
}

const std::vector<std::string>& ServiceToast::Shown() { return g_shown; }
void ServiceToast::ClearShown() { g_shown.clear(); }
