#pragma once
// Sharing a look picture. QLN::Pellucan captures a bordered region of the screen, or the
// profile page's own picture while that page is open, shows it in a share popup and hands
// it on with a share text: on this desktop the picture is written into the "LookDuel"
// folder of the pictures folder with a .txt of the text beside it (platform/LocalShare),
// and a toast names the file. A saved look is shared as the PNG file it was saved as, its
// bytes as they stand (nothing decoded or encoded again); a captured region is encoded once.
// ShareImage shares a picture kept among the game's files.
// The profile page is asked through core/Screens.h; the styling screen fills in its hook.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/Geometry.h"
#include "engine/render/PixelImage.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace QLN {

class Pellucan : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[Pellucan:] ";
    static constexpr const char* kDefaultShareText = "Pellucan just works! #pellucan";
    static constexpr const char* kInvalidBounds = "Invalid bounds!";
    static constexpr float kTabletBorderBottom = 0.18f;
    // Toasts: the file written ("{0}" is its name), nothing captured yet, writing failed.
    static constexpr const char* kSharedToast = "share_saved_toast";
    static constexpr const char* kNothingToShareToast = "share_nothing_toast";
    static constexpr const char* kShareFailedToast = "share_failed_toast";

    // What the capture asks of the screens above it (each unset: that screen is not there).
    // The profile page's picture and buttons it asks through core/Screens.h.
    struct Hooks {
        std::function<void(bool)> setStylingPreview;  // the styling screen's preview panel
    };
    static inline Hooks hooks;
    // The screen's pixels: its size, and a rectangle read back (top-left origin). Unset:
    // the live display's.
    static inline std::function<engine::PixelImage(const engine::PixelRect&)> readScreen;
    static inline std::function<std::pair<int, int>()> screenSize;

    // The captured region for a W x H screen with the borders as fractions: origin at the
    // bottom left, each value taken to the nearest integer; nullopt when width or height is
    // not positive.
    static std::optional<engine::PixelRect> CaptureRect(int screenWidth, int screenHeight, float top, float bottom,
                                                        float left, float right);
    // Neither a phone nor a tall phone.
    static bool IsTablet();
    // Writes a picture and its text as ShareNativeImage does, without a toast: named after
    // the stem of name, numbered after earlier shares. The PNG's path; nothing on failure.
    static std::optional<std::filesystem::path> WritePicture(const std::string& pngBytes, const std::string& name,
                                                             const std::string& text, const std::string& subject);

    // What the next share writes: a saved picture's PNG bytes as they stand, else the pixels
    // captured (encoded as a PNG when shared). Setting one drops the other.
    std::optional<std::string> createdPng;
    std::optional<engine::PixelImage> createdTexture;
    bool instantShare = false;
    engine::Image* SharePopupImage = nullptr;
    engine::GameObject* SharePopupWindow = nullptr;
    engine::GameObject* SharePopupWatermark = nullptr;
    std::string ScreenshotName = "screenshot.png";
    std::string ShareText = kDefaultShareText;
    std::string ShareSubject;
    float BorderTop = 0.1f, BorderBottom = 0.1f, BorderLeft = 0.1f, BorderRight = 0.1f;

    void Start() override;
    // Captures into the popup without sharing.
    void TakeScreenshot();
    // Captures with the profile page's buttons and the styling preview hidden, then shares.
    void TakeScreenshotAndShare();
    // Shares a saved picture given by the screen, its PNG bytes as they stand (the popup
    // shows first). Bytes from ReadPictureToShare.
    void ShareTexture(std::string pngBytes);
    // A saved picture's bytes to share: read within the picture cap (a larger file refused,
    // not set aside), its header within the picture limits, a whole PNG with every check sum
    // right; nothing is decoded. nullopt (logged with why) otherwise.
    static std::optional<std::string> ReadPictureToShare(const std::filesystem::path& file);
    // Shares the last picture again.
    void ShareScreenshot();
    // Writes the picture and its text (see the top); the PNG's path. Before any capture it
    // refuses with a toast; a failed write toasts too. Nothing in either case.
    std::optional<std::filesystem::path> ShareNativeImage(const std::string& shareText);
    // True while a capture runs (two frames).
    bool Capturing() const { return m_capturing; }
    const std::optional<std::filesystem::path>& LastShared() const { return m_lastShared; }

private:
    engine::Routine Capture();
    void PopupAndShare();
    bool m_capturing = false;
    std::optional<std::filesystem::path> m_lastShared;
};

}  // namespace QLN

// The older share of a picture kept among the game's files: the file named imageName in the
// content folder, shared with shareText + gameLink and subject; one share at a time.
class ShareImage : public engine::Behaviour {
public:
    std::string imageName;
    std::string shareText;
    std::string gameLink;
    std::string subject;
    // After the end of the frame; nothing while a share is in progress.
    void shareImage();
    bool InProgress() const { return m_inProgress; }
    const std::optional<std::filesystem::path>& LastShared() const { return m_lastShared; }

private:
    engine::Routine Share();
    bool m_inProgress = false;
    std::optional<std::filesystem::path> m_lastShared;
};
