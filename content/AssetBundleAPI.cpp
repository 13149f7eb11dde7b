#include "content/AssetBundleAPI.h"
#include "engine/JsonLimits.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
#include "content/StylingScreenQueries.h"
#include "core/Installed.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/GameVariables.h"
#include "core/Resources.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Scene.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/Sprite.h"
#include "ui/LevelLoader.h"

using MyGame::ItemCanvas;
namespace fs = std::filesystem;

namespace {
// Background bundles loaded (less one) after which the styling screen counts as ready.
constexpr size_t kBackgroundsBeforeSceneReady = 14;
constexpr ItemCanvas kAllCanvases[] = {
    ItemCanvas::Accessory, ItemCanvas::Bag,  ItemCanvas::Bottom, ItemCanvas::Dress, ItemCanvas::Hair,
    ItemCanvas::Jewellery, ItemCanvas::Prop, ItemCanvas::Shoes,  ItemCanvas::Swim,  ItemCanvas::Top,
    ItemCanvas::Eyes,      ItemCanvas::Lips, ItemCanvas::BG,     ItemCanvas::Skintone};

std::string Tag() { return AssetBundleAPIBehaviour::DEBUG_TAG; }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
std::vector<std::string> StringArray(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (!j.contains(key) || !j[key].is_array()) return out;
    for (const auto& v : j[key])
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

// ---------------------------------------------------------------- holder and lifecycle

void AssetBundleAPI::Initialise() {
    ++initialiseCalls;
    if (assetBundleAPIBehaviour || !engine::Application::Instance()) return;
    auto& go = engine::SceneManager::PersistentScene().CreateObject(AssetBundleAPIBehaviour::kObjectName);
    assetBundleAPIBehaviour = &go.AddComponent<AssetBundleAPIBehaviour>();
}

void AssetBundleAPIBehaviour::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // The thumbnails of the loaded bundles count against the picture budget.
    DecodedPieceCache::SetHeldElsewhere([this] {
        std::size_t bytes = 0;
        for (const auto& [canvas, list] : CachedBundles)
            for (const auto& record : list)
                if (record.IsLive()) bytes += record.ThumbnailBytes();
        return bytes;
    });
    QLN::GameManager::Instance().LevelBundleInfo();  // the level bundle lists, loaded once
}

void AssetBundleAPIBehaviour::Start() {
    if (instance != this) return;
    InitLocalBundle();
    CachedBundles.clear();
    IsInited = true;
    m_sceneLoadedHandler = LevelLoader::AddOnSceneLoadedAction([](const std::string& scene) {
        if (scene == "OfflineEventsLists" || scene == "OnlineEventsLists") InitLocalBundle();
    });
}

void AssetBundleAPIBehaviour::Update() {
    if (instance == this) DecodedPieceCache::Poll();
}

void AssetBundleAPIBehaviour::OnDestroy() {
    if (m_sceneLoadedHandler >= 0) LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoadedHandler);
    m_sceneLoadedHandler = -1;
    if (instance == this) {
        instance = nullptr;
        DecodedPieceCache::SetHeldElsewhere(nullptr);
    }
    if (AssetBundleAPI::assetBundleAPIBehaviour == this) AssetBundleAPI::assetBundleAPIBehaviour = nullptr;
}

void AssetBundleAPIBehaviour::ResetForTests() {
    serverCrcs.reset();
    localBudle.clear();
    filesInAppPackage.clear();
    cachedAssetBundle.clear();
    filesOpened = 0;
    DecodedPieceCache::ResetForTests();
}

// ---------------------------------------------------------------- presence

AssetPackListClass AssetBundleAPIBehaviour::ReadAssetPackList() {
    AssetPackListClass list;
    list.AssetPath = kAssetPackListPath;
    auto text = LoadTextResource(kAssetPackListPath);
    if (!text) return list;
    auto j = engine::ParseJsonBounded(*text, false);
    if (!j.is_object()) {
        engine::Log::Error(Tag() + "QLN_ERROR: the content pack list is not a JSON object");
        return list;
    }
    list.list_to_stream = StringArray(j, "list_to_stream");
    list.list_to_download = StringArray(j, "list_to_download");
    list.list_to_update = StringArray(j, "list_to_update");
    return list;
}

