/*
 * Fills the promotion slot with a looping video, a sister game's creative, a special offer or the
 * ad-free panel. VideoPavu::LoadPavu tries the next cached video and, when it cannot play one,
 * hands over to AlsoPlayManager::HandleDisplayedPromo, which takes a kind from a configured cycle.
 * PromoCaching's run-wide flags and the network test decide whether that kind can show or the
 * offline fallback does. A creative's file is decoded apart from the call that asks for it, and
 * Update puts the sprite in place when it is done. What is shown or tapped is reported to
 * analytics with the current level.
 */
#include "promo/PromotionSlot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/VideoNoAds.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DefaultValues.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "promo/EndScreenOffer.h"
#include "promo/OfferPackSource.h"
#include "promo/PromoCaching.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

using C = QLNGameConstants;
using nlohmann::json;

namespace {

// The entries are keyed "1", "2" and so on. The built-in text stands in only when the served one
// is empty; a served text that does not parse to an object gives an empty object, so callers can
// search the result without checking it.
json AlsoPlayData() {
    std::string text = GameDatas::instance ? GameDatas::instance->AlsoPlayData : std::string();
    if (text.empty()) text = C::EndScreenAlsoPlay();
    json doc = json::parse(text, nullptr, false);
    return doc.is_object() ? doc : json::object();
}

std::string Field(const json& entry, const char* key) {
    const auto v = entry.find(key);
    return v != entry.end() && v->is_string() ? v->get<std::string>() : std::string();
}

bool Online() { return C::NetworkAvailable(false); }

// "alsoplay_endscreen": action, alsoplay, [content type], mode word, level name, level (the last sends).
void AlsoPlayEvent(const std::string& action, const std::string& campaign, bool withContentType) {
    const PromotionContext c = PromotionContext::Current();
    GAHelper::LogFireBaseEvent("alsoplay_endscreen", "action", action, false);
    GAHelper::LogFireBaseEvent("alsoplay_endscreen", "alsoplay", campaign, false);
    if (withContentType) GAHelper::LogFireBaseEvent("alsoplay_endscreen", "content_name", c.contentType, false);
    GAHelper::LogFireBaseEvent("alsoplay_endscreen", "content_name", c.modeWord, false);
    GAHelper::LogFireBaseEvent("alsoplay_endscreen", "level_name", c.levelName, false);
    GAHelper::LogFireBaseEvent("alsoplay_endscreen", "level", c.level, true);
}

// The parameters gather under one event name and the closing true sends them, so the level line
// has to stay last.
void EndScreenPromotionEvent(const std::string& type) {
    const PromotionContext c = PromotionContext::Current();
    GAHelper::LogFireBaseEvent("endscreen_promotions", "action", std::string("shown"), false);
    GAHelper::LogFireBaseEvent("endscreen_promotions", "type", type, false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent("endscreen_promotions", "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(),
                                   false);
    GAHelper::LogFireBaseEvent("endscreen_promotions", "content_name", c.modeWord, false);
    GAHelper::LogFireBaseEvent("endscreen_promotions", "level_name", c.levelName, false);
    GAHelper::LogFireBaseEvent("endscreen_promotions", "level", c.level, true);
}

// Accepts null because a slot may lack some of its parts; callers pass optional objects straight
// in.
void ShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

PromotionContext PromotionContext::Current() {
    PromotionContext c;
    c.contentType = QLNFireBaseEvents::CONTENTTYPE();
    c.modeWord = GameDatas::isMultiplayer() ? "multiplayer" : QLNFireBaseEvents::ChapterName();
    // Without GameDatas the level name and number keep the defaults of the struct.
    if (GameDatas* d = GameDatas::instance) {
        c.levelName = d->eventName;
        if (GameDatas::isMultiplayer()) {
            // Levels are reported from 1. EventCount is text, so "3" gives 4, while an empty or
            // non-numeric text makes stoi throw and gives 1.
            try {
                c.level = std::stoi(d->EventCount) + 1;
            } catch (const std::exception&) {
                c.level = 1;
            }
        } else {
            c.level = d->contestId + 1;
        }
    }
    return c;
}

// --- AlsoPlayManager ---

namespace {
// The page of the built-in creative (the slot's own picture).
std::string BuiltInAlsoPlayAddress() {
    return C::DEFAULT_VALUES && C::DEFAULT_VALUES->AlsoPlayUrl ? *C::DEFAULT_VALUES->AlsoPlayUrl : std::string();
}
}  // namespace

void AlsoPlayManager::Awake() {
    instance = this;
    redirectURL = BuiltInAlsoPlayAddress();
    AlsoPlayTexture();
}

void AlsoPlayManager::OnDestroy() {
    // Cleared only when it still points here, so a slot built before the old one is destroyed
    // keeps its registration.
    if (instance == this) instance = nullptr;
}

void AlsoPlayManager::ResetForTests() { EndScreenCounter = AlsoPlayCounter = 0; }

void AlsoPlayManager::AlsoPlayTexture() {
    // Does nothing until both the image and the built-in sprite are set. Awake can therefore run
    // before BuildPromotionSlot has filled them in, and BuildPromotionSlot calls this again
    // afterwards.
    if (m_alsoPlayRawImage && AndroidAlsoPlay) m_alsoPlayRawImage->sprite = AndroidAlsoPlay;
}

// Only picks the kind; ShowOtherPromotion moves the counter on. An out-of-range counter goes back
// to 0, which also covers a cycle that has become shorter.
void AlsoPlayManager::HandleDisplayedPromo() {
    const std::vector<std::string> cycle = C::AlsoPlaySeq();
    if (EndScreenCounter < 0 || EndScreenCounter >= static_cast<int>(cycle.size())) EndScreenCounter = 0;
    const std::string kind = cycle.empty() ? std::string() : cycle[static_cast<std::size_t>(EndScreenCounter)];
    engine::Log::Info(std::string(DEBUG_TAG) + "HandleDisplayedPromo " + kind);
    // A player who has already removed ads or unlocked multiplayer gets a sister game's creative
    // in place of that offer. The step still counts as used.
    if ((kind == NO_ADS_PROMOTION && QLNPlayerState::RemoveAds() == 1) ||
        (kind == MP_PROMOTION && C::MultiPlayerUnlocked() == 1))
        ShowOtherPromotion(ALSOPLAY_PROMOTION);
    else ShowOtherPromotion(kind);
}

void AlsoPlayManager::ShowOtherPromotion(const std::string& kind) {
    engine::Log::Info(std::string(DEBUG_TAG) + "ShowOtherPromotion:: " + kind);
    // Only offers and creatives depend on a cache flag; the other kinds need just the network.
    bool ready = true;
    if (kind == IAP_PROMOTION) ready = PromoCaching::upsellLoaded;
    else if (kind == ALSOPLAY_PROMOTION) ready = PromoCaching::alsoplayLoaded;
    if (!ready || !Online()) {
        // Returns before the counter moves, so a kind that was not ready is tried again next time:
        // a counter at 2 stays at 2.
        ShowAlsoPlayOffline();
        return;
    }
    engine::GameObject* noAds = videoNoAds ? videoNoAds->NoAdPatch : nullptr;
    // Switches the offers area for every kind, on for an offer and off otherwise, before the
    // branches set the other panels.
    ShowOffers(kind == IAP_PROMOTION);
    if (kind == ALSOPLAY_PROMOTION) {
        ShowObject(m_alsoPlayPanel, true);
        ShowObject(noAds, false);
        ShowAlsoPlay();
    } else if (kind == IAP_PROMOTION) {
        if (promo::OfferPackSource::CanShowSpecialOfferInEndScreen() && PromoCaching::upsellLoaded) {
            ShowObject(m_alsoPlayPanel, false);
            ShowObject(noAds, false);
            EndScreenPromotionEvent("special_offer");
            if (endScreenOffer) endScreenOffer->SelectOfferSequence();
            shownKind = IAP_PROMOTION;
        } else {
            // The cache is ready but no offer may show now. The fallback turns the offers area off
            // again, and as there is no return the cycle still moves past this step.
            ShowAlsoPlayOffline();
        }
    } else if (kind == NO_ADS_PROMOTION) {
        ShowObject(m_alsoPlayPanel, false);
        ShowObject(noAds, true);
        if (videoNoAds) videoNoAds->HandleText();
        EndScreenPromotionEvent("no_ads");
        shownKind = NO_ADS_PROMOTION;
    } else if (kind == MP_PROMOTION) {
        // This kind has no panel here: the branch clears the slot, reports the event and leaves
        // shownKind to tell which promotion is due.
        ShowObject(m_alsoPlayPanel, false);
        ShowObject(noAds, false);
        EndScreenPromotionEvent("multiplayer");
        shownKind = MP_PROMOTION;
    }
    const int length = static_cast<int>(C::AlsoPlaySeq().size());
    // With a cycle of four, a counter at 3 becomes 4 and wraps to 0. An empty cycle keeps it at 0.
    if (++EndScreenCounter >= length) EndScreenCounter = 0;
}

void AlsoPlayManager::ShowOffers(bool on) {
    if (endScreenOffer && endScreenOffer->OffersArea()) ShowObject(endScreenOffer->OffersArea(), on);
}

// Called once a video is playing, to take away whatever the cycle had put in the slot.
void AlsoPlayManager::HandleOtherPromo() {
    ShowOffers(false);
    ShowObject(m_alsoPlayPanel, false);
    if (videoNoAds) ShowObject(videoNoAds->NoAdPatch, false);
    if (VideoPavu::instance) ShowObject(VideoPavu::instance->videoPavuPatch, true);
}

void AlsoPlayManager::ShowCreativeFile(const std::string& key) {
    const auto file = engine::Paths::PersistentData() / ("alsoplay_" + key + ".alsoplay");
    std::error_code ec;
    // With no file the current picture stays, and so does any decode already under way.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    auto bytes = engine::ReadFileBytes(file, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    // Replaces an earlier pending decode, so the creative asked for last is the one that appears.
    // A file that cannot be read or is over the picture cap leaves this null, and nothing is
    // pending.
    m_creativeDecoding =
        bytes ? engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), file.filename().string()) : nullptr;
    // Tried at once for a picture that is already decoded; otherwise Update asks again until it
    // is.
    ShowCreativeWhenDecoded();
}

