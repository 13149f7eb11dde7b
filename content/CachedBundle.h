#pragma once
// One loaded bundle with the index of its thumbnails and pieces. An asset whose path
// contains "thumb" is a thumbnail, every other one a piece; both are known by their file
// name ("dress_thumb_3.png"). An item id matches a file name exactly (id + ".png").
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class AssetBundle;
class Sprite;
}  // namespace engine

class CachedBundle {
public:
    // The side of the square the wardrobe row draws a thumbnail in (canvas units): thumbnails
    // are kept at that size on the screen (never below the canvas's own resolution).
    static constexpr float kThumbnailSide = 107.0f;
    // The largest thumbnail kept, in pixels, for the display as it is now.
    static int ThumbnailPixels();

    std::string Name;
    std::shared_ptr<engine::AssetBundle> AssetBundle;
    int CurrentIndex = 0;
    std::optional<std::vector<std::string>> ThumbNames;
    std::optional<std::vector<std::string>> ContentNames;
    std::vector<std::shared_ptr<engine::Sprite>> ThumbSprites;

    bool HasMore() const { return ThumbNames && CurrentIndex < static_cast<int>(ThumbNames->size()) - 1; }
    // Indexes the bundle and starts decoding every thumbnail on a worker (made smaller there
    // to ThumbnailPixels; each draws clear until its pixels are in); with keepDecodedPieces
    // every piece starts decoding in the background into the decoded-piece cache. Logged and
    // left empty without a bundle.
    void Init(bool keepDecodedPieces = false);
    // True when the bundle has the item's thumbnail / piece (logged and false before Init).
    bool HasThumb(const std::string& itemName) const;
    bool HasItem(const std::string& itemName) const;
    // The loaded thumbnail of the item; nullptr when the bundle has none.
    std::shared_ptr<engine::Sprite> Thumb(const std::string& itemName) const;
    // True while the bundle is loaded and not unloaded.
    bool IsLive() const;
    // The bytes of the thumbnails' pixels.
    std::size_t ThumbnailBytes() const;

private:
    std::unordered_map<std::string, size_t> m_thumbIndex;  // file name -> ThumbNames position
    std::unordered_set<std::string> m_contentSet;
};
