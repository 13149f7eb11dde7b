#pragma once
// The header pictures of the events, by header number: the level lists, the result screen
// and the profile pages look an event's picture up here. Header number n (1-based) is the
// picture at position n - 1; a number without a picture (0, or past the table) gives none.
#include <memory>
#include <vector>

#include "core/GameVariables.h"
#include "engine/render/Sprite.h"

class EventsHeaderReference {
public:
    // Fills the table from the rasterised art "banners/header_<n>" for n = 1, 2, ... while
    // such a picture exists. The pictures are read once per run, when first shown.
    void LoadPackagedHeaders();

    // The header of an event of that mode: special events ask the special-event manager,
    // modes 0 and 1 read the mode's header table; any other mode the first picture.
    // Nothing when the event's header number has no picture.
    std::shared_ptr<engine::Sprite> GetSprite(int eventId, MyGame::GameMode gameMode) const;
    // The same lookup in the single-player (flag set) or the multiplayer table.
    std::shared_ptr<engine::Sprite> GetSprite(int eventId, bool isSinglePlayer) const;

    // The picture of header number n; nothing for a number without one.
    std::shared_ptr<engine::Sprite> ByNumber(int headerNumber) const;

    // Header number n at position n - 1 (a packaged picture is read when first shown).
    mutable std::vector<std::shared_ptr<engine::Sprite>> m_eventHeaderSprites;

private:
    bool m_packaged = false;
};
