/*
 * Tracks which content bundles are in the data folder, holds loaded bundles by name and passes
 * downloaded bodies to the store together with the server's CRC. Initialise creates the service
 * component, Awake claims the single instance and Start fills the presence list. The presence
 * lists, the held bundles and the server's CRCs are static and shared, while a parsed CRC list in
 * bundleInfoJson belongs to one component. A download needs FetchServerCrcList to finish before
 * StoreDownloaded, because the latter looks the CRC up but does not fetch it.
 */
#include "content/AssetBundleAPI.h"
#include "engine/JsonLimits.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
#include "core/GameManager.h"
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
#include "ui/LevelLoader.h"

using MyGame::ItemCanvas;
namespace fs = std::filesystem;

namespace {
std::string Tag() { return AssetBundleAPIBehaviour::DEBUG_TAG; }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
// Tolerates bad input: a missing key or a value that is not an array gives an empty list, and
// elements that are not strings are skipped, so ["a", 3, "b"] yields a and b.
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
    // Without an application the holder pointer stays null, so a later call can still create the
    // object.
    if (assetBundleAPIBehaviour || !engine::Application::Instance()) return;
    auto& go = engine::SceneManager::PersistentScene().CreateObject(AssetBundleAPIBehaviour::kObjectName);
    assetBundleAPIBehaviour = &go.AddComponent<AssetBundleAPIBehaviour>();
}

void AssetBundleAPIBehaviour::Awake() {
    // The first component to wake keeps the role. A later one destroys its own object and returns
    // before it can replace the cache callback below.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // The thumbnails of the loaded bundles count against the picture budget.
    DecodedPieceCache::SetHeldElsewhere([this] {
        // Summed anew whenever the cache asks, and unloaded records add nothing. The callback
        // captures this component, so OnDestroy has to take it back.
        std::size_t bytes = 0;
        for (const auto& [canvas, list] : CachedBundles)
            for (const auto& record : list)
                if (record.IsLive()) bytes += record.ThumbnailBytes();
        return bytes;
    });
    QLN::GameManager::Instance().LevelBundleInfo();  // the level bundle lists, loaded once
}

void AssetBundleAPIBehaviour::Start() {
    // Keeps a duplicate that Awake turned away from rebuilding the lists or registering a second
    // scene handler.
    if (instance != this) return;
    InitLocalBundle();
    CachedBundles.clear();
    IsInited = true;
    m_sceneLoadedHandler = LevelLoader::AddOnSceneLoadedAction([](const std::string& scene) {
        // Entering either event list rebuilds the presence list from disk, which picks up files
        // added or removed since the last build.
        if (scene == "OfflineEventsLists" || scene == "OnlineEventsLists") InitLocalBundle();
    });
}

void AssetBundleAPIBehaviour::Update() {
    if (instance == this) DecodedPieceCache::Poll();
}

void AssetBundleAPIBehaviour::OnDestroy() {
    // The handle is -1 until Start registers, so a component that never got that far removes
    // nothing.
    if (m_sceneLoadedHandler >= 0) LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoadedHandler);
    m_sceneLoadedHandler = -1;
    // A destroyed duplicate must leave the live instance and its cache callback in place.
    if (instance == this) {
        instance = nullptr;
        DecodedPieceCache::SetHeldElsewhere(nullptr);
    }
    // Tested apart from instance, since Initialise can have stored a component that Awake
    // rejected. Clearing the pointer lets the next Initialise create a new object.
    if (AssetBundleAPI::assetBundleAPIBehaviour == this) AssetBundleAPI::assetBundleAPIBehaviour = nullptr;
}

// Works on static state; the instance pointer and a component's own bundleInfoJson and
// m_bundleListToDownload stay as they are.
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
    // Clearing first drops names whose files are gone. list_to_update is not consulted, and a name
    // found in both other lists is entered once.
    localBudle.clear();
    for (const auto* list : {&pack.list_to_stream, &pack.list_to_download})
        for (const auto& name : *list)
            if (bundle_locations::InPersistent(name)) AddBundleInList(name);
}

// Does not look at the disk, so the caller must know that the bundle is present.
void AssetBundleAPIBehaviour::AddBundleInList(const std::string& bundleName) {
    if (!Contains(localBudle, bundleName)) localBudle.push_back(bundleName);
}

bool AssetBundleAPIBehaviour::IsBundleIsAvailable(const std::string& bundleName) {
    // Empty means either not built yet or nothing present, so with no bundles on disk each call
    // reads the pack list again. A non-empty list is used as it stands.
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
    // The answer comes from list_to_stream in the pack list, not from a search of the package, and
    // is kept after the first non-empty read.
    if (filesInAppPackage.empty()) filesInAppPackage = ReadAssetPackList().list_to_stream;
    return Contains(filesInAppPackage, bundleName);
}

