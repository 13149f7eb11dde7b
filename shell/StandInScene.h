#pragma once
// Stand-ins for the screens not built yet: each shows its scene's name and a close button
// (the back key takes it too, through the dispatcher), and closing goes where a player
// would come from. Every scene of the game's table has an entry, so any scene can be
// opened by name and left again.
#include <optional>
#include <string>
#include <string_view>

#include "engine/SceneManager.h"
#include "ui/ScreenPresence.h"

namespace engine { class Scene; }

struct StandInInfo {
    const char* scene;
    engine::LoadSceneMode mode;      // how the game opens it
    const char* below;               // additive: the scene a player sees under it ("" none)
    const char* closeTo;             // single: the scene closing loads ("" quits the game)
    std::optional<ScreenClass> screen;  // the screen class it stands in for (back key)
    bool panelShowing;               // what the dispatcher reads of that screen's panel
};

class StandInScene {
public:
    // The entry of a scene of the table, or nullptr.
    static const StandInInfo* Find(std::string_view scene);
    // Builds the stand-in of that scene into scene (its name and a close button).
    static void Build(engine::Scene& scene, const StandInInfo& info);
    // Asks for the loads that put the player on that scene: what lies below it first, then
    // the scene itself, through the scene loader. False for a name outside the table.
    static bool OpenAsPlayer(std::string_view scene);
    // Closes the stand-in of that scene as its close button does.
    static void Close(const StandInInfo& info);
};
