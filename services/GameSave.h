#pragma once
// The player's game-service identity for the whole run: signs in by itself at start
// (unless the player refused or signed out), keeps the identity in the player state and
// loads the avatar picture into the level context.
#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class GameSave : public engine::Behaviour {
public:
    static inline GameSave* instance = nullptr;
    // Pictures of 8 x 8 pixels or less are the decoder's placeholder for bad data.
    static constexpr int kTinyPicturePixels = 8;

    // The one name of the avatar file for an avatar URL: the text after the last "/"
    // (the whole URL when there is none), kept to letters, digits, '.', '_' and '-'
    // (others become '_'); "avatar" when nothing usable is left. Writer and readers use it.
    static std::string AvatarFileName(const std::string& avatarUrl);
    // The data folder + AvatarFileName.
    static std::filesystem::path AvatarPath(const std::string& avatarUrl);

    void Awake() override;
    void OnDestroy() override;

    // The file when it exists, else a download of the URL (none for an empty URL).
    void LoadPlayerImage(const std::string& avatarUrl);
    engine::Routine DownloadImage(std::string playerUrl);

    // Downloads started in this run (read by tests).
    int downloadsStarted = 0;

private:
    engine::Routine SignInWhenRecordsAreLoaded();
    void OnSignedIn();
    void OnSignInFailed(const std::string& message);
    void OnSignedOut();
    int m_listeners[3] = {0, 0, 0};
};
