#pragma once
// The promotion creative cache: downloads the pictures and videos promotions show and keeps
// them in the data folder, so screens show them at once and offline. Five caches, each with
// its own rule for fetching again:
//   also-play creatives  "/alsoplay_<n>.alsoplay"   its address changed, or its file is gone
//   promotion videos     "/video_pavu_<n>.mp4"      its address changed, or its file is gone
//   special-offer images the offer helper's file    its file is gone, or a new install/version
//   buy-now button       "/buyNowbutton.img"        every LoadAllPromotionData
//   product frame        "/iapFrame.img"            every LoadAllPromotionData
//   upsell images        "/upsell…Img_<i>.upsell"  its address changed (the upsell pass, which
//                                                  nothing starts: no upsell data is served)
// After an offer or upsell pass the hub, when open under no store or consent popup, is
// asked to show its upsell popup.
// Downloads time out after 20 s and are capped (pictures 5 MB, videos 20 MB); a body is
// kept only when it is what it claims (a picture that decodes, a video with its file
// header), written beside the file and renamed over it, so a failed or wrong download never
// replaces a good file.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class PromoCaching : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[PromoCaching:] ";
    static constexpr const char* kObjectName = "PromoCaching";
    static constexpr float kTimeoutSeconds = 20;
    // The time-out in use (kTimeoutSeconds; tests shorten it).
    static inline float timeoutSeconds = kTimeoutSeconds;
    static constexpr std::size_t kMaxPictureBytes = std::size_t{5} * 1024 * 1024;
    static constexpr std::size_t kMaxVideoBytes = std::size_t{20} * 1024 * 1024;
    // Preference keys.
    static constexpr const char* kBuyNowPathKey = "buyNowPath";
    static constexpr const char* kIapFramePathKey = "iapFramePath";
    static constexpr const char* kVideoCountKey = "video_pavuCount";

    static inline PromoCaching* promoCaching = nullptr;
    // Run-wide: the cache is usable (false at start, set once, never reset).
    static inline bool upsellLoaded = false;
    static inline bool alsoplayLoaded = false;
    static inline bool VideoPavuLoaded = false;
    // Calls of LoadAllPromotionData and StopPromotionDataCoroutine this run.
    static inline int loadAllRequests = 0;
    static inline int stopRequests = 0;

    // Starts the passes (the tracked ones at most once a run; see the file's top).
    static void LoadAllPromotionData();
    // Stops the running passes; they are not started again this run.
    static void StopPromotionDataCoroutine();
    static void StopPromotionDataRoutine() { StopPromotionDataCoroutine(); }
    // Starts the video pass.
    static void CheckForPromoCaching();

    // Cache paths (data folder + name); n and i from 1.
    static std::filesystem::path AlsoPlayPath(int n);
    static std::filesystem::path VideoPath(int n);
    static std::filesystem::path BuyNowButtonPath();
    static std::filesystem::path IapFramePath();
    static std::string GetUpsellStoreImagePAth(int index);
    static std::string GetUpsellPavuImagePAth(int index);
    static std::string GetUpsellOfferButtonImagePAth(int index);
    static std::string GetUpsellIngameOfferButtonImagePAth(int index);
    // Whether an upsell entry's key names one of its images, with that image's path.
    static bool IsPromotionDataKey(const std::string& key, int index, std::string& path);

    // What a downloaded body must be to be kept.
    enum class Kind { Picture, Video };
    // True when bytes are of that kind by their header (a picture of a known kind within the
    // picture limits; a video carries the MP4 header). Download also decodes a picture, on a
    // worker, before it keeps it.
    static bool IsWhatItClaims(const std::string& bytes, Kind kind);

    // The passes (cooperative routines).
    engine::Routine FatchDynamicPromotionDataV2();
    // The older upsell offers' pictures (PromotionsManager::UpsellIAPData), fetched when an
    // entry's address differs from the one kept under its key + index.
    engine::Routine FatchDynamicPromotionData();
    // GETs url into path and, when kept, stores url under prefKey.
    static engine::Routine DownloadUpsellDataImage(std::string url, std::string prefKey, std::string path);
    // The hub shows its upsell popup when it is open and neither the store nor the consent
    // popup is.
    static void AskHubForUpsellPopup();
    engine::Routine FetchAlsoPlay();
    engine::Routine FetchDynamicVideoPavu();
    // GETs url and, when the body is of kind, writes it to path; *ok tells the outcome.
    static engine::Routine Download(std::string url, std::filesystem::path path, Kind kind, std::shared_ptr<bool> ok);

    // The instance, created on the persistent scene when missing (nullptr without an app).
    static PromoCaching* Ensure();
    // A new run: flags, handles and counters back to the start (tests).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle m_fatchDynamicPromoCoroutine, m_untrackedSpecialOfferPass, m_fetchAlsoPlayCoroutine,
        m_fetchDynamicVideoPavuCoroutine, m_fetchTargettedIAPCoroutine;
    bool m_specialOfferStarted = false, m_alsoPlayStarted = false, m_videoStarted = false;
    void StartFixedImage(const std::string& setting, const std::filesystem::path& path, const char* prefKey);
};
