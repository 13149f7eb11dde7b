/*
 * Derives the screen's diagonal and parses size and dpi text. Both parsers accept text only when
 * the number reader consumes all of it, and they write error only on failure.
 */
#include "engine/render/DisplayMetrics.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

float DisplayMetrics::DiagonalInches() const {
    if (dpi <= 0) return 0.0f;
    // The casts make the squares float, so large sides cannot overflow int. 1080 x 1920 at 160 dpi
    // gives about 2203 / 160, or 13.8 inches.
    return std::sqrt(static_cast<float>(widthPx) * widthPx + static_cast<float>(heightPx) * heightPx) / dpi;
}

namespace {
std::optional<int> WholeNumber(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Reading stops at the first character that is no digit, so "12a" leaves p short of the end
    // and is refused.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text, std::string& error) {
    auto x = text.find_first_of("xX");
    std::optional<int> w, h;
    if (x != std::string_view::npos) {
        w = WholeNumber(text.substr(0, x));
        h = WholeNumber(text.substr(x + 1));
    }
    if (!w || !h || *w < kMinScreenSide || *h < kMinScreenSide || *w > kMaxScreenSide || *h > kMaxScreenSide) {
        error = "screen size must be WIDTHxHEIGHT in whole pixels, each from " + std::to_string(kMinScreenSide) +
                " to " + std::to_string(kMaxScreenSide) + " (like 1080x2340), got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

std::optional<float> ParseDpi(std::string_view text, std::string& error) {
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Written as a negated range so that NaN, which from_chars can read, fails too.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !(v >= 1.0f && v <= 2000.0f)) {
        error = "dpi must be a number from 1 to 2000, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return v;
}

}  // namespace engine
