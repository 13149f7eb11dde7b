#include "shell/ServiceManagers.h"

#include "engine/GameObject.h"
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
    if (T::instance == self) T::instance = nullptr;
}
}  // namespace

void GameServicesManager::Awake() {
    KeepFirst(this);
    if (instance != this) return;
    auto& services = platform::LocalGameServices::Instance();
    if (services.AchievementIds().empty()) services.SetAchievementIds(AchievementsScreen::AchievementIds());
    services.SetAchievementsPresenter([] { AchievementsScreen::Open(); });
    gameObject().AddComponent<GameSave>();
}
void GameServicesManager::OnDestroy() { Forget(this); }
void PermissionsManager::Awake() { KeepFirst(this); }
void PermissionsManager::OnDestroy() { Forget(this); }
