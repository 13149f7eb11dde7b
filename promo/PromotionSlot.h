#pragma once
// The result screen's promotion slot: the promotion video (VideoPavu) plays a cached
// promotion video when there is one; otherwise the also-play manager shows the next kind of
// a configured cycle: a sister game's creative ("alsoplay"), the store's offers ("iap"), the
// ad-free panel ("no_ads") or the multiplayer promotion ("multiplayer"). Offline, or with a
// cache not ready, the built-in creative shows. Taps open the promoted game's page through
// the link opener. The picture feed and the video slot keep their positions under their own
// preference keys.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

class VideoNoAds;
class EndScreenOffer;
namespace engine {
class GameObject;
class Image;
class Sprite;
class VideoPlayer;
}  // namespace engine

class AlsoPlayManager : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[AlsoPlayManager:] ";
    static constexpr const char* ALSOPLAY_PROMOTION = "alsoplay";
    static constexpr const char* IAP_PROMOTION = "iap";
    static constexpr const char* NO_ADS_PROMOTION = "no_ads";
    static constexpr const char* MP_PROMOTION = "multiplayer";
    static constexpr const char* kOfflineCampaign = "velqa_in_vlr_android";
    static inline AlsoPlayManager* instance = nullptr;
    // Run-wide positions: in the cycle of kinds, and in the also-play data (-1 after offline).
    static inline int EndScreenCounter = 0;
    static inline int AlsoPlayCounter = 0;

    std::shared_ptr<engine::Sprite> AndroidAlsoPlay;  // the built-in creative
    engine::Image* m_alsoPlayRawImage = nullptr;
    engine::GameObject* m_alsoPlayPanel = nullptr;
    VideoNoAds* videoNoAds = nullptr;  // the ad-free panel
    EndScreenOffer* endScreenOffer = nullptr;
    std::string imageURL, campaign, redirectURL;
    // The kind last shown (tests read it): "alsoplay", "offline", "iap", "no_ads", "multiplayer" or "".
    std::string shownKind;

    void HandleDisplayedPromo();
    void ShowOtherPromotion(const std::string& kind);
    // Gives the slot to the video.
    void HandleOtherPromo();
    void ShowAlsoPlay();
    void ShowAlsoPlayOffline();
    void ShowAlsoPlayPromotion(const std::string& id);
    void HideAlsoPlayPromotion();
    // Tap on the creative: online, opens redirectURL; offline, the no-internet popup.
    void openPromotedApp();
    void AlsoPlayTexture();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // A new run (tests).
    static void ResetForTests();

private:
    // A downloaded creative is decoded on a worker: the slot keeps the picture it shows until
    // the pixels are in, and for good when they do not decode (a tap then opens that
    // picture's page).
    void ShowCreativeFile(const std::string& key);
    void ShowCreativeWhenDecoded();
    std::shared_ptr<engine::Sprite> m_creativeDecoding;
    // Shows or hides the offer panel's cards and tiles in the slot.
    void ShowOffers(bool on);
};

class VideoPavu : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[VideoPavu:] ";
    // The video slot's own position (1-based) among the cached videos.
    static constexpr const char* kPositionKey = "currentvideopavucount";
    static inline VideoPavu* instance = nullptr;
    engine::GameObject* videoPavuPatch = nullptr;
    engine::GameObject* loadingCircle = nullptr;
    engine::Image* pavuRawImage = nullptr;
    AlsoPlayManager* alsoPlayManager = nullptr;
    std::string pavuClickURL, pavuCampaignId;
    bool isStreamVideo = false;  // never on this platform

    // The slot's start: the cached video when there is one, else the cycle of kinds.
    void LoadPavu();
    // Opens path and plays it looping in the video area (number n's link and campaign).
    void ShowVideoPavuNow(const std::string& path, int n);
    // Tap on the video: online, opens its link; offline, the no-internet popup.
    void openPavuURL();
    engine::VideoPlayer* Player() const { return m_player.get(); }

    VideoPavu();
    ~VideoPavu() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::VideoPlayer> m_player;
};

// The slot's objects under parent at (x, y, w, h): the video area, the also-play panel with
// the built-in creative, and the ad-free panel (all hidden). Returns the also-play manager;
// its video is VideoPavu::instance.
AlsoPlayManager& BuildPromotionSlot(engine::GameObject& parent, float x, float y, float w, float h);

// The mode word, content type, level name and level number the slot's analytics carry.
struct PromotionContext {
    std::string modeWord, contentType, levelName;
    int level = 0;
    static PromotionContext Current();
};
