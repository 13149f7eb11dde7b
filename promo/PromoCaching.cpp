/*
 * Fetches promotion pictures and videos into the data folder, to be shown from there later.
 * LoadAllPromotionData starts the passes as routines on one lasting object; a pass takes its
 * entries one at a time and gives each address to Download, which checks the answer before it
 * replaces a file. Static flags tell what has been loaded, and marks on the object tell what has
 * been started; together they decide which passes a new call begins. Passes that remember an
 * address in the preferences do so only after a successful download, so a failed one is tried
 * again by a later pass.
 */
#include "promo/PromoCaching.h"

#include <nlohmann/json.hpp>

#include "core/GameDatas.h"
#include "core/Screens.h"
#include "economy/PromotionsManager.h"
#include "core/QLNGameConstants.h"
#include "core/Installed.h"
#include "core/RemoteValues.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/PictureDecodes.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "engine/render/PixelImage.h"
#include "promo/OfferPackSource.h"
#include "ui/ScreenPresence.h"

using C = QLNGameConstants;
using nlohmann::json;

namespace {

std::filesystem::path Data() { return engine::Paths::PersistentData(); }

// With the error_code form an error does not throw; it counts as missing, and so does a directory
// of that name.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The second comma-separated field; empty when there is none.
std::string SecondField(const std::string& setting) {
    // In "a,b,c" the commas stand at 1 and 3, so the length is 3 - 1 - 1 = 1 and the result is
    // "b". "a,b" has no second comma and gives the rest, "b"; "a," gives an empty text, as "a"
    // does.
    const auto comma = setting.find(',');
    if (comma == std::string::npos) return "";
    const auto next = setting.find(',', comma + 1);
    return setting.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
}

// Calling dump on a string would keep its JSON quotes, so strings are taken out as they are. Null
// becomes empty and other values their JSON text: the number 5 gives "5".
std::string PlainText(const json& v) { return v.is_string() ? v.get<std::string>() : (v.is_null() ? "" : v.dump()); }

json ParseObject(const std::string& text) {
    // The false turns exceptions off: a malformed text gives a discarded value, which is not an
    // object. Arrays and bare values end up as null JSON too, so callers need only test is_object.
    json doc = json::parse(text, nullptr, false);
    return doc.is_object() ? doc : json();
}

}  // namespace

// --- paths ---

std::filesystem::path PromoCaching::AlsoPlayPath(int n) {
    // The name depends on the entry's number alone: a new creative for entry 3 replaces
    // alsoplay_3.alsoplay and does not pile up beside it.
    return Data() / ("alsoplay_" + std::to_string(n) + ".alsoplay");
}
std::filesystem::path PromoCaching::VideoPath(int n) { return Data() / ("video_pavu_" + std::to_string(n) + ".mp4"); }
std::filesystem::path PromoCaching::BuyNowButtonPath() { return Data() / "buyNowbutton.img"; }
std::filesystem::path PromoCaching::IapFramePath() { return Data() / "iapFrame.img"; }
std::string PromoCaching::GetUpsellStoreImagePAth(int index) {
    return (Data() / ("upsellStoreImg_" + std::to_string(index) + ".upsell")).string();
}
std::string PromoCaching::GetUpsellPavuImagePAth(int index) {
    return (Data() / ("upsellPavuImg_" + std::to_string(index) + ".upsell")).string();
}
std::string PromoCaching::GetUpsellOfferButtonImagePAth(int index) {
    return (Data() / ("upsellofferbuttonImg_" + std::to_string(index) + ".upsell")).string();
}
std::string PromoCaching::GetUpsellIngameOfferButtonImagePAth(int index) {
    return (Data() / ("upsellIngameofferbuttonImg_" + std::to_string(index) + ".upsell")).string();
}

