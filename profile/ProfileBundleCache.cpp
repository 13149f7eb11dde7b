/*
 * Hands out thumbnail sprites from asset bundles, keeping each opened bundle in m_cached until
 * UnloadAllBundles. GetThumb awaits LoadBundleWithName, which tries the disk and awaits
 * DownloadBundle when nothing there opens. Names that could not be had go into m_givenUp, and
 * GetThumb then no longer tries to load them.
 */
#include "profile/ProfileBundleCache.h"

#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"

namespace {
std::string Tag() { return ProfileBundleCache::DEBUG_TAG; }
}  // namespace

bool ProfileBundleCache::IsBundleCached(const std::string& name) const {
    for (const auto& e : m_cached)
        if (e.Name == name) return true;
    return false;
}

// Parameters are taken by value because the coroutine can be suspended after the caller's
// arguments are gone. The callback, if set, also runs when the bundle or the item is missing, with
// a null sprite, so a waiting caller always hears back.
engine::Routine ProfileBundleCache::GetThumb(std::string itemId, std::string bundleName, SpriteCallback onThumbLoaded) {
    engine::Log::Info(Tag() + "GetThumb - AssetBundleAnme : " + bundleName + ", ItemIs : " + itemId);
    if (!IsBundleCached(bundleName) && !IsGivenUp(bundleName)) co_await LoadBundleWithName(bundleName);
    std::shared_ptr<engine::Sprite> sprite;
    for (const auto& e : m_cached)
        if (e.Name == bundleName) sprite = e.AssetBundle->Contains(itemId) ? e.AssetBundle->LoadAsset(itemId) : nullptr;
    if (!IsBundleCached(bundleName))
        engine::Log::Info(Tag() + "no bundle " + bundleName + ": thumbnail " + itemId + " skipped");
    if (onThumbLoaded) onThumbLoaded(std::move(sprite));
}

// Each pass looks on disk first and fetches only if nothing opened. DownloadBundle opens nothing
// itself; the next pass does that.
engine::Routine ProfileBundleCache::LoadBundleWithName(std::string name) {
    engine::Log::Info(Tag() + "LoadBundleWithName for " + name);
    LastLoadedBundle = nullptr;
    int fetches = 0;
    while (!IsBundleCached(name)) {
        // A downloaded copy first, else the one shipped with the game.
        const bool inData = bundle_locations::InPersistent(name);
        std::optional<std::filesystem::path> path;
        if (inData) path = bundle_locations::PersistentPath(name);
        else if (AssetBundleAPIBehaviour::IsBundleAvailableLocally(name)) path = bundle_locations::PackagePath(name);
        if (path) {
            engine::Log::Info(Tag() + "LoadBundleWithName PATH: " + path->string());
            std::string error;
            // Counts attempts to open, failed ones included.
            ++m_opens;
            if (auto bundle = engine::AssetBundle::LoadFromFile(*path, &error)) {
                LastLoadedBundle = bundle;
                m_cached.push_back({name, bundle, 0});
                break;
            }
            engine::Log::Info(Tag() + "Failed to load AssetBundle! " + error);
            // A damaged download goes, so that it is fetched again.
            if (inData) bundle_locations::DeleteBroken(name, error);
        }
        // Without a network nothing is fetched: the bundle is skipped for the visit.
        if (!QLNGameConstants::NetworkAvailable(false)) {
            engine::Log::Info(Tag() + "offline: bundle " + name + " not fetched");
            m_givenUp.insert(name);
            break;
        }
        // Tested before fetching, so the last download still gets its chance to be opened. With a
        // limit of 3, passes one to three each fetch, and a fourth opens the result or gives up.
        if (fetches == kMaxDownloads) {
            engine::Log::Error(Tag() + "QLN_ERROR: giving up on bundle " + name + " after " + std::to_string(fetches) +
                               " fetches");
            m_givenUp.insert(name);
            break;
        }
        // The first fetch starts at once; only repeats wait.
        if (fetches > 0) co_await engine::WaitSeconds(kRetryDelaySeconds);
        ++fetches;
        co_await DownloadBundle(name);
    }
    engine::Log::Info(Tag() + "LoadBundleWithName COMPLETE bundleName: " + name + " ");
}

// Reports through m_lastDownloadOk, which stays false on each early return. LoadBundleWithName
// does not read it but goes by what the disk then holds, so a failed download simply uses up one
// of its fetches.
engine::Routine ProfileBundleCache::DownloadBundle(std::string name) {
    m_lastDownloadOk = false;
    const std::string url = bundle_locations::Url(name);
    engine::Log::Info(Tag() + "Download bundle: " + name + " URL: " + url);
    // Without an address nothing is requested, and m_downloads does not count it.
    if (url.empty()) co_return;
    ++m_downloads;
    // Every download is checked against the content server's list of bundles.
    if (!AssetBundleAPIBehaviour::serverCrcs) co_await AssetBundleAPIBehaviour::FetchServerCrcList();
    auto request = engine::WebRequest::Get(url);
    co_await engine::WaitForRequest(request);
    if (!request->Succeeded()) {
        engine::Log::Info(Tag() + "QLN_ERROR: Asset Bundle download had an error " + request->Error());
        co_return;
    }
    // A body that StoreDownloaded turns down is handled like a failed request: the flag stays
    // false and the caller may fetch again.
    if (!AssetBundleAPIBehaviour::StoreDownloaded(name, request->Body(), Tag())) co_return;
    m_lastDownloadOk = true;
    engine::Log::Info(Tag() + "Finished downloading bundle");
    co_await engine::NextFrame();
}

void ProfileBundleCache::UnloadAllBundles() {
    engine::Log::Info(Tag() + "Unloading all ABs for level");
    for (auto& e : m_cached) {
        if (!e.AssetBundle) continue;
        // Unloading and dropping the decoded pieces both need the bundle pointer, so they come
        // before the list is cleared.
        e.AssetBundle->Unload(true);
        // Decoded pieces of these bundles are not kept for anyone either.
        DecodedPieceCache::DropBundle(e.AssetBundle);
    }
    m_cached.clear();
    // Cleared as well, so that it does not go on referring to an unloaded bundle.
    LastLoadedBundle = nullptr;
}
