/*
 * Lays out styled text as lines of single-font runs and draws them into an RGBA image. Layout cuts
 * the text at line feeds and hands each paragraph to LayoutParagraph, which finds a bidi level,
 * script and face for each character, groups equal neighbours into items, breaks lines in logical
 * order and only then puts the runs in visual order. Layout next stacks and aligns the lines, and
 * Rasterise paints the result. The runs carry font handles, so the font library must not be
 * trimmed between Layout and Rasterise. Break iterators and the set of reported font names are
 * kept from call to call.
 */
#include "engine/text/TextLayouter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/text/TextUtf.h"

namespace engine::text {

namespace {

constexpr std::string_view kTag = "[TextRenderer:] ";
// Limit for each side of the image; what a layout has beyond it is cut off when drawing.
constexpr int kMaxImageSide = 4096;
// Negative, so that ScriptTag sends it to its fallback tag.
constexpr int kUnresolved = -1;

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || u_isUWhiteSpace(static_cast<UChar32>(cp)); }

bool IsIgnorable(char32_t cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The script a character asks the shaper for; kana, Han and bopomofo shape as one.
int RawScript(char32_t cp) {
    // Characters shared between scripts, such as spaces, digits and combining marks, come back
    // unresolved, and LayoutParagraph fills them in from their neighbours.
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(static_cast<UChar32>(cp), &error);
    if (U_FAILURE(error)) return kUnresolved;
    switch (code) {
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
        case USCRIPT_UNKNOWN: return kUnresolved;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_BOPOMOFO: return USCRIPT_HAN;
        default: return code;
    }
}

// Writes four letters and the closing zero, so out needs all five bytes. A negative script or a
// name of another length becomes "Zyyy", the tag for an undetermined script.
void ScriptTag(int script, char out[5]) {
    const char* name = script >= 0 ? uscript_getShortName(static_cast<UScriptCode>(script)) : nullptr;
    if (!name || std::strlen(name) != 4) name = "Zyyy";
    std::memcpy(out, name, 5);
}

// A line with no runs of its own (an empty line) takes its height from the font it would use.
void TakeLineMetrics(const FontHandle& handle, PlacedLine& line) {
    if (TTF_Font* font = handle.Use()) {
        line.ascent = TTF_FontAscent(font);
        // SDL_ttf gives the descent as a negative number below the baseline; lines store it as a
        // positive distance.
        line.descent = -TTF_FontDescent(font);
        line.lineSkip = TTF_FontLineSkip(font);
    }
}

// Script and direction are state of the font, and runs share fonts, so this has to precede each
// measurement and each drawing. Otherwise a run would be shaped with the settings of the one
// before.
void SetUpFont(TTF_Font* font, const char* script, bool rightToLeft) {
    TTF_SetFontScriptName(font, script);
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Width of the text shaped as one piece. Failures count as width 0, so a run that cannot be
// measured takes no room and does not stop the layout.
int Measure(const FontHandle& handle, const char* script, bool rightToLeft, const std::string& utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* font = handle.Use();
    if (!font) return 0;
    SetUpFont(font, script, rightToLeft);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Rounds to whole pixels within 1 to 1023: size 16 at scale 1.5 gives 24, while 0.3 rounds to 0
// and is raised to 1. The finite check comes first because NaN would pass through clamp and must
// not be cast to int.
int PixelSize(float fontSize, float scale) {
    const float px = std::round(fontSize * scale);
    if (!std::isfinite(px)) return 1;
    return static_cast<int>(std::clamp(px, 1.0f, 1023.0f));
}

// Cheap test that lets plain left-to-right paragraphs skip the bidi pass. Direction controls count
// too, since they can change levels even among Latin letters.
bool HasRightToLeft(const std::u32string_view text) {
    for (char32_t cp : text) {
        if (cp >= 0x0590 && cp <= 0x08FF) return true;  // Hebrew, Arabic, Syriac, ...
        if (cp >= 0xFB1D && cp <= 0xFDFF) return true;  // presentation forms A
        if (cp >= 0xFE70 && cp <= 0xFEFF) return true;  // presentation forms B
        if (cp >= 0x200E && cp <= 0x200F) return true;  // marks
        if (cp >= 0x202A && cp <= 0x202E) return true;  // embeddings
        if (cp >= 0x2066 && cp <= 0x2069) return true;  // isolates
        if (cp >= 0x10800 && cp <= 0x10FFF) return true;
        if (cp >= 0x1E800 && cp <= 0x1EFFF) return true;
    }
    return false;
}

// Rule L2: from the highest level down to the lowest odd one, reverse every
// maximal sequence of runs at that level or above.
void ReorderRuns(std::vector<PlacedRun>& runs) {
    if (runs.size() < 2) return;
    int highest = 0;
    // Larger than FriBidi's levels, so with no odd level the loop below does not run and the order
    // stays.
    int lowestOdd = 255;
    for (const PlacedRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Runs A B C D at levels 1 2 2 1: level 2 reverses the middle to A C B D, then level 1
    // reverses the whole to D B C A. B and C end up in their own left-to-right order inside the
    // right-to-left line.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

// A half-open stretch of a paragraph that can be shaped with one font setup. Line breaking
// measures parts of items, and each part that lands on a line becomes a run.
struct TextLayouter::Item {
    std::size_t begin = 0;  // paragraph-relative code point indices
    std::size_t end = 0;
    uint32_t span = 0;
    int face = 0;
    int script = kUnresolved;
    int level = 0;
};

TextLayouter::TextLayouter(FontLibrary& fonts) : m_fonts(fonts) {}
TextLayouter::~TextLayouter() = default;

// Face for text whose span names no font. An unknown name falls back to the language's face;
// insert reports true for a new name only, so each name is logged once.
int TextLayouter::StyleFace(const TextStyle& style, const LanguageInfo& language) {
    if (!style.fontName.empty()) {
        if (auto face = m_fonts.FaceByName(style.fontName)) return *face;
        if (m_warnedFonts.insert(style.fontName).second) {
            Log::Warning(std::string(kTag) + "unknown font \"" + style.fontName + "\", using the language's face");
        }
    }
    return language.face;
}

int TextLayouter::SpanFace(const RichSpan& span, int styleFace) {
    if (span.font.empty()) return styleFace;
    // Markup comes with content: it may name a face or a file in the font folders, not a path.
    const bool plainName = span.font.find_first_of("/\\") == std::string::npos;
    if (plainName) {
        if (auto face = m_fonts.FaceByName(span.font)) return *face;
    }
    // Shares the set with StyleFace, so a name reported by either is not reported again by the
    // other.
    if (m_warnedFonts.insert(span.font).second) {
        Log::Warning(std::string(kTag) + "unknown font \"" + span.font + "\" in markup, using the label's face");
    }
    return styleFace;
}

// Tries faces from the most to the least specific: the previous character's, the span's, the one
// for the script, then a fixed chain. prevFace is -1 at the start of a paragraph, span or level,
// which skips the first step.
int TextLayouter::PickFace(char32_t cp, int rawScript, int spanFace, int prevFace, const LanguageInfo& language) {
    if (prevFace >= 0) {
        // Joiners and variation selectors act on their neighbours, so they stay in the same run
        // even when the face has no glyph for them; a run split here would break the shaping.
        if (IsIgnorable(cp) || cp == U'\t') return prevFace;
        // Keeps spaces, digits and punctuation in the surrounding run: a space after Thai text
        // stays in the Thai face if that has one, instead of starting a new item.
        if (rawScript == kUnresolved && m_fonts.Provides(prevFace, cp)) return prevFace;
    }
    if (m_fonts.Provides(spanFace, cp)) return spanFace;
    int scriptFace = kFaceLatin;
    switch (rawScript) {
        case USCRIPT_ARABIC: scriptFace = kFaceArabic; break;
        case USCRIPT_DEVANAGARI: scriptFace = kFaceDevanagari; break;
        case USCRIPT_THAI: scriptFace = kFaceThai; break;
        case USCRIPT_HAN: scriptFace = language.cjkFace; break;
        case USCRIPT_HANGUL: scriptFace = kFaceCjkKr; break;
        default: break;
    }
    if (m_fonts.Provides(scriptFace, cp)) return scriptFace;
    // Han fallback follows the language's own CJK face, because the regional faces can draw the
    // same code point differently.
    const int chain[] = {kFaceLatin, kFaceArabic, kFaceDevanagari, kFaceThai, language.cjkFace, kFaceDejaVu};
    for (int face : chain) {
        if (m_fonts.Provides(face, cp)) return face;
    }
    // Nothing has it: stay with the surrounding face (the shaper draws its missing-glyph box).
    if (prevFace >= 0) return prevFace;
    return m_fonts.Available(spanFace) ? spanFace : kFaceDejaVu;
}

// Returns the end of each user-visible character in [from, to) as paragraph indices, ascending. A
// base letter and its combining marks form one cluster, so a cut at these ends does not separate
// them.
std::vector<int> TextLayouter::Clusters(const std::u32string& paragraph, std::size_t from, std::size_t to) {
    std::vector<int> ends;
    if (!m_clusters) {
        UErrorCode error = U_ZERO_ERROR;
        m_clusters.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), error));
        if (U_FAILURE(error)) m_clusters.reset();
    }
    const std::u32string piece = paragraph.substr(from, to - from);
    // Without an iterator each code point counts as a cluster, so long words can still be cut.
    if (!m_clusters) {
        for (std::size_t i = from + 1; i <= to; ++i) ends.push_back(static_cast<int>(i));
        return ends;
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(piece.data()),
                                                                  static_cast<int32_t>(piece.size()));
    m_clusters->setText(text);
    for (int32_t pos = m_clusters->next(); pos != icu::BreakIterator::DONE; pos = m_clusters->next()) {
        // ICU positions count UTF-16 units while the paragraph is indexed by code point. With from
        // = 5, a cluster of one emoji ends at unit 2 but is one code point, giving 6.
        ends.push_back(static_cast<int>(from) + text.countChar32(0, pos));
    }
    m_clusters->setText(icu::UnicodeString());
    return ends;
}

// Returns the places where a line may end, as ascending code point indices, the paragraph's end
// among them. The list is empty when no breaker can be made, and the caller then keeps the
// paragraph on one line.
std::vector<int> TextLayouter::LineBreaks(const std::u32string& paragraph, const std::string& locale) {
    std::vector<int> breaks;
    auto& breaker = m_breakers[locale];
    if (!breaker) {
        UErrorCode error = U_ZERO_ERROR;
        breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), error));
        if (U_FAILURE(error) || !breaker) {
            breaker.reset();
            Log::Error(std::string(kTag) + "no line breaker for " + locale + ": " + u_errorName(error));
            // Removes the empty entry that the lookup above created. breaker refers into the map,
            // so it must not be used after this.
            m_breakers.erase(locale);
            return breaks;
        }
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(paragraph.data()),
                                                                  static_cast<int32_t>(paragraph.size()));
    breaker->setText(text);
    // UTF-16 offsets to code point indices.
    std::vector<int> toIndex(static_cast<std::size_t>(text.length()) + 1, 0);
    // For a letter, an emoji and a letter the units are 0, 1-2 and 3, so the table reads 0, 1, 0,
    // 2 and 3 for the end. A break at unit 3 becomes index 2. The slot of the second surrogate
    // keeps 0, as breaks do not fall inside a pair.
    int unit = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        toIndex[static_cast<std::size_t>(unit)] = static_cast<int>(i);
        unit += paragraph[i] >= 0x10000 ? 2 : 1;
    }
    toIndex[static_cast<std::size_t>(text.length())] = static_cast<int>(paragraph.size());
    for (int32_t pos = breaker->next(); pos != icu::BreakIterator::DONE; pos = breaker->next()) {
        if (pos > 0 && pos <= text.length()) breaks.push_back(toIndex[static_cast<std::size_t>(pos)]);
    }
    breaker->setText(icu::UnicodeString());
    return breaks;
}

