#include "events/EventsHeaderReference.h"

#include <filesystem>
#include <map>
#include <string>

#include "core/GameDataManager.h"
#include "engine/Paths.h"

namespace {
std::filesystem::path HeaderFile(int n) {
    return engine::Paths::Art() / "banners" / ("header_" + std::to_string(n) + ".png");
}
}  // namespace

void EventsHeaderReference::LoadPackagedHeaders() {
    m_eventHeaderSprites.clear();
    m_packaged = true;
    for (int n = 1;; ++n) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(HeaderFile(n), ec)) break;
        m_eventHeaderSprites.push_back(nullptr);  // read when first shown
    }
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::ByNumber(int headerNumber) const {
    // Header number 0 (an event the table does not know) and numbers past the pictures
    // show no picture rather than reading outside the table.
    if (headerNumber < 1 || headerNumber > static_cast<int>(m_eventHeaderSprites.size())) return nullptr;
    auto& sprite = m_eventHeaderSprites[static_cast<size_t>(headerNumber - 1)];
    if (!sprite && m_packaged) {
        // One picture per header number for the whole run, shared by every list.
        static std::map<std::string, std::shared_ptr<engine::Sprite>> shared;
        const auto file = HeaderFile(headerNumber);
        auto& slot = shared[file.string()];
        if (!slot) slot = engine::Sprite::FromFile(file);
        sprite = slot;
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::GetSprite(int eventId, MyGame::GameMode gameMode) const {
    switch (gameMode) {
        case MyGame::GameMode::SpecialEvents:
            // The special-event manager owns its event headers; none until it provides them.
            return nullptr;
        case MyGame::GameMode::Multiplayer:
            return ByNumber(GameDataManager::GetMultiplayerEventHeaderDataForLevel(eventId));
        case MyGame::GameMode::SinglePlayer:
            return ByNumber(GameDataManager::GetSingleplayerEventHeaderDataForLevel(eventId));
        default: return ByNumber(1);
    }
}

std::shared_ptr<engine::Sprite> EventsHeaderReference::GetSprite(int eventId, bool isSinglePlayer) const {
    return GetSprite(eventId, isSinglePlayer ? MyGame::GameMode::SinglePlayer : MyGame::GameMode::Multiplayer);
}
