// One open font serves every size drawn from its file. Whatever sizes, weights and faces a
// renderer drew before, a text must come out as a renderer that never drew anything else
// draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextRenderer.h"
#include "support/TempDir.h"

using engine::Color;
using engine::TextImage;
using engine::TextLayoutInfo;
using engine::TextRenderer;
using engine::TextStyle;

namespace {

struct Case {
    const char* name;
    std::string text;
    TextStyle style;
};

TextStyle Style(float size, bool bold = false, const char* font = "", const char* language = "en") {
    TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.fontName = font;
    style.language = language;
    style.color = Color{0.9f, 0.3f, 0.1f, 1.0f};
    return style;
}

std::vector<Case> Cases() {
    const std::string look = "Pick your look 1234";
    TextStyle wrapped = Style(30.0f, false, "", "th");
    wrapped.wrapWidth = 200.0f;
    TextStyle fitted = Style(60.0f);
    fitted.bestFit = true;
    fitted.bestFitMin = 10;
    fitted.bestFitMax = 60;
    fitted.boxWidth = 150.0f;
    fitted.boxHeight = 40.0f;
    return {
        {"small", look, Style(26.0f)},
        {"large", look, Style(40.0f)},
        {"large bold", look, Style(40.0f, true)},
        {"small bold", look, Style(26.0f, true)},
        {"another face", look, Style(40.0f, false, "DejaVuSans")},
        {"another face, bold", look, Style(40.0f, true, "DejaVuSans")},
        // Named by its file: no bold file of its own, so its bold is drawn thicker by SDL_ttf.
        {"file drawn bold", look, Style(40.0f, true, "NotoSans-Regular.ttf")},
        {"Thai with Latin digits, wrapped", "เลือกชุดของคุณและชนะการแข่งขัน 2024", wrapped},
        {"best fit", "Summer party look of the week", fitted},
        {"sizes within one text", "Coins <size=150%>250</size> now <size=60%>only</size> <b>today</b>", Style(32.0f)},
    };
}

void ExpectSameImage(const TextImage& got, const TextImage& want, const std::string& what) {
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
    EXPECT_FLOAT_EQ(got.offsetX, want.offsetX) << what;
    EXPECT_FLOAT_EQ(got.offsetY, want.offsetY) << what;
    EXPECT_FLOAT_EQ(got.usedFontSize, want.usedFontSize) << what;
    EXPECT_TRUE(got.rgba == want.rgba) << what << ": the pixels differ";
}

void ExpectSameLayout(const TextLayoutInfo& got, const TextLayoutInfo& want, const std::string& what) {
    ASSERT_EQ(got.lines.size(), want.lines.size()) << what;
    for (std::size_t l = 0; l < got.lines.size(); ++l) {
        const auto& a = got.lines[l];
        const auto& b = want.lines[l];
        EXPECT_FLOAT_EQ(a.baseline, b.baseline) << what << ", line " << l;
        EXPECT_FLOAT_EQ(a.width, b.width) << what << ", line " << l;
        ASSERT_EQ(a.runs.size(), b.runs.size()) << what << ", line " << l;
        for (std::size_t r = 0; r < a.runs.size(); ++r) {
            EXPECT_EQ(a.runs[r].text, b.runs[r].text) << what << ", line " << l;
            EXPECT_EQ(a.runs[r].face, b.runs[r].face) << what << ", line " << l;
            EXPECT_FLOAT_EQ(a.runs[r].x, b.runs[r].x) << what << ", run " << a.runs[r].text;
            EXPECT_FLOAT_EQ(a.runs[r].width, b.runs[r].width) << what << ", run " << a.runs[r].text;
        }
    }
}

}  // namespace

TEST(TextFontSizes, TextsDrawnInTurnAtSizesWeightsAndFacesComeOutAsEachDrawnAlone) {
    const std::vector<Case> cases = Cases();
    // Each case alone: a renderer of its own that never sets its fonts to another size.
    std::vector<std::shared_ptr<const TextImage>> alone;
    std::vector<TextLayoutInfo> aloneLayouts;
    for (const Case& c : cases) {
        TextRenderer own;
        aloneLayouts.push_back(own.Layout(c.text, c.style));
        alone.push_back(own.Render(c.text, c.style));
        ASSERT_GT(alone.back()->width, 0) << c.name;
    }
    // The same text in another weight, face or size is drawn differently, so a font taken for
    // another one shows below.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t j = i + 1; j < cases.size(); ++j) {
            EXPECT_FALSE(alone[i]->rgba == alone[j]->rgba) << cases[i].name << " / " << cases[j].name;
        }
    }

    // All of them in one renderer, forwards, then backwards and laid out again from the start.
    TextRenderer shared;
    for (int pass = 0; pass < 2; ++pass) {
        shared.ClearCache();
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::size_t i = pass == 0 ? k : cases.size() - 1 - k;
            const std::string what = std::string(cases[i].name) + (pass == 0 ? ", forwards" : ", backwards");
            ExpectSameLayout(shared.Layout(cases[i].text, cases[i].style), aloneLayouts[i], what);
            ExpectSameImage(*shared.Render(cases[i].text, cases[i].style), *alone[i], what);
        }
    }
}