void AssetBundleAPIBehaviour::InitLocalBundle() {
    const auto pack = ReadAssetPackList();
    localBudle.clear();
    for (const auto* list : {&pack.list_to_stream, &pack.list_to_download})
        for (const auto& name : *list)
            if (bundle_locations::InPersistent(name)) AddBundleInList(name);
}

void AssetBundleAPIBehaviour::AddBundleInList(const std::string& bundleName) {
    if (!Contains(localBudle, bundleName)) localBudle.push_back(bundleName);
}

bool AssetBundleAPIBehaviour::IsBundleIsAvailable(const std::string& bundleName) {
    if (localBudle.empty()) InitLocalBundle();
    return Contains(localBudle, bundleName);
}

bool AssetBundleAPIBehaviour::IsBundleAvailableInLocal(const std::string& bundleName) {
    return bundle_locations::InPersistent(bundleName);
}

bool AssetBundleAPIBehaviour::IsBundleInPersistent(const std::string& bundleName) {
    return bundle_locations::InPersistent(bundleName);
}

bool AssetBundleAPIBehaviour::IsBundleAvailableLocally(const std::string& bundleName) {
    if (filesInAppPackage.empty()) filesInAppPackage = ReadAssetPackList().list_to_stream;
    return Contains(filesInAppPackage, bundleName);
}

void AssetBundleAPIBehaviour::AddOrUpdateBundle(const std::string& bundleName, Bundle bundle) {
    auto it = cachedAssetBundle.find(bundleName);
    if (it == cachedAssetBundle.end()) {
        cachedAssetBundle.emplace(bundleName, std::move(bundle));
    } else if (!IsLive(it->second)) {
        it->second = std::move(bundle);
    }
}

AssetBundleAPIBehaviour::Bundle AssetBundleAPIBehaviour::GetCachedAssetBundle(const std::string& bundleName) {
    auto it = cachedAssetBundle.find(bundleName);
    return it == cachedAssetBundle.end() ? nullptr : it->second;
}

bool AssetBundleAPIBehaviour::IsLive(const Bundle& bundle) { return bundle && !bundle->IsUnloaded(); }

bool AssetBundleAPIBehaviour::IsAllBundleDownloaded() {
    if (!m_bundleListToDownload) {
        const auto pack = ReadAssetPackList();
        m_bundleListToDownload = pack.list_to_download;
        m_bundleListToDownload->insert(m_bundleListToDownload->end(), pack.list_to_stream.begin(),
                                       pack.list_to_stream.end());
    }
    return std::all_of(m_bundleListToDownload->begin(), m_bundleListToDownload->end(),
                       [](const std::string& n) { return bundle_locations::InPersistent(n); });
}

bool AssetBundleAPIBehaviour::CheckAssetBundleContent(int level, MyGame::GameMode gameMode) {
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(level, gameMode);
    if (!record) {
        engine::Log::Error(Tag() + "QLN_ERROR: no bundle list for level " + std::to_string(level));
        return false;
    }
    return std::all_of(record->assetBundleList.begin(), record->assetBundleList.end(),
                       [](const std::string& n) { return bundle_locations::InPersistent(n); });
}

int AssetBundleAPIBehaviour::GetPackStatus() const { return engine::Prefs::GetInt(kContentDownloadedKey, 0); }
void AssetBundleAPIBehaviour::SetPackStatus(int status) { engine::Prefs::SetInt(kContentDownloadedKey, status); }
int AssetBundleAPIBehaviour::GetPackStatus(const std::string& bundleName) const {
    return engine::Prefs::GetInt(bundleName, 0);
}
void AssetBundleAPIBehaviour::SetPackStatus(const std::string& bundleName, int status) {
    engine::Prefs::SetInt(bundleName, status);
}

bool AssetBundleAPIBehaviour::LoadJsons() {
    auto text = LoadTextResource(kBundleInfoPath);
    if (!text) return false;
    return LoadJsonsFromText(*text);
}

