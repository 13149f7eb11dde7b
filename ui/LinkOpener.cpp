#include "ui/LinkOpener.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/ScreenKit.h"

namespace ui {
namespace {
// Layout, in reference-canvas units: a banner low on the screen, clear of the header.
constexpr Rect kBanner{60, 260, 960, 180}, kText{40, 20, 880, 140};
constexpr float kTextSize = 44;
constexpr int kDrawAbove = 1000;  // over every screen and popup
}  // namespace

bool OpenLink(const std::string& url) {
    if (engine::Links::Open(url)) return true;
    engine::Log::Info("[Links:] told the player the page could not be opened");
    LinkNotice::Show();
    return false;
}

LinkNotice& LinkNotice::Show() {
    if (Instance) {
        Instance->m_shownFor = 0;
        return *Instance;
    }
    engine::GameObject& root = engine::SceneManager::PersistentScene().CreateObject("LinkNotice");
    engine::GameObject::DontDestroyOnLoad(&root);
    root.Rect().StretchToParent();
    root.sortingOrder = kDrawAbove;
    engine::GameObject& banner = SlicedPanel(root, "Banner", kBanner, "toast");
    TextLook look;
    look.size = kTextSize;
    look.color = colors::kWhite;
    Label(banner, "Text", kText, kTextKey, look).raycastTarget = false;
    auto& notice = root.AddComponent<LinkNotice>();
    Instance = &notice;
    banner.AddComponent<engine::Button>().onClick.AddListener([] {
        if (Instance) engine::GameObject::Destroy(&Instance->gameObject());
    });
    return notice;
}

void LinkNotice::Update() {
    m_shownFor += engine::Time::unscaledDeltaTime();
    if (m_shownFor >= kShowSeconds) engine::GameObject::Destroy(&gameObject());
}

void LinkNotice::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace ui
