/*
 * Downloads a feed of promotion pictures into the data folder and shows them one at a time. A
 * fetch pass runs at Start and after each scene load: it reads the feed, keeps each new picture as
 * a file, then records its addresses in preferences. Showing needs no network, because it works
 * from those preferences and files alone, so the two halves meet only through the stored keys.
 * PavuAlsoPlay handles a single creative outside the feed with the same file helpers and
 * downloader.
 */
#include "promo/QLNPavucaching.h"

#include <nlohmann/json.hpp>

#include "content/CacheFileName.h"
#include "core/DefaultValues.h"
#include "core/QLNGameConstants.h"
#include "core/Installed.h"
#include "core/RemoteValues.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "promo/PromoCaching.h"
#include "ui/LinkOpener.h"

using C = QLNGameConstants;
using nlohmann::json;

namespace {

// The error_code overload keeps a file system failure from throwing; an unreadable path simply
// counts as absent.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// A missing key and a value of another type both give an empty string, so callers need no type
// checks of their own.
std::string Text(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A picture file read afresh (never a texture kept from an earlier read of the same path).
std::shared_ptr<engine::Sprite> ReadPicture(const std::filesystem::path& path) {
    // A null result means that the file is missing or cannot be read. The bytes are handed on for
    // decoding, so a sprite returned here says only that the file was read.
    if (!Exists(path)) return nullptr;
    const auto bytes = engine::ReadFileBytes(path);
    if (!bytes) return nullptr;
    return engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), path.filename().string());
}

void RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

// --- the feed ---

std::string QLNPavucaching::FeedUrl() {
    // The override wins; without it, a missing configuration or a missing link gives an empty
    // string.
    if (!configuredFeedUrl.empty()) return configuredFeedUrl;
    const auto& values = C::DEFAULT_VALUES;
    return values && values->InterstitialLink ? *values->InterstitialLink : std::string();
}

// The path follows the address stored in preferences, not the feed just read. During a fetch it
// therefore still names the previous creative's file until the new address is written.
std::filesystem::path QLNPavucaching::ImagePath(int i) {
    const std::string url = engine::Prefs::GetString(kImageUrlKey + std::to_string(i), "");
    if (url.empty()) return {};
    return content::CacheFilePath(engine::Paths::PersistentData(), url, ".pavu");
}

