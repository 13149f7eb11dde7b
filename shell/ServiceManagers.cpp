/*
 * Keeps one instance of each of two managers and wires them to their services. Awake keeps the
 * first instance and OnDestroy lets go of it; GameServicesManager also hands the local game
 * service its achievement ids and presenter and adds GameSave, while PermissionsManager opens
 * configured pages and delays the permission request.
 */
#include "shell/ServiceManagers.h"

#include "core/QLNGameConstants.h"
#include "core/QLNServicesConstants.h"
#include "core/ServiceConfigs.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "platform/LocalGameServices.h"
#include "services/AchievementsScreen.h"
#include "services/GameSave.h"

namespace {
// Keeps the first instance; a later one removes its own object.
template <class T>
void KeepFirst(T* self) {
    if (T::instance && T::instance != self) {
        engine::GameObject::Destroy(&self->gameObject());
        return;
    }
    T::instance = self;
}
template <class T>
void Forget(T* self) {
    // A duplicate being destroyed is not the stored instance, so the first one stays registered.
    if (T::instance == self) T::instance = nullptr;
}
}  // namespace

void GameServicesManager::Awake() {
    KeepFirst(this);
    // KeepFirst asks for a duplicate's destruction but Awake goes on, so without this return the
    // duplicate would add a second GameSave.
    if (instance != this) return;
    auto& services = platform::LocalGameServices::Instance();
    if (services.AchievementIds().empty()) services.SetAchievementIds(AchievementsScreen::AchievementIds());
    services.SetAchievementsPresenter([] { AchievementsScreen::Open(); });
    gameObject().AddComponent<GameSave>();
}
void GameServicesManager::OnDestroy() { Forget(this); }
void PermissionsManager::Awake() { KeepFirst(this); }
void PermissionsManager::OnDestroy() { Forget(this); }

namespace {
void OpenWhenOnline(const std::optional<std::string>& url) {
    if (url && !url->empty() && QLNGameConstants::NetworkAvailable(false)) engine::Links::Open(*url);
}
}  // namespace

void PermissionsManager::ShowTermsOfService() {
    if (const auto& config = QLNServicesConstants::PRIVACY_CONFIG) OpenWhenOnline(config->TermsOfServiceURL);
}
void PermissionsManager::ShowPrivacyPolicy() {
    if (const auto& config = QLNServicesConstants::PRIVACY_CONFIG) OpenWhenOnline(config->PrivacyPolicyURL);
}
void PermissionsManager::RequestPermission() {
    // What runs after the delay only raises nativePermissionRequests by one.
    Invoke("ShowNativePermissionPopup", kPermissionDelaySeconds, [this] { ShowNativePermissionPopup(); });
}
