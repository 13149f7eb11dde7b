/*
 * Turns the pixels of a drawing callback into PNG bytes and puts them in the mode's profile
 * folder, the gallery or the share folder. Save, SaveScreenshot and Share each begin with DrawPng,
 * which logs a standard exception and returns an empty string; the three take that as failure and
 * write nothing. No state is kept between calls: the event id in a file's name is what ties a
 * picture to its event.
 */
#include "styling/LookPicture.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <system_error>

#include "core/QLNUtility.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/Pellucan.h"
#include "ui/TextLocalization.h"

namespace fs = std::filesystem;

namespace {

// The size test comes first because the unsigned subtraction would wrap for a name shorter than
// the ending.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The drawn picture as PNG bytes; empty (logged) when drawing or encoding failed.
std::string DrawPng(const LookPicture::DrawModel& draw) {
    try {
        if (!draw) throw std::runtime_error("no look camera");
        const engine::PixelImage image = draw(LookPicture::kWidth, LookPicture::kHeight);
        // Also catches the empty picture by which a callback reports failure, so no other size
        // reaches the encoder.
        if (image.width != LookPicture::kWidth || image.height != LookPicture::kHeight)
            throw std::runtime_error("the look was drawn at " + std::to_string(image.width) + " x " +
                                     std::to_string(image.height));
        std::string png = engine::EncodePngRgb(image);
        if (png.empty()) throw std::runtime_error("the picture could not be encoded");
        return png;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(LookPicture::kErrorLog) + e.what());
        return {};
    }
}

// Year first and zero-padded, so names sort by time; the 19 characters fit the buffer. Two calls
// within one second give the same stamp.
std::string LocalStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &tm);
    return buf;
}

}  // namespace

fs::path LookPicture::Folder(MyGame::GameMode mode) {
    const char* sub = mode == MyGame::GameMode::SpecialEvents ? "SpecialEvents"
                      : mode == MyGame::GameMode::Multiplayer ? "MultiPlayer"
                                                              : "SinglePlayer";
    return engine::Paths::PersistentData() / "Profile" / sub;
}

std::string LookPicture::FileName(int eventId, float score) {
    // In the default rounding mode nearbyint takes halves to even, so 2.5 gives 2, where lround
    // alone would give 3. NaN and infinity become 0 because lround has no defined result for them.
    const long rounded = std::isfinite(score) ? std::lround(std::nearbyint(score)) : 0;
    return kPrefix + std::to_string(eventId) + "_" + std::to_string(rounded) + kSuffix;
}

std::optional<fs::path> LookPicture::Save(MyGame::GameMode mode, int eventId, float score, const DrawModel& draw) {
    const std::string png = DrawPng(draw);
    if (png.empty()) return std::nullopt;
    const fs::path folder = Folder(mode);
    engine::Log::Info(std::string(kPathLog) + folder.string());
    // With an error code these calls report failure without throwing; a folder that could not be
    // created ends in the failed write below.
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        engine::Log::Info(kCreatingLog);
        fs::create_directories(folder, ec);
    }
    const fs::path path = folder / FileName(eventId, score);
    engine::Log::Info(std::string(kCaptureLog) + path.string());
    if (!engine::WriteFileAtomic(path, png)) {
        engine::Log::Error(std::string(kErrorLog) + "cannot write " + path.string());
        return std::nullopt;
    }
    // One picture per event: the earlier ones go only once the new one is in place.
    const std::string prefix = kPrefix + std::to_string(eventId) + "_";
    // Matches are collected first and deleted after the walk, so the folder does not change under
    // the iterator.
    std::vector<fs::path> old;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // The underscore ending the prefix keeps event 12 from matching ZELM_123_40_SC.png.bytes.
        // The new file matches too, and equivalent spares it.
        if (name.rfind(prefix, 0) == 0 && EndsWith(name, ".bytes") && !fs::equivalent(it->path(), path, ec))
            old.push_back(it->path());
    }
    for (const auto& p : old)
        if (!fs::remove(p, ec)) engine::Log::Error(std::string(kTag) + "cannot delete " + p.string());
    return path;
}

std::optional<std::string> LookPicture::SaveScreenshot(const DrawModel& draw) {
    const std::string png = DrawPng(draw);
    if (png.empty()) return std::nullopt;
    // The gallery copy is made from the same bytes, and only once this write has succeeded.
    if (!engine::WriteFileAtomic(QLNUtility::ScreenShotName(kWidth, kHeight), png)) return std::nullopt;
    return QLNUtility::SaveImageToGallery(png, kGalleryPrefix + LocalStamp(), kGalleryDescription);
}

std::optional<fs::path> LookPicture::Share(const DrawModel& draw) {
    const std::string png = DrawPng(draw);
    if (png.empty()) return std::nullopt;
    return QLN::Pellucan::WritePicture(png, "look.png", TextLocalization::GetText(kShareTextKey),
                                       TextLocalization::GetText(kShareSubjectKey));
}
