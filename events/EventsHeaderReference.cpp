#include "events/EventsHeaderReference.h"

#include <filesystem>
#include <string>

#include "core/GameDataManager.h"
#include "engine/Paths.h"

void EventsHeaderReference::LoadPackagedHeaders() {
    m_eventHeaderSprites.clear();
    for (int n = 1;; ++n) {
        const auto file = engine::Paths::Art() / "banners" / ("header_" + std::to_string(n) + ".png");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) break;
        m_eventHeaderSprites.push_back(engine::Sprite::FromFile(file));
    }
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::ByNumber(int headerNumber) const {
    // Header number 0 (an event the table does not know) and numbers past the pictures
    // show no picture rather than reading outside the table.
    if (headerNumber < 1 || headerNumber > static_cast<int>(m_eventHeaderSprites.size())) return nullptr;
    return m_eventHeaderSprites[static_cast<size_t>(headerNumber - 1)];
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::GetSprite(int eventId, MyGame::GameMode gameMode) const {
    switch (gameMode) {
        case MyGame::GameMode::SpecialEvents:
            // The special-event manager owns its event headers; none until it provides them.
            return nullptr;
        case MyGame::GameMode::Multiplayer: return ByNumber(GameDataManager::GetMultiplayerEventHeaderDataForLevel(eventId));
        case MyGame::GameMode::SinglePlayer:
            return ByNumber(GameDataManager::GetSingleplayerEventHeaderDataForLevel(eventId));
        default: return m_eventHeaderSprites.empty() ? nullptr : m_eventHeaderSprites.front();
    }
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::GetSprite(int eventId, bool isSinglePlayer) const {
    return GetSprite(eventId, isSinglePlayer ? MyGame::GameMode::SinglePlayer : MyGame::GameMode::Multiplayer);
}
