#pragma once
// The network-status watcher: compares the reachability once a second (first after one
// second, under the common delayed-call identifier, so it stops at the first scene
// load) and raises OnInternetStatusChangedEvent on a change. Also the grace-play rule.
#include <functional>
#include <map>

#include "ui/BaseManager.h"

class NetworkManager : public BaseManager {
public:
    static inline NetworkManager* instance = nullptr;
    int networkReachability = 0;
    static inline bool CHEAT_NET_STATUS = false;

    // Subscribe / unsubscribe to reachability changes; Add returns an id.
    static int AddOnInternetStatusChanged(std::function<void(int)> callback);
    static void RemoveOnInternetStatusChanged(int id);
    // Reachability is 1 or 2.
    static bool IsNetworkAvailable();
    // The selected event id is below the grace-play count, or the network is there.
    static bool IsInGracePlayLimit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // One comparison of the watcher.
    void CheckReachability();
};

// A service object without behaviour.
class CloudSaveManager : public BaseManager {
public:
    static inline CloudSaveManager* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
