#pragma once
// What a level row of the style diary and the style events shows, shared by both rows:
// the two-digit level number, the event's name, description and theme tag (ready-made
// texts in Hindi, the localisation table otherwise) and the score text.
#include <string>

namespace engine {
class Label;
}
class PreCachedConfig;

namespace level_rows {

// indexNum + 1 with a leading "0" below 10: 0 -> "01", 8 -> "09", 9 -> "10".
std::string LevelNumberText(int indexNum);
// A score as the rows write it: "7.5", "8", never a trailing ".0".
std::string ScoreText(float score);
// Writes the event's name and description (keys prefix + "eventname_<id>" and
// prefix + "eventdescription_<id>") into the two labels; Hindi reads config's table.
void SetEventTexts(engine::Label* name, engine::Label* description, const std::string& prefix, int eventId,
                   const PreCachedConfig& config, bool singlePlayer);
// The theme tag's text (Hindi from config, otherwise localised).
std::string ThemeText(const std::string& tagName, const PreCachedConfig& config);

}  // namespace level_rows
