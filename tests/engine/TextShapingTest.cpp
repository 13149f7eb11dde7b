/*
 * Lays out and draws text in many scripts and checks the face, script, direction and position that
 * each run receives. A test builds a style from a language, asks the renderer for a layout and
 * looks a run up by a piece of its text. Where run data can't prove the result, images are
 * rendered and their widths or alpha bytes compared. The expectations name particular font faces,
 * so the fixture stops a test at once when fonts are missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/text/TextRenderer.h"

using engine::Color;
using engine::TextLayoutInfo;
using engine::TextRenderer;
using engine::TextRunInfo;
using engine::TextStyle;

namespace {

class TextShaping : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body. The streamed front() is
        // evaluated only on failure, when the list has at least one entry.
        const std::vector<std::string> missing = renderer.MissingFonts();
        ASSERT_TRUE(missing.empty()) << missing.front();
    }

    static TextStyle Style(const std::string& language, float size = 32.0f) {
        TextStyle style;
        style.fontSize = size;
        style.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
        style.language = language;
        return style;
    }

    // The run (in visual order) whose text contains piece; fails if none.
    static const TextRunInfo& RunWith(const TextLayoutInfo& layout, const std::string& piece) {
        // Returns the first match, so a piece should occur in one run only, and a piece split
        // across two runs is not found. The reference points into layout: a temporary layout is
        // good only until the end of the full expression that made it.
        for (const auto& line : layout.lines) {
            for (const auto& run : line.runs) {
                if (run.text.find(piece) != std::string::npos) return run;
            }
        }
        ADD_FAILURE() << "no run holds " << piece;
        // Static, so the returned reference stays valid. The test is already marked failed and
        // goes on with a default run.
        static const TextRunInfo none;
        return none;
    }

    TextRenderer renderer;
};

}  // namespace

TEST_F(TextShaping, ArabicLineWithDigitsReadsRightToLeftWithDigitsLeftToRight) {
    const std::string line = "اربح 100 عملة و 5 ماسات";  // "win 100 coins and 5 diamonds"
    const TextStyle style = Style("ar");
    const TextLayoutInfo layout = renderer.Layout(line, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& first = RunWith(layout, "اربح");
    const auto& hundred = RunWith(layout, "100");
    const auto& coins = RunWith(layout, "عملة");
    const auto& five = RunWith(layout, "5");
    const auto& last = RunWith(layout, "ماسات");
    // The first word read is rightmost, the last one leftmost.
    EXPECT_GT(first.x, hundred.x);
    EXPECT_GT(hundred.x, coins.x);
    EXPECT_GT(coins.x, five.x);
    EXPECT_GT(five.x, last.x);
    EXPECT_TRUE(first.rightToLeft);
    EXPECT_TRUE(last.rightToLeft);
    EXPECT_EQ(first.script, "Arab");
    EXPECT_EQ(first.face, "Arabic");
    // Numbers keep their own left-to-right order inside the line.
    EXPECT_FALSE(hundred.rightToLeft);
    EXPECT_EQ(hundred.text, "100");

    // The pixels where "100" sits are those of "100" drawn alone ("001" would differ).
    const auto full = renderer.Render(line, style);
    const auto alone = renderer.Render("100", style);
    ASSERT_GT(alone->width, 0);
    // Rows are compared one to one below, which needs equal heights even though one text has
    // Arabic letters and the other has none.
    ASSERT_EQ(full->height, alone->height);
    const int x0 = static_cast<int>(hundred.x);
    // Keeps the column index x0 + x inside the full image for the pixel loop.
    ASSERT_LE(x0 + alone->width, full->width);
    int differing = 0;
    for (int y = 0; y < alone->height; ++y) {
        for (int x = 0; x < alone->width; ++x) {
            // Four bytes per pixel with alpha last, hence times 4 plus 3. Each image uses its own
            // width as row length: with a width of 50, pixel x 2 in row 1 is byte (50 + 2) * 4 + 3
            // = 211. Widening before the multiplication keeps the product out of int.
            const std::size_t a = (static_cast<std::size_t>(y) * alone->width + x) * 4 + 3;
            const std::size_t f = (static_cast<std::size_t>(y) * full->width + x0 + x) * 4 + 3;
            differing += alone->rgba[a] != full->rgba[f];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(TextShaping, LatinSentenceInAnArabicLabelStaysLeftToRight) {
    const TextLayoutInfo layout = renderer.Layout("Level 5 (new)", Style("ar"));
    ASSERT_EQ(layout.lines.size(), 1u);
    // The label's language alone must not set the direction; the letters do. The digit and the
    // brackets have no strong direction and have to follow the Latin text.
    for (const auto& run : layout.lines[0].runs) EXPECT_FALSE(run.rightToLeft) << run.text;
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with Level". It fails if the leftmost run is some other part.
    EXPECT_EQ(layout.lines[0].runs.front().text.rfind("Level", 0), 0u);
}

TEST_F(TextShaping, MixedLatinAndArabicOrdersEachRunByItsOwnDirection) {
    // An English sentence quoting an Arabic phrase: the phrase's words are reversed, the rest is not.
    const TextLayoutInfo layout = renderer.Layout("Tap اختر ملابسك now", Style("en"));
    const auto& tap = RunWith(layout, "Tap");
    // Looking up the phrase's first word is enough, because any part of the phrase must lie
    // between the two English words.
    const auto& phrase = RunWith(layout, "اختر");
    const auto& now = RunWith(layout, "now");
    EXPECT_LT(tap.x, phrase.x);
    EXPECT_LT(phrase.x, now.x);
    EXPECT_TRUE(phrase.rightToLeft);
}

TEST_F(TextShaping, ThaiBreaksBetweenWordsOnly) {
    // Thai is written without spaces between words, so this list is what defines the allowed
    // breaks. The boundaries are byte offsets into the UTF-8 sentence: the first word has five
    // code points of three bytes and ends at 15, the second has three and ends at 24.
    const std::vector<std::string> words = {"เลือก", "ชุด", "ของ", "คุณ", "และ", "ชนะ", "การ", "แข่งขัน", "แฟชั่น"};
    std::string sentence;
    std::vector<std::size_t> boundaries{0};
    for (const auto& w : words) {
        sentence += w;
        boundaries.push_back(sentence.size());
    }
    TextStyle style = Style("th");
    style.wrapWidth = 180.0f;
    const auto image = renderer.Render(sentence, style);
    // With a single line there would be no break to check.
    ASSERT_GE(image->lineCount, 2);
    std::string joined;
    std::size_t start = 0;
    // Walks the wrapped text line by line. The newlines are left out of joined, so its size is an
    // offset into the original sentence: a first line of two words gives 24, which is a boundary.
    for (;;) {
        const std::size_t end = image->finalText.find('\n', start);
        const std::string line =
            image->finalText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        joined += line;
        EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), joined.size()), boundaries.end())
            << "line ends inside a word: " << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Wrapping may add newlines but must not drop or repeat any text.
    EXPECT_EQ(joined, sentence);
    for (const auto& line : renderer.Layout(sentence, style).lines) EXPECT_LE(line.width, style.wrapWidth + 0.5f);
}

TEST_F(TextShaping, JapaneseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    TextStyle style = Style("ja");
    style.wrapWidth = 150.0f;
    const TextLayoutInfo layout = renderer.Layout("今日のイベントに参加して、新しい服を手に入れよう。", style);
    // Three lines mean at least two breaks took place.
    ASSERT_GE(layout.lines.size(), 3u);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, style.wrapWidth + 0.5f);
        // Matches only at position 0, so this line and the next say that no line begins with a
        // comma or a full stop.
        EXPECT_NE(line.text.rfind("、", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
    }
}

TEST_F(TextShaping, LatinDigitsInsideThaiFallBackToTheLatinFace) {
    // Noto's Thai face has no digits and no Latin letters.
    const TextLayoutInfo layout = renderer.Layout("รับ 100 เหรียญ x2", Style("th"));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(RunWith(layout, "100").face, "Latin");
    EXPECT_EQ(RunWith(layout, "x2").face, "Latin");
    EXPECT_EQ(RunWith(layout, "รับ").face, "Thai");
    EXPECT_EQ(RunWith(layout, "รับ").script, "Thai");
    EXPECT_EQ(RunWith(layout, "เหรียญ").face, "Thai");
    // Runs follow each other without overlapping.
    const auto& runs = layout.lines[0].runs;
    // Runs are stored from left to right, so each must start where its left neighbour ends, within
    // a hundredth of a pixel.
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i].x, runs[i - 1].x + runs[i - 1].width, 0.01f);
}

TEST_F(TextShaping, EachLanguageGetsItsFaceAndScript) {
    // The piece selects the run to inspect; an empty fontName leaves the choice of face to the
    // language and the text.
    struct Case {
        const char* language;
        const char* fontName;
        const char* text;
        const char* piece;
        const char* face;
        const char* script;
    };
    // Languages may be given as codes or as names. The Hindi font name wins over the language en,
    // and the row with mixed Latin and Thai shows a fallback to a face that the language did not
    // pick. Hiragana is expected to report Hani, the same script as kanji.
    const Case cases[] = {
        {"ja", "", "日本語のテキスト", "日本語", "CJK-JP", "Hani"},
        {"Japanese", "", "ひらがな", "ひらがな", "CJK-JP", "Hani"},
        {"ko", "", "한국어 텍스트", "한국어", "CJK-KR", "Hang"},
        {"Mandarin", "", "简体中文", "简体", "CJK-SC", "Hani"},
        {"zh-Hant", "", "繁體中文", "繁體", "CJK-TC", "Hani"},
        {"TraditionalChinese", "", "繁體中文", "繁體", "CJK-TC", "Hani"},
        {"zh-TW", "", "繁體中文", "繁體", "CJK-TC", "Hani"},
        {"hi", "", "हिन्दी पहनावा", "हिन्दी", "Devanagari", "Deva"},
        {"en", "Hindi", "हिन्दी", "हिन्दी", "Devanagari", "Deva"},
        {"Arabic", "", "اختر ملابسك", "اختر", "Arabic", "Arab"},
        {"ru", "", "Выбери наряд", "Выбери", "Latin", "Cyrl"},
        {"kk", "", "әғқңөұүһі", "әғқ", "Latin", "Cyrl"},
        {"vi", "", "Tiếng Việt", "Tiếng", "Latin", "Latn"},
        {"en", "", "Latin and ไทย", "ไทย", "Thai", "Thai"},
        {"en", "DejaVuSans", "Hello", "Hello", "DejaVuSans", "Latn"},
    };
    for (const Case& c : cases) {
        TextStyle style = Style(c.language);
        style.fontName = c.fontName;
        const TextLayoutInfo layout = renderer.Layout(c.text, style);
        const auto& run = RunWith(layout, c.piece);
        EXPECT_EQ(run.face, c.face) << c.language << " " << c.text;
        EXPECT_EQ(run.script, c.script) << c.language << " " << c.text;
    }
}

TEST_F(TextShaping, LatinInsideAHindiLabelUsesTheLatinFace) {
    // The Devanagari face has no Latin letters: the address falls back, or is marked up.
    TextStyle style = Style("hi");
    // Both spellings of the address, plain and marked up, must end in the same faces.
    for (const std::string& text : {std::string("संपर्क करें help@example.com"),
                                    std::string("संपर्क करें <font=\"Latin\"><size=90%>help@example.com</size></font>")}) {
        const TextLayoutInfo layout = renderer.Layout(text, style);
        EXPECT_EQ(RunWith(layout, "help@example.com").face, "Latin") << text;
        EXPECT_EQ(RunWith(layout, "संपर्क").face, "Devanagari") << text;
    }
    const TextLayoutInfo marked = renderer.Layout("अ <size=50%>b</size>", style);
    // Half of the fixture's default size of 32.
    EXPECT_FLOAT_EQ(RunWith(marked, "b").fontSize, 16.0f);
}

TEST_F(TextShaping, FontAliasesNameAFace) {
    renderer.AddFontAlias("Headline Font", "Thai");
    TextStyle style = Style("en");
    style.fontName = "Headline Font";
    EXPECT_EQ(RunWith(renderer.Layout("ไทย", style), "ไทย").face, "Thai");
    // An unknown name warns and keeps the language's face.
    style.fontName = "No Such Face";
    // Must exist before the layout call below, which is what logs the warning.
    engine::LogCapture log;
    EXPECT_EQ(RunWith(renderer.Layout("Hello", style), "Hello").face, "Latin");
    EXPECT_TRUE(log.Contains("No Such Face"));
    // Markup may not reach outside the font folders.
    EXPECT_EQ(
        RunWith(renderer.Layout("<font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf>x</font>", Style("en")), "x")
            .face,
        "Latin");
    // A bare file name is accepted, and the run reports it as written, extension included.
    EXPECT_EQ(RunWith(renderer.Layout("<font=DejaVuSans.ttf>x</font>", Style("en")), "x").face, "DejaVuSans.ttf");
}

TEST_F(TextShaping, LettersThatJoinAreShapedTogether) {
    // Joined Arabic letters and Devanagari conjuncts take less room than the same
    // characters drawn one by one (isolated forms, visible viramas).
    struct Case {
        const char* language;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"ar", {"م", "ل", "ا", "ب", "س", "ك"}},
        {"hi", {"क्", "ष", "े", "त्", "र"}},
    };
    for (const Case& c : cases) {
        const TextStyle style = Style(c.language);
        std::string word;
        float separate = 0.0f;
        for (const auto& piece : c.pieces) {
            word += piece;
            // Each piece is drawn on its own, so nothing can join across pieces.
            separate += static_cast<float>(renderer.Render(piece, style)->width);
        }
        const float joined = static_cast<float>(renderer.Render(word, style)->width);
        // Asks for a clear gain: if the pieces add up to 100 pixels, the word must stay under 90.
        // A difference of a pixel or so from rounding is then not enough to pass.
        EXPECT_LT(joined, 0.9f * separate) << c.language << " " << word;
    }
}

TEST_F(TextShaping, ArabicLettersRunRightToLeftInsideAWord) {
    // Alef never joins the letter after it, so "اب" is an isolated alef drawn right of
    // an isolated beh: the image must be beh then alef, not alef then beh.
    const TextStyle style = Style("ar");
    const auto word = renderer.Render("اب", style);
    const auto alef = renderer.Render("ا", style);
    const auto beh = renderer.Render("ب", style);
    ASSERT_EQ(word->height, alef->height);
    ASSERT_EQ(word->height, beh->height);
    // If the two letters had joined, the widths would not add up and the column offsets used below
    // would point at the wrong places.
    ASSERT_NEAR(word->width, alef->width + beh->width, 2);
    // Alpha difference between a piece and the word's columns starting at x0.
    auto difference = [&](const engine::TextImage& piece, int x0) {
        // The inner loop also stops at the word's right edge, since the word may be up to two
        // pixels narrower than the two pieces together. Lower totals mean a closer match.
        long total = 0;
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width && x0 + x < word->width; ++x) {
                const int a = piece.rgba[(static_cast<std::size_t>(y) * piece.width + x) * 4 + 3];
                const int b = word->rgba[(static_cast<std::size_t>(y) * word->width + x0 + x) * 4 + 3];
                total += std::abs(a - b);
            }
        }
        return total;
    };
    // Tries both orders: beh at column 0 with alef right after it, then alef first with beh after
    // it.
    const long rightToLeft = difference(*beh, 0) + difference(*alef, beh->width);
    const long leftToRight = difference(*alef, 0) + difference(*beh, alef->width);
    // The right order must match more than four times better. Zero is not demanded, because the
    // widths may differ by up to two pixels, which shifts columns.
    EXPECT_LT(rightToLeft * 4, leftToRight);
}
