// The special-event manager's answers to the content code below it.
#include <optional>
#include <vector>

#include "content/SpecialEventLookups.h"
#include "events/SpecialEventHandler.h"

SpecialEventHandler::SpecialEventHandler() {
    // Every manager is made before it can be the instance, so the answers are in place
    // whenever there is one.
    static const bool connected = [] {
        SpecialEventLookups::hasLevelsData = [] { return instance && instance->LevelsData(); };
        SpecialEventLookups::levelInfo = [](int level) -> const SpecialEventLookups::LevelInfo* {
            return instance ? instance->getAssetBundleLevelInfo(level) : nullptr;
        };
        SpecialEventLookups::subCategory = [](int level) -> std::optional<MyGame::SubCategory> {
            if (!instance) return std::nullopt;
            return instance->getSubCategory(level);
        };
        SpecialEventLookups::categories = [](int level) {
            return instance ? instance->getCategory(level) : std::vector<MyGame::Category>{};
        };
        SpecialEventLookups::isMultiplayerGame = [](int level) { return instance && instance->isMultiplayerGame(level); };
        return true;
    }();
    (void)connected;
}
