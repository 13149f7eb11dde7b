/*
 * Finds picture files and turns them into sprites along three separate paths. Load and LoadJPG
 * share BuiltIn, which searches the art folder and then the content folder. loadPersistantFile
 * asks PlacesFor for a source and a destination, copies the file when the destination is missing
 * and decodes from the copy. loadProfile takes a path as given and also keeps its result in the
 * shared m_sprite. Relative paths are split and checked part by part before they touch the disk.
 */
#include "content/ResourceLoader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "content/BundleLocations.h"
#include "content/StylingScreenQueries.h"
#include "core/ByteBuffer.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "ui/SpriteXT.h"

namespace {
constexpr int kMinProfileSide = 8;

std::string Lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // Empty parts are kept, so "a//b" gives "a", "" and "b", and PlainParts gets to judge each
        // of them.
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}
// Every part of a path that becomes a file name is a plain name (no "..", no separators).
bool PlainParts(const std::vector<std::string>& parts) {
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), bundle_locations::IsValidName);
}
}  // namespace

namespace {
// The built-in picture of a relative path: the built art first, then the content folder.
std::shared_ptr<engine::Sprite> BuiltIn(const std::string& path, const std::string& extension, std::string* reason) {
    const std::vector<std::string> parts = Split(path);
    if (!PlainParts(parts)) {
        *reason = "not a plain relative path";
        return nullptr;
    }
    std::filesystem::path relative;
    for (const auto& part : parts) relative /= part;
    // Appended to the last name without replacing a dot already in it: "ui/star.v2" becomes
    // "ui/star.v2.png", and the sprite is named "star".
    relative += extension;
    const std::string base = parts.back();
    const std::string name = base.substr(0, base.find('.'));
    for (const auto& root : {engine::Paths::Art(), engine::Paths::Content()}) {
        const auto bytes = engine::ReadFileBytes(root / relative);
        // Only a file that cannot be read sends the search on to the content folder; one that is
        // read but does not decode ends it.
        if (!bytes) continue;
        auto texture = engine::Texture::FromPngBytes(*bytes, name);
        if (!texture) {
            *reason = "does not decode";
            return nullptr;
        }
        return SpriteXT::CreateSprite(std::move(texture));
    }
    *reason = "no such picture";
    return nullptr;
}
}  // namespace

std::shared_ptr<engine::Sprite> ResourceLoader::Load(const std::string& path) {
    std::string reason;
    auto sprite = BuiltIn(path, ".png", &reason);
    if (!sprite) engine::Log::Error("QLN_ERROR: " + path + " Load Texture failed. Reason: " + reason);
    return sprite;
}

std::shared_ptr<engine::Sprite> ResourceLoader::LoadJPG(const std::string& filePath) {
    // BuiltIn writes its reason without a null test, so it needs a string even though the text is
    // dropped here.
    std::string reason;
    return BuiltIn(filePath, ".jpg", &reason);
}

std::string ResourceLoader::BodyPoseFor(const std::string& canvasCat, const std::string& modelName) {
    // Only these four categories share a folder between poses. With model "bms_b", "hair" gives
    // "bms_a" while "skintone" stays "bms_b".
    if (canvasCat != "hair" && canvasCat != "eyes" && canvasCat != "lips" && canvasCat != "bg") return modelName;
    struct Pose {
        const char* model;
        const char* folder;
    };
    // "bms_b" is the second pose of the "bms" model; the older spelling "bmd_b" is kept.
    static constexpr Pose kPoses[] = {{"fg_a", "fg_a"},   {"fg_b", "fg_a"},   {"bms_a", "bms_a"}, {"bms_b", "bms_a"},
                                      {"bmd_b", "bms_a"}, {"brd_a", "brd_a"}, {"brd_b", "brd_a"}, {"brd_c", "brd_a"},
                                      {"none", "brd_a"},  {"mob_a", "mob_a"}};
    for (const Pose& p : kPoses)
        if (modelName == p.model) return p.folder;
    return "";
}

std::string ResourceLoader::getBodyPose(const std::string& canvasCat) {
    return BodyPoseFor(canvasCat, QLNGameConstants::CurrentModelName);
}

