#pragma once
// Fills in the hook tables through which the lower layers still reach the screens above
// them: the ad wrapper's questions, the scene loading of the data layer and the offers'
// view of the promotions. The data layer's own questions are interfaces installed by
// InstallDataLayerServices (shell/DataLayerServices.h). Called from InstallServices; a
// second call changes nothing.
class CoreHooks {
public:
    // Fills every table (idempotent).
    static void Install();
};

// Connects the analytics hooks that read the level context (those not set yet); the level
// context asks for it on first use (core/LevelContent.h, shell/DataLayerServices.cpp).
void ConnectLevelContextAnalytics();
