/*
 * Checks the text renderer's image cache and its choice of fonts. The cache tests tell a hit from
 * a new render in two ways: by comparing the addresses of the returned images, and by the hit,
 * miss, entry and byte counters. They go on to eviction by entry count and by bytes, and to pixels
 * moved out of a cached image. The font tests limit the renderer to a temporary folder, or name a
 * font file in the style, then look at the face of each laid-out run and at the captured log. Most
 * tests build their own renderer, so counters start at zero; only the last one uses the shared
 * instance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/text/TextRenderer.h"
#include "support/TempDir.h"

using engine::Color;
using engine::LogCapture;
using engine::TextRenderer;
using engine::TextRendererOptions;
using engine::TextStyle;

namespace {

// Returns a fresh style by value, so a test can change one field without touching the style
// another render used. Fields not set here keep the defaults of TextStyle.
TextStyle Plain() {
    TextStyle style;
    style.fontSize = 28.0f;
    style.color = Color{0.1f, 0.2f, 0.3f, 1.0f};
    return style;
}

}  // namespace

TEST(TextCache, SameTextAndStyleIsNotRenderedAgain) {
    TextRenderer renderer;
    const auto first = renderer.Render("Coins: 250", Plain());
    const auto second = renderer.Render("Coins: 250", Plain());
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(renderer.GetStats().misses, 1u);
    EXPECT_EQ(renderer.GetStats().hits, 1u);
    EXPECT_EQ(renderer.GetStats().entries, 1u);
    EXPECT_GE(renderer.GetStats().bytes, first->rgba.size());
    // Resetting clears the hit counter but not the cache: the entry count still describes what is
    // held.
    renderer.ResetStats();
    EXPECT_EQ(renderer.GetStats().hits, 0u);
    EXPECT_EQ(renderer.GetStats().entries, 1u);
}

// Each change is applied to a new copy of the base text and style, so exactly one thing differs
// from the first render. A field left out of the cache's comparison would give a hit, and the miss
// count would fall behind. The best fit limits count too, even in a style where best fit is off.
TEST(TextCache, AnyChangeOfTextOrStyleRendersAgain) {
    using Change = void (*)(std::string&, TextStyle&);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"text", [](std::string& t, TextStyle&) { t += "!"; }},
        {"size", [](std::string&, TextStyle& s) { s.fontSize += 1.0f; }},
        {"colour", [](std::string&, TextStyle& s) { s.color.g = 0.9f; }},
        {"alpha", [](std::string&, TextStyle& s) { s.color.a = 0.5f; }},
        {"alignment", [](std::string&, TextStyle& s) { s.alignment = TextStyle::LowerRight; }},
        {"wrap", [](std::string&, TextStyle& s) { s.wrapWidth = 90.0f; }},
        {"box width", [](std::string&, TextStyle& s) { s.boxWidth = 90.0f; }},
        {"box height", [](std::string&, TextStyle& s) { s.boxHeight = 90.0f; }},
        {"best fit", [](std::string&, TextStyle& s) { s.bestFit = true; }},
        {"best fit min", [](std::string&, TextStyle& s) { s.bestFitMin = 12; }},
        {"best fit max", [](std::string&, TextStyle& s) { s.bestFitMax = 30; }},
        {"spacing", [](std::string&, TextStyle& s) { s.lineSpacing = -0.8f; }},
        {"markup", [](std::string&, TextStyle& s) { s.richText = false; }},
        {"bold", [](std::string&, TextStyle& s) { s.bold = true; }},
        {"font", [](std::string&, TextStyle& s) { s.fontName = "Thai"; }},
        {"language", [](std::string&, TextStyle& s) { s.language = "ar"; }},
    };
    TextRenderer renderer;
    const std::string text = "Look <b>great</b>";
    renderer.Render(text, Plain());
    // Starts at 1 for the base render above. The increment comes before the comparison, so the
    // first change expects 2 misses and the sixteenth 17.
    uint64_t misses = 1;
    for (const auto& [name, change] : changes) {
        std::string t = text;
        TextStyle s = Plain();
        change(t, s);
        renderer.Render(t, s);
        EXPECT_EQ(renderer.GetStats().misses, ++misses) << name;
    }
    EXPECT_EQ(renderer.GetStats().hits, 0u);
    // The base image must still be cached after sixteen others, so this also needs default limits
    // that hold all seventeen.
    renderer.Render(text, Plain());
    EXPECT_EQ(renderer.GetStats().hits, 1u);
}

TEST(TextCache, LeastRecentlyUsedImagesGoFirstAndHeldImagesStayValid) {
    TextRendererOptions options;
    options.cacheEntries = 2;
    TextRenderer renderer(options);
    const auto a = renderer.Render("A", Plain());
    renderer.Render("B", Plain());
    renderer.Render("A", Plain());  // A is now the most recent
    renderer.Render("C", Plain());  // evicts B
    EXPECT_EQ(renderer.GetStats().entries, 2u);
    renderer.ResetStats();
    // A has to be asked for before B. The cache holds A and C, with A the older; rendering B first
    // would evict A and this would be a miss. In this order A becomes the most recent and B pushes
    // out C.
    EXPECT_EQ(renderer.Render("A", Plain()).get(), a.get());
    EXPECT_EQ(renderer.GetStats().hits, 1u);
    renderer.Render("B", Plain());
    EXPECT_EQ(renderer.GetStats().misses, 1u);

    renderer.ClearCache();
    EXPECT_EQ(renderer.GetStats().entries, 0u);
    EXPECT_EQ(renderer.GetStats().bytes, 0u);
    EXPECT_GT(a->width, 0);  // the caller's image outlives the cache entry
    EXPECT_EQ(a->rgba.size(), static_cast<std::size_t>(a->width) * a->height * 4);
    // The test still holds the old image, so its address cannot be reused and a different pointer
    // proves a new render.
    EXPECT_NE(renderer.Render("A", Plain()).get(), a.get());
}

TEST(TextCache, AByteBudgetKeepsAtLeastTheNewestImage) {
    TextRendererOptions options;
    // No image fits in one byte, so each render exceeds the budget. The older image goes, but the
    // one just rendered stays and is a hit when asked for again.
    options.cacheBytes = 1;
    TextRenderer renderer(options);
    renderer.Render("first", Plain());
    const auto second = renderer.Render("second", Plain());
    EXPECT_EQ(renderer.GetStats().entries, 1u);
    EXPECT_EQ(renderer.Render("second", Plain()).get(), second.get());
}

// Pixels handed to what keeps them (a label's picture) are held once: the cached image keeps
// its size and text only while its keeper lives, and the text is rendered again once it is gone.
TEST(TextCache, PixelsHandedOverAreHeldOnceAndRenderedAgainWhenTheirKeeperGoes) {
    TextRenderer renderer;
    const auto image = renderer.Render("Level 12", Plain());
    ASSERT_GT(image->width, 0);
    // Copied before the handover, which empties the image's own buffer; the later renders are
    // compared with this copy.
    const std::vector<uint8_t> rendered = image->rgba;
    ASSERT_FALSE(rendered.empty());
    EXPECT_EQ(renderer.HandOverPixels(image), rendered);
    EXPECT_TRUE(image->rgba.empty());
    EXPECT_EQ(image->finalText, "Level 12");
    // Only the lifetime of the keeper matters, not its type or value. The renderer must not own
    // it: the reset below has to drop the last reference for the text to be rendered again.
    auto keeper = std::make_shared<int>(0);
    renderer.KeptBy(image, keeper);
    // While it is kept, the same text is the same image (nothing is rendered again)...
    EXPECT_EQ(renderer.Render("Level 12", Plain()).get(), image.get());
    EXPECT_EQ(renderer.GetStats().misses, 1u);
    EXPECT_TRUE(renderer.HandOverPixels(image).empty()) << "handed over twice";
    // ...and once its keeper is gone, it is rendered again, to the same pixels.
    keeper.reset();
    const auto again = renderer.Render("Level 12", Plain());
    EXPECT_NE(again.get(), image.get());
    EXPECT_EQ(again->rgba, rendered);
    EXPECT_EQ(renderer.GetStats().misses, 2u);
    // The new image takes the place of the emptied one instead of being added beside it.
    EXPECT_EQ(renderer.GetStats().entries, 1u);
    // Pixels handed over with no keeper named are rendered again when next asked for.
    EXPECT_EQ(renderer.HandOverPixels(again), rendered);
    EXPECT_EQ(renderer.Render("Level 12", Plain())->rgba, rendered);
    // An image the cache no longer holds keeps its pixels and gives a copy.
    const auto held = renderer.Render("Gone", Plain());
    renderer.ClearCache();
    const std::vector<uint8_t> copy = renderer.HandOverPixels(held);
    EXPECT_FALSE(copy.empty());
    EXPECT_EQ(held->rgba, copy);
}

TEST(TextFonts, MissingFontFilesNameTheirPackage) {
    testing_support::TempDir empty;
    TextRendererOptions options;
    options.fontDirs = {empty.Path().string()};
    // With the system folders off, the empty folder is the only place searched, so the result does
    // not depend on the fonts of the machine.
    options.systemFontDirs = false;
    TextRenderer renderer(options);
    const std::vector<std::string> missing = renderer.MissingFonts();
    ASSERT_EQ(missing.size(), 9u);
    auto mentions = [&](const std::string& text) {
        for (const auto& line : missing) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("NotoSansThai-Regular.ttf"));
    EXPECT_TRUE(mentions("install fonts-noto-core"));
    EXPECT_TRUE(mentions("install fonts-noto-cjk"));
    EXPECT_TRUE(mentions("install fonts-dejavu-core"));

    LogCapture log;
    const auto image = renderer.Render("Hello", Plain());
    // A different text, so the cache cannot answer it and the font is looked for again; the
    // missing face must still be logged just once.
    renderer.Render("Hello again", Plain());
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_EQ(log.Count("NotoSans-Regular.ttf for the Latin face was not found"), 1);
    EXPECT_TRUE(log.Contains("QLN_ERROR: "));
}

TEST(TextFonts, TextFallsBackToAnyInstalledFace) {
    // Only DejaVu Sans is installed: Latin and Arabic still draw, through it.
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::filesystem::exists(dejavu)) << "install fonts-dejavu-core";
    testing_support::TempDir dir;
    // The link makes this one face visible without copying it, while the other installed fonts
    // stay out of reach.
    std::filesystem::create_symlink(dejavu, dir / "DejaVuSans.ttf");
    TextRendererOptions options;
    options.fontDirs = {dir.Path().string()};
    options.systemFontDirs = false;
    TextRenderer renderer(options);
    LogCapture log;
    TextStyle style = Plain();
    style.language = "ar";
    const auto layout = renderer.Layout("Hi اختر 5", style);
    ASSERT_EQ(layout.lines.size(), 1u);
    for (const auto& run : layout.lines[0].runs) EXPECT_EQ(run.face, "DejaVuSans") << run.text;
    EXPECT_GT(renderer.Render("Hi اختر 5", style)->width, 0);
    EXPECT_TRUE(log.Contains("install fonts-noto-core"));
}

TEST(TextFonts, AFontFileCanBeNamedDirectly) {
    TextRenderer renderer;
    TextStyle style = Plain();
    style.fontName = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const auto layout = renderer.Layout("Bold", style);
    // A face named by its file is reported with its extension, unlike the fallback face
    // "DejaVuSans" in the test above.
    EXPECT_EQ(layout.lines.at(0).runs.at(0).face, "DejaVuSans-Bold.ttf");
    style.fontName = "DejaVuSansMono.ttf";  // found by name in the font folders
    EXPECT_EQ(renderer.Layout("Mono", style).lines.at(0).runs.at(0).face, "DejaVuSansMono.ttf");
    EXPECT_GT(renderer.Render("Mono", style)->width, 0);
    // A file that does not exist reports itself and the text still draws in a fallback face.
    LogCapture log;
    style.fontName = "NoSuchFont.ttf";
    EXPECT_GT(renderer.Render("Still drawn", style)->width, 0);
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
}

TEST(TextFonts, TheSharedRendererIsOneInstance) {
    EXPECT_EQ(&TextRenderer::Instance(), &TextRenderer::Instance());
    EXPECT_GT(TextRenderer::Instance().Render("x", Plain())->width, 0);
}
