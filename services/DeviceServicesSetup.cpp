/*
 * Connects the game to its device services: achievements, push folder, feedback address, reviews
 * and storage permission. ConfigureDeviceServices applies the options to shared objects, and its
 * last steps switch reviews over to the dialog. DeviceServicesReviewClients supplies the factory
 * that follows that switch.
 */
#include "services/DeviceServicesSetup.h"

#include "core/GameManager.h"
#include "core/ReviewClients.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "platform/PushInbox.h"
#include "services/Feedback.h"
#include "services/ReviewDialog.h"
#include "services/AchievementsScreen.h"

namespace {

// The review dialog answers once the device services are configured; before, the local
// review client of the level context does.
bool g_reviewDialog = false;

class DeviceReviewClients final : public ReviewClients {
public:
    // The flag is read for each new client, so one factory object serves both before and after
    // configuration.
    std::unique_ptr<QLN::ReviewClient> Make() override {
        if (g_reviewDialog) return std::make_unique<ReviewDialogClient>();
        return std::make_unique<QLN::LocalReviewClient>();
    }
};

}  // namespace

// The factory is created on the first call and lives until the program ends, so the reference can
// be kept.
ReviewClients& DeviceServicesReviewClients() {
    static DeviceReviewClients clients;
    return clients;
}

std::string LocalPlayerAvatarUrl() {
    return "file://" + (engine::Paths::Art() / "avatars" / "local_player.png").string();
}

void ConfigureDeviceServices(const DeviceServicesOptions& options) {
    auto& services = platform::LocalGameServices::Instance();
    services.SetAchievementIds(AchievementsScreen::AchievementIds());
    services.Configure(engine::Paths::PersistentData() / kGameServicesFolder, options.gameServices,
                       engine::Prefs::GetString(kGameServicesPlayerNamePref, ""), LocalPlayerAvatarUrl());
    platform::PushInbox::Instance().SetFolder(engine::Paths::PersistentData() / platform::PushInbox::kFolderName);
    // Cleared first, so configuring again without a server URL does not keep the earlier address.
    Feedback::endpointOverride.reset();
    if (options.contentServerUrl && !options.contentServerUrl->empty()) {
        // Trailing slashes are dropped so that a base ending in "//" still gives a single slash
        // before "feedback".
        std::string base = *options.contentServerUrl;
        while (!base.empty() && base.back() == '/') base.pop_back();
        Feedback::endpointOverride = base + "/feedback";
    }
    platform::LocalReview::SetMode(options.review);
    g_reviewDialog = true;
    platform::Permissions::SetStorageMode(options.storagePermission);
}