// A live bundle already held under the name wins and the new one is not stored. An entry that is
// null or unloaded is replaced, so a bundle can be loaded again after
// UnloadCachedAssetBundlesAsync.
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
    // The names are gathered once per component, but their files are looked up on each call. With
    // no names at all the result is true.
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
    // A record with an empty list counts as present, unlike a missing record, which gives false
    // above.
    return std::all_of(record->assetBundleList.begin(), record->assetBundleList.end(),
                       [](const std::string& n) { return bundle_locations::InPersistent(n); });
}

int AssetBundleAPIBehaviour::GetPackStatus() const { return engine::Prefs::GetInt(kContentDownloadedKey, 0); }
void AssetBundleAPIBehaviour::SetPackStatus(int status) { engine::Prefs::SetInt(kContentDownloadedKey, status); }
// The key is the bare bundle name. The download screen keeps its own status under the name with
// kStatusSuffix appended.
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

// Expects an object that maps group names to arrays of entries. One entry without an integer CRC
// or Version rejects the whole text, while a group that is not an array is skipped.
bool AssetBundleAPIBehaviour::LoadJsonsFromText(const std::string& text) {
    auto j = engine::ParseJsonBounded(text, false);
    if (!j.is_object()) {
        engine::Log::Error(Tag() + "QLN_ERROR: the bundle CRC list is not a JSON object");
        return false;
    }
    // Replaces an earlier list before the entries are checked. After a false return from the loop
    // it holds the groups read so far, so callers must go by the return value.
    bundleInfoJson.emplace();
    for (const auto& [group, entries] : j.items()) {
        if (!entries.is_array()) continue;
        std::vector<BundleInfo> list;
        for (const auto& e : entries) {
            if (!e.is_object() || !e.contains("CRC") || !e["CRC"].is_number_integer() || !e.contains("Version") ||
                !e["Version"].is_number_integer()) {
                engine::Log::Error(Tag() + "QLN_ERROR: bundle CRC list entry without an integer CRC or Version");
                return false;
            }
            BundleInfo info;
            if (e.contains("Name") && e["Name"].is_string()) info.Name = e["Name"].get<std::string>();
            // Keeps the low 32 bits, so a CRC written as a signed number matches its unsigned
            // form: -1 becomes 4294967295.
            info.CRC = static_cast<uint32_t>(e["CRC"].get<int64_t>() & 0xffffffffLL);
            // The same masking, then back to signed: 4294967295 becomes -1.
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

// The first entry with the name wins, in group order. A result of 0 can mean no list, an unknown
// name or a stored CRC of 0.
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
    // A temporary component serves as the parser, so the live service's bundleInfoJson is not
    // overwritten. It is not attached to an object and does not become the instance.
    AssetBundleAPIBehaviour list;
    if (!list.LoadJsonsFromText(request->Body()) || !list.bundleInfoJson) co_return;  // logged
    std::map<std::string, uint32_t> crcs;
    // emplace keeps the first CRC of a repeated name, the same choice GetBundleCRC makes.
    for (const auto& [group, entries] : *list.bundleInfoJson)
        for (const auto& e : entries) crcs.emplace(e.Name, e.CRC);
    // Assigned after the whole list has parsed, so serverCrcs holds either a complete list or
    // nothing.
    serverCrcs = std::move(crcs);
}

std::optional<uint32_t> AssetBundleAPIBehaviour::ServerCrc(const std::string& bundleName) {
    if (!serverCrcs) return std::nullopt;
    const auto it = serverCrcs->find(bundleName);
    if (it == serverCrcs->end()) return std::nullopt;
    return it->second;
}

// The caller should have awaited FetchServerCrcList, or the store receives no CRC. The refusal is
// written on success too, as None.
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

// ---------------------------------------------------------------- level bundle lists

std::vector<std::string> AssetBundleAPIBehaviour::GetItemAssetBundleList(int level, bool singlePlayer,
                                                                         MyGame::Category category) const {
    std::vector<std::string> out;
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(level, singlePlayer);
    const std::string word = MyGame::GameVariables::GetCategoryName(category);
    // The word may stand anywhere in the bundle name. An empty word has to be ruled out, since
    // find would match it in every name and return the whole level.
    if (record && !word.empty())
        for (const auto& name : record->assetBundleList)
            if (name.find(word) != std::string::npos) out.push_back(name);
    return out;
}

// ---------------------------------------------------------------- unloading the held bundles

engine::Routine AssetBundleAPIBehaviour::UnloadCachedAssetBundlesAsync() {
    // Unloaded bundles keep their map entries, so GetCachedAssetBundle can still return one and
    // users must test IsLive.
    for (auto& [name, bundle] : cachedAssetBundle)
        if (IsLive(bundle)) UnloadLogged(bundle, bundle->name(), "UnloadCachedAssetBundlesAsync");
    co_await engine::NextFrame();
}