bool AssetBundleAPIBehaviour::LoadJsonsFromText(const std::string& text) {
    auto j = engine::ParseJsonBounded(text, false);
    if (!j.is_object()) {
        engine::Log::Error(Tag() + "QLN_ERROR: the bundle CRC list is not a JSON object");
        return false;
    }
    bundleInfoJson.emplace();
    for (const auto& [group, entries] : j.items()) {
        if (!entries.is_array()) continue;
        std::vector<BundleInfo> list;
        for (const auto& e : entries) {
            if (!e.is_object() || !e.contains("CRC") || !e["CRC"].is_number_integer() ||
                !e.contains("Version") || !e["Version"].is_number_integer()) {
                engine::Log::Error(Tag() + "QLN_ERROR: bundle CRC list entry without an integer CRC or Version");
                return false;
            }
            BundleInfo info;
            if (e.contains("Name") && e["Name"].is_string()) info.Name = e["Name"].get<std::string>();
            info.CRC = static_cast<uint32_t>(e["CRC"].get<int64_t>() & 0xffffffffLL);
            info.Version = static_cast<int32_t>(static_cast<uint32_t>(e["Version"].get<int64_t>() & 0xffffffffLL));
            list.push_back(std::move(info));
        }
        const std::string groupName = group;
        auto it = std::find_if(bundleInfoJson->begin(), bundleInfoJson->end(),
                               [&groupName](const auto& g) { return g.first == groupName; });
        if (it != bundleInfoJson->end()) it->second = std::move(list);
        else bundleInfoJson->emplace_back(groupName, std::move(list));
    }
    return true;
}

uint32_t AssetBundleAPIBehaviour::GetBundleCRC(const std::string& bundleName) const {
    if (!bundleInfoJson) return 0;
    for (const auto& [group, list] : *bundleInfoJson)
        for (const auto& info : list)
            if (info.Name == bundleName) return info.CRC;
    return 0;
}

engine::Routine AssetBundleAPIBehaviour::FetchServerCrcList() {
    if (serverCrcs) co_return;
    const std::string url = AssetBundleBaseUrl + kServerCrcListName;
    auto request = engine::WebRequest::Get(url);
    request->SetTimeoutSeconds(30);
    co_await engine::WaitForRequest(request);
    if (serverCrcs) co_return;  // another download fetched it meanwhile
    if (!request->Succeeded()) {
        engine::Log::Error(Tag() + "QLN_ERROR: the bundle CRC list could not be fetched: " + request->Error());
        co_return;
    }
    AssetBundleAPIBehaviour list;
    if (!list.LoadJsonsFromText(request->Body()) || !list.bundleInfoJson) co_return;  // logged
    std::map<std::string, uint32_t> crcs;
    for (const auto& [group, entries] : *list.bundleInfoJson)
        for (const auto& e : entries) crcs.emplace(e.Name, e.CRC);
    serverCrcs = std::move(crcs);
}

std::optional<uint32_t> AssetBundleAPIBehaviour::ServerCrc(const std::string& bundleName) {
    if (!serverCrcs) return std::nullopt;
    const auto it = serverCrcs->find(bundleName);
    if (it == serverCrcs->end()) return std::nullopt;
    return it->second;
}

bool AssetBundleAPIBehaviour::StoreDownloaded(const std::string& bundleName, const std::string& bytes,
                                              const std::string& tag, bundle_locations::StoreRefusal* refusal) {
    using bundle_locations::StoreRefusal;
    const StoreRefusal why = bundle_locations::Store(bundleName, bytes, ServerCrc(bundleName), tag);
    if (refusal) *refusal = why;
    // The server may have new bundles and a new list since the list was fetched.
    if (why == StoreRefusal::NotListed || why == StoreRefusal::WrongCrc) serverCrcs.reset();
    return why == StoreRefusal::None;
}

int32_t AssetBundleAPIBehaviour::GetBundleVersion(const std::string& bundleName) const {
    if (!bundleInfoJson) return 0;
    for (const auto& [group, list] : *bundleInfoJson)
        for (const auto& info : list)
            if (info.Name == bundleName) return info.Version;
    return 0;
}

// ---------------------------------------------------------------- selection

