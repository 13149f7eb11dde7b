#pragma once
// Sprites for the screens from three sources: built-in pictures (the art built with the
// game, else the content folder), item images that ship in the read-only content folder
// (copied on first use into the data folder, then read through the file cache), and saved
// look pictures given by their full path. All static; main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Sprite;
}

class ResourceLoader : public engine::Component {
public:
    static inline ResourceLoader* instance = nullptr;
    // Where the copies live inside the data folder, apart from the saves.
    static constexpr const char* kCopyFolder = "resources";

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The built-in picture path + ".png" (path relative, "/"-separated), pivoted at its
    // centre and named after the last part of path up to its first "."; nullptr (logged)
    // when it is missing, does not decode or leaves its folders.
    static std::shared_ptr<engine::Sprite> Load(const std::string& path);
    // The same for filePath + ".jpg", without a log line.
    static std::shared_ptr<engine::Sprite> LoadJPG(const std::string& filePath);

    // The sprite of an item image "<category>/<file>" (a background of the current event
    // type, a model part of the current pose, or any other item path), copied from the
    // content folder into the data folder when the copy is missing. Its header is checked
    // at once and its pixels decoded on a worker (PictureDecodes): the sprite has its size
    // from the start and draws clear until they are in, and stays clear (logged) when the
    // data past the header are damaged. nullptr (logged) when the path is refused, or the
    // image is missing, names no size or one beyond the picture limits.
    static std::shared_ptr<engine::Sprite> loadPersistantFile(const std::string& path);
    // The model folder of a category for the current model ("" for an unknown model).
    static std::string getBodyPose(const std::string& canvasCat);
    // The same for a given model name.
    static std::string BodyPoseFor(const std::string& canvasCat, const std::string& modelName);
    // The sprite of a saved picture; nullptr (logged on a read error) when the file is
    // missing, does not decode, or is 8 pixels or less on a side.
    static std::shared_ptr<engine::Sprite> loadProfile(const std::string& path);
    static inline std::shared_ptr<engine::Sprite> m_sprite;

    // Where loadPersistantFile reads and writes one item image. The copy's place carries
    // the event type and the pose, so the same file name of two events or two models is
    // kept apart. nullopt (logged) for a path or event type that is not a plain name.
    struct Places {
        std::filesystem::path source, destination;
    };
    static std::optional<Places> PlacesFor(const std::string& path, const std::string& eventType,
                                           const std::string& modelName);
};