// Appends the lines of rich.text[begin, end) to lines, at least one even when the range is empty.
// Past this point indices are relative to the paragraph; spanAt adds begin back to reach the span
// table.
void TextLayouter::LayoutParagraph(const RichText& rich, std::size_t begin, std::size_t end,
                                   const std::vector<int>& spanFaces, const LanguageInfo& language, float fontSize,
                                   float wrapWidth, std::vector<PlacedLine>& lines) {
    const std::u32string paragraph = rich.text.substr(begin, end - begin);
    const std::size_t n = paragraph.size();
    auto spanAt = [&](std::size_t i) { return rich.spanOf[begin + i]; };
    auto fontFor = [&](uint32_t span, int face) {
        const RichSpan& s = rich.spans[span];
        return m_fonts.Get(face, PixelSize(fontSize, s.sizeScale), s.bold);
    };

    if (n == 0) {
        // An empty line still takes its height.
        PlacedLine line;
        // Takes the span of the line feed that ends the empty line, or, at the end of the text,
        // that of the character before. For "a" and a line feed the second paragraph begins at 2,
        // past the table, so spanOf[1] is used.
        const uint32_t span =
            begin < rich.spanOf.size() ? rich.spanOf[begin] : (begin > 0 ? rich.spanOf[begin - 1] : 0);
        FontHandle font = fontFor(span, spanFaces[span]);
        if (!font) font = fontFor(span, kFaceDejaVu);
        TakeLineMetrics(font, line);
        lines.push_back(std::move(line));
        return;
    }

    // Embedding levels.
    std::vector<int> levels(n, 0);
    // A right-to-left language needs this pass even for digits alone, since their paragraph then
    // runs right to left. Otherwise all levels stay 0.
    if (language.rightToLeft || HasRightToLeft(paragraph)) {
        std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> bidi(n);
        const FriBidiStrIndex count = static_cast<FriBidiStrIndex>(n);
        fribidi_get_bidi_types(chars.data(), count, types.data());
        fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
        // The weak right-to-left setting applies only when no strong letter decides the direction;
        // the neutral one reads such a paragraph left to right.
        FriBidiParType direction = language.rightToLeft ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_ON;
        // A result of 0 means failure; the levels then stay 0 and the text is laid out in logical
        // order.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, bidi.data()) != 0) {
            for (std::size_t i = 0; i < n; ++i) levels[i] = bidi[i];
        }
    }

    // Scripts (common characters take their neighbour's) and faces.
    std::vector<int> raw(n);
    std::vector<int> scripts(n);
    std::vector<int> faces(n);
    int last = kUnresolved;
    int prevFace = -1;
    // Forward pass: a shared character takes the script of the last character that had one. In
    // Latin text followed by a comma, a space and Thai, the comma and space count as Latin.
    for (std::size_t i = 0; i < n; ++i) {
        raw[i] = RawScript(paragraph[i]);
        if (raw[i] != kUnresolved) last = raw[i];
        scripts[i] = last;
        const uint32_t span = spanAt(i);
        faces[i] = PickFace(paragraph[i], raw[i], spanFaces[span], prevFace, language);
        // A new span or a new level starts its own choice of face for shared characters.
        prevFace = faces[i];
        if (i + 1 < n && (spanAt(i + 1) != span || levels[i + 1] != levels[i])) prevFace = -1;
    }
    int next = kUnresolved;
    // Backward pass for shared characters at the start, which had nothing before them: the digits
    // of "12" ahead of a Thai word become Thai. Text without any script of its own falls to Latin
    // below.
    for (std::size_t i = n; i-- > 0;) {
        if (raw[i] != kUnresolved) next = raw[i];
        if (scripts[i] == kUnresolved) scripts[i] = next;
    }
    for (int& s : scripts) {
        if (s == kUnresolved) s = USCRIPT_LATIN;
    }

    // Items: ranges of one span, face, script and level.
    std::vector<Item> items;
    // The items cover the paragraph in logical order with no gaps and no overlap, which the binary
    // search in widthOf depends on.
    for (std::size_t i = 0; i < n; ++i) {
        if (items.empty() || items.back().span != spanAt(i) || items.back().face != faces[i] ||
            items.back().script != scripts[i] || items.back().level != levels[i]) {
            items.push_back(Item{i, i + 1, spanAt(i), faces[i], scripts[i], levels[i]});
        } else {
            items.back().end = i + 1;
        }
    }
    // Measures only the asked part of an item, with the same font, script and direction that its
    // run will get.
    auto measurePiece = [&](const Item& item, std::size_t from, std::size_t to) {
        if (from >= to) return 0;
        char tag[5];
        ScriptTag(item.script, tag);
        return Measure(fontFor(item.span, item.face), tag, item.level % 2 == 1,
                       Utf32ToUtf8(std::u32string_view(paragraph).substr(from, to - from)));
    };

    // Line ranges.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    bool oneLine = wrapWidth <= 0.0f;
    if (!oneLine) {
        // Spaces at the end of a line do not count against the width, so a paragraph that only
        // overflows by them stays on one line.
        std::size_t visibleEnd = n;
        while (visibleEnd > 0 && IsSpace(paragraph[visibleEnd - 1])) --visibleEnd;
        float total = 0.0f;
        for (const Item& item : items)
            total += static_cast<float>(measurePiece(item, item.begin, std::min(item.end, visibleEnd)));
        // Half a pixel of slack absorbs rounding, so a box as wide as the text does not wrap it.
        // The line breaker is not needed when everything fits.
        oneLine = total <= wrapWidth + 0.5f;
    }
    if (oneLine) {
        ranges.emplace_back(0, n);
    } else {
        // Width of [from, to) as the sum of its item pieces.
        auto widthOf = [&](std::size_t from, std::size_t to) {
            float w = 0.0f;
            // Item ends ascend, so this finds the first item ending after from, without walking
            // the earlier ones.
            auto first = std::upper_bound(items.begin(), items.end(), from,
                                          [](std::size_t at, const Item& item) { return at < item.end; });
            for (auto it = first; it != items.end() && it->begin < to; ++it) {
                const Item& item = *it;
                const std::size_t a = std::max(item.begin, from);
                const std::size_t b = std::min(item.end, to);
                if (a < b) w += static_cast<float>(measurePiece(item, a, b));
            }
            return w;
        };
        auto visibleEndOf = [&](std::size_t from, std::size_t to) {
            while (to > from && IsSpace(paragraph[to - 1])) --to;
            return to;
        };
        const std::vector<int> breaks = LineBreaks(paragraph, language.locale);
        std::size_t segStart = 0;
        std::size_t lineStart = 0;
        float lineWidth = 0.0f;
        // Greedy filling, one breakable segment at a time. At the top of each round lineWidth is
        // the width of [lineStart, segStart) with its spaces, because spaces between words do
        // count once more text follows.
        for (int b : breaks) {
            const std::size_t segEnd = static_cast<std::size_t>(b);
            if (segEnd <= segStart) continue;
            const std::size_t visibleEnd = visibleEndOf(segStart, segEnd);
            const float visible = widthOf(segStart, visibleEnd);
            // With a wrap width of 100, a line at 90 and a next word of 40, 130 exceeds 100.5: the
            // line is closed before the word, which starts the next one. The first test keeps an
            // empty line from being emitted.
            if (lineStart < segStart && lineWidth + visible > wrapWidth + 0.5f) {
                ranges.emplace_back(lineStart, segStart);
                lineStart = segStart;
                lineWidth = 0.0f;
            }
            // Reached only by a segment that begins a line; one that overflowed a partly filled
            // line was just moved to a line of its own.
            if (lineStart == segStart && visible > wrapWidth + 0.5f) {
                // A word wider than the box is cut between characters.
                const std::vector<int> clusters = Clusters(paragraph, segStart, visibleEnd);
                std::size_t pieceStart = segStart;
                std::size_t lastFit = segStart;
                for (int c : clusters) {
                    const std::size_t clusterEnd = static_cast<std::size_t>(c);
                    // The first test grants each piece at least one cluster, so a cluster wider
                    // than the box gets its own line and no empty range arises. With clusters of
                    // 30 and a width of 100, the fourth would make 120, so the cut falls after the
                    // third.
                    if (lastFit > pieceStart && widthOf(pieceStart, clusterEnd) > wrapWidth + 0.5f) {
                        ranges.emplace_back(pieceStart, lastFit);
                        pieceStart = lastFit;
                    }
                    lastFit = clusterEnd;
                }
                // The last piece stays open so that following words can join it; its width now
                // includes the spaces after the word.
                lineStart = pieceStart;
                lineWidth = widthOf(pieceStart, segEnd);
            } else {
                lineWidth += visibleEnd == segEnd ? visible : widthOf(segStart, segEnd);
            }
            segStart = segEnd;
        }
        // Closes the line still open. If there were no breaks, this is the whole paragraph.
        ranges.emplace_back(lineStart, n);
    }

    for (const auto& [lineBegin, lineEnd] : ranges) {
        // Trailing spaces are dropped from the text and the runs, so alignment goes by the visible
        // width.
        std::size_t visibleEnd = lineEnd;
        while (visibleEnd > lineBegin && IsSpace(paragraph[visibleEnd - 1])) --visibleEnd;
        PlacedLine line;
        line.text = paragraph.substr(lineBegin, visibleEnd - lineBegin);
        for (const Item& item : items) {
            // An item that crosses a line break is clipped to each line and yields one run on
            // each.
            const std::size_t from = std::max(item.begin, lineBegin);
            const std::size_t to = std::min(item.end, visibleEnd);
            if (from >= to) continue;
            PlacedRun run;
            run.face = item.face;
            run.level = item.level;
            const RichSpan& span = rich.spans[item.span];
            run.color = span.color;
            run.pixelSize = PixelSize(fontSize, span.sizeScale);
            run.font = fontFor(item.span, item.face);
            ScriptTag(item.script, run.script);
            run.utf8 = Utf32ToUtf8(std::u32string_view(paragraph).substr(from, to - from));
            // The face could not be opened: its characters are not drawn, but they remain in
            // line.text.
            if (!run.font) continue;
            line.runs.push_back(std::move(run));
        }
        // Positions are handed out left to right below, so the visual order has to be settled
        // first.
        ReorderRuns(line.runs);
        float x = 0.0f;
        for (PlacedRun& run : line.runs) {
            run.x = x;
            // Measured again as a whole, because the pieces added up while breaking lines can
            // differ from the full run through kerning and joining.
            run.width = static_cast<float>(Measure(run.font, run.script, run.level % 2 == 1, run.utf8));
            x += run.width;
            TTF_Font* font = run.font.Use();
            if (!font) continue;  // its size could not be set: the run measures and draws nothing
            run.ascent = TTF_FontAscent(font);
            line.ascent = std::max(line.ascent, run.ascent);
            line.descent = std::max(line.descent, -TTF_FontDescent(font));
            line.lineSkip = std::max(line.lineSkip, TTF_FontLineSkip(font));
        }
        line.width = x;
        // A line of spaces only has no runs; it takes its height from the font of its first
        // character.
        if (line.runs.empty()) {
            TakeLineMetrics(fontFor(spanAt(lineBegin), spanFaces[spanAt(lineBegin)]), line);
        }
        lines.push_back(std::move(line));
    }
}