void AlsoPlayManager::Update() { ShowCreativeWhenDecoded(); }

// Settles a pending creative once. A decoded picture goes into the image; if decoding failed while
// the built-in picture is still up, the tap address goes back to the built-in page so that picture
// and page agree. The reset at the end stops Update from repeating this.
void AlsoPlayManager::ShowCreativeWhenDecoded() {
    if (!m_creativeDecoding || engine::PictureDecodes::IsDecoding(*m_creativeDecoding)) return;
    if (m_alsoPlayRawImage && engine::PictureDecodes::IsShown(*m_creativeDecoding))
        m_alsoPlayRawImage->sprite = m_creativeDecoding;
    else if (m_alsoPlayRawImage && m_alsoPlayRawImage->sprite == AndroidAlsoPlay)
        redirectURL = BuiltInAlsoPlayAddress();
    m_creativeDecoding.reset();
}

void AlsoPlayManager::ShowAlsoPlay() {
    if (PromoCaching::alsoplayLoaded) {
        const json data = AlsoPlayData();
        // The counter runs from 0 but the keys from 1: with three entries a counter of 2 shows key
        // "3" and is left at 3, which the next call turns back to 0. The -1 left by
        // ShowAlsoPlayOffline is reset here too, so the creatives begin again at "1".
        if (AlsoPlayCounter < 0 || AlsoPlayCounter >= static_cast<int>(data.size())) AlsoPlayCounter = 0;
        const std::string key = std::to_string(AlsoPlayCounter + 1);
        const auto entry = data.find(key);
        if (entry != data.end() && entry->is_object()) {
            imageURL = Field(*entry, "image_url");
            campaign = Field(*entry, "campaign");
            redirectURL = Field(*entry, "click_url");
        }
        AlsoPlayEvent("shown", campaign, false);
        QLNFireBaseEvents::DisplayPromotions("show", campaign);
        ShowCreativeFile(key);
        shownKind = ALSOPLAY_PROMOTION;
    }
    ++AlsoPlayCounter;
}

