/*
 * Builds the strings a level row displays and writes an event's name and description into its
 * labels. Each text depends on the current language: Hindi takes ready-made strings from the
 * passed config, the others go through the localisation table. The functions keep no state, so a
 * row can call them again whenever it is bound to another level.
 */
#include "events/LevelRowTexts.h"

#include <cmath>
#include <sstream>

#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "events/PreCachedConfig.h"
#include "ui/TextLocalization.h"

namespace level_rows {

namespace {
bool Hindi() { return QLNPlayerState::CurrentLanguage() == MyGame::Languages::Hindi; }

// Leaves the label active even if it was inactive before the call; a null label is skipped.
void Toggle(engine::Label* label) {
    if (!label) return;
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
}
}  // namespace

std::string LevelNumberText(int indexNum) {
    const std::string n = std::to_string(indexNum + 1);
    return indexNum < 9 ? "0" + n : n;
}

std::string ScoreText(float score) {
    std::ostringstream out;
    out << score;
    return out.str();
}

void SetEventTexts(engine::Label* name, engine::Label* description, const std::string& prefix, int eventId,
                   const PreCachedConfig& config, bool singlePlayer) {
    const std::string nameKey = prefix + "eventname_" + std::to_string(eventId);
    const std::string descriptionKey = prefix + "eventdescription_" + std::to_string(eventId);
    // Emptied first, so a reused row does not carry the previous event's text into the lookup.
    if (name) name->text.clear();
    if (description) description->text.clear();
    if (Hindi()) {
        if (name) name->text = config.GetEventText(nameKey, singlePlayer);
        if (description) description->text = config.GetEventText(descriptionKey, singlePlayer);
    } else {
        if (name) TextLocalization::GetText(nameKey, *name);
        if (description) TextLocalization::GetText(descriptionKey, *description);
    }
    Toggle(name);
    Toggle(description);
}

std::string ThemeText(const std::string& tagName, const PreCachedConfig& config) {
    if (Hindi()) return config.GetThemeText(tagName);
    return TextLocalization::GetText(tagName);
}

}  // namespace level_rows
