/*
 * Turns either the profile page's own picture or a bordered region of the screen into a picture
 * that can be shared. The two TakeScreenshot methods set instantShare and start Capture, a routine
 * that fills one of createdPng and createdTexture and drops the other; PopupAndShare then opens
 * the popup and, if asked, goes on to ShareNativeImage. WriteShare is the common end of both
 * classes: it writes the files and raises the toast for success or failure. ShareImage keeps its
 * own in-progress flag and reads its picture from the content folder instead of the screen.
 */
#include "services/Pellucan.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/Installed.h"
#include "core/Screens.h"
#include "engine/Display.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "platform/LocalShare.h"
#include "services/ServiceToast.h"
#include "ui/Devices.h"

namespace fs = std::filesystem;

namespace {

// Falls back from the hook to the live display; with neither, the 0 x 0 size makes CaptureRect
// return nullopt, so Capture logs kInvalidBounds instead of reading pixels.
std::pair<int, int> ScreenSize() {
    if (QLN::Pellucan::screenSize) return QLN::Pellucan::screenSize();
    if (engine::Display* d = engine::Display::Instance()) {
        const auto m = d->Metrics();
        return {m.widthPx, m.heightPx};
    }
    return {0, 0};
}

engine::PixelImage ReadScreen(const engine::PixelRect& r) {
    if (QLN::Pellucan::readScreen) return QLN::Pellucan::readScreen(r);
    if (engine::Display* d = engine::Display::Instance()) return d->CaptureFrame(r);
    return {};
}

void Call(const std::function<void(bool)>& f, bool on) {
    if (f) f(on);
}

std::optional<fs::path> WriteShare(const std::string& png, const std::string& name, const std::string& text,
                                   const std::string& subject) {
    auto path = QLN::Pellucan::WritePicture(png, name, text, subject);
    if (path) ServiceToast::ShowWith(QLN::Pellucan::kSharedToast, path->filename().string());
    else ServiceToast::Show(QLN::Pellucan::kShareFailedToast);
    return path;
}

}  // namespace

namespace QLN {

// A 1000 x 2000 screen with 0.1 on all four sides gives width 1000 - 100 - 100 = 800, height 2000
// - 200 - 200 = 1600 and origin (100, 200). Borders that add up to the whole width or height leave
// 0 and end in nullopt.
std::optional<engine::PixelRect> Pellucan::CaptureRect(int w, int h, float top, float bottom, float left, float right) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const int width = static_cast<int>(std::lround(W - left * W - right * W));
    const int height = static_cast<int>(std::lround(H - top * H - bottom * H));
    if (width <= 0 || height <= 0) return std::nullopt;
    return engine::PixelRect{static_cast<int>(std::lround(left * W)), static_cast<int>(std::lround(bottom * H)), width,
                             height};
}

std::optional<fs::path> Pellucan::WritePicture(const std::string& png, const std::string& name, const std::string& text,
                                               const std::string& subject) {
    return platform::LocalShare::SharePicture(png, fs::path(name).stem().string(), text, subject);
}

bool Pellucan::IsTablet() { return !Devices::IsPhone() && !Devices::IsIPhoneX(); }

void Pellucan::Start() {
    if (SharePopupWatermark) SharePopupWatermark->SetActive(false);
}

void Pellucan::TakeScreenshot() {
    instantShare = false;
    StartRoutine(Capture());
}

void Pellucan::TakeScreenshotAndShare() {
    // Set before the routine starts, since PopupAndShare reads it after Capture has waited a
    // frame.
    instantShare = true;
    // Hidden before Capture starts, so its one-frame wait lets the screen be drawn without them;
    // Capture shows them again at its end.
    Installed<Screens>::Get().SetProfilePageButtons(false);
    Call(hooks.setStylingPreview, false);
    StartRoutine(Capture());
}

void Pellucan::ShareTexture(std::string pngBytes) {
    createdPng = std::move(pngBytes);
    createdTexture.reset();
    if (SharePopupWindow) SharePopupWindow->SetActive(true);
    ShareNativeImage(ShareText);
}

void Pellucan::ShareScreenshot() { ShareNativeImage(ShareText); }

