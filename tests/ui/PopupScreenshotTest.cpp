// What a player sees of a popup growing in, the popup settled, and a toast: headless frames
// compared with the reference pictures beside this file (a small tolerance covers font
// hinting). LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh; LOOKDUEL_SHOT_LANGUAGE
// draws them in another language (written to LOOKDUEL_SHOT_DIR, not compared).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"
#include "ui/Infopopup.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/ToastMessageUI.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// The frame is 540 x 960 = 518,400 pixels, so the limit lets about 0.3% of them differ.
constexpr long kMaxDifferingPixels = 1500;  // of 518,400
// At 60 frames a second the pause takes about six of the ten frames, which leaves about four for
// the growth.
constexpr int kMidTransitionFrames = 10;    // 0.1 s tiny, then a few frames of growth

// A screen under the popup, so the dimmer shows.
void BuildScreen(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = ui::colors::kBackdrop;
    // Rects give the bottom-left corner and the size, with y running upwards: the title at 1700
    // lands near the top, the button at 200 near the bottom.
    ui::Label(canvas, "Title", {60, 1700, 960, 140}, "stylediary_ingame", {80, ui::colors::kRose});
    ui::CurrencyAmount(canvas, "Coins", {80, 1540, 400, 100}, CurrencyType::Coin, 2500);
    ui::TextButton(canvas, "Play", {290, 200, 500, 160}, "okaybutton", "button_green");
    // The anchor has no size, as only its position matters; ToastAtItsAnchor looks it up by this
    // name.
    ui::Place(canvas, "ToastAnchor", {540, 640, 0, 0});
}

class PopupScreenshots : public testing::Test {
protected:
    // The language is selected before the scene loads, so BuildScreen makes its captions with that
    // language already in force. An unset or empty variable means English.
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        const char* language = std::getenv("LOOKDUEL_SHOT_LANGUAGE");
        m_language = language && *language ? language : "English";
        TextLocalization::SelectLanguage(m_language);
        SceneManager::Register("ShotScreen", BuildScreen);
        SceneManager::LoadSceneNow("ShotScreen");
    }
    void TearDown() override { TextLocalization::ResetForTests(); }

    // Handles one frame in one of three ways: save it under the language's name, rewrite the
    // reference, or compare. A failed ASSERT here leaves only this method; the calling test
    // carries on.
    void Check(const PixelImage& got, const std::string& name) {
        ASSERT_EQ(got.width, kWidth);
        const auto dir = std::filesystem::path(__FILE__).parent_path() / "reference";
        // Tested first, so another language never overwrites a reference, even with writing
        // switched on. In Thai, "toast" becomes toast_Thai.png, in /tmp if no folder is given.
        if (m_language != "English") {
            const char* out = std::getenv("LOOKDUEL_SHOT_DIR");
            SavePng(got, std::filesystem::path(out ? out : "/tmp") / (name + "_" + m_language + ".png"));
            return;
        }
        // Only a value that starts with 1 writes; "0" or an empty value still compares.
        if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
            ASSERT_TRUE(SavePng(got, dir / (name + ".png")));
            return;
        }
        auto want = LoadPng(dir / (name + ".png"));
        ASSERT_TRUE(want) << name;
        ImageDiff d = CompareImages(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize) << name;
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels)
            << name << ": largest channel difference " << d.maxChannelDelta;
        testing_support::ExpectTextsMatchReference(got, dir / (name + ".png"), kChannelTolerance);
    }

    // Members are built in this order and destroyed in reverse: the data folder outlasts the
    // harness, and m_draw needs m_h to exist already.
    testing_support::TempDataDir m_dir;
    Harness m_h;
    HarnessDraw m_draw{m_h, kWidth, kHeight};
    std::string m_language;
};

TEST_F(PopupScreenshots, PopupGrowingInAndSettled) {
    LogCapture log;
    Infopopup::CreateInfoPopup("whoops_text", "better_internet", "coolbutton", nullptr);
    Infopopup* popup = Infopopup::Instance();
    ASSERT_NE(popup, nullptr);
    GameObject* panel = popup->gameObject().Find("Panel");
    // Set up as a scene builder would, before the transition wakes.
    popup->gameObject().SetActive(false);
    auto& transition = popup->gameObject().AddComponent<PopupTransaction>();
    transition.m_mainPanel = panel;
    // Switching the object back on must not start an opening by itself, because a request made
    // during an animation is dropped along with its callback.
    transition.m_startOnEnable = false;
    popup->gameObject().SetActive(true);
    panel->Rect().pivot = {0.5f, 0.5f};  // grows from its centre
    // Moving the pivot from the bottom-left corner to the centre would shift the panel by half its
    // size, so the position gains that half back.
    panel->Rect().anchoredPosition += Vec2{panel->Rect().sizeDelta.x / 2, panel->Rect().sizeDelta.y / 2};
    bool opened = false;
    transition.EnablePanel([&](bool) { opened = true; });
    m_h.Step(kMidTransitionFrames);
    const float mid = panel->Rect().localScale.x;
    // Above 0.3 the growth has begun; below 0.9 the open callback is not yet due.
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.9f);
    Check(m_draw.CaptureFrame(), "popup_opening");
    // One second outlasts the overshoot, so the second picture shows the panel at rest.
    m_h.StepSeconds(1);
    EXPECT_TRUE(opened);
    Check(m_draw.CaptureFrame(), "popup_open");
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

TEST_F(PopupScreenshots, ToastAtItsAnchor) {
    LogCapture log;
    GameObject* canvas = m_h.Find("ShotScreen/Canvas");
    ASSERT_NE(canvas, nullptr);
    ToastMessageUI& toast = ToastMessageUI::Create(*canvas);
    // In English this key reads "No internet connection".
    toast.ViewToastMessage("nointernetpopuptext", canvas->Find("ToastAnchor"));
    m_h.StepSeconds(0.5f);
    Check(m_draw.CaptureFrame(), "toast");
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

}  // namespace