void QLNPavucaching::Awake() {
    // One instance survives scene changes; a second one carried by a later scene removes itself
    // and leaves the first in charge.
    if (pavu && pavu != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    pavu = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void QLNPavucaching::Start() {
    if (pavu != this) return;
    // The scene callback tests this flag, so a scene load that arrives before Start does not begin
    // a pass of its own.
    m_started = true;
    CheckForPavu();
}

void QLNPavucaching::OnEnable() {
    // A negative id means that no callback is registered, which keeps a repeated enable from
    // registering twice.
    if (m_sceneLoadedId >= 0) return;
    m_sceneLoadedId = engine::SceneManager::OnSceneLoaded([this](engine::Scene&, engine::LoadSceneMode) {
        if (pavu == this && m_started) CheckForPavu();
    });
}

void QLNPavucaching::OnDisable() {
    if (m_sceneLoadedId < 0) return;
    engine::SceneManager::RemoveOnSceneLoaded(m_sceneLoadedId);
    m_sceneLoadedId = -1;
}

void QLNPavucaching::OnDestroy() {
    OnDisable();
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (pavu == this) pavu = nullptr;
}

void QLNPavucaching::ResetForTests() {
    if (pavu) {
        // Routines are stopped before the object goes, and the pointer is cleared at once so that
        // a new instance can take the place straight away.
        engine::RoutineScheduler::StopAllOf(pavu);
        engine::GameObject::Destroy(&pavu->gameObject());
        pavu = nullptr;
    }
    pavuLoaded = false;
}

void QLNPavucaching::CheckForPavu() { StartRoutine(FatchDynamicpavu()); }

engine::Routine QLNPavucaching::FatchDynamicpavu() {
    if (!C::NetworkAvailable(false)) co_return;
    // Like the other promotion downloads, the feed waits for the remote configuration (the
    // pass runs again after every scene load).
    if (!Installed<RemoteValues>::Get().HasFetchCompleted()) co_return;
    const std::string feedUrl = FeedUrl();
    if (!engine::Links::IsOpenable(feedUrl)) co_return;
    auto request = engine::WebRequest::Get(feedUrl);
    request->SetTimeoutSeconds(PromoCaching::timeoutSeconds);
    // An answer is limited to 1 MiB, since the whole body is held in memory and parsed in one go.
    request->SetMaxBodyBytes(kMaxFeedBytes);
    co_await engine::WaitForRequest(request);
    if (!request->Succeeded()) {
        engine::Log::Error("www_pavuImage error: " + request->Error());
        co_return;
    }
    const std::vector<FeedEntry> entries = ReadFeed(request->Body());
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const FeedEntry& entry = entries[static_cast<size_t>(i)];
        const std::string imageKey = kImageUrlKey + std::to_string(i);
        if (!entry.usable) {
            pavuLoaded = true;
            continue;
        }
        const std::string& imageUrl = entry.imageUrl;
        // Taken before the preferences change, so this is the file of the creative that slot i
        // held until now.
        const std::filesystem::path kept = ImagePath(i);
        // An unchanged creative whose file is still there is not fetched again.
        if (engine::Prefs::GetString(imageKey, "") == imageUrl && Exists(kept)) {
            pavuLoaded = true;
            continue;
        }
        const std::filesystem::path path = content::CacheFilePath(engine::Paths::PersistentData(), imageUrl, ".pavu");
        // The download routine reports its result through this shared flag, which both coroutines
        // hold across the suspension.
        auto ok = std::make_shared<bool>(false);
        co_await PromoCaching::Download(imageUrl, path, PromoCaching::Kind::Picture, ok);
        // A failed download leaves the slot's old file and addresses as they were, so the earlier
        // creative can still be shown; the pass goes on with the next entry a frame later.
        if (!*ok) {
            engine::Log::Error("www_pavuImage error: " + imageUrl + " not kept");
            co_await engine::NextFrame();
            continue;
        }
        pavuLoaded = true;
        // The paths are equal when the address is unchanged but its file had gone missing;
        // removing it then would delete the picture just downloaded.
        if (kept != path) RemoveFile(kept);
        engine::Prefs::SetInt(kCountKey, count);
        engine::Prefs::SetString(imageKey, imageUrl);
        engine::Prefs::SetString(kClickUrlKey + std::to_string(i), entry.clickUrl);
        engine::Prefs::Save();
    }
}

std::vector<QLNPavucaching::FeedEntry> QLNPavucaching::ReadFeed(const std::string& body) {
    std::vector<FeedEntry> entries;
    const json doc = engine::ParseJsonBounded(body, false);
    if (!doc.is_object()) return entries;
    const auto result = doc.find("result");
    if (result == doc.end() || !result->is_object()) return entries;
    const auto multi = result->find("ingame_multi_promo");
    if (multi == result->end() || !multi->is_object()) return entries;
    // The size of the object sets the range of keys looked up. With keys "1" and "3" the list has
    // two entries: the first is usable, "2" is not found and stays unusable, and "3" is not read.
    // Keeping the gap keeps each index tied to its feed number, entry "1" being index 0.
    entries.resize(multi->size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto entry = multi->find(std::to_string(i + 1));
        if (entry == multi->end() || !entry->is_object()) continue;
        entries[i] = {true, Text(*entry, "image_url"), Text(*entry, "click_url")};
    }
    return entries;
}

bool QLNPavucaching::Show(engine::Image* widget, bool remember) {
    int n = engine::Prefs::GetInt(kPositionKey, 0);
    // Wraps the position. With a count of 3 the valid positions are 0 to 2; after creative 2 the
    // stored value is 3, which becomes 0 here. A feed that has shrunk, or a count of 0, also leads
    // back to 0.
    if (n < 0 || n > engine::Prefs::GetInt(kCountKey, 0) - 1) n = 0;
    auto sprite = ReadPicture(ImagePath(n));
    // Leaving here keeps the stored position, so the same creative is tried again next time, and
    // the widget and remembered addresses stay unchanged.
    if (!sprite) return false;
    if (widget) widget->sprite = sprite;
    if (remember) {
        currentURL = engine::Prefs::GetString(kClickUrlKey + std::to_string(n), "");
        currentImageURL = engine::Prefs::GetString(kImageUrlKey + std::to_string(n), "");
    }
    engine::Prefs::SetInt(kPositionKey, n + 1);
    return true;
}

void QLNPavucaching::showPavu() {
    if (!pavuLoaded) return;
    Show(pavuImage, true);
}

void QLNPavucaching::showPavu(engine::Image& widget) { Show(&widget, true); }

void QLNPavucaching::OpenCurrent() {
    if (currentURL.empty()) return;
    if (!C::NetworkAvailable(true)) return;
    ui::OpenLink(currentURL);
}

// --- one creative ---

PavuAlsoPlay& PavuAlsoPlay::Populate(const json& data, const std::string& key, bool isAlsoPlay) {
    if (data.is_object()) {
        // An absent key keeps the field's earlier value, while a key holding something other than
        // text empties it.
        if (data.contains("campaign")) Campaign = Text(data, "campaign");
        if (data.contains("image_url")) ImageUrl = Text(data, "image_url");
        if (data.contains("click_url")) ClickUrl = Text(data, "click_url");
        if (data.contains("thumb_image_url")) ThumbImageUrl = Text(data, "thumb_image_url");
    }
    IsAlsoPlay = isAlsoPlay;
    _playerPrefKey = key;
    return *this;
}

std::filesystem::path PavuAlsoPlay::FilePath() const {
    // The extension depends on the kind, so Populate has to run before this path is asked for.
    return content::CacheFilePath(engine::Paths::PersistentData(), ImageUrl, IsAlsoPlay ? ".alsoplay" : ".pavu");
}

void PavuAlsoPlay::LoadTexture() {
    LoadedTexture = ReadPicture(FilePath());
    IsLoaded = LoadedTexture != nullptr;
}

engine::Routine PavuAlsoPlay::Load() {
    const std::filesystem::path path = FilePath();
    if (Exists(path)) {
        LoadTexture();
        // A kept picture 10 pixels wide or less is not accepted and is fetched again over the same
        // path.
        if (LoadedTexture && LoadedTexture->Size().x > 10) co_return;
    }
    auto ok = std::make_shared<bool>(false);
    co_await PromoCaching::Download(ImageUrl, path, PromoCaching::Kind::Picture, ok);
    if (!*ok) {
        engine::Log::Error("www error: " + ImageUrl + " not kept");
        co_return;
    }
    LoadTexture();
}

std::shared_ptr<engine::Sprite> PavuAlsoPlay::GetSprite() const {
    // After a successful load, each call builds a new sprite object over the same texture, so
    // callers can hold their own without reading the file again.
    if (!IsLoaded || !LoadedTexture) return nullptr;
    return std::make_shared<engine::Sprite>(LoadedTexture->GetTexture(), LoadedTexture->SourceRect(),
                                            engine::Vec2{0.5f, 0.5f});
}

std::string PavuAlsoPlay::ToString() const {
    return "Campaign : " + Campaign + ", ImageUrl : " + ImageUrl + ", ClickUrl : " + ClickUrl +
           ", ThumbImageUrl : " + ThumbImageUrl + ", IsAlsoPlay : " + (IsAlsoPlay ? "True" : "False");
}