void AlsoPlayManager::ShowAlsoPlayOffline() {
    ShowOffers(false);
    ShowObject(m_alsoPlayPanel, true);
    // Makes the next ShowAlsoPlay start from the first creative.
    AlsoPlayCounter = -1;
    campaign = kOfflineCampaign;
    redirectURL = BuiltInAlsoPlayAddress();
    AlsoPlayEvent("shown", campaign, false);
    QLNFireBaseEvents::DisplayPromotions("shown", campaign);
    shownKind = "offline";
}

// Shows the creative of a named campaign outside the cycle; neither counter is read or moved. The
// scan runs over keys "1" to the number of entries and does not stop at a match.
void AlsoPlayManager::ShowAlsoPlayPromotion(const std::string& id) {
    const json data = AlsoPlayData();
    std::string matchedKey;
    imageURL.clear();
    campaign.clear();
    redirectURL.clear();
    for (int n = 1; n <= static_cast<int>(data.size()); ++n) {
        const auto entry = data.find(std::to_string(n));
        if (entry == data.end() || !entry->is_object() || Field(*entry, "campaign") != id) continue;
        matchedKey = std::to_string(n);  // the last match wins
        imageURL = Field(*entry, "image_url");
        campaign = Field(*entry, "campaign");
        redirectURL = Field(*entry, "click_url");
    }
    std::string reported = id;
    // Only the reported name changes; the match above used id as given. "game_ios_1" is reported
    // as "game_android_1". The search resumes 7 characters on, the length of "android", so it
    // passes over the text just put in.
    for (std::size_t at = reported.find("ios"); at != std::string::npos; at = reported.find("ios", at + 7))
        reported.replace(at, 3, "android");
    QLNFireBaseEvents::DisplayPromotions("show", reported);
    ShowObject(m_alsoPlayPanel, true);
    std::error_code ec;
    if (matchedKey.empty()) {
        // No creative of that campaign: the slot keeps the picture it has.
    } else if (!std::filesystem::is_regular_file(
                   engine::Paths::PersistentData() / ("alsoplay_" + matchedKey + ".alsoplay"), ec)) {
        // This starts the downloads but does not wait for them, so the current picture stays in
        // the slot after this call.
        PromoCaching::LoadAllPromotionData();
    } else {
        // If the decode is still pending after this, the address check below is skipped and
        // ShowCreativeWhenDecoded settles the address when it ends.
        ShowCreativeFile(matchedKey);
    }
    // While the built-in picture shows, a tap opens its page.
    if (m_alsoPlayRawImage && m_alsoPlayRawImage->sprite == AndroidAlsoPlay && !m_creativeDecoding)
        redirectURL = BuiltInAlsoPlayAddress();
    shownKind = ALSOPLAY_PROMOTION;
}

