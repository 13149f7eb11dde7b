/*
 * Watches reachability and tells a process-wide table of listeners when it changes. Subscribing is
 * static and works before a manager exists, but callbacks run only from CheckReachability. The two
 * service functions at the end answer a request that needs the network, by loading the no-internet
 * panel or by showing an alert.
 */
#include "content/NetworkManager.h"

#include "content/NativeAlert.h"
#include "core/NetworkStatus.h"
#include "core/QLNPlayerState.h"
#include "core/QLNServicesConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/Yielder.h"
#include "ui/TextLocalization.h"

namespace {
std::map<int, std::function<void(int)>>& Listeners() {
    static std::map<int, std::function<void(int)>> l;
    return l;
}
int g_nextListener = 1;
}  // namespace

int NetworkManager::AddOnInternetStatusChanged(std::function<void(int)> callback) {
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
    // listener.
    Listeners().emplace(g_nextListener, std::move(callback));
    return g_nextListener++;
}

void NetworkManager::RemoveOnInternetStatusChanged(int id) { Listeners().erase(id); }

bool NetworkManager::IsNetworkAvailable() {
    const int r = NetworkStatus::Reachability();
    return r == NetworkStatus::ReachableViaCarrierDataNetwork || r == NetworkStatus::ReachableViaLocalAreaNetwork;
}

bool NetworkManager::IsInGracePlayLimit() {
    // With a grace-play count of 5, event 4 can be played offline and event 5 needs the network.
    return QLNPlayerState::SelectedEventID < QLNPlayerState::GracePlay() || IsNetworkAvailable();
}

void NetworkManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void NetworkManager::Start() {
    if (instance != this) return;
    // Taken before the first comparison, so that the field's initial 0 is not reported as a
    // change.
    networkReachability = NetworkStatus::Reachability();
    Yielder::InvokeRepeatingAfterYield(
        [] {
            // Goes through the static pointer instead of capturing this, so a call that comes
            // after the manager is destroyed does nothing.
            if (instance) instance->CheckReachability();
        },
        1.0f, 1.0f, std::string(Yielder::kCommonId));
}

void NetworkManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NetworkManager::CheckReachability() {
    const int now = NetworkStatus::Reachability();
    if (now == networkReachability) return;
    networkReachability = now;
    // A callback may add or remove listeners, which would disturb a loop over the live table. The
    // lookup in the live table skips a listener removed during this round; one added now waits for
    // the next change.
    auto copy = Listeners();
    for (auto& [id, cb] : copy)
        if (Listeners().count(id) && cb) cb(now);
}

bool QLNServicesConstants::NetworkAvailable(bool showPrompt, const std::string&, const std::string&) {
    // Everything but 0 passes here, while IsNetworkAvailable accepts just the values 1 and 2.
    if (NetworkStatus::Reachability() != NetworkStatus::NotReachable) return true;
    if (showPrompt) LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
    return false;
}

void QLNServicesConstants::ShowNativeNoInternetPopup() {
    const std::string text = TextLocalization::GetText("nointernetpopuptext");
    NativeAlert::Show(text, text, TextLocalization::GetText("okaybutton"));
}