std::optional<ResourceLoader::Places> ResourceLoader::PlacesFor(const std::string& path, const std::string& eventType,
                                                                const std::string& modelName) {
    const std::vector<std::string> parts = Split(path);
    // At least a category and a file name are needed, since the category is read from the part
    // before the last.
    if (parts.size() < 2 || !PlainParts(parts)) {
        engine::Log::Error("QLN_ERROR: loadPersistantFile refused the path \"" + path + "\"");
        return std::nullopt;
    }
    const std::string fileName = Lower(parts.back());
    const std::string category = Lower(parts[parts.size() - 2]);
    const bool background = Contains(category, "bg");
    // Full backgrounds are JPEG and their thumbnails PNG: "bg/beach" gives "beach.jpg.bytes" and
    // "bg/beach_thumb" gives "beach_thumb.png.bytes".
    const std::string extension = background && !Contains(fileName, "thumb") ? ".jpg.bytes" : ".png.bytes";
    const std::string pose = BodyPoseFor(category, modelName);
    const bool modelPart = Contains(category, "hair") || Contains(category, "skintone") || Contains(category, "eyes") ||
                           Contains(category, "lips");
    std::filesystem::path relative;
    if (background || modelPart) {
        const std::string group = background ? eventType : std::string("Modern");
        // Both become folder names and come from outside the path, so the check on its parts has
        // not covered them.
        if (!bundle_locations::IsValidName(group) || !bundle_locations::IsValidName(pose)) {
            engine::Log::Error("QLN_ERROR: loadPersistantFile has no event type or pose for \"" + path + "\"");
            return std::nullopt;
        }
        // Only the last two parts of the path count here. "hair/Long_1" with model "bms_b" becomes
        // "Modern/bms_a/hair/long_1.png.bytes".
        relative = std::filesystem::path(group) / pose / category / (fileName + extension);
    } else {
        // Other items keep their whole path and its letter case.
        for (const auto& part : parts) relative /= part;
        relative += ".png.bytes";
    }
    Places places;
    places.source = engine::Paths::Content() / relative;
    places.destination = engine::Paths::PersistentData() / kCopyFolder / relative;
    // Only the copy's file name is lowered: "Icons/Hat" is read from "Icons/Hat.png.bytes" and
    // written to "Icons/hat.png.bytes".
    if (!background && !modelPart) places.destination.replace_filename(fileName + extension);
    return places;
}

std::shared_ptr<engine::Sprite> ResourceLoader::loadPersistantFile(const std::string& path) {
    const std::string eventType = Installed<StylingScreenQueries>::Get().EventType();
    const auto places = PlacesFor(path, eventType, QLNGameConstants::CurrentModelName);
    if (!places) return nullptr;
    engine::Log::Info("filePath:::>>>>>>>>>>>>>>>" + places->destination.string());
    std::error_code ec;
    // An existing copy is used as it is, without a look at the content folder.
    if (!std::filesystem::exists(places->destination, ec)) {
        engine::Log::Info("sourcePath>>>>>>>>>>>>>>>>>>>>>:::" + places->source.string());
        const auto bytes = engine::ReadFileBytes(places->source, engine::file_caps::kPicture, engine::TooLarge::Refuse);
        // An empty file is refused before the write; once copied, it would pass the exists test on
        // later calls and fail to decode.
        if (!bytes || bytes->empty()) {
            engine::Log::Error("QLN_ERROR: loadPersistantFile: no image at " + places->source.string());
            return nullptr;
        }
        // A partial copy would also pass that exists test, which is why the write has to be all or
        // nothing.
        if (!engine::WriteFileAtomic(places->destination, *bytes)) return nullptr;
    }
    // Through the file cache when it is set up, so a picture is read from disk once.
    auto bytes = ByteBuffer::IsInited() ? ByteBuffer::GetBytes(places->destination.string(), true)
                                        : engine::ReadFileBytes(places->destination, engine::file_caps::kPicture,
                                                                engine::TooLarge::Refuse);
    // Its header checked against the picture limits at once, its pixels decoded on a worker:
    // the sprite has the picture's size from the start.
    auto sprite = bytes && !bytes->empty() ? engine::PictureDecodes::SpriteWhenDecoded(
                                                 std::move(*bytes), places->destination.filename().string())
                                           : nullptr;
    if (!sprite) engine::Log::Error("QLN_ERROR: loadPersistantFile: cannot decode " + places->destination.string());
    return sprite;
}

std::shared_ptr<engine::Sprite> ResourceLoader::loadProfile(const std::string& path) {
    try {
        // Cleared first, so no failure below leaves the previous picture in the shared field.
        m_sprite = nullptr;
        std::error_code ec;
        // A missing file is an ordinary result and is not logged, unlike the read failure below,
        // which throws to reach the logging handler.
        if (!std::filesystem::exists(path, ec)) return nullptr;
        const auto bytes = engine::ReadFileBytes(path, engine::file_caps::kPicture, engine::TooLarge::Refuse);
        if (!bytes) throw std::runtime_error("cannot read " + path);
        auto sprite =
            engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), std::filesystem::path(path).stem().string());
        // The size is known before the pixels are decoded, so the test works at once. A 9 by 9
        // picture passes; an 8 by 200 one leaves m_sprite null, and that null is returned.
        if (sprite && sprite->Size().x > kMinProfileSide && sprite->Size().y > kMinProfileSide)
            m_sprite = std::move(sprite);
        return m_sprite;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QLN_ERROR: loadProfile ") + e.what());
        m_sprite = nullptr;
        return nullptr;
    }
}
