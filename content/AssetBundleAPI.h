#pragma once
// The asset-bundle service: knows where each bundle is (the package's bundle folder, the
// data folder's bundles/ subfolder, the content server), which are present and which are
// loaded; loads a level's bundles per canvas and hands out thumbnails and item pieces.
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

class AssetBundleAPIBehaviour : public engine::Component {
public:
    using Bundle = std::shared_ptr<engine::AssetBundle>;
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    static constexpr const char* DEBUG_TAG = "[AssetBundleAPIBehaviour:] ";
    static constexpr const char* kAssetPackListPath = "AssetPackList";
    static constexpr const char* kBundleInfoPath = "BundleInfoJSON/BundleInfoJSON_Android";
    static constexpr const char* kContentDownloadedKey = "CONTENT_DOWNLOADED";
    static constexpr const char* kObjectName = "AssetBundleAPIBehaviour";
    // Lookups a sprite request makes before it gives up.
    static constexpr int kMaxLookups = 5;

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

    // --- selection ---
    static std::vector<MyGame::ItemCanvas> SplitItemCanvases(MyGame::ItemCanvas canvases);
    // The word a canvas's bundles carry in their names ("bg", "skintone").
    static std::string CanvasWord(MyGame::ItemCanvas canvas);
    std::vector<std::string> GetRandomPackV2(MyGame::ItemCanvas canvas);
    std::vector<std::string> GetItemAssetBundleList(int level, bool singlePlayer, MyGame::Category category) const;

    // --- loading (routines) ---
    engine::Routine LoadBundleForCanvas(MyGame::ItemCanvas itemCanvas, bool iRefreshThumbnails);
    engine::Routine LoadBundleForBGCanvas(MyGame::ItemCanvas itemCanvas, bool iRefreshThumbnails);
    engine::Routine LoadBundleWithName(std::string bundleName);
    engine::Routine LoadBGBundleWithName(std::string bundleName);
    engine::Routine DownloadBundle(std::string bundleName);
    engine::Routine DownloadBGBundle(std::string bundleName);
    bool IsBundleCached(const std::string& bundleName);
    bool IsBGBundleCached(const std::string& bundleName);

    // The thumbnail of that item from the canvas's bundles; nullptr when none has it.
    // Throws std::runtime_error when the canvas has not been precached.
    std::shared_ptr<engine::Sprite> GetThumb(MyGame::ItemCanvas canvas, const std::string& itemId);
    // Looks up to kMaxLookups times for the thumbnail, then gives up without a call.
    engine::Routine GetThumb(MyGame::ItemCanvas canvas, std::string itemId, SpriteCallback callback, bool reset);
    // The piece of that item; loads the canvas on demand between lookups. A piece of a loaded
    // bundle comes from the decoded-piece cache (waiting for its background decode when one
    // is under way) and is decoded here only when the cache does not have it.
    engine::Routine GetContentPiece(MyGame::ItemCanvas canvas, std::string itemId, SpriteCallback callback,
                                    bool reset);

    // --- the closet and the styling screen ---
    // Loads one named bundle for the closet and registers it for the canvas (once; a
    // second request for a name being loaded waits for it). A bundle that is not on disk
    // is downloaded and stored like a level download (checked, temporary file and rename);
    // a failed download is logged and leaves nothing registered.
    engine::Routine LoadMyClosetBundle(MyGame::ItemCanvas itemCanvas, std::string bundleName);
    std::vector<std::string> m_myClosetBundleLoading;

    // --- precaching and unloading ---
    engine::Routine PreCacheBundlesForLevel(int level, MyGame::SubCategory theme, MyGame::ItemCanvas canvases,
                                            MyGame::GameMode gameMode);
    engine::Routine DelayedUnloadBundles();
    engine::Routine UnloadCachedAssetBundlesAsync();
    void UnloadAllBundlesForLevel();

    // The records registered for a canvas; nullptr when the canvas has no list.
    std::vector<CachedBundle>* CanvasList(MyGame::ItemCanvas canvas);

    static inline std::vector<std::string> localBudle;
    static inline std::vector<std::string> filesInAppPackage;
    static inline std::map<std::string, Bundle> cachedAssetBundle;

    std::optional<std::vector<std::pair<std::string, std::vector<BundleInfo>>>> bundleInfoJson;
    std::optional<AssetBundleLevelInfo::AssetBundleLevelInfoData> currentAssetBundleLevelInfoData;
    bool IsPreCachingDone = false;
    bool IsInited = false;
    int CurrentLevel = 0;
    MyGame::SubCategory CurrentTheme = MyGame::SubCategory::Festive;
    MyGame::GameMode m_gameMode = MyGame::GameMode::SinglePlayer;
    // Canvases in the order they were first registered, each with its records in load order.
    std::vector<std::pair<MyGame::ItemCanvas, std::vector<CachedBundle>>> CachedBundles;
    Bundle LastLoadedBundle;
    Bundle LastLoadedBGBundle;
    std::vector<std::string> bundlesBeingLoaded, bgBundlesBeingLoaded;
    std::map<std::string, int> recurseCountThumbs, recurseCountContent;
    // How many bundle files have been opened (each open is one load; tests and benchmarks).
    static inline int filesOpened = 0;

private:
    engine::Routine LoadCanvas(MyGame::ItemCanvas canvas, bool refresh, bool background);
    engine::Routine LoadNamed(std::string bundleName, bool background);
    engine::Routine Download(std::string bundleName, bool background);
    bool IsCached(const std::string& bundleName, bool background);
    std::vector<CachedBundle>& EnsureCanvasList(MyGame::ItemCanvas canvas);
    static void UnloadLogged(const Bundle& bundle, const std::string& name, const std::string& where);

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