// Test and lookup in one: the path is cleared first, so a filled path means the key is known.
// "store_creative_url" with index 2 gives upsellStoreImg_2.upsell; an unknown key gives false and
// an empty path.
bool PromoCaching::IsPromotionDataKey(const std::string& key, int index, std::string& path) {
    path.clear();
    if (key == "store_creative_url") path = GetUpsellStoreImagePAth(index);
    else if (key == "upsellpavu_creative_url") path = GetUpsellPavuImagePAth(index);
    else if (key == "offer_button_creative_url") path = GetUpsellOfferButtonImagePAth(index);
    else if (key == "ingame_offer_creative_url") path = GetUpsellIngameOfferButtonImagePAth(index);
    return !path.empty();
}

// Judges the bytes, not the address or its ending. The length test has to come first, as
// compare(4, 4) throws on fewer than 4 bytes. For a picture this is only the quick test; Download
// decodes it in full afterwards.
bool PromoCaching::IsWhatItClaims(const std::string& bytes, Kind kind) {
    if (kind == Kind::Video) {
        // An MP4 file starts with its "ftyp" box: a 4-byte size, then the type.
        return bytes.size() >= 12 && bytes.compare(4, 4, "ftyp") == 0;
    }
    std::string why;
    return engine::PictureWithinLimits(bytes, why);
}

// --- the instance ---

PromoCaching* PromoCaching::Ensure() {
    // The object is made in the persistent scene, so running downloads outlast a change of scene.
    // Without an application the result is null, which callers have to test.
    if (promoCaching) return promoCaching;
    if (!engine::Application::Instance()) return nullptr;
    auto& go = engine::SceneManager::PersistentScene().CreateObject(kObjectName);
    return &go.AddComponent<PromoCaching>();
}

