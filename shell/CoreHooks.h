#pragma once
// Fills in the hook tables through which the data layer (core/) reaches the layers above
// it: the start-up steps of the data root, the level context's scene and bundle calls,
// the analytics reports, the special-event lookups, the remote-configuration values and
// the intake rows other layers own; and the steps of a level start that the content layer
// hands up (LevelStartSteps). Every program that runs game code calls Install
// before it builds the data layer (the game's bootstrap, the test, benchmark and fuzz
// mains); a second call changes nothing.
class CoreHooks {
public:
    // Fills every table (idempotent).
    static void Install();

private:
    // The special-event lookups and the remote-configuration values and rows (CoreLookups.cpp).
    static void InstallSpecialEventLookups();
    static void InstallRemoteConfig();
    static void InstallItemVideo();
};
