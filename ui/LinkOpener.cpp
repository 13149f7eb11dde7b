/*
 * Passes a web address to the browser and, when the address is refused or the browser cannot be
 * started, puts up one banner with a localised message. OpenLink picks the message key;
 * LinkNotice::Show builds the banner and reuses it through Instance for as long as it lives.
 * Update counts the time shown, and either that clock or a tap destroys the banner, after which
 * OnDestroy frees Instance for the next one.
 */
#include "ui/LinkOpener.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalize.h"

namespace ui {
namespace {
// Layout, in reference-canvas units: a banner low on the screen, clear of the header.
constexpr Rect kBanner{60, 260, 960, 180}, kText{40, 20, 880, 140};
constexpr float kTextSize = 44;
constexpr int kDrawAbove = 1000;  // over every screen and popup
}  // namespace

bool OpenLink(const std::string& url) {
    if (!engine::Links::IsOpenable(url)) {
        // No page behind it (an empty or non-web address from the configuration): said, not opened.
        engine::Log::Warning("[Links:] not a web address, not opened: \"" + url + "\"");
        LinkNotice::Show(LinkNotice::kNotAPageKey);
        return false;
    }
    if (engine::Links::Open(url)) return true;
    engine::Log::Info("[Links:] told the player the page could not be opened");
    LinkNotice::Show();
    return false;
}

LinkNotice& LinkNotice::Show(const char* textKey) {
    // A live banner gets its clock restarted and its text swapped: with 4 seconds to show, a
    // second failure at second 3 keeps it up until second 7 instead of stacking another on top.
    if (Instance) {
        Instance->m_shownFor = 0;
        if (engine::GameObject* text = Instance->gameObject().Find("Banner/Text"))
            if (auto* localize = text->GetComponent<TextLocalize>()) {
                localize->key = textKey;
                localize->OnLocalize();
            }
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
    Label(banner, "Text", kText, textKey, look).raycastTarget = false;
    auto& notice = root.AddComponent<LinkNotice>();
    Instance = &notice;
    // The tap goes through Instance, not a captured reference, so it does nothing once OnDestroy
    // has cleared the pointer.
    banner.AddComponent<engine::Button>().onClick.AddListener([] {
        if (Instance) engine::GameObject::Destroy(&Instance->gameObject());
    });
    return notice;
}

void LinkNotice::Update() {
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    m_shownFor += engine::Time::unscaledDeltaTime();
    if (m_shownFor >= kShowSeconds) engine::GameObject::Destroy(&gameObject());
}

void LinkNotice::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace ui
