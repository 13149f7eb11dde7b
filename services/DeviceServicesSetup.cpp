#include "services/DeviceServicesSetup.h"

#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "platform/PushInbox.h"
#include "services/Feedback.h"
#include "services/ReviewDialog.h"
#include "services/AchievementsScreen.h"

std::string LocalPlayerAvatarUrl() {
    return "file://" + (engine::Paths::Art() / "avatars" / "local_player.png").string();
}

void ConfigureDeviceServices(const DeviceServicesOptions& options) {
    auto& services = platform::LocalGameServices::Instance();
    services.SetAchievementIds(AchievementsScreen::AchievementIds());
    services.Configure(engine::Paths::PersistentData() / kGameServicesFolder, options.gameServices,
                       engine::Prefs::GetString(kGameServicesPlayerNamePref, ""), LocalPlayerAvatarUrl());
    platform::PushInbox::Instance().SetFolder(engine::Paths::PersistentData() / platform::PushInbox::kFolderName);
    Feedback::endpointOverride.reset();
    if (options.contentServerUrl && !options.contentServerUrl->empty()) {
        std::string base = *options.contentServerUrl;
        while (!base.empty() && base.back() == '/') base.pop_back();
        Feedback::endpointOverride = base + "/feedback";
    }
    platform::LocalReview::SetMode(options.review);
    QLN::GameManager::MakeReviewClient = [] {
        return std::unique_ptr<QLN::ReviewClient>(std::make_unique<ReviewDialogClient>());
    };
    platform::Permissions::SetStorageMode(options.storagePermission);
}
