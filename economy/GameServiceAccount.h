#pragma once
// What the purchases ask of the game service (sign-in and achievements; services/ answers).
#include <string>

class GameServiceAccount {
public:
    virtual ~GameServiceAccount() = default;
    // True while the player is signed in to the game service.
    virtual bool IsSignedIn() = 0;
    // Asks the game service to unlock achievement id; the answer is only logged.
    virtual void ReportAchievement(const std::string& id) = 0;
};
