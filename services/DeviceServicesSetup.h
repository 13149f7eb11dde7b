#pragma once
// Points the local device services at this run: the game-services account (its folder in
// the data folder, its mode, the player's name and picture), the review dialog's mode and
// the storage permission's answer.
#include <optional>
#include <string>

#include "platform/LocalGameServices.h"
#include "platform/LocalReview.h"
#include "platform/Permissions.h"

struct DeviceServicesOptions {
    platform::GameServicesMode gameServices = platform::GameServicesMode::Normal;
    platform::ReviewMode review = platform::ReviewMode::Normal;
    platform::StoragePermissionMode storagePermission = platform::StoragePermissionMode::Granted;
    std::optional<std::string> contentServerUrl;  // the feedback form posts to its "/feedback"
};

// The preference that names the local player (empty: the desktop's login name).
inline constexpr const char* kGameServicesPlayerNamePref = "game_services_player_name";
// The folder of the game-services account under the data folder.
inline constexpr const char* kGameServicesFolder = "GameServices";

// Also makes the review clients (core/ReviewClients.h) the review dialog's from now on.
void ConfigureDeviceServices(const DeviceServicesOptions& options);
// The review clients of the device services (a static object of this layer): the local
// review client until ConfigureDeviceServices, the review dialog after. The start-up
// installs it (shell/InstallServices.cpp).
class ReviewClients;
ReviewClients& DeviceServicesReviewClients();
// The picture new local accounts get: a file address of the game's own avatar art.
std::string LocalPlayerAvatarUrl();
