/*
 * Builds a banner with a text and a button, then drives it from Update. Show creates the banner
 * hidden; Update fills in the text once the translations exist and reveals it. The timer in Update
 * and a tap both end in Close, which destroys the root object, and OnDestroy then clears Instance
 * so that Show can build a new notice.
 */
#include "shell/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {
// Layout, in reference-canvas units: a banner across the top of the screen.
constexpr ui::Rect kBanner{40, 1660, 1000, 200}, kText{40, 20, 920, 160};
constexpr float kTextSize = 44;
constexpr int kDrawAbove = 1000;  // over every screen and popup
}  // namespace

SaveNotice& SaveNotice::Show(const std::string& folder) {
    if (Instance) return *Instance;
    engine::GameObject& root = engine::SceneManager::PersistentScene().CreateObject("SaveNotice");
    root.Rect().StretchToParent();
    root.sortingOrder = kDrawAbove;
    engine::GameObject& banner = ui::SlicedPanel(root, "Banner", kBanner, "toast");
    ui::TextLook look;
    look.size = kTextSize;
    look.color = ui::colors::kWhite;
    engine::Label& label = ui::Text(banner, "Text", kText, "", look);
    label.raycastTarget = false;
    auto& notice = root.AddComponent<SaveNotice>();
    notice.folder = folder;
    notice.text = &label;
    banner.AddComponent<engine::Button>().onClick.AddListener([&notice] { notice.Close(); });
    banner.SetActive(false);  // until the texts are loaded
    return notice;
}

std::string SaveNotice::Text(bool isolatePath) const {
    if (!TextLocalization::Exists(kTextKey)) return {};
    std::string line = TextLocalization::GetText(kTextKey);
    // On screen the path reads left to right inside right-to-left text too (a directional isolate).
    const std::string path = isolatePath ? "\u2066" + folder + "\u2069" : folder;
    // Only the first {0} is replaced, and 3 is its length; a text without it is kept as it stands.
    if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, path);
    return line;
}

void SaveNotice::Update() {
    // Unscaled time keeps counting while the game's time scale is zero. The wait for the texts
    // counts too, since this runs before the check for them.
    m_shownFor += engine::Time::unscaledDeltaTime();
    if (m_shownFor >= kShowSeconds) {
        Close();
        return;
    }
    const std::string language = TextLocalization::CurrentLanguage();
    // The language is remembered only after the texts exist, so the check repeats until then;
    // afterwards the label is rewritten only when the language changes.
    if (language == m_language || !text || !TextLocalization::Exists(kTextKey)) return;
    m_language = language;
    TextLocalization::GetText(kTextKey, *text);  // the language's font and line spacing
    // Set after the call above, so the line with the path filled in is the one that stays.
    text->text = Text();
    engine::GameObject* banner = text->gameObject().Parent();
    if (banner && !banner->ActiveSelf()) engine::Log::Info(std::string(kTag) + "shown: " + Text(false));
    if (banner) banner->SetActive(true);
}

void SaveNotice::Close() { engine::GameObject::Destroy(&gameObject()); }

void SaveNotice::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
