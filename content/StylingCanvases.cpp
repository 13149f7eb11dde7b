#include "content/StylingCanvases.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
#include "content/StylingScreenQueries.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"

using MyGame::ItemCanvas;

namespace {
// The bundle service: where a bundle is, which bundles are held.
using Service = AssetBundleAPIBehaviour;

// Background bundles loaded (less one) after which the styling screen counts as ready.
constexpr size_t kBackgroundsBeforeSceneReady = 14;
constexpr ItemCanvas kAllCanvases[] = {
    ItemCanvas::Accessory, ItemCanvas::Bag,  ItemCanvas::Bottom, ItemCanvas::Dress,   ItemCanvas::Hair,
    ItemCanvas::Jewellery, ItemCanvas::Prop, ItemCanvas::Shoes,  ItemCanvas::Swim,    ItemCanvas::Top,
    ItemCanvas::Eyes,      ItemCanvas::Lips, ItemCanvas::BG,     ItemCanvas::Skintone};

std::string Tag() { return Service::DEBUG_TAG; }

// Asks for pieces in the order they were made, by the kind of item asked for (the id less
// its number): a piece that waits for its pixels holds back the later asks of its kind, so
// pieces go on the model in the order they were asked for. An ask whose routine has gone
// (its model was destroyed) holds nothing back.
using AskToken = std::shared_ptr<const int>;
std::unordered_map<std::string, std::deque<std::weak_ptr<const int>>>& AsksInLine() {
    static std::unordered_map<std::string, std::deque<std::weak_ptr<const int>>> asks;
    return asks;
}
bool FirstInLine(const std::string& kind, const AskToken& token) {
    auto& line = AsksInLine()[kind];
    while (!line.empty() && line.front().expired()) line.pop_front();
    return !line.empty() && line.front().lock() == token;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
}  // namespace

// ---------------------------------------------------------------- selection

std::vector<ItemCanvas> StylingCanvases::SplitItemCanvases(ItemCanvas canvases) {
    std::vector<ItemCanvas> out;
    for (ItemCanvas c : kAllCanvases)
        if ((canvases & c) == c) out.push_back(c);
    return out;
}

std::string StylingCanvases::CanvasWord(ItemCanvas canvas) {
    switch (canvas) {
        case ItemCanvas::Accessory: return "accessory";
        case ItemCanvas::Bag: return "bag";
        case ItemCanvas::Bottom: return "bottom";
        case ItemCanvas::Dress: return "dress";
        case ItemCanvas::Hair: return "hair";
        case ItemCanvas::Jewellery: return "jewellery";
        case ItemCanvas::Prop: return "prop";
        case ItemCanvas::Shoes: return "shoes";
        case ItemCanvas::Swim: return "swim";
        case ItemCanvas::Top: return "top";
        case ItemCanvas::Eyes: return "eyes";
        case ItemCanvas::Lips: return "lips";
        case ItemCanvas::BG: return "bg";
        case ItemCanvas::Skintone: return "skintone";
        default: return {};
    }
}

std::vector<CachedBundle>* StylingCanvases::CanvasList(ItemCanvas canvas) {
    for (auto& [c, list] : CachedBundles)
        if (c == canvas) return &list;
    return nullptr;
}

std::vector<CachedBundle>& StylingCanvases::EnsureCanvasList(ItemCanvas canvas) {
    if (auto* list = CanvasList(canvas)) return *list;
    CachedBundles.emplace_back(canvas, std::vector<CachedBundle>{});
    return CachedBundles.back().second;
}

std::vector<std::string> StylingCanvases::GetRandomPackV2(ItemCanvas canvas) {
    std::vector<std::string> out;
    const std::string word = CanvasWord(canvas);
    if (currentAssetBundleLevelInfoData && !word.empty())
        for (const auto& name : currentAssetBundleLevelInfoData->assetBundleList)
            if (name.find(word) != std::string::npos) out.push_back(name);
    EnsureCanvasList(canvas);
    return out;
}

// ---------------------------------------------------------------- loading

bool StylingCanvases::IsCached(const std::string& bundleName, bool background) {
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.Name == bundleName) {
                (background ? LastLoadedBGBundle : LastLoadedBundle) = record.AssetBundle;
                return true;
            }
    return false;
}
bool StylingCanvases::IsBundleCached(const std::string& bundleName) { return IsCached(bundleName, false); }
bool StylingCanvases::IsBGBundleCached(const std::string& bundleName) { return IsCached(bundleName, true); }