void AlsoPlayManager::HideAlsoPlayPromotion() { ShowObject(m_alsoPlayPanel, false); }

void AlsoPlayManager::openPromotedApp() {
    // Reported before the network test, so a tap made offline is counted as well; openPavuURL
    // tests first and does not count it.
    AlsoPlayEvent("tap", campaign, false);
    QLNFireBaseEvents::TapPromotions("tap", campaign);
    if (C::NetworkAvailable(true)) ui::OpenLink(redirectURL);
}

// --- VideoPavu ---

VideoPavu::VideoPavu() : m_player(std::make_unique<engine::VideoPlayer>()) {}
// Defined here, where VideoPlayer is a complete type, as unique_ptr needs that to delete it.
VideoPavu::~VideoPavu() = default;

void VideoPavu::Awake() { instance = this; }

void VideoPavu::OnDestroy() {
    if (instance == this) instance = nullptr;
    m_player->Close();
}

void VideoPavu::Update() {
    if (m_player->IsPlaying()) m_player->Advance(engine::Time::unscaledDeltaTime());
}

void VideoPavu::LoadPavu() {
    isStreamVideo = false;  // streaming from an address is not offered here
    // Returns without touching the saved position, so no video loses its turn while the cache is
    // not ready.
    if (!PromoCaching::VideoPavuLoaded) {
        ShowObject(videoPavuPatch, false);
        if (alsoPlayManager) alsoPlayManager->HandleDisplayedPromo();
        return;
    }
    ShowObject(videoPavuPatch, true);
    int n = engine::Prefs::GetInt(kPositionKey, 1);
    // The position is kept in preferences and so carries over between runs. With three videos, 3
    // is played and 4 saved; the next call finds 4 above the count and starts again at 1. A count
    // of 0 also gives 1, and the file test below decides.
    if (n < 1 || n > engine::Prefs::GetInt(PromoCaching::kVideoCountKey, 0)) n = 1;
    const auto file = PromoCaching::VideoPath(n);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ShowObject(videoPavuPatch, false);
        if (alsoPlayManager) alsoPlayManager->HandleDisplayedPromo();
    } else {
        ShowVideoPavuNow(file.string(), n);
    }
    // Saved whether or not the video could play, so a missing or unplayable file is passed over
    // next time and does not block the ones after it.
    engine::Prefs::SetInt(kPositionKey, n + 1);
}

