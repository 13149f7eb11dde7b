#pragma once
// The styling canvases: the bundles of the level being played, registered per item canvas in
// load order, with their thumbnails and pieces. Loads a level's bundles per canvas (a canvas
// at a time, each name once however many loaders ask), hands out thumbnails and pieces, and
// unloads them when the level ends. Part of the asset-bundle service's object, which it asks
// where a bundle is and which bundles are held. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "content/CachedBundle.h"
#include "core/GameVariables.h"
#include "engine/Routine.h"

namespace engine {
class AssetBundle;
class Sprite;
}  // namespace engine

class StylingCanvases {
public:
    using Bundle = std::shared_ptr<engine::AssetBundle>;
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    // Lookups a sprite request makes before it gives up.
    static constexpr int kMaxLookups = 5;

    virtual ~StylingCanvases() = default;

    // --- selection ---
    static std::vector<MyGame::ItemCanvas> SplitItemCanvases(MyGame::ItemCanvas canvases);
    // The word a canvas's bundles carry in their names ("bg", "skintone").
    static std::string CanvasWord(MyGame::ItemCanvas canvas);
    std::vector<std::string> GetRandomPackV2(MyGame::ItemCanvas canvas);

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
    // is under way); one the cache does not have is decoded on a worker. In a window a piece is
    // handed over once its pixels are in, and one whose data do not decode is not handed over
    // (the callback gets nullptr).
    engine::Routine GetContentPiece(MyGame::ItemCanvas canvas, std::string itemId, SpriteCallback callback, bool reset);

    // --- precaching and unloading ---
    engine::Routine PreCacheBundlesForLevel(int level, MyGame::SubCategory theme, MyGame::ItemCanvas canvases,
                                            MyGame::GameMode gameMode);
    engine::Routine DelayedUnloadBundles();
    void UnloadAllBundlesForLevel();

    // The records registered for a canvas; nullptr when the canvas has no list.
    std::vector<CachedBundle>* CanvasList(MyGame::ItemCanvas canvas);

    std::optional<AssetBundleLevelInfo::AssetBundleLevelInfoData> currentAssetBundleLevelInfoData;
    bool IsPreCachingDone = false;
    int CurrentLevel = 0;
    MyGame::SubCategory CurrentTheme = MyGame::SubCategory::Festive;
    MyGame::GameMode m_gameMode = MyGame::GameMode::SinglePlayer;
    // Canvases in the order they were first registered, each with its records in load order.
    std::vector<std::pair<MyGame::ItemCanvas, std::vector<CachedBundle>>> CachedBundles;
    Bundle LastLoadedBundle;
    Bundle LastLoadedBGBundle;
    std::vector<std::string> bundlesBeingLoaded, bgBundlesBeingLoaded;
    std::map<std::string, int> recurseCountThumbs, recurseCountContent;

protected:
    friend class ClosetBundles;  // registers the closet's bundles
    // The canvas's record list, made when it has none.
    std::vector<CachedBundle>& EnsureCanvasList(MyGame::ItemCanvas canvas);
    // Unloads a bundle (dropping its decoded pieces), logging where; a bundle already
    // destroyed is logged, not thrown.
    static void UnloadLogged(const Bundle& bundle, const std::string& name, const std::string& where);

private:
    engine::Routine LoadCanvas(MyGame::ItemCanvas canvas, bool refresh, bool background);
    engine::Routine LoadNamed(std::string bundleName, bool background);
    engine::Routine Download(std::string bundleName, bool background);
    bool IsCached(const std::string& bundleName, bool background);
};
