#pragma once
// Lays text out in lines and runs (face fallback, scripts, bidi levels and
// reordering, ICU line breaks, wrapping, line spacing, alignment) and draws a
// layout into pixels. Internal to engine/text.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextStyle.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace engine::text {

struct PlacedRun {
    std::string utf8;  // logical order
    FontHandle font;   // its face at its size
    int face = 0;
    int pixelSize = 0;
    int level = 0;
    char script[5] = {'Z', 'y', 'y', 'y', '\0'};
    Color color;
    float x = 0.0f;  // from the line's left edge
    float width = 0.0f;
    int ascent = 0;
};

struct PlacedLine {
    std::vector<PlacedRun> runs;  // visual order
    std::u32string text;          // logical order, trailing spaces dropped
    float x = 0.0f;               // inside the image
    float baseline = 0.0f;        // inside the image
    float width = 0.0f;
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

struct LaidOutText {
    std::vector<PlacedLine> lines;
    float width = 0.0f;  // image size
    float height = 0.0f;
    float offsetX = 0.0f;  // image top-left relative to the box's
    float offsetY = 0.0f;
    float widestLine = 0.0f;
    float usedFontSize = 0.0f;
};

class TextLayouter {
public:
    explicit TextLayouter(FontLibrary& fonts);
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    // Lays out rich text at base size fontSize, wrapping at wrapWidth (0 = no wrap).
    LaidOutText Layout(const RichText& rich, const TextStyle& style, float fontSize, float wrapWidth);
    // Draws a layout into out (size, pixels); placement fields are copied too.
    void Rasterise(const LaidOutText& layout, TextImage& out);

private:
    struct Item;
    int StyleFace(const TextStyle& style, const LanguageInfo& language);
    int SpanFace(const RichSpan& span, int styleFace);
    int PickFace(char32_t cp, int rawScript, int spanFace, int prevFace, const LanguageInfo& language);
    // Ends of the grapheme clusters in [from, to), as paragraph indices.
    std::vector<int> Clusters(const std::u32string& paragraph, std::size_t from, std::size_t to);
    std::vector<int> LineBreaks(const std::u32string& paragraph, const std::string& locale);
    void LayoutParagraph(const RichText& rich, std::size_t begin, std::size_t end, const std::vector<int>& spanFaces,
                         const LanguageInfo& language, float fontSize, float wrapWidth, std::vector<PlacedLine>& lines);

    FontLibrary& m_fonts;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> m_breakers;
    std::unique_ptr<icu::BreakIterator> m_clusters;
    std::set<std::string> m_warnedFonts;
};

}  // namespace engine::text