void VideoPavu::ShowVideoPavuNow(const std::string& path, int n) {
    ShowObject(videoPavuPatch, true);
    if (!m_player->Open(path)) {
        // Not playable: the slot goes on with the cycle of kinds.
        ShowObject(videoPavuPatch, false);
        if (alsoPlayManager) alsoPlayManager->HandleDisplayedPromo();
        return;
    }
    m_player->isLooping = true;
    if (pavuRawImage) {
        // Taken after Open has succeeded, so the image is left alone when the video cannot play.
        pavuRawImage->sprite = m_player->OutputSprite();
        pavuRawImage->preserveAspect = true;
    }
    m_player->Play();
    ShowObject(loadingCircle, false);
    // Hides the other panels only now that playback has started; on a failed Open the cycle has
    // already chosen what to show.
    if (alsoPlayManager) alsoPlayManager->HandleOtherPromo();
    if (pavuRawImage) ShowObject(&pavuRawImage->gameObject(), true);
    const std::string key = std::to_string(n);
    // These keys carry the same number as the video file, so video 2 reads "video_campaign2" and
    // "video_click_url2". Files and keys have to be numbered alike, or a tap opens another video's
    // page.
    pavuCampaignId = engine::Prefs::GetString("video_campaign" + key, "");
    pavuClickURL = engine::Prefs::GetString("video_click_url" + key, "");
    AlsoPlayEvent("shown", pavuCampaignId, true);
    QLNFireBaseEvents::DisplayPromotions("shown", pavuCampaignId);
    if (alsoPlayManager) alsoPlayManager->shownKind = "video";
}

void VideoPavu::openPavuURL() {
    if (!C::NetworkAvailable(true)) return;
    AlsoPlayEvent("tap", pavuCampaignId, true);
    QLNFireBaseEvents::TapPromotions("tap", pavuCampaignId);
    ui::OpenLink(pavuClickURL);
}

// --- the slot's objects ---

AlsoPlayManager& BuildPromotionSlot(engine::GameObject& parent, float x, float y, float w, float h) {
    // The creative and the video each cover the whole slot, one over the other, and both start
    // switched off; HandleDisplayedPromo or LoadPavu turns on what is to show. endScreenOffer is
    // not set here, and while it is null the offers area is simply skipped.
    auto& slot = ui::Place(parent, "PromotionSlot", {x, y, w, h});
    // The sister game's creative, tapped to open its page.
    auto& alsoPlay = ui::Place(slot, "AlsoPlayPanel", {0, 0, w, h});
    auto& creative = ui::Place(alsoPlay, "Creative", {0, 0, w, h}).AddComponent<engine::Image>();
    creative.preserveAspect = true;
    auto& creativeButton = creative.gameObject().AddComponent<engine::Button>();
    // The manager and VideoPavu sit on the slot itself, not on the panels that they switch on and
    // off.
    auto& manager = slot.AddComponent<AlsoPlayManager>();
    manager.m_alsoPlayPanel = &alsoPlay;
    manager.m_alsoPlayRawImage = &creative;
    manager.AndroidAlsoPlay = ui::UiSprite("alsoplay_builtin");
    manager.AlsoPlayTexture();
    ui::OnClick(creativeButton, manager, &AlsoPlayManager::openPromotedApp);
    alsoPlay.SetActive(false);
    // The promotion video.
    auto& video = ui::Place(slot, "VideoPavu", {0, 0, w, h});
    auto& picture = ui::Place(video, "Video", {0, 0, w, h}).AddComponent<engine::Image>();
    auto& pavu = slot.AddComponent<VideoPavu>();
    pavu.videoPavuPatch = &video;
    pavu.pavuRawImage = &picture;
    pavu.alsoPlayManager = &manager;
    auto& videoButton = picture.gameObject().AddComponent<engine::Button>();
    ui::OnClick(videoButton, pavu, &VideoPavu::openPavuURL);
    video.SetActive(false);
    // The ad-free panel as one row, made smaller if the slot is.
    const float kNoAdsScale = std::min({1.0f, w / VideoNoAds::kStripWidth, h / VideoNoAds::kStripHeight});
    // Centred by its scaled size. In a slot half as wide as the strip and high enough, the scale
    // is 0.5 and the left offset 0; in one twice as wide the scale stays 1 and the offset is half
    // a strip width. The scale set below must be the same one, or the strip sits off centre.
    VideoNoAds& noAds = VideoNoAds::CreateStrip(slot, (w - VideoNoAds::kStripWidth * kNoAdsScale) / 2,
                                                (h - VideoNoAds::kStripHeight * kNoAdsScale) / 2);
    noAds.gameObject().Rect().localScale = {kNoAdsScale, kNoAdsScale};
    // Until this is set, ShowOtherPromotion has no ad-free panel to switch.
    manager.videoNoAds = &noAds;
    return manager;
}
