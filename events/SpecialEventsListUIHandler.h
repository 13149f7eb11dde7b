#pragma once
// The event-set screen ("SpecialEvents"): one card per event of the loaded set and a
// closing card once every event's super prize is claimed.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
}
class SpecialEventUI;

class SpecialEventsListUIHandler : public engine::Behaviour {
public:
    static inline SpecialEventsListUIHandler* instance = nullptr;
    static SpecialEventsListUIHandler* Instance() { return instance; }
    static constexpr const char* kBackSource = "specialEventsSelectUI";

    std::function<engine::GameObject&(engine::GameObject& parent, int index)> specialEventUiPrefab;
    std::function<engine::GameObject&(engine::GameObject& parent)> instaPrefab;
    engine::GameObject* parent = nullptr;
    engine::GameObject* instaObjectRef = nullptr;
    std::vector<SpecialEventUI*> eventsList;
    bool allEvnetsCompleted = true;

    void Awake() override;
    void OnEnable() override;
    // A set that arrives after the screen opened gets its cards then. Offline with no set
    // loaded nor on its way (a first start without the network), the no-internet panel
    // shows, and the screen leaves for the main menu when it closes.
    void Update() override;
    void OnDestroy() override;
    // Leaves for the main menu (the device back key and the on-screen back button).
    void OnBackPressed(bool deviceBack);

private:
    void BuildCards();
    void CheckForNoSetOffline();
    // Clears the navigation flags and loads the main menu; reportBack: the back analytics too.
    void LeaveForMainMenu(bool reportBack);
    bool m_built = false, m_promptedNoInternet = false;
    int m_unloadedSubscription = 0;
    ScreenPresence::Registration m_presence;
};
