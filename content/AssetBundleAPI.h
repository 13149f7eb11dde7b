#pragma once
// The asset-bundle service as the data layer sees it: its start-up call and the base
// address of the content server. A small stand-in until the bundle service is built.
#include <string>

class AssetBundleAPIBehaviour {
public:
    static inline std::string AssetBundleBaseUrl =
        "https://content.lookduel.example/content/pmk/Android/3_4/live/Android/";
};

class AssetBundleAPI {
public:
    static inline int initialiseCalls = 0;
    static void Initialise() { ++initialiseCalls; }
};
