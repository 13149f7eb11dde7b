#pragma once
// What the components of the special-event screens read of the selected event, and the
// pictures they show by name.
#include <memory>
#include <optional>
#include <string>
#include "ui/ScreenKit.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class SpecialEventHandler;
struct SpecialEventProgression;

namespace special_event_screen {

// The title key of both screens when no event names them.
inline constexpr const char* kTitleKey = "hub_special_events";

using ui::Show;
// The special-event manager, or nullptr.
SpecialEventHandler* Handler();
// The progression of the selected event, or nullptr.
SpecialEventProgression* CurrentProgression();
// Levels played of the selected event; 0 without a progression.
int LevelsPlayedOfEvent();
// The level count of the special-event mode.
int MaxLevel();
// A picture of the set bundle or the game's art by name; null for none.
std::shared_ptr<engine::Sprite> Picture(const std::optional<std::string>& name);

}  // namespace special_event_screen
