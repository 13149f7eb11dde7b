/*
 * Parses marked-up strings and checks the shown text and the style of single characters. A parse
 * result holds UTF-32 text, one spanOf index per shown character, and the spans those indexes
 * point to; tests follow that path from character to index to style. Bad input has to stay visible
 * as typed rather than vanish or style anything. The colour parser is also tested directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/TextUtf.h"

using engine::Color;
using engine::TextStyle;
using engine::text::ParseRichColor;
using engine::text::ParseRichText;
using engine::text::RichText;
using engine::text::Utf32ToUtf8;

namespace {

// Opaque black makes a red component of 1 proof of a colour tag, and the 40 pixel default turns a
// size of 20 into a scale of 0.5.
TextStyle Base(float size = 40.0f) {
    TextStyle style;
    style.fontSize = size;
    style.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    return style;
}

// The span of the first occurrence of ch in the shown text.
const engine::text::RichSpan& SpanOf(const RichText& rich, char32_t ch) {
    // Finds the first match only, so a test string must not repeat a character it asks about. A
    // missing character is reported without stopping, and index 0 stands in for it. The reference
    // points into rich, which must outlive it.
    const std::size_t at = rich.text.find(ch);
    EXPECT_NE(at, std::u32string::npos) << "character not shown";
    return rich.spans.at(rich.spanOf.at(at == std::u32string::npos ? 0 : at));
}

}  // namespace

TEST(TextRichText, TagsAreRemovedAndStyleTheirText) {
    const RichText rich =
        ParseRichText("a<b>B</b><color=red>R<size=50%>s</size>r</color><font=\"Latin\">L</font>z", Base(), true);
    EXPECT_EQ(Utf32ToUtf8(rich.text), "aBRsrLz");
    // Fatal on mismatch, because the lookups below use positions in the text as indexes into
    // spanOf.
    ASSERT_EQ(rich.spanOf.size(), rich.text.size());
    EXPECT_FALSE(SpanOf(rich, U'a').bold);
    EXPECT_TRUE(SpanOf(rich, U'B').bold);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'R').color.r, 1.0f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'R').color.g, 0.0f);
    // Nested: size inside colour keeps the colour.
    EXPECT_FLOAT_EQ(SpanOf(rich, U's').sizeScale, 0.5f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U's').color.r, 1.0f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'r').sizeScale, 1.0f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'r').color.r, 1.0f);
    EXPECT_EQ(SpanOf(rich, U'L').font, "Latin");
    EXPECT_TRUE(SpanOf(rich, U'z').font.empty());
    EXPECT_FLOAT_EQ(SpanOf(rich, U'z').color.r, 0.0f);
}

TEST(TextRichText, SizesAreAbsolutePixelsOrPercentOfTheEnclosingSize) {
    // Scales are relative to the base of 40: a is 20 / 40 = 0.5, b is half of the enclosing 20, so
    // 10 / 40 = 0.25, and c is 60 / 40 = 1.5.
    const RichText rich = ParseRichText("<size=20>a<size=50%>b</size></size><size='60'>c</size>d", Base(40.0f), true);
    EXPECT_EQ(Utf32ToUtf8(rich.text), "abcd");
    EXPECT_FLOAT_EQ(SpanOf(rich, U'a').sizeScale, 0.5f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'b').sizeScale, 0.25f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'c').sizeScale, 1.5f);
    EXPECT_FLOAT_EQ(SpanOf(rich, U'd').sizeScale, 1.0f);
}

TEST(TextRichText, TagsOnlyApplyBetweenAMatchedPair) {
    // A stray closing tag and a "<" that never closes stay as text; the pair after them works.
    const RichText rich = ParseRichText("</b><<b>x</b>", Base(), true);
    EXPECT_EQ(Utf32ToUtf8(rich.text), "</b><x");
    EXPECT_FALSE(SpanOf(rich, U'<').bold);
    EXPECT_TRUE(SpanOf(rich, U'x').bold);

    // Crossed tags: the inner pair still works, the outer tag that cannot close is text.
    const RichText crossed = ParseRichText("<b><size=20>x</b></size>", Base(40.0f), true);
    EXPECT_EQ(Utf32ToUtf8(crossed.text), "<b>x</b>");
    EXPECT_FLOAT_EQ(SpanOf(crossed, U'x').sizeScale, 0.5f);
    EXPECT_FALSE(SpanOf(crossed, U'x').bold);
}

// Each parameter is both the input and the expected output.
class TextRichTextShownAsTyped : public testing::TestWithParam<const char*> {};

TEST_P(TextRichTextShownAsTyped, BadOrUnknownMarkupStaysText) {
    const RichText rich = ParseRichText(GetParam(), Base(), true);
    EXPECT_EQ(Utf32ToUtf8(rich.text), GetParam());
    ASSERT_EQ(rich.spanOf.size(), rich.text.size());
    for (uint32_t span : rich.spanOf) {
        EXPECT_FALSE(rich.spans.at(span).bold);
        EXPECT_FLOAT_EQ(rich.spans.at(span).sizeScale, 1.0f);
        EXPECT_FLOAT_EQ(rich.spans.at(span).color.r, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Markup, TextRichTextShownAsTyped,
                         testing::Values("<i>x</i>", "<b>never closed", "closed</b> only", "<size=abc>x</size>",
                                         "<size=-4>x</size>", "<size=0>x</size>", "<color=#12>x</color>",
                                         "<color=nocolour>x</color>", "<color=#GG0000>x</color>", "a < b > c",
                                         "<b><size=20>x</b>", "<b=1>x</b>", "<font=>x</font>", "<", ">", "<>", "</>",
                                         "<size=20", "5 <3 and 4> 2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Named by index, since gtest names may not hold the brackets and
                             // spaces of the markup.
                             return "Case" + std::to_string(info.index);
                         });

TEST(TextRichText, MarkupOffShowsEverythingAsTyped) {
    const RichText rich = ParseRichText("<b>x</b>", Base(), false);
    EXPECT_EQ(Utf32ToUtf8(rich.text), "<b>x</b>");
    // Index 3 is the x, after the three characters of the opening tag.
    EXPECT_FALSE(rich.spans.at(rich.spanOf.at(3)).bold);
}

TEST(TextRichText, BrokenUtf8BecomesReplacementCharacters) {
    // The lone FF gives one replacement. C3 lacks its second byte, so it gives one and the
    // parenthesis after it survives. The cut-off pair E2 82 gives one for both bytes.
    const RichText rich = ParseRichText("\xff<b>\xc3(x</b>\xe2\x82", Base(), true);
    EXPECT_EQ(rich.text, std::u32string(U"\uFFFD\uFFFD(x\uFFFD"));
    EXPECT_TRUE(SpanOf(rich, U'x').bold);
}

TEST(TextRichText, Colours) {
    struct Case {
        const char* text;
        bool ok;
        float r, g, b, a;
    };
    // Short forms double each digit, so abc means aa, bb, cc, and a fourth digit is alpha. Names
    // match in mixed case but only as a whole: "reddish" fails.
    const Case cases[] = {
        {"#FF0000", true, 1, 0, 0, 1},
        {"#00ff0080", true, 0, 1, 0, 128.0f / 255.0f},
        {"#abc", true, 0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1},
        {"#0000", true, 0, 0, 0, 0},
        {"red", true, 1, 0, 0, 1},
        {"Orange", true, 1, 0xa5 / 255.0f, 0, 1},
        {"white", true, 1, 1, 1, 1},
        {"#FF00000", false, 0, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"reddish", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at 9, outside the valid range, so a component left unwritten fails the
        // comparison.
        Color color{9, 9, 9, 9};
        EXPECT_EQ(ParseRichColor(c.text, color), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_NEAR(color.r, c.r, 1e-6) << c.text;
        EXPECT_NEAR(color.g, c.g, 1e-6) << c.text;
        EXPECT_NEAR(color.b, c.b, 1e-6) << c.text;
        EXPECT_NEAR(color.a, c.a, 1e-6) << c.text;
    }
}

TEST(TextRichText, TextAroundAClosedTagSharesTheOuterSpan) {
    const RichText rich = ParseRichText("a<b>b</b>c<color=red>d</color>e", Base(), true);
    // Compares indexes, not styles: a, c and e must share one span instead of each getting an
    // equal copy.
    EXPECT_EQ(rich.spanOf[0], rich.spanOf[2]);
    EXPECT_EQ(rich.spanOf[2], rich.spanOf[4]);
    EXPECT_NE(rich.spanOf[0], rich.spanOf[1]);
    EXPECT_NE(rich.spanOf[1], rich.spanOf[3]);
}
