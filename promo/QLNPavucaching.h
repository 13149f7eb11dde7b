#pragma once
// The full-screen promotion picture feed of our own game family: the feed's
// "ingame_multi_promo" creatives are downloaded once each and kept in the data folder, with
// their addresses in preferences, and shown one after another on a picture widget.
//   "pavuCount"                      entries of the feed at the last successful download
//   "pavu_image_url<i>", "pavu_click_url<i>"   creative i's addresses (i from 0)
//   "currentpavucount"               the next creative to show (the feed's own key; the
//                                    promotion video keeps its position under its own key)
// A creative's file is named from its picture address (content::CacheFilePath, ".pavu").
// Only a tap opens a creative's click address; downloading a creative never requests it.
// PavuAlsoPlay is one creative that loads its picture from the cache or the web.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class QLNPavucaching : public engine::Component {
public:
    static constexpr const char* kCountKey = "pavuCount";
    static constexpr const char* kPositionKey = "currentpavucount";
    static constexpr const char* kImageUrlKey = "pavu_image_url";
    static constexpr const char* kClickUrlKey = "pavu_click_url";
    static constexpr std::size_t kMaxFeedBytes = std::size_t{1} * 1024 * 1024;

    static inline QLNPavucaching* pavu = nullptr;
    // Run-wide: the feed's pictures are usable (set once, never reset).
    static inline bool pavuLoaded = false;
    // The feed's address in place of the services configuration's (the local content server).
    static inline std::string configuredFeedUrl;

    engine::Image* pavuImage = nullptr;
    // The click and picture addresses of the creative shown last by showPavu(widget).
    std::string currentURL, currentImageURL, currentGameName;

    // One creative of the feed; usable is false for an entry that is missing or not an object.
    struct FeedEntry {
        bool usable = false;
        std::string imageUrl, clickUrl;
    };
    // The entries "1".."n" of a feed answer's "result"."ingame_multi_promo" (n its size), in
    // order; none when the answer is not such a feed. An address that is not text is empty.
    static std::vector<FeedEntry> ReadFeed(const std::string& body);

    // The feed's address: configuredFeedUrl, else the services configuration's.
    static std::string FeedUrl();
    // Creative i's file, from its stored picture address (empty when none is stored).
    static std::filesystem::path ImagePath(int i);

    // The cooperative fetch routine (both spellings start the same pass).
    engine::Routine FatchDynamicpavu();
    engine::Routine FetchDynamicpavu() { return FatchDynamicpavu(); }
    void CheckForPavu();
    // Shows the next cached creative on pavuImage once the feed is usable.
    void showPavu();
    // Shows the next cached creative on widget (no usable test) and remembers its addresses.
    void showPavu(engine::Image& widget);
    // Opens the creative shown last (http/https only; nothing for an empty address).
    void OpenCurrent();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A new run: flags forgotten (tests).
    static void ResetForTests();

private:
    bool Show(engine::Image* widget, bool remember);
    int m_sceneLoadedId = -1;
    bool m_started = false;
};

// The twin of the feed: the same files and keys; showPavu(widget) is its form.
using Pavucaching = QLNPavucaching;

// One creative whose picture comes from the cache or the web.
class PavuAlsoPlay {
public:
    std::string Campaign, ImageUrl, ClickUrl, ThumbImageUrl;
    std::shared_ptr<engine::Sprite> LoadedTexture;
    bool IsLoaded = false;
    bool IsAlsoPlay = false;

    // Copies "campaign", "image_url", "click_url", "thumb_image_url" (a value that is not a
    // string gives an empty field) and keeps the key and kind.
    PavuAlsoPlay& Populate(const nlohmann::json& data, const std::string& key, bool isAlsoPlay);
    // The kept file when it holds a picture wider than 10 pixels, else a download.
    engine::Routine Load();
    void LoadTexture();
    // The whole picture as a sprite pivoted at its centre; nullptr until loaded.
    std::shared_ptr<engine::Sprite> GetSprite() const;
    std::filesystem::path FilePath() const;
    std::string ToString() const;
    const std::string& Key() const { return _playerPrefKey; }

private:
    std::string _playerPrefKey;
};

// Kept for scenes that carry it; it does nothing.
class PavuAlsoPlayManager : public engine::Behaviour {
public:
    static inline PavuAlsoPlayManager* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
