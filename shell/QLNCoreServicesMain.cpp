/*
 * Builds the service managers from a table and passes the remote configuration's ready signal on
 * to subscribers. Initialize makes the root object, hooks a callback to RemoteConfigManager and
 * walks kManagers, adding one component to one new child object per entry. The callback copies the
 * flag and calls FireFireBaseInitedAction, which empties g_subscribers and runs what it held. All
 * state is in plain statics without locking, so the calls belong on one thread.
 */
#include "shell/QLNCoreServicesMain.h"

#include <exception>
#include <map>
#include <utility>

#include "analytics/AnalyticsManager.h"
#include "content/NetworkManager.h"
#include "content/RemoteConfigManager.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "content/PNSManager.h"
#include "ui/LevelLoader.h"
#include "shell/ServiceManagers.h"

namespace {

constexpr std::string_view kTag = "[QLNCoreServicesMain:] ";

struct ManagerEntry {
    const char* name;
    void (*add)(engine::GameObject&);
};

// Gives AddComponent the same plain signature for every manager type, so the table can hold it as
// a function pointer.
template <class T>
void Add(engine::GameObject& go) {
    go.AddComponent<T>();
}

// Every service manager, in the order the program declares them.
const ManagerEntry kManagers[] = {
    {"AnalyticsManager", &Add<AnalyticsManager>},
    {"CloudSaveManager", &Add<CloudSaveManager>},
    {"GameServicesManager", &Add<GameServicesManager>},
    {"IAPManager", &Add<IAPManager>},
    {"LevelLoader", &Add<LevelLoader>},
    {"NetworkManager", &Add<NetworkManager>},
    {"PNSManager", &Add<PNSManager>},
    {"PermissionsManager", &Add<PermissionsManager>},
    {"RemoteConfigManager", &Add<RemoteConfigManager>},
};

engine::GameObject* g_root = nullptr;
// Ids grow by one per Add, so walking the map by key runs the subscribers in the order they were
// added.
std::map<int, std::function<void()>> g_subscribers;
int g_nextId = 1;

}  // namespace

const std::vector<std::string>& QLNCoreServicesMain::ManagerNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& m : kManagers) n.emplace_back(m.name);
        return n;
    }();
    return names;
}

engine::GameObject* QLNCoreServicesMain::Root() { return g_root; }

void QLNCoreServicesMain::Initialize() {
    if (_hasInitied) return;
    if (!g_root) {
        g_root = &engine::SceneManager::PersistentScene().CreateObject(kRootName);
        engine::GameObject::DontDestroyOnLoad(g_root);
    }
    // Once the service tells us it is ready, whoever waits for it hears so.
    RemoteConfigManager::AddOnFirebaseInited([] {
        // The flag is copied before the event is fired, so a subscriber already reads the new
        // value of IsFirebaseInitied.
        IsFirebaseInitied = RemoteConfigManager::IsFirebaseInitialized;
        FireFireBaseInitedAction();
    });
    for (const auto& m : kManagers) {
        try {
            m.add(g_root->CreateChild(m.name));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "creating " + m.name + " failed: " + e.what());
            return;
        }
        // Reached only when the add returned. If the sixth entry, NetworkManager, throws on the
        // first run, the count stays at 5 and the three entries after it are not tried.
        ++managersInstantiatedCount;
    }
    _hasInitied = true;
}

int QLNCoreServicesMain::AddOnFirebaseInitedAction(std::function<void()> action) {
    const int id = g_nextId++;
    g_subscribers.emplace(id, std::move(action));
    return id;
}

void QLNCoreServicesMain::RemoveOnFirebaseInitedAction(int id) { g_subscribers.erase(id); }

void QLNCoreServicesMain::FireFireBaseInitedAction() {
    engine::Log::Info(kFiredLog);
    // The map is emptied before the first call: a subscriber that adds another leaves it for a
    // later firing, and one removed during the run is still called. The clear is needed because a
    // moved-from map has no specified content.
    auto run = std::move(g_subscribers);
    g_subscribers.clear();
    for (auto& [id, action] : run) {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "a ready subscriber failed: " + e.what());
        }
    }
    // Set after the loop, so subscribers still read false during the first firing.
    HasFirebaseInitedActionsBeenFired = true;
}

void QLNCoreServicesMain::ResetForTests() {
    g_root = nullptr;  // the objects go with the scenes (a test's harness shuts them down)
    g_subscribers.clear();
    _hasInitied = false;
    managersInstantiatedCount = 0;
    IsFirebaseInitied = false;
    HasFirebaseInitedActionsBeenFired = false;
}