TEST(TextFontSizes, RunsOfManySizesInOneTextAreEachDrawnAtTheirOwnSize) {
    // More sizes than a font file keeps open fonts for, so some runs share one; letters with
    // room on both sides, so the runs' ink never meets.
    const std::string small = "HIH";
    const int percents[] = {100, 150, 75, 125, 60, 150, 100};
    std::string rich;
    for (int percent : percents) rich += "<size=" + std::to_string(percent) + "%>" + small + "</size>";
    const Case faces[] = {
        {"regular", rich, Style(32.0f)},
        {"bold file", rich, Style(32.0f, true)},
        {"drawn bold", rich, Style(32.0f, true, "NotoSans-Regular.ttf")},
        {"another face", rich, Style(32.0f, false, "DejaVuSans")},
    };
    for (const Case& c : faces) {
        SCOPED_TRACE(c.name);
        TextRenderer renderer;
        const TextLayoutInfo layout = renderer.Layout(c.text, c.style);
        const auto image = renderer.Render(c.text, c.style);
        ASSERT_EQ(layout.lines.size(), 1u);
        const auto& line = layout.lines[0];
        ASSERT_EQ(line.runs.size(), std::size(percents));
        ASSERT_FLOAT_EQ(layout.offsetX, 0.0f);

        // Each run must be the pixels of its text drawn alone at its size, placed on the line's
        // baseline.
        std::vector<bool> covered(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
        for (std::size_t r = 0; r < line.runs.size(); ++r) {
            const auto& run = line.runs[r];
            EXPECT_FLOAT_EQ(run.fontSize, std::round(32.0f * static_cast<float>(percents[r]) / 100.0f)) << r;
            TextStyle alone = c.style;
            alone.fontSize = run.fontSize;
            TextRenderer own;
            const TextLayoutInfo ownLayout = own.Layout(small, alone);
            const auto piece = own.Render(small, alone);
            ASSERT_EQ(ownLayout.lines.size(), 1u);
            EXPECT_FLOAT_EQ(run.width, ownLayout.lines[0].width) << "run " << r;
            const int x0 = static_cast<int>(std::lround(run.x));
            const int y0 = static_cast<int>(std::lround(line.baseline) - std::lround(ownLayout.lines[0].baseline));
            ASSERT_GE(y0, 0);
            ASSERT_LE(x0 + piece->width, image->width);
            ASSERT_LE(y0 + piece->height, image->height);
            int differing = 0;
            for (int y = 0; y < piece->height; ++y) {
                for (int x = 0; x < piece->width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y0 + y) * image->width + (x0 + x);
                    covered[at] = true;
                    for (int ch = 0; ch < 4; ++ch) {
                        const auto want = piece->rgba[(static_cast<std::size_t>(y) * piece->width + x) * 4 + ch];
                        if (image->rgba[at * 4 + ch] != want) ++differing;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "run " << r << " at " << run.fontSize << " px";
        }
        int strayInk = 0;
        for (std::size_t at = 0; at < covered.size(); ++at) {
            if (!covered[at] && image->rgba[at * 4 + 3] != 0) ++strayInk;
        }
        EXPECT_EQ(strayInk, 0) << "ink outside every run's own picture";
    }
}

TEST(TextFontSizes, AFontFileClosedForOthersIsOpenedAgainWhenItsTextComesBack) {
    // More font files than are kept open, each drawn in turn: the first ones are closed for
    // the later ones, and drawn again after them.
    const std::filesystem::path source = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    testing_support::TempDir dir;
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i)
        std::filesystem::copy_file(source, dir / ("Copy" + std::to_string(i) + ".ttf"));
    const std::string text = "Pick your look 1234";
    TextRenderer own({.fontDirs = {dir.Path().string()}});
    const auto alone = own.Render(text, Style(32.0f, false, "Copy0.ttf"));
    ASSERT_GT(alone->width, 0);

    TextRenderer shared({.fontDirs = {dir.Path().string()}});
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "Copy" + std::to_string(i) + ".ttf";
            const auto image = shared.Render(text, Style(32.0f, false, name.c_str()));
            ExpectSameImage(*image, *alone, name + ", pass " + std::to_string(pass));
        }
        shared.ClearCache();
    }
}