engine::Routine StylingCanvases::LoadBundleWithName(std::string bundleName) {
    engine::Routine load = LoadNamed(std::move(bundleName), false);
    co_await load;
}
engine::Routine StylingCanvases::LoadBGBundleWithName(std::string bundleName) {
    engine::Routine load = LoadNamed(std::move(bundleName), true);
    co_await load;
}

engine::Routine StylingCanvases::LoadNamed(std::string bundleName, bool background) {
    Bundle& slot = background ? LastLoadedBGBundle : LastLoadedBundle;
    if (!background) engine::Log::Info(Tag() + "LoadBundleWithName for " + bundleName);
    slot = nullptr;
    const bool inPersistent = Service::IsBundleInPersistent(bundleName);
    if (!Service::IsBundleAvailableLocally(bundleName) && !inPersistent) {
        if (IsCached(bundleName, background)) co_return;
        engine::Routine download = Download(bundleName, background);
        co_await download;
        co_return;
    }
    if (IsCached(bundleName, background)) co_return;
    slot = Service::GetCachedAssetBundle(bundleName);
    if (!Service::IsLive(slot)) {
        const auto path =
            inPersistent ? bundle_locations::PersistentPath(bundleName) : bundle_locations::PackagePath(bundleName);
        std::string error;
        Bundle loaded = path ? engine::AssetBundle::LoadFromFile(*path, &error) : nullptr;
        ++Service::filesOpened;
        // An unusable downloaded or copied file is removed so that it is fetched again.
        if (!loaded && inPersistent) bundle_locations::DeleteBroken(bundleName, error);
        co_await engine::NextFrame();  // the load finishes on a later frame, as an asynchronous load does
        Service::AddOrUpdateBundle(bundleName, loaded);
        slot = loaded;
    }
    if (!slot) engine::Log::Info(Tag() + "Failed to load AssetBundle!");
}

engine::Routine StylingCanvases::DownloadBundle(std::string bundleName) {
    engine::Routine download = Download(std::move(bundleName), false);
    co_await download;
}
engine::Routine StylingCanvases::DownloadBGBundle(std::string bundleName) {
    engine::Routine download = Download(std::move(bundleName), true);
    co_await download;
}

engine::Routine StylingCanvases::Download(std::string bundleName, bool background) {
    const std::string url = bundle_locations::Url(bundleName);
    if (url.empty()) co_return;
    auto request = engine::WebRequest::Get(url);
    co_await engine::WaitForRequest(request);
    if (request->Succeeded()) {
        std::string error;
        Bundle bundle = engine::AssetBundle::LoadFromMemory(request->Body(), &error);
        (background ? LastLoadedBGBundle : LastLoadedBundle) = bundle;
        if (!bundle) engine::Log::Error(Tag() + "QLN_ERROR: LastLoadedBundle is null Something went " + error);
        co_await engine::NextFrame();
        co_return;
    }
    engine::Log::Error(Tag() + "QLN_ERROR: Asset Bundle download had an error " + request->Error());
}

engine::Routine StylingCanvases::LoadBundleForCanvas(ItemCanvas itemCanvas, bool iRefreshThumbnails) {
    engine::Routine load = LoadCanvas(itemCanvas, iRefreshThumbnails, false);
    co_await load;
}
engine::Routine StylingCanvases::LoadBundleForBGCanvas(ItemCanvas itemCanvas, bool iRefreshThumbnails) {
    engine::Routine load = LoadCanvas(itemCanvas, iRefreshThumbnails, true);
    co_await load;
}

