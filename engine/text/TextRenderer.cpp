/*
 * Keeps rendered text in an LRU cache and lays out and draws it on a miss. Render turns text and
 * style into a key; a miss parses the markup, lays it out, rasterises it and stores the image. A
 * map holds the entries and a list holds their keys by recency, so map, list and byte total have
 * to change together. Measure and Layout run the same layouter without touching the cache. An
 * entry whose pixels were handed over counts as a hit only while its keeper lives.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextUtf.h"

namespace engine {

namespace {

// Copies the raw object bytes, so T must be trivially copyable and free of padding, or equal
// values could give different keys.
template <typename T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The text and font name are preceded by their lengths so neighbouring fields can't run together:
// "ab" then "c" differs from "a" then "bc". The language needs no length because it comes last. A
// style field that changes the picture must be added here, or a stale image is returned.
std::string CacheKey(const std::string& utf8, const TextStyle& s) {
    std::string key;
    key.reserve(utf8.size() + s.fontName.size() + s.language.size() + 80);
    AppendBytes(key, utf8.size());
    key += utf8;
    AppendBytes(key, s.fontSize);
    AppendBytes(key, s.color.r);
    AppendBytes(key, s.color.g);
    AppendBytes(key, s.color.b);
    AppendBytes(key, s.color.a);
    AppendBytes(key, static_cast<int>(s.alignment));
    AppendBytes(key, s.wrapWidth);
    AppendBytes(key, s.boxWidth);
    AppendBytes(key, s.boxHeight);
    AppendBytes(key, s.bestFit);
    AppendBytes(key, s.fitWidthOnly);
    AppendBytes(key, s.bestFitMin);
    AppendBytes(key, s.bestFitMax);
    AppendBytes(key, s.lineSpacing);
    AppendBytes(key, s.richText);
    AppendBytes(key, s.bold);
    AppendBytes(key, s.fontName.size());
    key += s.fontName;
    key += s.language;
    return key;
}

// NaN and infinity become 1, as does anything smaller; 5000 becomes 1023.
float SafeSize(float size) {
    if (!std::isfinite(size) || size < 1.0f) return 1.0f;
    return std::min(size, 1023.0f);
}

// Zero stands for "no limit", so negative, NaN and infinite widths turn the limit off.
float SafeWidth(float width) { return std::isfinite(width) && width > 0.0f ? width : 0.0f; }

}  // namespace

struct TextRenderer::Impl {
    explicit Impl(const TextRendererOptions& options)
        : options(options), fonts(options.fontDirs, options.systemFontDirs), layouter(fonts) {}

    // The layout Render would draw: best fit picks the largest whole size that fits the box.
    text::LaidOutText LayoutFor(const std::string& utf8, const TextStyle& style) {
        const text::RichText rich = text::ParseRichText(utf8, style, style.richText);
        const float wrap = SafeWidth(style.wrapWidth);
        if (!style.bestFit) return layouter.Layout(rich, style, SafeSize(style.fontSize), wrap);
        const float boxHeight = SafeWidth(style.boxHeight);
        const float boxWidth = SafeWidth(style.boxWidth) > 0.0f ? SafeWidth(style.boxWidth) : wrap;
        // A limit of 0 is skipped, and half a pixel of overflow is tolerated: a 100.4 wide line
        // fits a box of 100.
        auto fits = [&](const text::LaidOutText& layout) {
            return (boxWidth <= 0.0f || layout.widestLine <= boxWidth + 0.5f) &&
                   (style.fitWidthOnly || boxHeight <= 0.0f || layout.height <= boxHeight + 0.5f);
        };
        // Swapped bounds are accepted, and both stay in the range SafeSize allows.
        int low = std::clamp(std::min(style.bestFitMin, style.bestFitMax), 1, 1023);
        int high = std::clamp(std::max(style.bestFitMin, style.bestFitMax), 1, 1023);
        text::LaidOutText best = layouter.Layout(rich, style, static_cast<float>(high), wrap);
        if (fits(best) || low == high) return best;
        text::LaidOutText smallest = layouter.Layout(rich, style, static_cast<float>(low), wrap);
        // When even the smallest size overflows, it is returned anyway.
        if (!fits(smallest)) return smallest;
        best = std::move(smallest);
        // Invariant: low fits, high does not.
        while (high - low > 1) {
            // The search assumes that a larger size does not fit once a smaller one fails. With
            // bounds 10 and 40 and 29 the largest fit, it tries 25, 32, 28, 30 and 29, then stops
            // with high at 30. Here best is the layout made at low.
            const int mid = low + (high - low) / 2;
            text::LaidOutText layout = layouter.Layout(rich, style, static_cast<float>(mid), wrap);
            if (fits(layout)) {
                low = mid;
                best = std::move(layout);
            } else {
                high = mid;
            }
        }
        return best;
    }

    // The key must not be in the cache yet, or the list would hold it twice; Render erases a stale
    // entry first.
    void Insert(const std::string& key, std::shared_ptr<TextImage> image) {
        // Stored in the entry so that removal subtracts exactly what was added, even after
        // HandOverPixels has emptied rgba.
        const std::size_t bytes = image->rgba.size() + key.size() + sizeof(TextImage);
        lru.push_front(key);
        entries[key] = Entry{std::move(image), bytes, lru.begin(), false, {}};
        totalBytes += bytes;
        // The newest image stays even if it alone exceeds cacheBytes, hence the size check.
        while (lru.size() > 1 && (lru.size() > options.cacheEntries || totalBytes > options.cacheBytes)) {
            auto it = entries.find(lru.back());
            totalBytes -= it->second.bytes;
            entries.erase(it);
            lru.pop_back();
        }
    }

    struct Entry {
        std::shared_ptr<TextImage> image;
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;
        bool handedOver = false;  // its pixels are kept by keeper, not here
        // An empty weak_ptr counts as expired, so a handed-over entry without a named keeper is
        // rendered again.
        std::weak_ptr<const void> keeper;
    };

    TextRendererOptions options;
    text::FontLibrary fonts;
    // Holds a reference to fonts, so it must be declared after it: built later, destroyed earlier.
    text::TextLayouter layouter;
    std::unordered_map<std::string, Entry> entries;
    std::list<std::string> lru;  // most recent first
    std::size_t totalBytes = 0;
    uint64_t hits = 0;
    uint64_t misses = 0;
};

TextRenderer& TextRenderer::Instance() {
    static TextRenderer instance;
    return instance;
}

TextRenderer::TextRenderer(TextRendererOptions options) : m_impl(std::make_unique<Impl>(options)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
TextRenderer::~TextRenderer() = default;

std::shared_ptr<const TextImage> TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
    Impl& impl = *m_impl;
    const std::string key = CacheKey(utf8, style);
    if (auto it = impl.entries.find(key); it != impl.entries.end()) {
        if (!it->second.handedOver || !it->second.keeper.expired()) {
            ++impl.hits;
            // Splicing moves the node without invalidating the iterator stored in the entry.
            impl.lru.splice(impl.lru.begin(), impl.lru, it->second.lru);
            return it->second.image;
        }
        // Its pixels went with the picture that kept them: rendered again below.
        impl.totalBytes -= it->second.bytes;
        // The list node goes first, since its iterator lives in the map entry erased next.
        impl.lru.erase(it->second.lru);
        impl.entries.erase(it);
    }
    ++impl.misses;
    impl.fonts.Trim();
    auto image = std::make_shared<TextImage>();
    const text::LaidOutText layout = impl.LayoutFor(utf8, style);
    impl.layouter.Rasterise(layout, *image);
    impl.Insert(key, image);
    return image;
}

// Finds the entry by pointer, scanning the whole cache. An image evicted before any hand-over
// still has its pixels, and those are copied.
std::vector<uint8_t> TextRenderer::HandOverPixels(const std::shared_ptr<const TextImage>& image) {
    if (!image) return {};
    for (auto& [key, entry] : m_impl->entries) {
        if (entry.image != image || entry.handedOver) continue;
        entry.handedOver = true;
        entry.keeper.reset();
        std::vector<uint8_t> pixels;
        // The swap empties rgba for everyone holding this image, without copying the buffer.
        pixels.swap(entry.image->rgba);
        return pixels;
    }
    return image->rgba;
}

// Takes effect only after HandOverPixels. If Render is asked for the same text between the two
// calls, it drops the entry and this finds nothing to mark.
void TextRenderer::KeptBy(const std::shared_ptr<const TextImage>& image, std::weak_ptr<const void> keeper) {
    for (auto& [key, entry] : m_impl->entries)
        if (entry.image == image && entry.handedOver) entry.keeper = keeper;
}

TextMetrics TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
    m_impl->fonts.Trim();
    const text::RichText rich = text::ParseRichText(utf8, style, style.richText);
    const float size = SafeSize(style.fontSize);
    TextMetrics metrics;
    // The preferred width ignores wrapping: text 300 wide with a wrapWidth of 100 reports 300, but
    // the height and line count of the wrapped layout.
    const text::LaidOutText unwrapped = m_impl->layouter.Layout(rich, style, size, 0.0f);
    metrics.preferredWidth = unwrapped.widestLine;
    const float wrap = SafeWidth(style.wrapWidth);
    if (wrap > 0.0f) {
        const text::LaidOutText wrapped = m_impl->layouter.Layout(rich, style, size, wrap);
        metrics.preferredHeight = wrapped.height;
        metrics.lineCount = static_cast<int>(wrapped.lines.size());
    } else {
        metrics.preferredHeight = unwrapped.height;
        metrics.lineCount = static_cast<int>(unwrapped.lines.size());
    }
    return metrics;
}

TextLayoutInfo TextRenderer::Layout(const std::string& utf8, const TextStyle& style) {
    m_impl->fonts.Trim();
    const text::LaidOutText layout = m_impl->LayoutFor(utf8, style);
    TextLayoutInfo info;
    info.width = layout.width;
    info.height = layout.height;
    info.usedFontSize = layout.usedFontSize;
    info.offsetX = layout.offsetX;
    info.offsetY = layout.offsetY;
    for (const text::PlacedLine& line : layout.lines) {
        TextLineInfo out;
        out.baseline = line.baseline;
        out.width = line.width;
        out.text = text::Utf32ToUtf8(line.text);
        for (const text::PlacedRun& run : line.runs) {
            TextRunInfo r;
            r.text = run.utf8;
            // Run positions are relative to their line, so a line at 10 with a run at 25 gives 35
            // inside the image.
            r.x = line.x + run.x;
            r.width = run.width;
            r.level = run.level;
            // Odd bidi levels run right to left: 1 is Arabic or Hebrew text, 2 a number inside it.
            r.rightToLeft = run.level % 2 == 1;
            r.script = run.script;
            r.face = m_impl->fonts.FaceName(run.face);
            r.fontSize = static_cast<float>(run.pixelSize);
            out.runs.push_back(std::move(r));
        }
        info.lines.push_back(std::move(out));
    }
    return info;
}

void TextRenderer::AddFontAlias(const std::string& alias, const std::string& faceName) {
    m_impl->fonts.AddAlias(alias, faceName);
    // Keys hold the font name, not the face it resolves to, so images drawn before the alias would
    // still be found.
    ClearCache();
}

TextRenderer::Stats TextRenderer::GetStats() const {
    Stats stats;
    stats.hits = m_impl->hits;
    stats.misses = m_impl->misses;
    stats.entries = m_impl->entries.size();
    stats.bytes = m_impl->totalBytes;
    return stats;
}

void TextRenderer::ResetStats() {
    m_impl->hits = 0;
    m_impl->misses = 0;
}

// Images that callers hold stay alive through their shared_ptr; the hit and miss counts are kept.
void TextRenderer::ClearCache() {
    m_impl->entries.clear();
    m_impl->lru.clear();
    m_impl->totalBytes = 0;
}

std::vector<std::string> TextRenderer::MissingFonts() { return m_impl->fonts.MissingBuiltIns(); }

}  // namespace engine
