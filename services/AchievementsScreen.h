#pragma once
// The game service's achievements screen: the twelve achievements with their states,
// drawn over whatever screen is showing until its close button is tapped.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class AchievementsScreen {
public:
    static constexpr const char* kObjectName = "AchievementsScreen";
    // The twelve achievement ids, in the order the screen lists them.
    static const std::vector<std::string>& AchievementIds();
    // The text key of achievement n (1 to 12) on the screen.
    static std::string NameKey(int n);
    // Builds the screen over the game (a second call while it shows rebuilds it).
    static engine::GameObject& Open();
    static void Close();
    static bool IsOpen();
};
