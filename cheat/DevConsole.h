#pragma once
// The developers' console over the running game (made only with --dev-console): it closes,
// deletes the downloaded content of one test level, completes the single-player levels at
// once and stores the daily-reward timer flag. Its other controls do nothing.
#include <string>
#include <string_view>
#include <vector>

namespace QLN::Cheat {

class DevConsole {
public:
    static constexpr const char* DEBUG_TAG = "[DevConsole]: ";
    static constexpr const char* USE_DAILY_REWARD_TIME_KEY = "cnaShowDailyReward12345";
    static constexpr int kTestLevel = 6;
    static inline int dailyRewardCount = 5;
    // The flag is set when the preference holds 1.
    static bool USE_DAILY_REWARD_TIME();

    // Creation: on a screen that is neither a phone nor tall, the panel is drawn at 0.9.
    DevConsole();
    float scale = 1.0f;
    bool shown = true;

    void OnClickCloseButton() { shown = false; }
    // Deletes the downloaded bundles of single-player level 6, sparing every "casual" one;
    // returns the names deleted.
    std::vector<std::string> OnClickTest();
    // Completes single-player levels 0 .. max - 3 with a random score of 5 to 8 (a higher
    // score stays) and sets the levels played to max - 3; saved at once.
    void OnClickAutoCompleteLevel();
    void OnValueChangedDailyRewardToggle(bool active);
    // The currency sign of a price text: the last character that is no digit, "." or ",".
    static std::string Symbol(std::string_view currency);
};

}  // namespace QLN::Cheat
