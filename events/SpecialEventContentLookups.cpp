// The special-event manager's answers to the content code below it.
#include <optional>
#include <vector>

#include "content/ContentEventLookups.h"
#include "events/SpecialEventHandler.h"

SpecialEventHandler::SpecialEventHandler() {
    // Every manager is made before it can be the instance, so the answers are in place
    // whenever there is one.
    static const bool connected = [] {
        ContentEventLookups::hasLevelsData = [] { return instance && instance->LevelsData(); };
        ContentEventLookups::levelInfo = [](int level) -> const ContentEventLookups::LevelInfo* {
            return instance ? instance->getAssetBundleLevelInfo(level) : nullptr;
        };
        ContentEventLookups::subCategory = [](int level) -> std::optional<MyGame::SubCategory> {
            if (!instance) return std::nullopt;
            return instance->getSubCategory(level);
        };
        ContentEventLookups::categories = [](int level) {
            return instance ? instance->getCategory(level) : std::vector<MyGame::Category>{};
        };
        ContentEventLookups::isMultiplayerGame = [](int level) { return instance && instance->isMultiplayerGame(level); };
        return true;
    }();
    (void)connected;
}