engine::Routine StylingCanvases::LoadCanvas(ItemCanvas canvas, bool refresh, bool background) {
    std::vector<std::string>& busy = background ? bgBundlesBeingLoaded : bundlesBeingLoaded;
    std::vector<std::string> names = GetRandomPackV2(canvas);
    // (Routines and predicates are named before they are awaited: g++ 12 destroys some
    // temporaries of a co_await expression twice.)
    for (size_t i = 0; i < names.size(); ++i) {
        if (!Contains(busy, names[i])) continue;
        refresh = true;
        const std::string* waited = &names[i];
        std::function<bool()> stillBusy = [&busy, waited] { return Contains(busy, *waited); };
        co_await engine::WaitWhile(stillBusy);
        co_await engine::WaitSeconds(0.5f);
    }
    // Skip what another loader registered meanwhile (the list may have been swept too).
    if (const auto* already = CanvasList(canvas)) {
        std::erase_if(names, [already](const std::string& n) {
            return n.empty() ||
                   std::any_of(already->begin(), already->end(), [&n](const CachedBundle& r) { return r.Name == n; });
        });
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = names[i];
        if (!Contains(busy, name)) busy.push_back(name);
        engine::Routine load = LoadNamed(name, background);
        co_await load;
        CachedBundle record;
        record.Name = name;
        record.AssetBundle = background ? LastLoadedBGBundle : LastLoadedBundle;
        if (!record.AssetBundle) {
            engine::Log::Error(Tag() + "QLN_ERROR: Name:" + name + " AssetBundle is null Something went wrong");
        } else {
            // A level's wardrobe: its pieces start decoding in the background, so that putting one
            // on decodes nothing on this thread. Backgrounds are whole-screen pictures (8 MB each
            // decoded): a bundle of them decoded at once would be the largest picture burst of
            // the level, so each is decoded when it is put on.
            record.Init(canvas != ItemCanvas::BG);
            EnsureCanvasList(canvas).push_back(std::move(record));
        }
        Remove(busy, name);
        // The gameplay loading screen waits for the styling screen's first backgrounds.
        if (background && Installed<StylingScreenQueries>::Get().IsShown() &&
            i >= std::min<size_t>(kBackgroundsBeforeSceneReady, names.size() - 1))
            QLN::GameManager::Instance().IsSceneLoadingDone = true;
    }
    if (IsPreCachingDone && refresh && Installed<StylingScreenQueries>::Get().IsShown())
        Installed<StylingScreenQueries>::Get().RefreshThumbnails();
}

std::shared_ptr<engine::Sprite> StylingCanvases::GetThumb(ItemCanvas canvas, const std::string& itemId) {
    auto* list = CanvasList(canvas);
    if (!list)
        throw std::runtime_error(Tag() + "Canvas for " + CanvasWord(canvas) +
                                 " has not been precached. Have you called PreCacheBundlesForLevel yet?");
    for (const auto& record : *list)
        if (record.HasThumb(itemId)) return record.IsLive() ? record.Thumb(itemId) : nullptr;
    return nullptr;
}

engine::Routine StylingCanvases::GetThumb(ItemCanvas canvas, std::string itemId, SpriteCallback callback, bool reset) {
    for (int lookup = 0;; ++lookup) {
        auto* list = CanvasList(canvas);
        if (!list)
            throw std::runtime_error(Tag() + "Canvas for " + CanvasWord(canvas) +
                                     " has not been precached. Have you called PreCacheBundlesForLevel yet?");
        int& count = recurseCountThumbs[itemId];
        if (reset && lookup == 0) count = 0;
        for (const auto& record : *list)
            if (record.HasThumb(itemId) && record.IsLive()) {
                if (callback) callback(record.Thumb(itemId));
                co_return;
            }
        if (++count >= kMaxLookups) co_return;
    }
}

