#pragma once
// The asset-bundle service: knows where each bundle is (the package's bundle folder, the
// data folder's bundles/ subfolder, the content server), which are present and which are
// loaded, and checks downloads against the CRC lists. Its object also carries the styling
// canvases (content/StylingCanvases.h: a level's bundles per canvas, thumbnails and item
// pieces) and the closet's bundles (content/ClosetBundles.h).
// One instance on an object that survives scene changes. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/CachedBundle.h"
#include "content/ClosetBundles.h"
#include "content/StylingCanvases.h"
#include "core/AssetPackListClass.h"
#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class AssetBundle;
class Sprite;
}  // namespace engine

// One entry of the bundle CRC list.
struct BundleInfo {
    std::string Name;
    uint32_t CRC = 0;
    int32_t Version = 0;
};

class AssetBundleAPIBehaviour : public engine::Component, public StylingCanvases, public ClosetBundles {
public:
    using Bundle = StylingCanvases::Bundle;
    using SpriteCallback = StylingCanvases::SpriteCallback;

    static constexpr const char* DEBUG_TAG = "[AssetBundleAPIBehaviour:] ";
    static constexpr const char* kAssetPackListPath = "AssetPackList";
    static constexpr const char* kBundleInfoPath = "BundleInfoJSON/BundleInfoJSON_Android";
    static constexpr const char* kContentDownloadedKey = "CONTENT_DOWNLOADED";
    static constexpr const char* kObjectName = "AssetBundleAPIBehaviour";

    static inline AssetBundleAPIBehaviour* instance = nullptr;
    static inline std::string AssetBundleBaseUrl =
        "https://content.lookduel.example/content/pmk/Android/3_4/live/Android/";
    // Set by --content-server: the remote value "asset_bundle_url" then leaves the address alone.
    static inline bool baseUrlFromCommandLine = false;

    const int NOT_DOWNLOADED = 0, IS_DOWNLOADING = 1, IS_DOWNLOADED = 2, IS_LOADED_IN_MEMORY = 3;

    void Awake() override;
    void Start() override;
    // Keeps the pieces whose background decoding has finished.
    void Update() override;
    void OnDestroy() override;

    // --- presence (static; files in the data folder's bundles/ subfolder) ---
    // The content pack list, read afresh; empty lists (logged) when missing or malformed.
    static AssetPackListClass ReadAssetPackList();
    static void InitLocalBundle();
    static void AddBundleInList(const std::string& bundleName);
    // Exact name in the list of present bundles (rebuilt first when empty).
    static bool IsBundleIsAvailable(const std::string& bundleName);
    static bool IsBundleAvailableInLocal(const std::string& bundleName);
    static bool IsBundleInPersistent(const std::string& bundleName);
    // True when the name is exactly one of the bundles that ship in the package.
    static bool IsBundleAvailableLocally(const std::string& bundleName);
    static void AddOrUpdateBundle(const std::string& bundleName, Bundle bundle);
    // The bundle held by name (possibly unloaded), or nullptr.
    static Bundle GetCachedAssetBundle(const std::string& bundleName);
    // True for a loaded bundle that has not been unloaded.
    static bool IsLive(const Bundle& bundle);
    // Forgets every static list and held bundle (tests and shutdown).
    static void ResetForTests();

    bool IsBundleDownloaded(const std::string&) const { return true; }
    bool IsAllBundleDownloaded();
    // True when every bundle of that content level is present in the data folder.
    bool CheckAssetBundleContent(int level, MyGame::GameMode gameMode);
    int GetPackStatus() const;
    void SetPackStatus(int status);
    int GetPackStatus(const std::string& bundleName) const;
    void SetPackStatus(const std::string& bundleName, int status);
    // Reads the shipped bundle CRC list; false (logged) when it is malformed.
    bool LoadJsons();
    // Reads a CRC list text (the shipped one or the content server's) into bundleInfoJson.
    bool LoadJsonsFromText(const std::string& text);
    uint32_t GetBundleCRC(const std::string& bundleName) const;
    // The content server's CRC list of the bundles it serves ("BundleInfoJSON_Android.json"
    // beside them), which every downloaded bundle must match; nothing until it has arrived.
    static constexpr const char* kServerCrcListName = "BundleInfoJSON_Android.json";
    static inline std::optional<std::map<std::string, uint32_t>> serverCrcs;
    // Fetches the server's CRC list when it is missing; a failed fetch (logged) leaves it
    // missing, so the next download pass asks again.
    static engine::Routine FetchServerCrcList();
    // The server's CRC of a bundle; nullopt without a list or for a bundle not on it.
    static std::optional<uint32_t> ServerCrc(const std::string& bundleName);
    // Stores a downloaded body against the server's list (fetched first when missing); a
    // body refused for its CRC or for not being listed makes the next pass fetch the list again.
    static bool StoreDownloaded(const std::string& bundleName, const std::string& bytes, const std::string& tag,
                                bundle_locations::StoreRefusal* refusal = nullptr);
    int32_t GetBundleVersion(const std::string& bundleName) const;

    // --- level bundle lists ---
    std::vector<std::string> GetItemAssetBundleList(int level, bool singlePlayer, MyGame::Category category) const;

    // --- the held bundles ---
    // Unloads every held bundle that is still loaded.
    static engine::Routine UnloadCachedAssetBundlesAsync();

    static inline std::vector<std::string> localBudle;
    static inline std::vector<std::string> filesInAppPackage;
    static inline std::map<std::string, Bundle> cachedAssetBundle;

    std::optional<std::vector<std::pair<std::string, std::vector<BundleInfo>>>> bundleInfoJson;
    bool IsInited = false;
    // How many bundle files have been opened (each open is one load; tests and benchmarks).
    static inline int filesOpened = 0;

protected:
    StylingCanvases& ClosetCanvases() override { return *this; }

private:
    std::optional<std::vector<std::string>> m_bundleListToDownload;
    int m_sceneLoadedHandler = -1;
};

// The static holder that creates the service.
class AssetBundleAPI {
public:
    static inline AssetBundleAPIBehaviour* assetBundleAPIBehaviour = nullptr;
    static inline int initialiseCalls = 0;
    // Creates the service object (surviving scene changes) unless a live one exists.
    static void Initialise();
};
