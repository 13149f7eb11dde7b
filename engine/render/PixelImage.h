#pragma once
// An RGBA picture in memory (8 bits a channel, rows top to bottom, no padding),
// with PNG encoding/decoding and a tolerant comparison for tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// PNG bytes of the picture; empty on failure (logged).
std::string EncodePng(const PixelImage& image);
// PNG bytes of the picture as 8-bit RGB, the alpha channel dropped; empty on failure (logged).
std::string EncodePngRgb(const PixelImage& image);
// A picture from PNG (or any SDL_image format) bytes; nullopt on bad data (logged).
std::optional<PixelImage> DecodePng(std::string_view bytes);
// Writes the picture as a PNG file atomically; false (logged) on failure.
bool SavePng(const PixelImage& image, const std::filesystem::path& path);
// Reads a PNG file; nullopt if missing or bad (logged).
std::optional<PixelImage> LoadPng(const std::filesystem::path& path);

struct ImageDiff {
    bool sameSize = false;
    long differingPixels = 0;   // pixels where some channel differs by more than the tolerance
    int maxChannelDelta = 0;    // the largest channel difference seen
};

// Compares two pictures pixel by pixel; a pixel differs when any channel differs by
// more than channelTolerance (0..255). Pictures of different sizes: sameSize false,
// every pixel of the larger one counts as differing.
ImageDiff CompareImages(const PixelImage& a, const PixelImage& b, int channelTolerance);

}  // namespace engine
