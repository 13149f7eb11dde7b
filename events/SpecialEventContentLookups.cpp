// The special-event manager's answers to the content code and the analytics catalogue below it.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/SpecialEventFacts.h"
#include "content/ContentEventLookups.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "events/SpecialEventHandler.h"

namespace {

// The level order of the special-event level being played; throws when there is none.
int CurrentLevelOrder() {
    const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    const int order = GameDataManager::GetLevelOrder(MyGame::GameMode::SpecialEvents, contestId);
    if (!SpecialEventHandler::instance || order < 0) throw std::out_of_range("no special-event level " + std::to_string(contestId));
    return order;
}

class SpecialEventAnalyticsFacts : public SpecialEventFacts {
public:
    std::optional<std::string> EventIdAt(int index) override {
        SpecialEventHandler* handler = SpecialEventHandler::instance;
        if (!handler) return std::nullopt;
        const SpecialEvent* event = handler->getSpeciEventFromSet(index < 0 ? handler->selectedSpecialEventId : index);
        if (!event) return std::nullopt;
        return std::to_string(event->config.eventId);
    }
    std::string LevelTheme() override {
        const int order = CurrentLevelOrder();
        return SpecialEventHandler::instance->getThemeTagName(order);
    }
    std::string LevelName() override {
        const int order = CurrentLevelOrder();
        return SpecialEventHandler::instance->getEventName(order);
    }
    int LevelsPlayed() override {
        SpecialEventHandler* handler = SpecialEventHandler::instance;
        const SpecialEventProgression* progression = handler ? handler->getCurrentEventProgression() : nullptr;
        return progression ? progression->LevelsPlayed() : 0;
    }
    int MegaRewardStars() override {
        SpecialEventHandler* handler = SpecialEventHandler::instance;
        const std::optional<EventMilestoneRewards> mega = handler ? handler->getMegaReward() : std::nullopt;
        return mega ? mega->starsRequired : 0;
    }
    bool IsMultiplayerGame(int specialEventId) override {
        return SpecialEventHandler::instance && SpecialEventHandler::instance->isMultiplayerGame(specialEventId);
    }
    // Counted by the progress bar as it pays a milestone.
    int MilestoneRewardCount() override { return QLNGameConstants::MilestoneRewardCount; }
};

}  // namespace

SpecialEventFacts& SpecialEventHandler::AnalyticsFacts() {
    static SpecialEventAnalyticsFacts facts;
    return facts;
}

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
