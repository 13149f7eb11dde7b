#pragma once
// The service bootstrap: creates one long-lived instance of every service manager, in a
// fixed order, as children of one root object kept across scene changes; and the one-shot
// "analytics and remote configuration ready" event.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class QLNCoreServicesMain {
public:
    static constexpr const char* kRootName = "QLNCoreServiceManagers";
    static constexpr const char* kFiredLog = "FIREBASE TEST -->  FireFireBaseInitedAction";

    // The managers' class names in creation order.
    static const std::vector<std::string>& ManagerNames();

    static inline bool _hasInitied = false;
    static inline int managersInstantiatedCount = 0;
    static inline bool IsFirebaseInitied = false;
    static inline bool HasFirebaseInitedActionsBeenFired = false;

    // Creates the managers once; later calls do nothing. A manager whose creation throws
    // stops the walk (logged) and leaves _hasInitied unset.
    static void Initialize();
    // The root object, or nullptr before Initialize.
    static engine::GameObject* Root();

    // Subscribers of the one-shot ready event; Add returns an id for Remove.
    static int AddOnFirebaseInitedAction(std::function<void()> action);
    static void RemoveOnFirebaseInitedAction(int id);
    // Runs every subscriber once in subscription order, then forgets them all.
    static void FireFireBaseInitedAction();

    static void ResetForTests();
};