std::vector<ItemCanvas> AssetBundleAPIBehaviour::SplitItemCanvases(ItemCanvas canvases) {
    std::vector<ItemCanvas> out;
    for (ItemCanvas c : kAllCanvases)
        if ((canvases & c) == c) out.push_back(c);
    return out;
}

std::string AssetBundleAPIBehaviour::CanvasWord(ItemCanvas canvas) {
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

std::vector<CachedBundle>* AssetBundleAPIBehaviour::CanvasList(ItemCanvas canvas) {
    for (auto& [c, list] : CachedBundles)
        if (c == canvas) return &list;
    return nullptr;
}

std::vector<CachedBundle>& AssetBundleAPIBehaviour::EnsureCanvasList(ItemCanvas canvas) {
    if (auto* list = CanvasList(canvas)) return *list;
    CachedBundles.emplace_back(canvas, std::vector<CachedBundle>{});
    return CachedBundles.back().second;
}

std::vector<std::string> AssetBundleAPIBehaviour::GetRandomPackV2(ItemCanvas canvas) {
    std::vector<std::string> out;
    const std::string word = CanvasWord(canvas);
    if (currentAssetBundleLevelInfoData && !word.empty())
        for (const auto& name : currentAssetBundleLevelInfoData->assetBundleList)
            if (name.find(word) != std::string::npos) out.push_back(name);
    EnsureCanvasList(canvas);
    return out;
}

std::vector<std::string> AssetBundleAPIBehaviour::GetItemAssetBundleList(int level, bool singlePlayer,
                                                                          MyGame::Category category) const {
    std::vector<std::string> out;
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(level, singlePlayer);
    const std::string word = MyGame::GameVariables::GetCategoryName(category);
    if (record && !word.empty())
        for (const auto& name : record->assetBundleList)
            if (name.find(word) != std::string::npos) out.push_back(name);
    return out;
}

// ---------------------------------------------------------------- loading

bool AssetBundleAPIBehaviour::IsCached(const std::string& bundleName, bool background) {
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.Name == bundleName) {
                (background ? LastLoadedBGBundle : LastLoadedBundle) = record.AssetBundle;
                return true;
            }
    return false;
}
bool AssetBundleAPIBehaviour::IsBundleCached(const std::string& bundleName) { return IsCached(bundleName, false); }
bool AssetBundleAPIBehaviour::IsBGBundleCached(const std::string& bundleName) { return IsCached(bundleName, true); }

engine::Routine AssetBundleAPIBehaviour::LoadBundleWithName(std::string bundleName) {
    engine::Routine load = LoadNamed(std::move(bundleName), false);
    co_await load;
}
engine::Routine AssetBundleAPIBehaviour::LoadBGBundleWithName(std::string bundleName) {
    engine::Routine load = LoadNamed(std::move(bundleName), true);
    co_await load;
}

engine::Routine AssetBundleAPIBehaviour::LoadNamed(std::string bundleName, bool background) {
    Bundle& slot = background ? LastLoadedBGBundle : LastLoadedBundle;
    if (!background) engine::Log::Info(Tag() + "LoadBundleWithName for " + bundleName);
    slot = nullptr;
    const bool inPersistent = IsBundleInPersistent(bundleName);
    if (!IsBundleAvailableLocally(bundleName) && !inPersistent) {
        if (IsCached(bundleName, background)) co_return;
        engine::Routine download = Download(bundleName, background);
        co_await download;
        co_return;
    }
    if (IsCached(bundleName, background)) co_return;
    slot = GetCachedAssetBundle(bundleName);
    if (!IsLive(slot)) {
        const auto path = inPersistent ? bundle_locations::PersistentPath(bundleName)
                                       : bundle_locations::PackagePath(bundleName);
        std::string error;
        Bundle loaded = path ? engine::AssetBundle::LoadFromFile(*path, &error) : nullptr;
        ++filesOpened;
        // An unusable downloaded or copied file is removed so that it is fetched again.
        if (!loaded && inPersistent) bundle_locations::DeleteBroken(bundleName, error);
        co_await engine::NextFrame();  // the load finishes on a later frame, as an asynchronous load does
        AddOrUpdateBundle(bundleName, loaded);
        slot = loaded;
    }
    if (!slot) engine::Log::Info(Tag() + "Failed to load AssetBundle!");
}