void PromoCaching::Awake() {
    // A second instance removes its own object and leaves the pointer alone; the matching test in
    // OnDestroy then keeps its end from clearing the pointer to the first.
    if (promoCaching && promoCaching != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    promoCaching = this;
}

void PromoCaching::OnDestroy() {
    if (promoCaching == this) promoCaching = nullptr;
}

void PromoCaching::ResetForTests() {
    if (promoCaching) {
        // Routines are stopped before their object goes, and the pointer is cleared at once, so
        // the next Ensure makes a new object without waiting for OnDestroy.
        engine::RoutineScheduler::StopAllOf(promoCaching);
        engine::GameObject::Destroy(&promoCaching->gameObject());
        promoCaching = nullptr;
    }
    upsellLoaded = alsoplayLoaded = VideoPavuLoaded = false;
    loadAllRequests = stopRequests = 0;
}

// --- starting and stopping ---

void PromoCaching::LoadAllPromotionData() {
    ++loadAllRequests;
    PromoCaching* self = Ensure();
    if (!self) return;
    // The first pass over the offers has its own handle, which StopPromotionDataCoroutine can
    // stop. Later calls use the second handle and start a pass only when neither is running.
    if (!upsellLoaded && !self->m_specialOfferStarted) {
        self->m_specialOfferStarted = true;
        self->m_fatchDynamicPromoCoroutine = self->StartRoutine(self->FatchDynamicPromotionDataV2());
    } else if (!self->m_fatchDynamicPromoCoroutine.IsRunning() && !self->m_untrackedSpecialOfferPass.IsRunning()) {
        // New offers may have arrived since: one more pass, never two side by side.
        self->m_untrackedSpecialOfferPass = self->StartRoutine(self->FatchDynamicPromotionDataV2());
    }
    // The mark stays set after the pass ends, so further calls do not start it again on this
    // object.
    if (!self->m_alsoPlayStarted) {
        self->m_alsoPlayStarted = true;
        self->m_fetchAlsoPlayCoroutine = self->StartRoutine(self->FetchAlsoPlay());
    }
    // The videos and the two store pictures come from the remote configuration; before it
    // has arrived the built-in addresses are not asked for.
    if (!Installed<RemoteValues>::Get().HasFetchCompleted()) return;
    // CheckForPromoCaching sets m_videoStarted; the video pass clears it again when its setting is
    // still empty.
    if (!VideoPavuLoaded && !self->m_videoStarted) CheckForPromoCaching();
    // These two have no mark: each call that gets this far asks for both pictures again.
    self->StartFixedImage(C::sufficientButton(), BuyNowButtonPath(), kBuyNowPathKey);
    self->StartFixedImage(C::iapFrame(), IapFramePath(), kIapFramePathKey);
}

void PromoCaching::StartFixedImage(const std::string& setting, const std::filesystem::path& path, const char* prefKey) {
    const std::string url = SecondField(setting);
    if (url.empty()) return;
    // The preference holds the local path, not the address, and is written before the download
    // ends, so it does not prove that the file is there.
    engine::Prefs::SetString(prefKey, path.string());
    // Nobody waits for the outcome, but Download writes through the pointer at once, so a
    // throwaway flag is passed and not null.
    StartRoutine(Download(url, path, Kind::Picture, std::make_shared<bool>(false)));
}

void PromoCaching::StopPromotionDataCoroutine() {
    ++stopRequests;
    // Read directly and not through Ensure: with no object there is nothing to stop, and none
    // should be made for it.
    PromoCaching* self = promoCaching;
    if (!self) return;
    // m_untrackedSpecialOfferPass is not in this list, so a repeat pass over the offers runs on to
    // its end.
    for (engine::RoutineHandle* h : {&self->m_fatchDynamicPromoCoroutine, &self->m_fetchTargettedIAPCoroutine,
                                     &self->m_fetchAlsoPlayCoroutine, &self->m_fetchDynamicVideoPavuCoroutine})
        self->StopRoutine(*h);
}

void PromoCaching::CheckForPromoCaching() {
    PromoCaching* self = Ensure();
    if (!self) return;
    // Set before the routine starts, because the routine may clear it again; set afterwards, it
    // could undo that.
    self->m_videoStarted = true;
    self->m_fetchDynamicVideoPavuCoroutine = self->StartRoutine(self->FetchDynamicVideoPavu());
}

// --- downloads ---

engine::Routine PromoCaching::Download(std::string url, std::filesystem::path path, Kind kind,
                                       std::shared_ptr<bool> ok) {
    *ok = false;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::Log::Warning(std::string(DEBUG_TAG) + "url: " + url + " skipped: not an http(s) address");
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    // Passes wait for their downloads in turn, so a slow or oversized answer would hold up all the
    // entries after it; the size limit depends on the kind.
    request->SetTimeoutSeconds(timeoutSeconds);
    request->SetMaxBodyBytes(kind == Kind::Video ? kMaxVideoBytes : kMaxPictureBytes);
    co_await engine::WaitForRequest(request);
    if (!request->Succeeded()) {
        engine::Log::Error(std::string("QLN_ERROR: ") + DEBUG_TAG + "url: " + url + " ERROR: " + request->Error());
        co_await engine::NextFrame();
        co_return;
    }
    if (!IsWhatItClaims(request->Body(), kind)) {
        engine::Log::Error(std::string("QLN_ERROR: ") + DEBUG_TAG + "url: " + url + " ERROR: the answer is not a " +
                           (kind == Kind::Video ? "video" : "picture") + "; the kept file stays");
        co_return;
    }
    if (kind == Kind::Picture) {
        // Decoded off the frame before it replaces the kept file: damaged data never do.
        auto check = engine::PictureDecodes::SpriteWhenDecoded(request->Body(), path.filename().string());
        // The lambda takes a raw pointer, which stays valid because check lives in the routine's
        // frame for the whole wait.
        if (check) co_await engine::WaitUntil([s = check.get()] { return !engine::PictureDecodes::IsDecoding(*s); });
        // The wait also ends when decoding fails, so the result still has to be tested.
        if (!check || !engine::PictureDecodes::IsShown(*check)) {
            engine::Log::Error(std::string("QLN_ERROR: ") + DEBUG_TAG + "url: " + url +
                               " ERROR: the answer is not a picture; the kept file stays");
            co_return;
        }
    }
    // Only bytes that passed the checks get here, and the atomic write means that a reader finds
    // the old file or the new one, not a part of either.
    if (!engine::WriteFileAtomic(path, request->Body())) {
        engine::Log::Error(std::string("QLN_ERROR: ") + DEBUG_TAG + "DownloadImage " + url +
                           " EXCEPTION cannot write " + path.string());
        co_return;
    }
    *ok = true;
}

// --- the passes ---

engine::Routine PromoCaching::FatchDynamicPromotionDataV2() {
    if (!C::NetworkAvailable(false)) co_return;
    const bool reload = GameDatas::instance && GameDatas::instance->canReloadPromoCaching;
    // The loop holds its own copy of the packs across the waits, so offers that change during a
    // download do not disturb it.
    for (const promo::OfferPack& pack : promo::OfferPackSource::GetActiveSpecialOfferPack()) {
        for (const promo::OfferImage& image : pack.imageUrls) {
            if (image.url.empty()) continue;
            const std::string path = promo::OfferPackSource::GetOfferImagePath(pack.sku, image.urlType);
            if (path.empty()) continue;
            // No address is compared because the path is that of the address's own cache file: a
            // new address has a new path. The reload switch fetches existing files again.
            if (Exists(path) && !reload) continue;
            co_await Download(image.url, path, Kind::Picture, std::make_shared<bool>(false));
        }
    }
    AskHubForUpsellPopup();
    // Set even when some pictures failed. A later LoadAllPromotionData makes another pass, which
    // skips the files already there unless reload is on.
    upsellLoaded = true;
}

engine::Routine PromoCaching::FatchDynamicPromotionData() {
    const std::string data = PromotionsManager::UpsellIAPData;
    if (data.empty()) co_return;
    // In the text's own order: entry "1", "2", ... and each entry's keys as written.
    const auto sequence = nlohmann::ordered_json::parse(data, nullptr, false);
    if (!sequence.is_object() || sequence.empty() || !C::NetworkAvailable(false)) co_return;
    // The size limits the numbers tried, so the keys have to run from 1 without gaps: with "1",
    // "2" and "4" the size is 3, number 3 is passed over and "4" is not reached.
    for (std::size_t i = 1; i <= sequence.size(); ++i) {
        const auto entry = sequence.find(std::to_string(i));
        if (entry == sequence.end() || !entry->is_object()) continue;
        for (const auto& [key, value] : entry->items()) {
            std::string path;
            if (!IsPromotionDataKey(key, static_cast<int>(i), path) || !value.is_string()) continue;
            const std::string url = value.get<std::string>();
            const std::string prefKey = key + std::to_string(i);
            // The path here depends on key and number, not on the address, so the preference, such
            // as "store_creative_url1", tells which address the kept file came from.
            if (engine::Prefs::GetString(prefKey, "") == url) continue;
            engine::Log::Info(std::string(DEBUG_TAG) + "UPSELL IAP DATA URL: " + url + " KEY: " + key);
            std::error_code ec;
            // The outdated picture goes before the new one is fetched. If that fails there is no
            // picture, but the preference still differs from the address, so the next pass tries
            // again.
            std::filesystem::remove(path, ec);
            co_await DownloadUpsellDataImage(url, prefKey, path);
        }
    }
    AskHubForUpsellPopup();
    upsellLoaded = true;
}

engine::Routine PromoCaching::DownloadUpsellDataImage(std::string url, std::string prefKey, std::string path) {
    auto ok = std::make_shared<bool>(false);
    co_await Download(url, path, Kind::Picture, ok);
    // Stored only on success; a stored address makes later passes skip the download.
    if (*ok) engine::Prefs::SetString(prefKey, url);
}

void PromoCaching::AskHubForUpsellPopup() {
    // The popup is asked for only on the main menu, with neither the store nor the privacy policy
    // present. Both offer passes call this after their downloads, so the pictures have been tried
    // by then.
    if (!ScreenPresence::IsPresent(ScreenClass::MainMenuScript)) return;
    if (ScreenPresence::IsPresent(ScreenClass::StoreScene) ||
        ScreenPresence::IsPresent(ScreenClass::PrivacyPolicyScript))
        return;
    Installed<Screens>::Get().ShowHubUpsellPopup();
}

engine::Routine PromoCaching::FetchAlsoPlay() {
    engine::Log::Info(std::string(DEBUG_TAG) + "FetchAlsoPlay");
    co_await engine::WaitUntil([] { return GameDatas::instance != nullptr; });
    const std::string text = C::EndScreenAlsoPlay();
    if (text.empty()) co_return;
    const json data = ParseObject(text);
    // Set before the network test, so the data are available offline too. An unusable text leaves
    // it empty.
    if (GameDatas::instance) GameDatas::instance->AlsoPlayData = data.is_object() ? data.dump() : std::string();
    if (!data.is_object() || data.empty() || !C::NetworkAvailable(false)) co_return;
    const int count = static_cast<int>(data.size());
    for (int n = 1; n <= count; ++n) {
        const auto entry = data.find(std::to_string(n));
        if (entry == data.end() || !entry->is_object() || !entry->contains("image_url")) {
            // The flag turns true at the first entry that is in place or has nothing to fetch, so
            // it does not mean that all entries are done.
            alsoplayLoaded = true;
            continue;
        }
        // The address is compared and stored in its JSON form, quotes included, while the download
        // uses PlainText. Storing the plain form would never match, and the picture would be
        // fetched on each pass.
        const std::string imageJson = (*entry)["image_url"].dump();
        const std::string imageKey = "_image_url" + std::to_string(n);
        // A creative whose file is gone is fetched again, even at the same address.
        if (engine::Prefs::GetString(imageKey, "") == imageJson && Exists(AlsoPlayPath(n))) {
            alsoplayLoaded = true;
            continue;
        }
        auto ok = std::make_shared<bool>(false);
        co_await Download(PlainText((*entry)["image_url"]), AlsoPlayPath(n), Kind::Picture, ok);
        if (!*ok) continue;
        alsoplayLoaded = true;
        // Address and click target are written together after the file, so the stored target
        // belongs to the picture that is kept.
        engine::Prefs::SetString(imageKey, imageJson);
        engine::Prefs::SetString("_click_url" + std::to_string(n),
                                 entry->contains("click_url") ? (*entry)["click_url"].dump() : std::string("null"));
    }
    engine::Prefs::Save();
}

engine::Routine PromoCaching::FetchDynamicVideoPavu() {
    // Waits for the network where the other passes give up, so a start without a connection only
    // delays the videos.
    co_await engine::WaitUntil([] { return C::NetworkAvailable(false); });
    const std::string text = C::VideoPAVU();
    if (text.empty()) {
        // With the mark cleared, LoadAllPromotionData may start the pass too; otherwise the retry
        // does so after one second, and again until the setting has a text.
        m_videoStarted = false;
        Invoke("CheckForPromoCaching", 1.0f, [] { CheckForPromoCaching(); });
        co_return;
    }
    const json data = ParseObject(text);
    if (!data.is_object()) co_return;
    const int count = static_cast<int>(data.size());
    for (int n = 1; n <= count; ++n) {
        const bool present = Exists(VideoPath(n));
        const auto entry = data.find(std::to_string(n));
        if (entry == data.end() || !entry->is_object()) {
            // An unusable entry is not fetched, but a video kept under its number from before
            // still counts.
            if (present) VideoPavuLoaded = true;
            continue;
        }
        const std::string url = PlainText(entry->value("image_url", json()));
        const std::string n_ = std::to_string(n);
        // Both have to hold: a matching address without its file means a new download, and so does
        // a file from another address.
        if (engine::Prefs::GetString("video_image_url" + n_, "") == url && present) {
            VideoPavuLoaded = true;
            continue;
        }
        auto ok = std::make_shared<bool>(false);
        engine::Log::Info(std::string(DEBUG_TAG) + "www_pavuImage before write file video : " + VideoPath(n).string());
        co_await Download(url, VideoPath(n), Kind::Video, ok);
        if (!*ok) continue;
        // This is the number of entries in the setting, not of videos kept: 3 even when one of
        // three was downloaded.
        engine::Prefs::SetInt(kVideoCountKey, count);
        engine::Prefs::SetString("video_image_url" + n_, url);
        engine::Prefs::SetString("video_click_url" + n_, PlainText(entry->value("click_url", json())));
        engine::Prefs::SetString("video_campaign" + n_, PlainText(entry->value("campaign", json())));
        VideoPavuLoaded = true;
    }
    engine::Prefs::Save();
}