std::optional<std::string> Pellucan::ReadPictureToShare(const fs::path& file) {
    auto bytes = engine::ReadFileBytes(file, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes) {
        engine::Log::Error(std::string(kTag) + "cannot read " + file.string() + " to share");
        return std::nullopt;
    }
    // The header first: a picture beyond the limits is refused before its data are looked at.
    if (std::string why; !engine::PictureWithinLimits(*bytes, why) || !engine::PngIntact(*bytes, why)) {
        engine::Log::Error(std::string(kTag) + file.filename().string() + " not shared: " + why);
        return std::nullopt;
    }
    return bytes;
}

engine::Routine Pellucan::Capture() {
    m_capturing = true;
    if (SharePopupWatermark) SharePopupWatermark->SetActive(true);
    if (IsTablet()) BorderBottom = kTabletBorderBottom;
    co_await engine::NextFrame();  // the watermark drawn, the hidden panels gone
    std::optional<std::string> page = Installed<Screens>::Get().ProfilePagePicture();
    if (page) {
        createdPng = std::move(page);
        createdTexture.reset();
        PopupAndShare();
    } else {
        const auto [w, h] = ScreenSize();
        // The rectangle's y counts from the bottom, so the read flips it: with h 2000, a bottom
        // border of 0.18 (y 360) and height 1440, the first row read is 2000 - 360 - 1440 = 200,
        // the 0.1 top border.
        if (auto r = CaptureRect(w, h, BorderTop, BorderBottom, BorderLeft, BorderRight)) {
            // The screen's read-back counts rows from the top.
            engine::PixelImage image = ReadScreen({r->x, h - r->y - r->height, r->width, r->height});
            if (image.Empty()) {
                engine::Log::Error(std::string(kTag) + "the screen could not be read");
            } else {
                createdTexture = std::move(image);
                createdPng.reset();
                PopupAndShare();
                if (SharePopupImage)
                    SharePopupImage->sprite =
                        engine::Sprite::FromPngBytes(engine::EncodePng(*createdTexture), ScreenshotName);
            }
        } else {
            engine::Log::Error(kInvalidBounds);
        }
    }
    // Reached from every branch, so a failed read or invalid bounds still brings the hidden panels
    // back.
    if (SharePopupWatermark) SharePopupWatermark->SetActive(false);
    Installed<Screens>::Get().SetProfilePageButtons(true);
    Call(hooks.setStylingPreview, true);
    co_await engine::NextFrame();
    m_capturing = false;
}

void Pellucan::PopupAndShare() {
    if (SharePopupWindow) SharePopupWindow->SetActive(true);
    if (instantShare) ShareNativeImage(ShareText);
}

std::optional<fs::path> Pellucan::ShareNativeImage(const std::string& shareText) {
    // Empty bytes or an empty image count as nothing captured. Past this check one of the two
    // holds data, which is what makes dereferencing createdTexture below valid when there are no
    // PNG bytes.
    if ((!createdPng || createdPng->empty()) && (!createdTexture || createdTexture->Empty())) {
        engine::Log::Error(std::string(kTag) + "nothing captured yet: nothing shared");
        ServiceToast::Show(kNothingToShareToast);
        return std::nullopt;
    }
    // A failed write puts nullopt here, so LastShared tells of the latest write and not the latest
    // success; the refusal above leaves the old value.
    m_lastShared = WriteShare(createdPng && !createdPng->empty() ? *createdPng : engine::EncodePng(*createdTexture),
                              ScreenshotName, shareText, ShareSubject);
    return m_lastShared;
}

}  // namespace QLN

void ShareImage::shareImage() {
    if (m_inProgress) return;
    // Raised before the routine starts, so a second call during the frame's wait returns above.
    m_inProgress = true;
    StartRoutine(Share());
}

engine::Routine ShareImage::Share() {
    co_await engine::NextFrame();
    const auto bytes = engine::ReadFileBytes(engine::Paths::Content() / imageName);
    if (!bytes || bytes->empty()) {
        engine::Log::Error(std::string(QLN::Pellucan::kTag) + "no picture " + imageName + " to share");
        ServiceToast::Show(QLN::Pellucan::kNothingToShareToast);
    } else {
        m_lastShared = WriteShare(*bytes, "share.png", shareText + gameLink, subject);
    }
    // Lowered after a failure as well, or a missing picture would block later shares.
    m_inProgress = false;
}
