// The contrast ratio of a text colour against what is behind it.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "ui/Contrast.h"
#include "ui/ScreenKit.h"

namespace {

using engine::Color;

TEST(Contrast, RatiosOfKnownPairsAndTheGameTextColours) {
    struct Case {
        const char* what;
        Color text, behind;
        float low, high;  // the ratio lies in [low, high]
    };
    const Case cases[] = {
        {"black on white", {0, 0, 0, 1}, {1, 1, 1, 1}, 20.99f, 21.01f},
        {"white on black", {1, 1, 1, 1}, {0, 0, 0, 1}, 20.99f, 21.01f},
        {"the same colour", {0.5f, 0.2f, 0.7f, 1}, {0.5f, 0.2f, 0.7f, 1}, 1.0f, 1.0f},
        {"mid grey on white", {0.4663f, 0.4663f, 0.4663f, 1}, {1, 1, 1, 1}, 4.45f, 4.55f},
        {"transparent text shows only what is behind", {0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f, 1.0f},
        {"half faded black on white", {0, 0, 0, 0.5f}, {1, 1, 1, 1}, 3.9f, 4.1f},
        {"ink on paper", ui::colors::kInk, ui::colors::kPaper, ui::kReadableContrast, 21},
        {"rose text on paper", ui::colors::kRoseText, ui::colors::kPaper, ui::kReadableContrast, 21},
        {"rose text on the backdrop", ui::colors::kRoseText, ui::colors::kBackdrop, ui::kReadableContrast, 21},
        {"the accent rose is not for text on paper", ui::colors::kRose, ui::colors::kPaper, 1, ui::kReadableContrast},
    };
    for (const Case& c : cases) {
        const float ratio = ui::ContrastRatio(c.text, c.behind);
        EXPECT_GE(ratio, c.low) << c.what;
        EXPECT_LE(ratio, c.high) << c.what;
    }
}

// Large labels (button captions, titles on a coloured bar) need 3:1, body text 4.5:1.
constexpr float kLargeLabelContrast = 3.0f;

// The colour of the middle of a UI picture, where its text sits, as drawn.
Color MiddleOf(const std::string& art) {
    const auto picture = engine::LoadPng(engine::Paths::Art() / "ui" / (art + ".png"));
    if (!picture) {
        ADD_FAILURE() << "no picture " << art;
        return {};
    }
    const std::uint8_t* p = picture->At(picture->width / 2, picture->height / 2);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

TEST(Contrast, EveryLabelStyleStandsOutFromTheArtBehindIt) {
    engine::Harness harness;
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("S", [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("S");
    engine::GameObject& canvas = scene->CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    // Every button face with the caption the kit puts on it.
    for (const char* art : {"button_pink", "button_blue", "button_green", "button_grey", "button_purple"}) {
        engine::Button& button = ui::TextButton(canvas, art, {0, 0, 400, 120}, "okaybutton", art);
        const engine::Label* caption = button.gameObject().Find("Text")->GetComponent<engine::Label>();
        ASSERT_NE(caption, nullptr);
        EXPECT_GE(ui::ContrastRatio(caption->color, MiddleOf(art)), kLargeLabelContrast) << art;
    }
    struct Case {
        const char* art;
        Color text;
        float least;
    };
    const Case cases[] = {
        {"panel_header", ui::colors::kWhite, kLargeLabelContrast},
        {"tab_on", ui::colors::kWhite, kLargeLabelContrast},
        {"tab_off", ui::colors::kInk, ui::kReadableContrast},
        {"toast", ui::colors::kWhite, ui::kReadableContrast},
        {"panel_rounded", ui::colors::kInk, ui::kReadableContrast},
        {"panel_rounded", ui::colors::kRoseText, ui::kReadableContrast},
        {"panel_store_tile", ui::colors::kInk, ui::kReadableContrast},
        {"panel_store_tile_gold", ui::colors::kInk, ui::kReadableContrast},
        {"bar_track", ui::colors::kInk, ui::kReadableContrast},
    };
    for (const Case& c : cases) EXPECT_GE(ui::ContrastRatio(c.text, MiddleOf(c.art)), c.least) << c.art;
    // Every label look the kit makes, in each palette colour and at sizes on both sides of the
    // large-text line, on each light ground: body text 4.5:1, large text 3:1.
    const Color grounds[] = {ui::colors::kPaper, ui::colors::kBackdrop, MiddleOf("panel_rounded")};
    const Color palette[] = {ui::colors::kInk, ui::colors::kRose, ui::colors::kRoseText};
    const float sizes[] = {22, 30, 44, ui::kLargeTextSize - 1, ui::kLargeTextSize, 72};
    for (const Color& asked : palette)
        for (float size : sizes) {
            const engine::Label& label = ui::Text(canvas, "Sample", {0, 0, 400, 100}, "12", {size, asked});
            const float least = size >= ui::kLargeTextSize ? kLargeLabelContrast : ui::kReadableContrast;
            for (const Color& ground : grounds)
                EXPECT_GE(ui::ContrastRatio(label.color, ground), least)
                    << "size " << size << " colour " << asked.r << "," << asked.g << "," << asked.b;
        }
    // Titles in the accent rose, on the panels and the full-screen backdrop.
    EXPECT_GE(ui::ContrastRatio(ui::colors::kRose, ui::colors::kPaper), kLargeLabelContrast);
    EXPECT_GE(ui::ContrastRatio(ui::colors::kRose, ui::colors::kBackdrop), kLargeLabelContrast);
    EXPECT_GE(ui::ContrastRatio(ui::colors::kRose, MiddleOf("panel_rounded")), kLargeLabelContrast);
}

}  // namespace
