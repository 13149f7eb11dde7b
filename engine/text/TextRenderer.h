#pragma once
// Turns UTF-8 text into pixels for any of the game's languages: HarfBuzz shaping
// with the script and direction set per run, right-to-left runs ordered by FriBidi,
// line breaking by ICU for the language, a fallback chain of Noto faces, rich-text
// markup, best fit and line spacing. Results are kept in an LRU cache keyed by text
// and style, so drawing an unchanged label again costs a lookup.
// Main thread only. Needs no window (initialises SDL_ttf itself).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextImage.h"
#include "engine/text/TextStyle.h"

namespace engine {

struct TextRendererOptions {
    std::vector<std::string> fontDirs;   // searched first for font files; empty = system folders only
    bool systemFontDirs = true;          // also search the Debian font folders
    std::size_t cacheEntries = 2048;     // most images kept
    std::size_t cacheBytes = 64u << 20;  // most pixel bytes kept
};

class TextRenderer {
public:
    struct Stats {
        uint64_t hits = 0;
        uint64_t misses = 0;
        std::size_t entries = 0;
        std::size_t bytes = 0;
    };

    // The process-wide renderer (system fonts), created on first use.
    static TextRenderer& Instance();

    explicit TextRenderer(TextRendererOptions options = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Rendered text; the same text and style give the cached image. Never null:
    // empty text, or no usable font (logged), gives a 0 x 0 image.
    std::shared_ptr<const TextImage> Render(const std::string& utf8, const TextStyle& style);
    // For a caller that keeps a rendered image's pixels itself (a label's picture, shared by
    // every label showing the text): the pixels, moved out of the cache's image (which keeps
    // its size and text, so the pixels are held once). KeptBy then names what keeps them:
    // once that is gone (or when none was named) the text is rendered again when next asked
    // for. An image the cache no longer holds, or one handed over already, gives a copy.
    std::vector<uint8_t> HandOverPixels(const std::shared_ptr<const TextImage>& image);
    void KeptBy(const std::shared_ptr<const TextImage>& image, std::weak_ptr<const void> keeper);
    // Preferred width and height at the style's font size (best fit not applied), without drawing.
    TextMetrics Measure(const std::string& utf8, const TextStyle& style);
    // Lines and runs as Render lays them out (no pixels, not cached).
    TextLayoutInfo Layout(const std::string& utf8, const TextStyle& style);

    // Makes alias name the same face as faceName (a face name or a font file); ignored if unknown.
    void AddFontAlias(const std::string& alias, const std::string& faceName);

    Stats GetStats() const;
    void ResetStats();
    void ClearCache();

    // The error line for every face of the fallback chain whose file is missing
    // (each names the Debian package to install); empty when all are present.
    std::vector<std::string> MissingFonts();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
