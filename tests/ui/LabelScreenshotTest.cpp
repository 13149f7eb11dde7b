// Kit labels drawn headless in English, Arabic, Hindi and Thai look like the reference
// pictures beside this file (a small tolerance covers font hinting). One scene is built
// once; each language change relabels it. UPDATE_UI_REFERENCE=1 rewrites the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using namespace engine;

// Layout, in reference-canvas units.
constexpr Rect kPanel{90, 460, 900, 1000}, kTitle{60, 840, 780, 120}, kBody{80, 420, 740, 380},
    kNotice{60, 270, 780, 100}, kStart{200, 90, 500, 150};

// The object names matter as much as the layout: the test looks labels up by path, such as
// "Canvas/Panel/Start/Text", so renaming one here breaks the lookups. Labels are given table keys,
// not finished text, which is what lets one built scene follow each language change.
void BuildTextSamples(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = ui::colors::kBackdrop;
    GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "text_sample_title", {72, ui::colors::kRose});
    ui::Label(panel, "Body", kBody, "text_sample_wrap", {52});
    ui::Label(panel, "Notice", kNotice, "nointernetpopuptext", {44});
    ui::TextButton(panel, "Start", kStart, "text_sample_button");
}

constexpr int kChannelTolerance = 40;
// The frame is 540 x 960 = 518,400 pixels, so 1500 lets about 0.3% of them differ beyond the
// channel tolerance.
constexpr long kMaxDifferingPixels = 1500;  // of 518,400

class LabelScreenshots : public testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        // Registering only names the builder; the scene is built when the test loads it, by which
        // time a language is selected.
        SceneManager::Register("TextSamples", BuildTextSamples);
    }
    void TearDown() override { TextLocalization::ResetForTests(); }
    testing_support::TempDataDir m_dir;
};

TEST_F(LabelScreenshots, EachLanguageMatchesItsReference) {
    Harness h;
    HarnessDraw draw(h, 540, 960);
    // Opened before the scene loads, so the error check at the end covers building the scene as
    // well as every relabelling.
    LogCapture log;
    SceneManager::LoadScene("TextSamples");
    h.Step(2);
    // Only the variable's presence counts: UPDATE_UI_REFERENCE=0 rewrites the pictures too.
    const bool update = std::getenv("UPDATE_UI_REFERENCE") != nullptr;
    const auto folder = std::filesystem::path(__FILE__).parent_path() / "reference";
    for (const char* language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        h.Step(2);
        // A lookup that finds no text gives back the key itself, so a title still containing
        // "text_sample" has no translation.
        EXPECT_EQ(draw.LabelText("Canvas/Panel/Title").find("text_sample"), std::string::npos) << "a bare key";
        EXPECT_EQ(draw.LabelText("Canvas/Panel/Start/Text").find("text_sample"), std::string::npos) << "a bare key";
        EXPECT_GE(h.Find("Canvas/Panel/Body")->GetComponent<Label>()->LineCount(), 2) << "the long text wraps";
        PixelImage got = draw.CaptureFrame();
        const auto file = folder / ("labels_" + std::string(language) + ".png");
        if (update) {
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(SavePng(got, file));
            // An update run skips the comparison but still goes through the label checks above and
            // the log check after the loop.
            continue;
        }
        auto want = LoadPng(file);
        ASSERT_TRUE(want) << file << " is missing; run with UPDATE_UI_REFERENCE=1 and look at it";
        ImageDiff d = CompareImages(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize);
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << "largest channel difference " << d.maxChannelDelta;
        testing_support::ExpectTextsMatchReference(got, file, kChannelTolerance);
    }
    EXPECT_FALSE(log.Contains("QLN_ERROR")) << "missing art, font or text";
}

}  // namespace
