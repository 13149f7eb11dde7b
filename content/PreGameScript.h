#pragma once
// The step between choosing a level and entering it: works out the level's theme and
// canvases, unloads what the previous level left, precaches the new level's bundles and
// hands over to the level-info popup (single player) or the opponent search (multiplayer).
// The steps of the screens above it go through PreGameSteps (content/PreGameSteps.h).
#include <functional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class PreGameScript : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[PreGameScript:] ";
    static inline PreGameScript* instance = nullptr;

    // The instance, created on an object that survives scene changes when there is none
    // (nullptr without a running application).
    static PreGameScript* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Sets the theme and canvases of the current level of the data root.
    void GetCategories();
    engine::Routine DoPrecaching();

    MyGame::SubCategory eventTheme = MyGame::SubCategory::Festive;
    MyGame::ItemCanvas itemCanvases = MyGame::ItemCanvas::None;
    std::vector<MyGame::Category> itemCanvasesList;
};
