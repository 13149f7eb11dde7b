/*
 * Shows the store's buy question as an additive scene and passes the player's choice back.
 * AskToBuy keeps the name and price and loads the scene, whose registered builder, Build, reads
 * them; a button then calls Answer on the store, and CloseAsk unloads the scene. Attach must have
 * registered the scene before the first question.
 */
#include "economy/StoreConfirmDialog.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {
// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{110, 700, 860, 560};
constexpr ui::Rect kTitle{40, 420, 780, 110};
constexpr ui::Rect kQuestion{50, 190, 760, 220};
constexpr ui::Rect kCancel{50, 50, 360, 130}, kBuy{450, 50, 360, 130};
constexpr int kAbove = 9500;  // over every screen and popup, under a full-screen ad

// A name or a price keeps its own direction inside a right-to-left sentence.
std::string Isolated(const std::string& s) { return "\u2068" + s + "\u2069"; }

// Finds the placeholders by number, so a translation may put the price before the name. "Buy {0}
// for {1}?" with "Coins" and "$2" reads "Buy Coins for $2?"; an absent placeholder is skipped.
std::string Fill(std::string text, const std::string& a0, const std::string& b0) {
    const std::string a = Isolated(a0), b = Isolated(b0);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}
}  // namespace

StoreConfirmDialog::StoreConfirmDialog(platform::LocalStore& store) : m_store(store) { m_store.SetView(this); }

StoreConfirmDialog::~StoreConfirmDialog() { m_store.SetView(nullptr); }

void StoreConfirmDialog::Attach() {
    // An engine reset leaves no dialog open, so the flag must not block the next load.
    m_open = false;
    engine::SceneManager::Register(kSceneName, [this](engine::Scene& scene) { Build(scene.CreateObject("Canvas")); });
}

void StoreConfirmDialog::Build(engine::GameObject& root) {
    root.sortingOrder = kAbove;
    root.Rect().StretchToParent();
    ui::Dimmer(root);
    engine::GameObject& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "store_confirm_title", {64, ui::colors::kRoseText});
    ui::Text(panel, "Question", kQuestion, Fill(TextLocalization::Get("store_confirm_text"), m_name, m_price), {52});
    auto& cancel = ui::TextButton(panel, "CancelButton", kCancel, "store_cancel", "button_grey");
    ui::OnClick(cancel, [this] { m_store.Answer(false); });
    auto& buy = ui::TextButton(panel, "BuyButton", kBuy, "store_buy", "button_green");
    ui::OnClick(buy, [this] { m_store.Answer(true); });
}

void StoreConfirmDialog::AskToBuy(const std::string& productName, const std::string& priceText) {
    // Stored before the load, since Build writes them into the question.
    m_name = productName;
    m_price = priceText;
    if (!m_open) engine::SceneManager::LoadScene(kSceneName, engine::LoadSceneMode::Additive);
    m_open = true;
}

void StoreConfirmDialog::CloseAsk() {
    if (m_open) engine::SceneManager::UnloadScene(kSceneName, true);
    m_open = false;
}
