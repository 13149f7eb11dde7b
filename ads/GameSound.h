#pragma once
// The game's sound around a full-screen ad. Implemented by the sound manager's side of the
// shell (shell/ShellScreens.cpp), installed at start-up (Installed<GameSound>).
class GameSound {
public:
    virtual ~GameSound() = default;
    // Silences the game's sound (false) or gives it back as the player set it (true); nothing
    // while no sound manager is up.
    virtual void ToggleSoundLocal(bool turnOn) = 0;
};
