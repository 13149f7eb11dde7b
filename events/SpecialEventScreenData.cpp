#include "events/SpecialEventScreenData.h"

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "ui/StartUpArt.h"

using MyGame::GameMode;

namespace special_event_screen {

SpecialEventHandler* Handler() { return SpecialEventHandler::instance; }

SpecialEventProgression* CurrentProgression() { return Handler() ? Handler()->getCurrentEventProgression() : nullptr; }

int LevelsPlayedOfEvent() {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->levelsPlayed : 0;
}

int MaxLevel() { return QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents); }

// A picture of the set bundle or the game's art by name; null for none.
std::shared_ptr<engine::Sprite> Picture(const std::optional<std::string>& name) {
    return name && !name->empty() ? ArtSprite(*name) : nullptr;
}

}  // namespace special_event_screen
