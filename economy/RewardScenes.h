#pragma once
// The reward scenes' layouts: the daily-reward popup ("DailyReward") and the free gift box
// ("Rewards"), each with the currency header; and the gift button for other screens.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class RewardButton;

void BuildDailyRewardScene(engine::Scene& scene);
void BuildRewardsScene(engine::Scene& scene);
// The gift button (size x size reference units, its countdown below it) under parent.
RewardButton& BuildRewardButton(engine::GameObject& parent, const std::string& name, float size);
