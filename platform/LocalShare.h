#pragma once
// Sharing a picture on this desktop: there is no share sheet, so the picture lands in the
// "LookDuel" folder of the user's pictures folder as a PNG, with a .txt of the same name
// beside it holding the share text and subject. The pictures folder is the one
// `xdg-user-dir PICTURES` names: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else ~/Pictures.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class LocalShare {
public:
    static constexpr const char* kFolderName = "LookDuel";
    // The user's pictures folder (see above); the data-less fallback is the working folder.
    static std::filesystem::path PicturesFolder();
    // PicturesFolder() / "LookDuel".
    static std::filesystem::path ShareFolder();
    // Writes pngBytes as "<stem>.png" (stem reduced to letters, digits, '-' and '_'; a
    // "_1", "_2", ... suffix keeps earlier shares) and "<stem>.txt" holding the text and
    // the subject, each file written whole or not at all. The PNG's path; nothing when the
    // bytes are empty or a file could not be written.
    static std::optional<std::filesystem::path> SharePicture(const std::string& pngBytes, const std::string& stem,
                                                             const std::string& text, const std::string& subject);
};

}  // namespace platform
