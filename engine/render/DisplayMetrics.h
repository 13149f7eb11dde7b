#pragma once
// What the game knows about the screen: its size in pixels and its density.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;
inline constexpr int kDefaultHeadlessWidth = 1080;
inline constexpr int kDefaultHeadlessHeight = 1920;
inline constexpr float kDefaultDpi = 160.0f;  // used when nothing better is known

struct DisplayMetrics {
    int widthPx = kDefaultHeadlessWidth;
    int heightPx = kDefaultHeadlessHeight;
    float dpi = kDefaultDpi;
    // Screen diagonal in inches (0 when the dpi is unknown).
    float DiagonalInches() const;
    // Height over width (1.78 for 1080 x 1920, 2.17 for 1080 x 2340).
    float AspectRatio() const { return widthPx > 0 ? static_cast<float>(heightPx) / widthPx : 0.0f; }
};

// The sides a --screen size may have, in pixels.
inline constexpr int kMinScreenSide = 1, kMaxScreenSide = 16384;
// "1080x2340" to {1080, 2340}; nullopt (with an error naming the limits) unless both are whole
// numbers from kMinScreenSide to kMaxScreenSide.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text, std::string& error);
// "400" or "400.5" to a dpi; nullopt (with error) unless a number in 1..2000.
std::optional<float> ParseDpi(std::string_view text, std::string& error);

}  // namespace engine
