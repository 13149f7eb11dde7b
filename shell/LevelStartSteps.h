#pragma once
// The steps of a level start that the content layer hands to the screens above it: the
// promotion downloads stop, the level-info popup opens and leads on through the gameplay
// loading screen. The data-layer start-up connects them.
class LevelStartSteps {
public:
    // Fills in PreGameScript::steps (content/PreGameScript.h); a step already set stays.
    static void Connect();
};
