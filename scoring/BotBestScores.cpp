// The level context's draw of the bot opponent's look.
#include <stdexcept>

#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "events/SpecialEventHandler.h"

// Draws one look at random from the current event's list and stores its items as the single entry
// of BotLook, which BotPreLoaderAssets and CompareScreen read.
void QLN::GameManager::InitBotBestScores(int /*level*/) {
    GameDatas* data = GameDatas::instance;
    if (!data) return;
    const bool special = data->gameMode == MyGame::GameMode::SpecialEvents;
    std::vector<std::vector<std::string>> looks;
    if (special) {
        if (SpecialEventHandler::instance)
            looks = SpecialEventHandler::instance->GetBotScoresList(data->SpecialEventID, 1);
    } else {
        looks =
            GameDataManager::EventsContest(MyGame::GameMode::Multiplayer).BestScoreList(data->MultiPlayerEventID, 1);
    }
    // Replaces the previous look before the empty check, so front() is valid below and a failed
    // draw leaves an empty look instead of the old one.
    data->BotLook.assign(1, {});
    if (looks.empty()) {
        engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: no opponent look for event " +
                           std::to_string(special ? data->SpecialEventID : data->MultiPlayerEventID));
        return;
    }
    const auto& look = looks[engine::Random::Range(0, static_cast<int>(looks.size()) - 1)];
    std::vector<Table>& items = data->BotLook.front();
    for (const std::string& id : look) {
        if (!special) engine::Log::Info(std::string(DEBUG_TAG) + "CATEGORY: " + id);
        bool present = false;
        // An id equal to the label of an item already taken is skipped.
        for (const Table& t : items) present = present || t.label == id;
        if (present) continue;
        // An id that Table rejects costs that one item; the loop goes on with the rest.
        try {
            items.emplace_back(id);
        } catch (const std::invalid_argument& e) {
            engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: bad opponent item " + id + ": " + e.what());
        }
    }
}
