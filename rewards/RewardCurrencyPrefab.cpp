/*
 * Shows one reward amount as an icon and a number. Build creates the child elements and hands
 * their pointers to the component; InitShowCurrency then picks the icon and writes the number, and
 * can be called again to reuse the widget.
 */
#include "rewards/RewardCurrencyPrefab.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/ScreenKit.h"

void RewardCurrencyPrefab::InitShowCurrency(Kind kind, int value) {
    m_kind = kind;
    m_amount = value;
    ui::Show(m_coinIcon, kind == Kind::COIN);
    ui::Show(m_diamondIcon, kind == Kind::DIAMOND);
    if (m_currencyValue) m_currencyValue->text = std::to_string(value);
}

void RewardCurrencyPrefab::ForceRebuildLayoutImmediate() { engine::UpdateLayout(gameObject()); }

engine::RectTransform& RewardCurrencyPrefab::GetRectTransform() {
    // Looked up once and kept; Build fills the pointer itself, so the lookup serves widgets made
    // another way.
    if (!m_rectTransform) m_rectTransform = &gameObject().Rect();
    return *m_rectTransform;
}

RewardCurrencyPrefab& RewardCurrencyPrefab::Build(engine::GameObject& parent, const std::string& name, float w,
                                                  float h) {
    engine::GameObject& go = ui::Place(parent, name, {0, 0, w, h});
    auto& widget = go.AddComponent<RewardCurrencyPrefab>();
    // With h = 50 the icons are 40 square, 5 from the top, and the number starts at 50. Both icons
    // share one place because InitShowCurrency shows at most one.
    const float icon = h * 0.8f;
    widget.m_coinIcon = &ui::Icon(go, "CoinIcon", {0, (h - icon) / 2, icon, icon}, "icon_coin");
    widget.m_diamondIcon = &ui::Icon(go, "DiamondIcon", {0, (h - icon) / 2, icon, icon}, "icon_diamond");
    widget.m_currencyValue = &ui::Text(go, "Value", {icon + 10, 0, w - icon - 10, h}, "0",
                                       {h * 0.6f, ui::colors::kInk, engine::TextStyle::MiddleLeft});
    widget.m_rectTransform = &go.Rect();
    return widget;
}