// Coordinates are built up in two steps: lines are placed freely first, then shifted so that the
// image starts at 0, 0, with the shift across kept in offsetX. Empty text gives no lines and no
// size.
LaidOutText TextLayouter::Layout(const RichText& rich, const TextStyle& style, float fontSize, float wrapWidth) {
    LaidOutText out;
    out.usedFontSize = fontSize;
    if (rich.text.empty()) return out;
    const LanguageInfo language = LookupLanguage(style.language);
    const int styleFace = StyleFace(style, language);
    std::vector<int> spanFaces;
    spanFaces.reserve(rich.spans.size());
    for (const RichSpan& span : rich.spans) spanFaces.push_back(SpanFace(span, styleFace));

    // Paragraphs end at line feeds; a carriage return before one is dropped.
    std::size_t start = 0;
    const std::u32string& text = rich.text;
    // Runs one past the last character, so the end of the text closes a paragraph as well. Text
    // ending in a line feed thus gets a final empty line. A carriage return that ends the whole
    // text is dropped too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t end = i;
            if (end > start && text[end - 1] == U'\r') --end;
            LayoutParagraph(rich, start, end, spanFaces, language, fontSize, wrapWidth, out.lines);
            start = i + 1;
        }
    }

    // Vertical: each line's baseline follows the previous one by the spacing times
    // the mean of their line heights; negative spacing stacks lines upwards.
    const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float baseline = 0.0f;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        PlacedLine& line = out.lines[i];
        if (i > 0) {
            const PlacedLine& prev = out.lines[i - 1];
            // Line skips of 20 and 30 at spacing 1 put the baselines 25 apart.
            baseline += spacing * 0.5f * static_cast<float>(prev.lineSkip + line.lineSkip);
        }
        line.baseline = baseline;
        // Top and bottom are tracked over all lines, since with small or negative spacing a later
        // line may reach above the first.
        top = i == 0 ? baseline - static_cast<float>(line.ascent)
                     : std::min(top, baseline - static_cast<float>(line.ascent));
        bottom = i == 0 ? baseline + static_cast<float>(line.descent)
                        : std::max(bottom, baseline + static_cast<float>(line.descent));
        out.widestLine = std::max(out.widestLine, line.width);
    }
    // Moves the highest ascent to 0: a single line with ascent 15 has top -15 and gets baseline
    // 15.
    for (PlacedLine& line : out.lines) line.baseline -= top;
    out.height = std::max(0.0f, bottom - top);

    // Horizontal: lines aligned in the box; the image covers the lines only and its
    // offset places it (it may start left of the box or end right of it).
    int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    // A right-to-left language starts its lines at the right: its left (start) alignment is
    // the box's right edge, and the other way round.
    if (language.rightToLeft && column != 1) column = 2 - column;
    const float boxWidth = std::isfinite(style.boxWidth) && style.boxWidth > 0.0f ? style.boxWidth
                           : wrapWidth > 0.0f                                     ? wrapWidth
                                                                                  : out.widestLine;
    float minX = 0.0f;
    float maxX = 0.0f;
    bool any = false;
    for (PlacedLine& line : out.lines) {
        // For a box of 100 aligned right, lines of 40 and 60 get x = 60 and 40. minX is then 40
        // and maxX 100, so the image is 60 wide at offsetX 40, and the lines sit at 20 and 0
        // inside it.
        line.x =
            column == 0 ? 0.0f : (column == 1 ? std::floor((boxWidth - line.width) * 0.5f) : boxWidth - line.width);
        // A line without width must not stretch the image to where it would stand.
        if (line.width <= 0.0f) continue;
        minX = any ? std::min(minX, line.x) : line.x;
        maxX = any ? std::max(maxX, line.x + line.width) : line.x + line.width;
        any = true;
    }
    for (PlacedLine& line : out.lines) line.x -= minX;
    out.offsetX = minX;
    out.width = maxX - minX;
    const float boxHeight = style.boxHeight > 0.0f ? style.boxHeight : 0.0f;
    // Without a box height the text is placed around the box's top edge: a height of 20 gives -10
    // for the middle row and -20 for the bottom one.
    out.offsetY = row == 0 ? 0.0f : (row == 1 ? std::floor((boxHeight - out.height) * 0.5f) : boxHeight - out.height);
    return out;
}

