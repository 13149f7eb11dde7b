/*
 * Sorts a bundle's assets into thumbnails and pieces, loads the thumbnails, and answers lookups by
 * item id. Init has to run first, with AssetBundle set; it fills the name lists, the lookup tables
 * and the sprites together. ThumbNames, ThumbSprites and the positions in m_thumbIndex share one
 * order, so a change to one must be made to the others.
 */
#include "content/CachedBundle.h"

#include <algorithm>
#include <cmath>

#include "content/DecodedPieceCache.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/Sprite.h"
#include "ui/BetterList.h"

namespace {
std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string WithoutPng(const std::string& file) {
    // A file called just ".png" is left alone, so the result is not empty.
    return file.size() > 4 && file.ends_with(".png") ? file.substr(0, file.size() - 4) : file;
}
void LogEmpty(const char* what, const std::string& name, int index, const std::string& item) {
    engine::Log::Error(std::string(what) + " is empty. for itemName: " + item + " in Name: " + name +
                       " CurrentIndex: " + std::to_string(index));
}
}  // namespace

void CachedBundle::Init(bool keepDecodedPieces) {
    if (!AssetBundle) {
        engine::Log::Error("CachedBundle CTor. Asset Bundle is null. Cannot continue");
        return;
    }
    std::vector<std::string> thumbs, pieces;
    // "thumb" is searched in the whole path but only the file name is kept: "thumbs/dress_3.png"
    // is a thumbnail known as "dress_3.png".
    for (const auto& asset : AssetBundle->Assets()) {
        std::string file = FileNameOf(asset.file);
        (asset.file.find("thumb") != std::string::npos ? thumbs : pieces).push_back(std::move(file));
    }
    // Must come before the loop below, which records positions in the shuffled order.
    BetterList::Shuffle(thumbs);
    m_thumbIndex.clear();
    m_contentSet = std::unordered_set<std::string>(pieces.begin(), pieces.end());
    ThumbSprites.clear();
    for (size_t i = 0; i < thumbs.size(); ++i) {
        // emplace keeps the first position of a repeated file name; a sprite is still added for
        // the repeat, which keeps the positions aligned.
        m_thumbIndex.emplace(thumbs[i], i);
        const int side = ThumbnailPixels();
        ThumbSprites.push_back(AssetBundle->LoadAssetToFit(WithoutPng(thumbs[i]), side, side));
    }
    if (keepDecodedPieces) {
        std::vector<std::string> ids;
        ids.reserve(pieces.size());
        for (const auto& piece : pieces) ids.push_back(WithoutPng(piece));
        DecodedPieceCache::FillInBackground(AssetBundle, ids);
    }
    // Moved last because the steps above still read both vectors. From here on the optionals hold
    // a value, even for a bundle without thumbnails, so HasThumb and HasItem stop logging.
    ThumbNames = std::move(thumbs);
    ContentNames = std::move(pieces);
    Name = AssetBundle->name();
}

bool CachedBundle::HasThumb(const std::string& itemName) const {
    if (!ThumbNames) {
        LogEmpty("ThumbNames", Name, CurrentIndex, itemName);
        return false;
    }
    return m_thumbIndex.contains(itemName + ".png");
}

bool CachedBundle::HasItem(const std::string& itemName) const {
    if (!ContentNames) {
        LogEmpty("ContentNames", Name, CurrentIndex, itemName);
        return false;
    }
    return m_contentSet.contains(itemName + ".png");
}

std::shared_ptr<engine::Sprite> CachedBundle::Thumb(const std::string& itemName) const {
    auto it = m_thumbIndex.find(itemName + ".png");
    // ThumbSprites is public and can be emptied without the index knowing, hence the range check.
    if (it == m_thumbIndex.end() || it->second >= ThumbSprites.size()) return nullptr;
    return ThumbSprites[it->second];
}

int CachedBundle::ThumbnailPixels() {
    float scale = 1.0f;
    if (engine::Display* display = engine::Display::Instance())
        scale = std::max(1.0f, display->GetRenderer().Mapping().Scale());
    // Rounded up so that a thumbnail is not smaller than its square: a scale of 1.5 gives 160.5,
    // so 161. Below 1, or without a display, it is 107.
    return static_cast<int>(std::ceil(kThumbnailSide * scale));
}

std::size_t CachedBundle::ThumbnailBytes() const {
    std::size_t bytes = 0;
    for (const auto& sprite : ThumbSprites)
        if (sprite) bytes += DecodedPieceCache::BytesOf(*sprite);
    return bytes;
}

bool CachedBundle::IsLive() const { return AssetBundle && !AssetBundle->IsUnloaded(); }
