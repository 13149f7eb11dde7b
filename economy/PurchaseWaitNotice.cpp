/*
 * Shows one waiting bar at a time and lets it remove itself. Show builds it in the persistent
 * scene and records it in Instance, or only points the existing one at the given manager. Update
 * then watches that manager and destroys the whole object once no purchase is in progress, and
 * OnDestroy clears Instance so that the next Show builds a new bar.
 */
#include "economy/PurchaseWaitNotice.h"

#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"

namespace {
// Reference-canvas units: a bar low on the screen, clear of the bottom buttons' row; the
// store's own dialogs draw above it.
constexpr ui::Rect kBar{140, 430, 800, 120}, kWheel{30, 20, 80, 80}, kText{130, 10, 640, 100};
constexpr float kTextSize = 44;
constexpr int kDrawOrder = 900;  // over every screen and popup, under the link notice
}  // namespace

PurchaseWaitNotice& PurchaseWaitNotice::Show(IAPManager& manager) {
    if (Instance) {
        Instance->m_manager = &manager;
        return *Instance;
    }
    engine::GameObject& root = engine::SceneManager::PersistentScene().CreateObject("PurchaseWaitNotice");
    engine::GameObject::DontDestroyOnLoad(&root);
    root.Rect().StretchToParent();
    root.sortingOrder = kDrawOrder;
    engine::GameObject& bar = ui::SlicedPanel(root, "Bar", kBar, "toast");
    bar.GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image& wheel = ui::Icon(bar, "Wheel", kWheel, "icon_spinner");
    wheel.raycastTarget = false;
    ui::PivotAtCentre(wheel.gameObject());
    ui::TextLook look;
    look.size = kTextSize;
    look.color = ui::colors::kWhite;
    look.align = engine::TextStyle::MiddleLeft;
    ui::Label(bar, "Text", kText, kTextKey, look).raycastTarget = false;
    auto& notice = root.AddComponent<PurchaseWaitNotice>();
    notice.m_manager = &manager;
    notice.m_wheel = &wheel.gameObject().Rect();
    Instance = &notice;
    return notice;
}

void PurchaseWaitNotice::Update() {
    // The order matters: the stored pointer is compared with the current manager before it is
    // used, so a manager that was replaced is never called.
    if (!m_manager || IAPManager::instance != m_manager || !m_manager->InProgress()) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // Unscaled time keeps the wheel turning while game time is paused. At 60 frames a second it
    // moves 4 degrees a frame, a full turn in 1.5 seconds.
    if (m_wheel) m_wheel->localRotation -= kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime();
}

void PurchaseWaitNotice::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
