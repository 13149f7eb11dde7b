// The special-event manager's answers to the analytics catalogue below it (its answers to the
// data and content layers: events/SpecialEventAnswers.cpp).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SpecialEventFacts.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "events/SpecialEventHandler.h"

namespace {

// The level order of the special-event level being played; throws when there is none.
int CurrentLevelOrder() {
    // With no game data the contest id falls back to 0 and still goes through the order lookup, so
    // both cases end in the same check below.
    const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    const int order = GameDataManager::GetLevelOrder(MyGame::GameMode::SpecialEvents, contestId);
    // Checking the handler here lets LevelTheme and LevelName use the instance without a test of
    // their own, provided they ask for the order first.
    if (!SpecialEventHandler::instance || order < 0)
        throw std::out_of_range("no special-event level " + std::to_string(contestId));
    return order;
}

class SpecialEventAnalyticsFacts : public SpecialEventFacts {
public:
    std::optional<std::string> EventIdAt(int index) override {
        SpecialEventHandler* handler = SpecialEventHandler::instance;
        if (!handler) return std::nullopt;
        // A negative index means the selected event. selectedSpecialEventId is a position in the
        // set, not an event id: with 2 selected, index -1 reads the third event and returns that
        // event's configured id as text.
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
        // 0 covers a missing handler, a missing event and an event without a mega milestone.
        return mega ? mega->starsRequired : 0;
    }
    // The argument is handed on as a level index of the selected event, and an unknown level
    // counts as not multiplayer.
    bool IsMultiplayerGame(int specialEventId) override {
        return SpecialEventHandler::instance && SpecialEventHandler::instance->isMultiplayerGame(specialEventId);
    }
    // Counted by the progress bar as it pays a milestone.
    int MilestoneRewardCount() override { return QLNGameConstants::MilestoneRewardCount; }
};

}  // namespace

SpecialEventFacts& SpecialEventHandler::AnalyticsFacts() {
    // Built on the first call and shared by all callers afterwards. It holds no state and looks up
    // the handler on each question, so a changed event set needs no refresh here.
    static SpecialEventAnalyticsFacts facts;
    return facts;
}

SpecialEventHandler::SpecialEventHandler() = default;
