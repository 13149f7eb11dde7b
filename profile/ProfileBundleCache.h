#pragma once
// The profile screen's own small cache of thumbnail bundles: finds a bundle in the data
// folder or among the shipped ones, or fetches it from the content server into the data
// folder, keeps every bundle it opened for the visit and hands thumbnails to a callback.
// A fetch that fails is tried again a few times with a pause between; after that the
// bundle is given up for the visit and its thumbnails come back empty (logged). Every
// routine runs on its owner (the profile screen) and ends with it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class AssetBundle;
class Sprite;
}  // namespace engine

class ProfileBundleCache {
public:
    static constexpr const char* DEBUG_TAG = "[ProdileScreen:] ";
    static constexpr int kMaxDownloads = 3;
    static constexpr float kRetryDelaySeconds = 1.0f;
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    struct Entry {
        std::string Name;
        std::shared_ptr<engine::AssetBundle> AssetBundle;
        int CurrentIndex = 0;
    };

    // The thumbnail named itemId from bundle assetBundleName to the callback: null when the
    // bundle has no such picture or could not be had.
    engine::Routine GetThumb(std::string itemId, std::string assetBundleName, SpriteCallback onThumbLoaded);
    // Opens the bundle into the cache (fetching it as above); ends when it is there or given up.
    engine::Routine LoadBundleWithName(std::string bundleName);
    // Fetches the bundle file into the data folder (checked before it is kept).
    engine::Routine DownloadBundle(std::string bundleName);
    bool IsBundleCached(const std::string& bundleName) const;
    bool IsGivenUp(const std::string& bundleName) const { return m_givenUp.count(bundleName) > 0; }
    // Unloads every cached bundle with what was loaded from it.
    void UnloadAllBundles();

    std::shared_ptr<engine::AssetBundle> LastLoadedBundle;
    const std::vector<Entry>& Entries() const { return m_cached; }
    // Files opened and fetches sent in this visit (tests, benchmarks).
    int Opens() const { return m_opens; }
    int Downloads() const { return m_downloads; }

private:
    std::vector<Entry> m_cached;
    std::unordered_set<std::string> m_givenUp;
    bool m_lastDownloadOk = false;
    int m_opens = 0;
    int m_downloads = 0;
};
