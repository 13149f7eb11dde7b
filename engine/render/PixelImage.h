#pragma once
// An RGBA picture in memory (8 bits a channel, rows top to bottom, no padding),
// with PNG encoding/decoding and a tolerant comparison for tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    PixelImage() = default;
    // A picture of the given size filled with one colour (bytes r, g, b, a).
    PixelImage(int w, int h, std::uint32_t fillRgba = 0);
    bool Empty() const { return width <= 0 || height <= 0; }
    // Pointer to the 4 bytes of pixel (x, y); the caller keeps to the bounds.
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Where a picture trimmed to its content sits in the whole frame it was cut from (pixels,
// top-left origin). Kept in its PNG file as the oFFs chunk (the offset) beside a vpAg chunk
// (the frame's size), the pair image tools write when they trim.
struct PictureFrame {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    constexpr bool operator==(const PictureFrame&) const = default;
};

// The smallest rectangle holding every pixel with some alpha (x, y, width, height); an
// empty picture or one without any such pixel gives a zero size.
struct PixelBounds {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelBounds ContentBounds(const PixelImage& image);

// PNG bytes of the picture; empty on failure (logged).
std::string EncodePng(const PixelImage& image);
// PNG bytes of the picture as 8-bit RGB, the alpha channel dropped; empty on failure (logged).
std::string EncodePngRgb(const PixelImage& image);
// The picture trimmed to its content (and a clear margin of kTrimMargin pixels round it,
// where the frame has them) as PNG bytes, with its frame (the picture's own size and the
// offset) kept in the file; a picture with nothing in it keeps one pixel.
inline constexpr int kTrimMargin = 12;
std::string EncodeTrimmedPng(const PixelImage& image);
// The frame kept in PNG bytes by EncodeTrimmedPng; nullopt when there is none or the bytes
// are not a PNG.
std::optional<PictureFrame> ReadPictureFrame(std::string_view pngBytes);
// The picture made smaller to width x height, each new pixel the average of the pixels it
// covers (weighted by their alpha, so clear pixels do not darken edges); a size not smaller
// than the picture's, or not positive, gives a copy.
PixelImage ScaleImageDown(const PixelImage& image, int width, int height);
// The size a width x height picture is made smaller to so that it fits within maxWidth x
// maxHeight, its aspect kept (each side at least 1); its own size when it fits already or
// a bound is not positive.
std::pair<int, int> SizeToFit(int width, int height, int maxWidth, int maxHeight);
// A copy of a rectangle of the picture (clamped to it).
PixelImage CropImage(const PixelImage& image, int x, int y, int width, int height);
// The largest picture any screen is given: its sides and its decoded size (RGBA).
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::uint64_t kMaxPictureBytes = 32ull << 20;
// Width and height as the header of PNG, JPEG, GIF, BMP or WebP bytes gives them, read
// without decoding; nullopt for other bytes or a header that does not read.
std::optional<std::pair<int, int>> PictureHeaderSize(std::string_view bytes);
// True when the bytes are a picture of a known kind within the limits above; else false
// with why (the size the header names, or that it names none).
bool PictureWithinLimits(std::string_view bytes, std::string& why);
// True when the bytes are a whole PNG: its signature, the header chunk first, every chunk
// within the bytes with its check sum right, picture data, and the end chunk; read without
// decoding. Else false with why (what was found wrong, and where).
bool PngIntact(std::string_view bytes, std::string& why);
// A picture from PNG (or JPEG, GIF, BMP, WebP) bytes; nullopt on bad data or a picture
// beyond the limits, refused from its header before any decoding (logged).
std::optional<PixelImage> DecodePng(std::string_view bytes);
// Writes the picture as a PNG file atomically; false (logged) on failure.
bool SavePng(const PixelImage& image, const std::filesystem::path& path);
// Reads a PNG file; nullopt if missing or bad (logged).
std::optional<PixelImage> LoadPng(const std::filesystem::path& path);

struct ImageDiff {
    bool sameSize = false;
    long differingPixels = 0;  // pixels where some channel differs by more than the tolerance
    int maxChannelDelta = 0;   // the largest channel difference seen
};

// Compares two pictures pixel by pixel; a pixel differs when any channel differs by
// more than channelTolerance (0..255). Pictures of different sizes: sameSize false,
// every pixel of the larger one counts as differing.
ImageDiff CompareImages(const PixelImage& a, const PixelImage& b, int channelTolerance);

}  // namespace engine