engine::Routine AssetBundleAPIBehaviour::DownloadBundle(std::string bundleName) {
    engine::Routine download = Download(std::move(bundleName), false);
    co_await download;
}
engine::Routine AssetBundleAPIBehaviour::DownloadBGBundle(std::string bundleName) {
    engine::Routine download = Download(std::move(bundleName), true);
    co_await download;
}

engine::Routine AssetBundleAPIBehaviour::Download(std::string bundleName, bool background) {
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

// ---------------------------------------------------------------- the closet

engine::Routine AssetBundleAPIBehaviour::LoadMyClosetBundle(ItemCanvas itemCanvas, std::string bundleName) {
    if (Contains(m_myClosetBundleLoading, bundleName)) {
        std::function<bool()> busy = [this, bundleName] { return Contains(m_myClosetBundleLoading, bundleName); };
        co_await engine::WaitWhile(busy);
        co_await engine::WaitSeconds(0.5f);
    }
    if (const auto* already = CanvasList(itemCanvas))
        for (const auto& record : *already)
            if (record.Name == bundleName && record.IsLive()) co_return;
    if (!Contains(m_myClosetBundleLoading, bundleName)) m_myClosetBundleLoading.push_back(bundleName);
    Bundle result;
    if (IsBundleIsAvailable(bundleName)) {
        result = GetCachedAssetBundle(bundleName);
        if (!IsLive(result)) {
            const bool inPersistent = IsBundleInPersistent(bundleName);
            const auto path = inPersistent ? bundle_locations::PersistentPath(bundleName)
                                           : bundle_locations::PackagePath(bundleName);
            std::string error;
            result = path ? engine::AssetBundle::LoadFromFile(*path, &error) : nullptr;
            ++filesOpened;
            if (!result && inPersistent) bundle_locations::DeleteBroken(bundleName, error);
            co_await engine::NextFrame();  // the load finishes on a later frame, as an asynchronous load does
            AddOrUpdateBundle(bundleName, result);
        }
        if (!result) engine::Log::Error(Tag() + " LoadMyClosetBundle: Failed to load AssetBundle! " + bundleName);
    } else {
        if (!QLNGameConstants::NetworkAvailable(false) && showToggleNoInternetPopup) showToggleNoInternetPopup();
        const std::string url = bundle_locations::Url(bundleName);
        std::shared_ptr<engine::WebRequest> request = url.empty() ? nullptr : engine::WebRequest::Get(url);
        if (request) co_await engine::WaitForRequest(request);
        if (!request || !request->Succeeded()) {
            engine::Log::Error(Tag() + " LoadMyClosetBundle: Asset Bundle download had an error " +
                               (request ? request->Error() : std::string("bundle name refused")));
            Remove(m_myClosetBundleLoading, bundleName);
            co_return;
        }
        engine::Routine crcList = FetchServerCrcList();
        co_await crcList;
        if (StoreDownloaded(bundleName, request->Body(), Tag())) {
            std::string error;
            result = engine::AssetBundle::LoadFromFile(*bundle_locations::PersistentPath(bundleName), &error);
            ++filesOpened;
            co_await engine::NextFrame();
            AddOrUpdateBundle(bundleName, result);
        }
    }
    CachedBundle record;
    record.Name = bundleName;
    record.AssetBundle = result;
    if (!result) {
        engine::Log::Error(Tag() + " LoadMyClosetBundle: " + bundleName + " AssetBundle is null Something went wrong");
    } else {
        record.Init();
        EnsureCanvasList(itemCanvas).push_back(std::move(record));
    }
    Remove(m_myClosetBundleLoading, bundleName);
    co_await engine::NextFrame();
}

engine::Routine AssetBundleAPIBehaviour::LoadBundleForCanvas(ItemCanvas itemCanvas, bool iRefreshThumbnails) {
    engine::Routine load = LoadCanvas(itemCanvas, iRefreshThumbnails, false);
    co_await load;
}
engine::Routine AssetBundleAPIBehaviour::LoadBundleForBGCanvas(ItemCanvas itemCanvas, bool iRefreshThumbnails) {
    engine::Routine load = LoadCanvas(itemCanvas, iRefreshThumbnails, true);
    co_await load;
}

engine::Routine AssetBundleAPIBehaviour::LoadCanvas(ItemCanvas canvas, bool refresh, bool background) {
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
            return n.empty() || std::any_of(already->begin(), already->end(),
                                            [&n](const CachedBundle& r) { return r.Name == n; });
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

std::shared_ptr<engine::Sprite> AssetBundleAPIBehaviour::GetThumb(ItemCanvas canvas, const std::string& itemId) {
    auto* list = CanvasList(canvas);
    if (!list)
        throw std::runtime_error(Tag() + "Canvas for " + CanvasWord(canvas) +
                                 " has not been precached. Have you called PreCacheBundlesForLevel yet?");
    for (const auto& record : *list)
        if (record.HasThumb(itemId)) return record.IsLive() ? record.Thumb(itemId) : nullptr;
    return nullptr;
}

engine::Routine AssetBundleAPIBehaviour::GetThumb(ItemCanvas canvas, std::string itemId, SpriteCallback callback,
                                                  bool reset) {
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

engine::Routine AssetBundleAPIBehaviour::GetContentPiece(ItemCanvas canvas, std::string itemId,
                                                         SpriteCallback callback, bool reset) {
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
            if (DecodedPieceCache::IsPending(holder, itemId)) {
                std::function<bool()> decoding = [holder, itemId] { return DecodedPieceCache::IsPending(holder, itemId); };
                co_await engine::WaitWhile(decoding);
            }
            auto sprite = DecodedPieceCache::Get(holder, itemId);
            if (callback) callback(std::move(sprite));
            co_return;
        }
        if (++recurseCountContent[itemId] >= kMaxLookups) co_return;
        engine::Routine load = LoadCanvas(canvas, false, canvas == ItemCanvas::BG);
        co_await load;
    }
}

// ---------------------------------------------------------------- precaching and unloading

engine::Routine AssetBundleAPIBehaviour::PreCacheBundlesForLevel(int level, MyGame::SubCategory theme,
                                                                 ItemCanvas canvases, MyGame::GameMode gameMode) {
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

void AssetBundleAPIBehaviour::UnloadLogged(const Bundle& bundle, const std::string& name, const std::string& where) {
    try {
        engine::Log::Info(Tag() + " " + where + " Unloading.. " + name);
        DecodedPieceCache::DropBundle(bundle);
        bundle->Unload(true);
    } catch (const std::exception& e) {
        engine::Log::Error(Tag() + "the bundle object has already been destroyed: " + e.what());
    }
}

engine::Routine AssetBundleAPIBehaviour::UnloadCachedAssetBundlesAsync() {
    for (auto& [name, bundle] : cachedAssetBundle)
        if (IsLive(bundle)) UnloadLogged(bundle, bundle->name(), "UnloadCachedAssetBundlesAsync");
    co_await engine::NextFrame();
}

engine::Routine AssetBundleAPIBehaviour::DelayedUnloadBundles() {
    co_await UnloadCachedAssetBundlesAsync();
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.IsLive()) UnloadLogged(record.AssetBundle, record.Name, "DelayedUnloadBundles");
    co_await engine::NextFrame();
    CachedBundles.clear();
    engine::Log::Info(std::string("IsPreCachingDone :: ") + (IsPreCachingDone ? "True" : "False"));
    IsPreCachingDone = false;
    if (IsLive(LastLoadedBundle)) {
        DecodedPieceCache::DropBundle(LastLoadedBundle);
        LastLoadedBundle->Unload(true);
    }
    co_await engine::NextFrame();
    // Sprites and pictures are freed with their last holder; nothing else to collect.
    co_await engine::NextFrame();
}

void AssetBundleAPIBehaviour::UnloadAllBundlesForLevel() {
    for (auto& [canvas, list] : CachedBundles)
        for (auto& record : list)
            if (record.IsLive()) UnloadLogged(record.AssetBundle, record.Name, "UnloadAllBundlesForLevel");
    CachedBundles.clear();
    IsPreCachingDone = false;
}
