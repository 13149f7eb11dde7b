/*
 * Text goes through one TextRenderer and the tests check the numbers that come back: where lines
 * break, where they sit in the box, which size best fit picks, and what markup does to the pixels.
 * Layout gives lines and runs with their positions, Render gives the RGBA image, and Measure gives
 * sizes; several tests ask two of them about the same text and style and compare the answers.
 * Expected values are mostly relative to another measurement, because glyph widths depend on the
 * font. GoogleTest builds a new fixture for each test, so renderer state is shared between calls
 * within a test but not across tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/TextRenderer.h"

using engine::Color;
using engine::TextImage;
using engine::TextLayoutInfo;
using engine::TextRenderer;
using engine::TextStyle;

namespace {

// Single spaces and no line feeds: the wrapping test joins the lines with one space and expects
// this exact string back.
constexpr const char* kParagraph =
    "Pick the outfit that fits the theme best, then submit your look and see how it scores against your rival.";

// Sets only size and colour and leaves the rest at TextStyle's defaults; tests copy it and change
// fields. Black matters to the markup test, where a 255 in red or green can then only come from a
// colour tag.
TextStyle Plain(float size = 32.0f) {
    TextStyle style;
    style.fontSize = size;
    style.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    return style;
}

// Takes the limits from the style, not from the layout, so a layout made with another style can be
// held against this box. Both wrapWidth and boxHeight must be set: a wrapWidth of 0 would reject a
// line of ordinary width.
bool Fits(const TextLayoutInfo& layout, const TextStyle& style) {
    for (const auto& line : layout.lines) {
        if (line.width > style.wrapWidth + 0.5f) return false;
    }
    return layout.height <= style.boxHeight + 0.5f;
}

// Alpha of the image summed by column band [x0, x1).
long InkIn(const TextImage& image, int x0, int x1) {
    long ink = 0;
    for (int y = 0; y < image.height; ++y) {
        // The band is clamped to the image, so x0 = -5 starts at column 0, and a band wholly
        // outside the image sums to 0.
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            // Four bytes a pixel, rows without padding, alpha last: in an image 10 wide, pixel x =
            // 2, y = 1 has its alpha at (10 + 2) * 4 + 3 = 51.
            ink += image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
        }
    }
    return ink;
}

// The renderer outlives a single call, so later calls in a test run on whatever it kept from the
// earlier ones.
class TextLayout : public testing::Test {
protected:
    TextRenderer renderer;
};

}  // namespace

TEST_F(TextLayout, WrapsAtWordsWithinTheWidth) {
    TextStyle style = Plain();
    style.wrapWidth = 300.0f;
    const TextLayoutInfo layout = renderer.Layout(kParagraph, style);
    // Keeps the loops below meaningful: with a single line there would be no break to check.
    ASSERT_GE(layout.lines.size(), 4u);
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, style.wrapWidth + 0.5f) << line.text;
        EXPECT_NE(line.text.back(), ' ');
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, kParagraph);  // nothing lost, every break at a space
    // Greedy: no line could have taken the next line's first word.
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        const std::string next = layout.lines[i + 1].text;
        // When the next line is a single word, find gives npos and substr takes the whole line,
        // which is then that first word.
        const std::string longer = layout.lines[i].text + " " + next.substr(0, next.find(' '));
        // Measured with an unwrapped style, so preferredWidth is the length of the candidate on
        // one line and can exceed the 300 px limit.
        EXPECT_GT(renderer.Measure(longer, Plain()).preferredWidth, style.wrapWidth) << longer;
    }
}

TEST_F(TextLayout, LineFeedsStartNewLinesAndEmptyLinesKeepTheirHeight) {
    const TextStyle style = Plain();
    const auto one = renderer.Render("A", style);
    // The carriage return and line feed count as one break, and the second line feed leaves an
    // empty line between A and B.
    const auto three = renderer.Render("A\r\n\nB", style);
    EXPECT_EQ(three->lineCount, 3);
    EXPECT_EQ(three->finalText, "A\n\nB");
    // Dropping the height of the empty line would leave about two lines' worth and fail here.
    EXPECT_GT(three->height, 2 * one->height);
}

TEST_F(TextLayout, AWordWiderThanTheBoxIsCutBetweenLetters) {
    TextStyle style = Plain();
    style.wrapWidth = 120.0f;
    const std::string word = "Supercalifragilistic";
    const TextLayoutInfo layout = renderer.Layout("a " + word, style);
    ASSERT_GE(layout.lines.size(), 3u);
    // The long word starts on a line of its own before it is cut; its first letters don't fill the
    // space left after "a".
    EXPECT_EQ(layout.lines[0].text, "a");
    std::string joined;
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, style.wrapWidth + 0.5f);
        EXPECT_FALSE(layout.lines[i].text.empty());
        joined += layout.lines[i].text;
    }
    // Joined with nothing in between: no letter is lost and no hyphen is added at a cut.
    EXPECT_EQ(joined, word);
}

TEST_F(TextLayout, ARightToLeftLanguageStartsItsLinesAtTheRight) {
    // Left and right are the start and the end of a line: mirrored for Arabic, centre kept.
    struct Case {
        TextStyle::Align align;
        int column;  // where the lines go: 0 left, 1 centre, 2 right
    };
    const Case cases[] = {{TextStyle::UpperLeft, 2},
                          {TextStyle::MiddleLeft, 2},
                          {TextStyle::UpperCenter, 1},
                          {TextStyle::UpperRight, 0},
                          {TextStyle::LowerRight, 0}};
    const std::string text =
        "\u0645\u0631\u062D\u0628\u0627\n\u0647\u0630\u0627 \u0633\u0637\u0631 \u0623\u0637\u0648\u0644";
    for (const Case& c : cases) {
        TextStyle style = Plain();
        style.language = "Arabic";
        style.wrapWidth = 400.0f;
        style.boxHeight = 200.0f;
        style.alignment = c.align;
        const TextLayoutInfo layout = renderer.Layout(text, style);
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const auto& line : layout.lines) {
            // The leftmost run is searched for, since the first run of a right-to-left line need
            // not be the one furthest left.
            float left = line.runs.front().x;
            for (const auto& run : line.runs) left = std::min(left, run.x);
            // Run positions are relative to the layout; adding offsetX makes them relative to the
            // box.
            left += layout.offsetX;
            const float expected = c.column == 0   ? 0.0f
                                   : c.column == 1 ? (400.0f - line.width) / 2.0f
                                                   : 400.0f - line.width;
            EXPECT_NEAR(left, expected, 1.0f) << c.align << " " << line.text;
        }
    }
    // A left-to-right language keeps its left alignment.
    TextStyle english = Plain();
    // Alignment is not set here, so the expected 0 also relies on TextStyle's default being a left
    // one.
    english.language = "English";
    english.wrapWidth = 400.0f;
    const TextLayoutInfo layout = renderer.Layout("Hi there", english);
    EXPECT_NEAR(layout.offsetX + layout.lines[0].runs.front().x, 0.0f, 1.0f);
}

TEST_F(TextLayout, AWidthOnlyBestFitKeepsAnArabicTitleAtTheSizeOfALatinOne) {
    // A one-line title box about as tall as a Latin line: Arabic's taller line box would
    // shrink it by height; fitted to the width only it keeps the size, and a title too
    // long for the width still shrinks.
    auto fitted = [&](const std::string& text, const char* language, bool widthOnly) {
        // The starting size equals bestFitMax, so a result below 64 means the box forced the text
        // to shrink.
        TextStyle style = Plain(64);
        style.language = language;
        style.boxWidth = 560.0f;
        style.boxHeight = 85.0f;
        style.bestFit = true;
        style.bestFitMin = 10;
        style.bestFitMax = 64;
        style.fitWidthOnly = widthOnly;
        return renderer.Render(text, style)->usedFontSize;
    };
    const std::string arabic = "\u062D\u0641\u0644 \u0627\u0644\u0631\u0628\u064A\u0639";
    const float latin = fitted("Spring Gala", "English", false);
    // The bounds follow the Latin result: were that 64, the Arabic title would have to come out
    // below 51.2 when height counts and at 60.8 or more when only width does.
    EXPECT_LT(fitted(arabic, "Arabic", false), 0.8f * latin);  // what the height does to it
    EXPECT_GE(fitted(arabic, "Arabic", true), 0.95f * latin);
    // Shows that fitWidthOnly still enforces the width and does not simply return the maximum.
    EXPECT_LT(fitted("A very long special event title for the tile", "English", true), 40.0f);
}

TEST_F(TextLayout, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextStyle::Align align;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextStyle::UpperLeft, 0, 0},  {TextStyle::UpperCenter, 1, 0},  {TextStyle::UpperRight, 2, 0},
        {TextStyle::MiddleLeft, 0, 1}, {TextStyle::MiddleCenter, 1, 1}, {TextStyle::MiddleRight, 2, 1},
        {TextStyle::LowerLeft, 0, 2},  {TextStyle::LowerCenter, 1, 2},  {TextStyle::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        TextStyle style = Plain();
        style.wrapWidth = 400.0f;
        style.boxHeight = 200.0f;
        style.alignment = c.align;
        const auto image = renderer.Render("Hi there\nwide second line", style);
        const TextLayoutInfo layout = renderer.Layout("Hi there\nwide second line", style);
        ASSERT_EQ(layout.lines.size(), 2u);
        // Render and Layout must agree on the offset, since the left edges below are computed from
        // the layout alone.
        EXPECT_FLOAT_EQ(image->offsetX, layout.offsetX);
        // The second line is the wider one, so the image is as wide as that line and not as the
        // 400 px box.
        EXPECT_NEAR(static_cast<float>(image->width), layout.lines[1].width, 1.0f) << c.align;  // no empty margins
        for (const auto& line : layout.lines) {
            const float left = layout.offsetX + line.runs.front().x;  // from the box's left edge
            const float expected = c.column == 0   ? 0.0f
                                   : c.column == 1 ? (400.0f - line.width) / 2.0f
                                                   : 400.0f - line.width;
            EXPECT_NEAR(left, expected, 1.0f) << c.align << " " << line.text;
        }
        // offsetY is the top of the image within the 200 px box: an image 80 high sits at 0, 60 or
        // 120.
        const float expectedY = c.row == 0   ? 0.0f
                                : c.row == 1 ? (200.0f - image->height) / 2.0f
                                             : 200.0f - image->height;
        EXPECT_NEAR(image->offsetY, expectedY, 1.0f) << c.align;

        // Without wrapping, a box width still aligns the lines.
        TextStyle unwrapped = style;
        unwrapped.wrapWidth = 0.0f;
        unwrapped.boxWidth = 400.0f;
        const TextLayoutInfo free = renderer.Layout("Hi there\nwide second line", unwrapped);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(free.offsetX + free.lines[i].runs.front().x, layout.offsetX + layout.lines[i].runs.front().x,
                        0.5f)
                << c.align;
        }
    }
}

TEST_F(TextLayout, CentredTextWiderThanTheBoxOverflowsBothSides) {
    // A single letter cannot be cut: it overflows a box narrower than itself, centred on it.
    TextStyle style = Plain(100.0f);
    style.alignment = TextStyle::MiddleCenter;
    style.wrapWidth = 30.0f;
    const auto image = renderer.Render("W", style);
    ASSERT_EQ(image->lineCount, 1);
    // The letter must really be wider than the box, or the negative offset expected next would not
    // follow.
    ASSERT_GT(image->width, 30);
    EXPECT_LT(image->offsetX, 0.0f);
    // Centring means offsetX = (30 - width) / 2, so twice the offset plus the width gives the box
    // width back: a 90 px letter sits at -30, and -60 + 90 = 30. Doubling also doubles any
    // rounding in the offset, which the tolerance leaves room for.
    EXPECT_NEAR(image->offsetX * 2.0f + static_cast<float>(image->width), 30.0f, 1.5f);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style = Plain();
    style.bestFit = true;
    style.bestFitMin = 10;
    style.bestFitMax = 60;
    style.wrapWidth = 300.0f;
    style.boxHeight = 150.0f;
    const auto image = renderer.Render(kParagraph, style);
    // Strictly between the bounds, so the box decided the size and one size larger is still within
    // the range that was searched.
    EXPECT_GT(image->usedFontSize, 10.0f);
    EXPECT_LT(image->usedFontSize, 60.0f);
    EXPECT_LE(static_cast<float>(image->height), style.boxHeight + 1.0f);
    // One size larger would not fit.
    TextStyle larger = style;
    // Best fit is switched off so that fontSize is used as given and the neighbouring size can be
    // laid out on its own.
    larger.bestFit = false;
    larger.fontSize = image->usedFontSize + 1.0f;
    EXPECT_FALSE(Fits(renderer.Layout(kParagraph, larger), style));
    larger.fontSize = image->usedFontSize;
    EXPECT_TRUE(Fits(renderer.Layout(kParagraph, larger), style));

    // Short text takes the largest size, text that never fits the smallest.
    EXPECT_FLOAT_EQ(renderer.Render("Hi", style)->usedFontSize, 60.0f);
    // No line fits into 4 px, so the search has to end at bestFitMin instead of failing or going
    // below it.
    style.boxHeight = 4.0f;
    EXPECT_FLOAT_EQ(renderer.Render(kParagraph, style)->usedFontSize, 10.0f);
    // Swapped bounds are taken in order.
    style.boxHeight = 150.0f;
    // The height had to return to 150 first: with the 4 px from the step above, the result would
    // be 10 and not the earlier size.
    style.bestFitMin = 60;
    style.bestFitMax = 10;
    EXPECT_FLOAT_EQ(renderer.Render(kParagraph, style)->usedFontSize, image->usedFontSize);
}

TEST_F(TextLayout, BestFitShrinksMarkedUpSizesWithTheText) {
    TextStyle style = Plain();
    style.bestFit = true;
    style.bestFitMin = 8;
    style.bestFitMax = 40;
    style.wrapWidth = 200.0f;
    style.boxHeight = 60.0f;
    // With a base of 40, the tag's 20 is exactly half the text size, and that ratio is what must
    // survive the shrinking.
    style.fontSize = 40.0f;
    const TextLayoutInfo layout = renderer.Layout("Win <size=20>lots of</size> coins and diamonds today", style);
    // Without a real reduction the check below would prove nothing: at 40 an unscaled 20 is
    // already half.
    ASSERT_LT(layout.usedFontSize, 40.0f);
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            if (run.text.find("lots") != std::string::npos) {
                // Sizes are rounded to whole pixels: a text shrunk to 25 gives 12.5, rounded to
                // 13, and one pixel either way is accepted.
                EXPECT_NEAR(run.fontSize, std::round(layout.usedFontSize / 2.0f), 1.0f);
            }
        }
    }
}

TEST_F(TextLayout, LineSpacingMovesEachLineByItsHeight) {
    const TextLayoutInfo normal = renderer.Layout("A\nB\nC", Plain());
    ASSERT_EQ(normal.lines.size(), 3u);
    // The baseline step at default spacing is the unit that the spacings below multiply.
    const float lineHeight = normal.lines[1].baseline - normal.lines[0].baseline;
    ASSERT_GT(lineHeight, 20.0f);
    for (float spacing : {2.0f, 0.5f, 0.0f, -0.8f, -1.0f, -3.0f}) {
        TextStyle style = Plain();
        style.lineSpacing = spacing;
        const TextLayoutInfo layout = renderer.Layout("A\nB\nC", style);
        const auto image = renderer.Render("A\nB\nC", style);
        ASSERT_EQ(layout.lines.size(), 3u);
        for (std::size_t i = 1; i < 3; ++i) {
            // Negative spacing puts each following line above the previous one.
            EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline, spacing * lineHeight, 1.0f) << spacing;
        }
        // With negative spacing the later lines rise above the first, so the whole block has to be
        // shifted down to keep their baselines inside the image.
        for (const auto& line : layout.lines) EXPECT_GE(line.baseline, 0.0f);
        // Three lines make two steps, whatever their direction, plus the height of one line. With
        // a 40 px step, -0.8 gives 64 px plus one line; 0 stacks the lines into the height of one.
        EXPECT_NEAR(static_cast<float>(image->height),
                    std::fabs(spacing) * 2.0f * lineHeight + static_cast<float>(renderer.Render("A", Plain())->height),
                    2.0f)
            << spacing;
    }
}

TEST_F(TextLayout, MeasureGivesTheUnwrappedWidthAndTheWrappedHeight) {
    TextStyle style = Plain();
    const auto single = renderer.Render(kParagraph, style);
    const auto metrics = renderer.Measure(kParagraph, style);
    EXPECT_NEAR(metrics.preferredWidth, static_cast<float>(single->width), 1.0f);
    EXPECT_NEAR(metrics.preferredHeight, static_cast<float>(single->height), 1.0f);
    EXPECT_EQ(metrics.lineCount, 1);
    style.wrapWidth = 300.0f;
    const auto wrapped = renderer.Measure(kParagraph, style);
    // preferredWidth ignores wrapWidth; only the height and the line count react to it.
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, metrics.preferredWidth);
    EXPECT_NEAR(wrapped.preferredHeight, static_cast<float>(renderer.Render(kParagraph, style)->height), 1.0f);
    EXPECT_GE(wrapped.lineCount, 4);
    // Empty text has no lines at all, whereas an empty line between line feeds does count.
    EXPECT_EQ(renderer.Measure("", style).lineCount, 0);
    EXPECT_FLOAT_EQ(renderer.Measure("", style).preferredWidth, 0.0f);
}

TEST_F(TextLayout, RichTextChangesColourSizeAndWeight) {
    const TextStyle style = Plain();
    const auto image = renderer.Render("<color=red>HHHH</color><color=#00FF00>HHHH</color>", style);
    ASSERT_GT(image->width, 0);
    const TextLayoutInfo layout = renderer.Layout("<color=red>HHHH</color><color=#00FF00>HHHH</color>", style);
    ASSERT_EQ(layout.lines.at(0).runs.size(), 2u);
    // The second run starts where the colour changes, so its x divides the red columns from the
    // green ones.
    const int split = static_cast<int>(layout.lines[0].runs[1].x);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
            // Fully transparent pixels are skipped, as their colour is never seen.
            if (p[3] == 0) continue;
            // Columns within 2 px of the border are left out, where ink of either colour may fall.
            if (x < split - 2) {
                // Holds for the soft edges of letters too: colour stays at full strength and
                // partial coverage shows only in alpha, so the pixels are not premultiplied.
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[1], 0);
            } else if (x > split + 2) {
                EXPECT_EQ(p[0], 0);
                EXPECT_EQ(p[1], 255);
            }
        }
    }
    // The loop above passes on an image without ink, so both halves are checked to contain some.
    EXPECT_GT(InkIn(*image, 0, split), 0);
    EXPECT_GT(InkIn(*image, split, image->width), 0);

    const auto plain = renderer.Render("Hello", style);
    EXPECT_GT(renderer.Render("<b>Hello</b>", style)->width, plain->width);
    // The percentage applies to the style's size: 200% of 32 is 64, hence about twice the height.
    EXPECT_NEAR(static_cast<float>(renderer.Render("<size=200%>Hello</size>", style)->height),
                2.0f * static_cast<float>(plain->height), 3.0f);
    // Markup off: the tags are drawn as text.
    TextStyle raw = style;
    raw.richText = false;
    // Drawn as text, the two tags add seven characters, far more than bold alone widens the word.
    EXPECT_GT(renderer.Render("<b>Hello</b>", raw)->width, plain->width + 20);
    // A half-transparent colour tag keeps its alpha.
    const auto faint = renderer.Render("<color=#FF000080>H</color>", style);
    // Edge pixels have lower alpha, so the peak is taken: a fully covered pixel shows the tag's
    // own alpha, hexadecimal 80, which is 128.
    uint8_t most = 0;
    for (std::size_t i = 3; i < faint->rgba.size(); i += 4) most = std::max(most, faint->rgba[i]);
    EXPECT_EQ(most, 128);
}

TEST_F(TextLayout, DegenerateStylesGiveAnImageAndNoCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<TextStyle> styles;
    for (float size : {0.0f, -5.0f, nan, inf, 1e9f}) {
        TextStyle s = Plain();
        s.fontSize = size;
        styles.push_back(s);
    }
    for (float width : {nan, -10.0f, 1.0f, inf}) {
        TextStyle s = Plain();
        s.wrapWidth = width;
        styles.push_back(s);
    }
    for (float spacing : {nan, inf, -1e6f}) {
        TextStyle s = Plain();
        s.lineSpacing = spacing;
        styles.push_back(s);
    }
    {
        TextStyle s = Plain();
        s.bestFit = true;
        s.bestFitMin = -4;
        s.bestFitMax = 100000;
        s.boxHeight = nan;
        styles.push_back(s);
    }
    for (const TextStyle& style : styles) {
        // The last text reaches a huge size through markup, so limiting fontSize alone would not
        // keep its image within bounds.
        for (const char* text : {"", "x", "two words\nand lines", "<size=100000%>big</size>"}) {
            const auto image = renderer.Render(text, style);
            ASSERT_NE(image, nullptr);
            // The buffer must match the reported size exactly, also when a side is 0, because
            // callers index it by width and height.
            EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
            EXPECT_LE(image->width, 4096);
            EXPECT_LE(image->height, 4096);
        }
    }
    const auto empty = renderer.Render("", Plain());
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->lineCount, 0);
}

TEST_F(TextLayout, BestFitWithoutWrappingShrinksToTheBoxWidth) {
    TextStyle style = Plain();
    style.bestFit = true;
    style.bestFitMin = 8;
    style.bestFitMax = 80;
    style.boxWidth = 200.0f;
    const auto image = renderer.Render("One long line of text", style);
    EXPECT_EQ(image->lineCount, 1);
    EXPECT_LE(static_cast<float>(image->width), 200.0f + 1.0f);
    // Strictly inside the range on both sides, so it was the box width and not a bound that set
    // the size.
    EXPECT_GT(image->usedFontSize, 8.0f);
    EXPECT_LT(image->usedFontSize, 80.0f);
}

TEST_F(TextLayout, AnArabicTimerReadsFromTheRightItsLargestUnitFirst) {
    // Days, hours, minutes and seconds with Arabic unit letters: a right-to-left reader
    // meets the days first, so they stand at the right end of the line.
    TextStyle style = Plain();
    style.language = "Arabic";
    style.wrapWidth = 600.0f;
    const TextLayoutInfo layout = renderer.Layout(" 01\u064A:02\u0633:03\u062F:04\u062B", style);
    ASSERT_EQ(layout.lines.size(), 1u);
    // -1 stands for not found, and the assertions after the loop stop the test if either number is
    // missing from the runs.
    float days = -1.0f, seconds = -1.0f;
    for (const auto& run : layout.lines[0].runs) {
        // Found by digits alone, as numbers and Arabic letters may land in separate runs. The two
        // numbers must be in different runs: sharing one would give equal positions and fail the
        // final comparison.
        if (run.text.find("01") != std::string::npos) days = run.x;
        if (run.text.find("04") != std::string::npos) seconds = run.x;
    }
    ASSERT_GE(days, 0.0f);
    ASSERT_GE(seconds, 0.0f);
    EXPECT_GT(days, seconds);
}
