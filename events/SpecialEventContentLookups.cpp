// The special-event manager's answers to the analytics catalogue below it (its answers to the
// data and content layers: events/SpecialEventAnswers.cpp).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "events/SpecialEventHandler.h"

namespace {

// The level order of the special-event level being played; throws when there is none.
int CurrentLevelOrder() {
    const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    const int order = GameDataManager::GetLevelOrder(MyGame::GameMode::SpecialEvents, contestId);
    if (!SpecialEventHandler::instance || order < 0) throw std::out_of_range("no special-event level " + std::to_string(contestId));
    return order;
}

}  // namespace

void SpecialEventHandler::ConnectAnalytics() {
    auto& hooks = QLNFireBaseEvents::hooks;
    if (!hooks.specialEventIdAt) hooks.specialEventIdAt = [](int index) -> std::optional<std::string> {
        if (!instance) return std::nullopt;
        const SpecialEvent* event = instance->getSpeciEventFromSet(index < 0 ? instance->selectedSpecialEventId : index);
        if (!event) return std::nullopt;
        return std::to_string(event->config.eventId);
    };
    if (!hooks.levelTheme) hooks.levelTheme = [] { return instance->getThemeTagName(CurrentLevelOrder()); };
    if (!hooks.catalogueEventName) hooks.catalogueEventName = [] { return instance->getEventName(CurrentLevelOrder()); };
    if (!hooks.specialEventLevelsPlayed) hooks.specialEventLevelsPlayed = [] {
        const SpecialEventProgression* progression = instance ? instance->getCurrentEventProgression() : nullptr;
        return progression ? progression->LevelsPlayed() : 0;
    };
    if (!hooks.specialEventMegaRewardStars) hooks.specialEventMegaRewardStars = [] {
        const std::optional<EventMilestoneRewards> mega = instance ? instance->getMegaReward() : std::nullopt;
        return mega ? mega->starsRequired : 0;
    };
    if (!hooks.isSpecialEventMultiplayerGame)
        hooks.isSpecialEventMultiplayerGame = [](int level) { return instance && instance->isMultiplayerGame(level); };
}

SpecialEventHandler::SpecialEventHandler() { ConnectAnalytics(); }