// The placement, line count and final text are filled in before the early return, so they are
// there even when no pixels are.
void TextLayouter::Rasterise(const LaidOutText& layout, TextImage& out) {
    out.offsetX = layout.offsetX;
    out.offsetY = layout.offsetY;
    out.usedFontSize = layout.usedFontSize;
    out.lineCount = static_cast<int>(layout.lines.size());
    out.finalText.clear();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (i > 0) out.finalText.push_back('\n');
        out.finalText += Utf32ToUtf8(layout.lines[i].text);
    }
    // Rounded up so that a fractional last column or row is kept.
    const int width = std::min(kMaxImageSide, static_cast<int>(std::ceil(layout.width)));
    const int height = std::min(kMaxImageSide, static_cast<int>(std::ceil(layout.height)));
    bool anyRun = false;
    for (const PlacedLine& line : layout.lines) anyRun = anyRun || !line.runs.empty();
    if (width <= 0 || height <= 0 || !anyRun) {
        out.width = 0;
        out.height = 0;
        out.rgba.clear();
        return;
    }
    out.width = width;
    out.height = height;
    // Zero bytes make the image fully transparent, which the blending below takes as an empty
    // destination.
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (const PlacedLine& line : layout.lines) {
        for (const PlacedRun& run : line.runs) {
            if (run.utf8.empty()) continue;
            TTF_Font* font = run.font.Use();  // the run's own size: its file may be set to another run's
            if (!font) continue;
            // Must match the setup used by Measure, or the drawn glyphs would not fit the width
            // the run was given.
            SetUpFont(font, run.script, run.level % 2 == 1);
            // Only the alpha of this surface is read, as glyph coverage; the run's colour comes in
            // during blending.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
            if (!rendered) continue;
            SDL_Surface* surface = rendered;
            // The loop below reads 32-bit pixels with alpha in the top eight bits, so other
            // formats are converted first. The old surface is freed whether or not that works.
            if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
                surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(rendered);
                if (!surface) continue;
            }
            const int r = static_cast<int>(std::lround(std::clamp(run.color.r, 0.0f, 1.0f) * 255.0f));
            const int g = static_cast<int>(std::lround(std::clamp(run.color.g, 0.0f, 1.0f) * 255.0f));
            const int b = static_cast<int>(std::lround(std::clamp(run.color.b, 0.0f, 1.0f) * 255.0f));
            const int a = static_cast<int>(std::lround(std::clamp(run.color.a, 0.0f, 1.0f) * 255.0f));
            const int x0 = static_cast<int>(std::lround(line.x + run.x));
            // The surface's top edge lies one ascent above the baseline, so runs of different
            // sizes share a baseline. The result can be negative.
            const int y0 = static_cast<int>(std::lround(line.baseline)) - run.ascent;
            SDL_LockSurface(surface);
            // Clips the surface to the image so that no write lands outside rgba. At x0 = -3 the
            // first three source columns are skipped.
            const int syFrom = std::max(0, -y0);
            const int syTo = std::min(surface->h, height - y0);
            const int sxFrom = std::max(0, -x0);
            const int sxTo = std::min(surface->w, width - x0);
            for (int sy = syFrom; sy < syTo; ++sy) {
                const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                    static_cast<std::ptrdiff_t>(sy) * surface->pitch);
                uint8_t* d = out.rgba.data() + (static_cast<std::size_t>(y0 + sy) * static_cast<std::size_t>(width) +
                                                static_cast<std::size_t>(x0 + sxFrom)) *
                                                   4u;
                for (int sx = sxFrom; sx < sxTo; ++sx, d += 4) {
                    const int coverage = static_cast<int>(src[sx] >> 24);
                    if (coverage == 0) continue;
                    // Scales coverage by the colour's alpha; adding 127 rounds to the nearest
                    // value. Coverage 200 with alpha 128 gives 25727 / 255 = 100.
                    const int sa = a == 255 ? coverage : (coverage * a + 127) / 255;
                    const int da = d[3];
                    // Nothing underneath, or an opaque source: the pixel is stored without
                    // blending.
                    if (da == 0 || sa == 255) {
                        d[0] = static_cast<uint8_t>(r);
                        d[1] = static_cast<uint8_t>(g);
                        d[2] = static_cast<uint8_t>(b);
                        d[3] = static_cast<uint8_t>(sa);
                        continue;
                    }
                    // With an empty destination handled above, skipping sa = 0 also keeps outA
                    // above zero for the divisions.
                    if (sa == 0) continue;
                    // Source-over for straight alpha, so the colours are divided by the new alpha.
                    // Red 255 at sa = 128 over opaque black: keep is 127, outA is 255 and red
                    // becomes 255 * 128 / 255 = 128.
                    const int keep = da * (255 - sa) / 255;  // destination's share
                    const int outA = sa + keep;
                    d[0] = static_cast<uint8_t>((r * sa + d[0] * keep) / outA);
                    d[1] = static_cast<uint8_t>((g * sa + d[1] * keep) / outA);
                    d[2] = static_cast<uint8_t>((b * sa + d[2] * keep) / outA);
                    d[3] = static_cast<uint8_t>(outA);
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
}

}  // namespace engine::text
