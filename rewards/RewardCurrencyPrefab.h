#pragma once
// One reward amount: a coin or a diamond icon beside the number (no icon for NONE).
#include "engine/Component.h"
#include "rewards/RewardCollection.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class RewardCurrencyPrefab : public engine::Component {
public:
    using Kind = QLN::DailyRewards::RewardType::Type;
    engine::Image* m_coinIcon = nullptr;
    engine::Image* m_diamondIcon = nullptr;
    engine::Label* m_currencyValue = nullptr;

    // Stores kind and amount, shows the icon of the kind, writes value in decimal digits.
    void InitShowCurrency(Kind kind, int value);
    // Rebuilds the layout of the widget's rectangle at once.
    void ForceRebuildLayoutImmediate();
    engine::RectTransform& GetRectTransform();
    Kind GetRewardType() const { return m_kind; }
    int GetRewardAmount() const { return m_amount; }

    // Builds one widget under parent (w x h reference units).
    static RewardCurrencyPrefab& Build(engine::GameObject& parent, const std::string& name, float w, float h);

private:
    Kind m_kind = Kind::NONE;
    int m_amount = 0;
    engine::RectTransform* m_rectTransform = nullptr;
};
