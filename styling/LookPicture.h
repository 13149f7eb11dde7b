#pragma once
// The look picture: the dressed model drawn off screen at 800 x 1420, saved as an RGB PNG
// in the mode's profile folder for the galleries, one picture per event. Also the
// screenshots of the preview, added to the pictures folder, and the picture shared from
// the preview, written with its share text into the share folder (QLN::Pellucan).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/GameVariables.h"
#include "engine/render/PixelImage.h"

class LookPicture {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 1420;
    static constexpr const char* kTag = "[InGameScript:] ";
    static constexpr const char* kErrorLog = "[InGameScript:] QLN_ERROR: CATCH getScreenShotBytes:::::::::";
    static constexpr const char* kPathLog = "[InGameScript:] path::::::::::::::";
    static constexpr const char* kCreatingLog = "[InGameScript:] The Image path doesnt Exist.. Creating";
    static constexpr const char* kCaptureLog = "MY_LOOKS_CAPTURE -  PATH: ";
    static constexpr const char* kPrefix = "ZELM_";
    static constexpr const char* kSuffix = "_SC.png.bytes";
    static constexpr const char* kGalleryPrefix = "Velorine_";
    static constexpr const char* kGalleryDescription = "decr";

    // Draws the dressed model into a picture of width x height (empty picture: failure).
    using DrawModel = std::function<engine::PixelImage(int width, int height)>;

    // "<data>/Profile/SpecialEvents" in mode 2, ".../MultiPlayer" in mode 1, else ".../SinglePlayer".
    static std::filesystem::path Folder(MyGame::GameMode mode);
    // "ZELM_<event>_<score rounded half to even>_SC.png.bytes".
    static std::string FileName(int eventId, float score);
    // Draws the look, writes it to a temporary file and renames it into place, then deletes
    // the event's other pictures in the folder (never the one just written). The path
    // written; nothing (logged) when drawing or writing failed, the old pictures then kept.
    static std::optional<std::filesystem::path> Save(MyGame::GameMode mode, int eventId, float score,
                                                     const DrawModel& draw);

    // A screenshot of the preview: written as "VLR_<local time>.png" in the gallery folder of
    // the data folder and copied into the pictures folder. The copy's path; nothing on failure.
    static std::optional<std::string> SaveScreenshot(const DrawModel& draw);
    // The share text and subject: the localised "share_text" and "orbelline1".
    static constexpr const char* kShareTextKey = "share_text";
    static constexpr const char* kShareSubjectKey = "orbelline1";
    // Shares a picture: written with its text into the pictures folder's share folder; its
    // path, nothing on failure.
    static std::optional<std::filesystem::path> Share(const DrawModel& draw);
};
