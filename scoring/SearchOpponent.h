#pragma once
// The opponent search ("OpponentSearch", over the level list before a bot match): the
// player, the event, the level's mandatory categories, and an opponent slot that shuffles
// random bot names and avatars for 2.4 s before it settles; only then can the player start.
// The name and avatar shown are cosmetic: they go to the level context for the compare screen.
// As it opens it runs the level prompt chain in its reduced form (its own source text, the
// special-event check without the chapter unlock), unless the match is a replay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "events/LevelInfoPopup.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "scoring/AssetsReferenceHolder.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class SearchOpponent : public engine::Component, public LevelPromptChain {
public:
    static constexpr const char* kSource = "OpponentSearch_info_popup";
    SearchOpponent()
        : LevelPromptChain(*this, {.source = kSource, .chapterUnlock = false, .pnsError = LevelInfoPopup::kPnsError}) {}
    static inline SearchOpponent* Instance = nullptr;
    static constexpr int MAX_SHUFFLE_CAP = 15;
    static constexpr float kFirstWait = 0.8f, kStepWait = 0.1f;
    static constexpr const char* kTag = "[SearchOpponent:] ";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine GetRandomOpponents();
    void InitMandatoryItems();
    void CallGameplayScene();
    // The styling screen is up: the level is marked started and the bot's look starts loading.
    static void OnFinishedLoading();
    // Leaves the search for the level list; with the rate-us panel or a popup panel open, the
    // key closes that instead.
    void CancelFindingOpponent();

    // The draws so far, and each drawn name in order (tests read them).
    int shuffleCount = 0;
    std::vector<std::string> drawnNames;
    std::vector<std::string> m_botUserNames;
    AssetsReferenceHolder m_assetsReferenceHolder;
    // The mandatory categories shown, in order.
    std::vector<MyGame::Category> m_itemPrefabList;
    struct GridLayout {
        float topPadding, cell, spacingX, spacingY;
    };
    static GridLayout MandatoryGridLayout(int iconCount);

    // The level's tag as the level list showed it (its localised theme without a list).
    static std::string TagText();

    struct Widgets {
        engine::Button* btnStart = nullptr;
        engine::Image* userImage = nullptr;
        engine::Label* userName = nullptr;
        engine::GameObject* refreshImage = nullptr;
        engine::Label* playerName = nullptr;
        engine::Image* playerImage = nullptr;
        // The event's header, and what stands in for it while it has no picture.
        engine::Image* eventHeader = nullptr;
        engine::GameObject* loadingHeaderText = nullptr;
        engine::GameObject* loadHeaderImg = nullptr;
        engine::Label* m_TagText = nullptr;
        engine::Label* eventName = nullptr;
        engine::Label* eventDescription = nullptr;
        engine::Label* levelNumber = nullptr;
        engine::GameObject* mandatoryGrid = nullptr;
    } ui;

private:
    engine::RoutineHandle m_shuffle;
    ScreenPresence::Registration m_presence;
};