engine::Routine StylingCanvases::GetContentPiece(ItemCanvas canvas, std::string itemId, SpriteCallback callback,
                                                 bool reset) {
    if (itemId.ends_with("_0")) {
        engine::Log::Error(Tag() + "QLN_ERROR: " + itemId + " is not a valid item. Exiting");
        co_return;
    }
    if (!CanvasList(canvas)) {
        engine::Log::Error(Tag() + "QLN_ERROR: Canvas for " + CanvasWord(canvas) +
                           " has not been precached. Adding a new List of CachedBundles");
        EnsureCanvasList(canvas);
    }
    if (reset || !recurseCountContent.contains(itemId)) recurseCountContent[itemId] = 0;
    for (;;) {
        Bundle holder;
        for (const auto& record : EnsureCanvasList(canvas))
            if (record.HasItem(itemId) && record.IsLive()) {
                holder = record.AssetBundle;
                break;
            }
        if (holder) {
            const std::string kind = itemId.substr(0, itemId.rfind('_'));
            const auto token = std::make_shared<const int>(0);
            AsksInLine()[kind].push_back(token);
            if (DecodedPieceCache::IsPending(holder, itemId)) {
                std::function<bool()> decoding = [holder, itemId] {
                    return DecodedPieceCache::IsPending(holder, itemId);
                };
                co_await engine::WaitWhile(decoding);
            }
            // Whole-screen backgrounds (8 MB each decoded) are held only while they are worn.
            auto sprite = canvas == ItemCanvas::BG ? DecodedPieceCache::GetUnkept(holder, itemId)
                                                   : DecodedPieceCache::Get(holder, itemId);
            // A piece whose pixels are still on their way is handed over once they are in, so
            // the model keeps its look meanwhile instead of showing a clear layer. (Under fixed
            // steps each frame puts them in before it is drawn: nothing to wait for.)
            if (sprite && !engine::PictureDecodes::WaitsEachFrame() && engine::PictureDecodes::IsDecoding(*sprite)) {
                std::function<bool()> decoding = [sprite] { return engine::PictureDecodes::IsDecoding(*sprite); };
                co_await engine::WaitWhile(decoding);
                // Its data did not decode (logged as the decode ended): nothing is handed over,
                // so the model keeps the look it has rather than a clear layer; the lookup
                // drops the piece from the cache.
                if (!engine::PictureDecodes::IsShown(*sprite)) {
                    DecodedPieceCache::Contains(holder, itemId);
                    sprite = nullptr;
                }
            }
            if (!FirstInLine(kind, token)) {
                std::function<bool()> behind = [kind, token] { return !FirstInLine(kind, token); };
                co_await engine::WaitWhile(behind);
            }
            AsksInLine()[kind].pop_front();
            if (callback) callback(std::move(sprite));
            co_return;
        }
        if (++recurseCountContent[itemId] >= kMaxLookups) co_return;
        engine::Routine load = LoadCanvas(canvas, false, canvas == ItemCanvas::BG);
        co_await load;
    }
}

// ---------------------------------------------------------------- precaching and unloading

engine::Routine StylingCanvases::PreCacheBundlesForLevel(int level, MyGame::SubCategory theme, ItemCanvas canvases,
                                                         MyGame::GameMode gameMode) {
    IsPreCachingDone = false;
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(level, gameMode);
    if (record) currentAssetBundleLevelInfoData = *record;
    else currentAssetBundleLevelInfoData.reset();
    CurrentLevel = level;
    CurrentTheme = theme;
    m_gameMode = gameMode;
    for (ItemCanvas canvas : SplitItemCanvases(canvases)) {
        if (canvas == ItemCanvas::Top || canvas == ItemCanvas::Dress || canvas == ItemCanvas::Swim) {
            EnsureCanvasList(canvas).clear();
            continue;
        }
        engine::Routine load = LoadBundleForCanvas(canvas, true);
        co_await load;
    }
    IsPreCachingDone = true;
}

void StylingCanvases::UnloadLogged(const Bundle& bundle, const std::string& name, const std::string& where) {
    try {
        engine::Log::Info(Tag() + " " + where + " Unloading.. " + name);
        DecodedPieceCache::DropBundle(bundle);
        bundle->Unload(true);
    } catch (const std::exception& e) {
        engine::Log::Error(Tag() + "the bundle object has already been destroyed: " + e.what());
    }
}

engine::Routine StylingCanvases::DelayedUnloadBundles() {
    co_await Service::UnloadCachedAssetBundlesAsync();
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.IsLive()) UnloadLogged(record.AssetBundle, record.Name, "DelayedUnloadBundles");
    co_await engine::NextFrame();
    CachedBundles.clear();
    engine::Log::Info(std::string("IsPreCachingDone :: ") + (IsPreCachingDone ? "True" : "False"));
    IsPreCachingDone = false;
    if (Service::IsLive(LastLoadedBundle)) {
        DecodedPieceCache::DropBundle(LastLoadedBundle);
        LastLoadedBundle->Unload(true);
    }
    co_await engine::NextFrame();
    // Sprites and pictures are freed with their last holder; nothing else to collect.
    co_await engine::NextFrame();
}

void StylingCanvases::UnloadAllBundlesForLevel() {
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.IsLive()) UnloadLogged(record.AssetBundle, record.Name, "UnloadAllBundlesForLevel");
    CachedBundles.clear();
    IsPreCachingDone = false;
}
