// What a player sees of the settings popup, the language panel, the no-internet notice and
// the no-video question, in English, Arabic, Hindi and Thai: headless frames compared with
// the reference pictures beside this file (a small tolerance covers font hinting).
// LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh.
#include "SettingsFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "shell/NoInternetAlert.h"
#include "support/ReferencePicture.h"

namespace {

// Opens each popup or panel in turn and holds the drawn frame against a stored picture, with the
// whole suite run once per language. SetUp applies the language before a scene is opened, and
// Check adds the same name to the picture's file name, so "settings" in Arabic reads
// settings_Arabic.png. Check judges the frame twice, by the count of differing pixels and then by
// its texts.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// About 0.3 percent of the frame (1500 / 518,400).
constexpr long kMaxDifferingPixels = 1500;  // of 518,400

class Screenshots : public SettingsFixture, public testing::WithParamInterface<const char*> {
protected:
    // The base set-up has to come first, and the language before any Open, so that the screens are
    // built with it. Player state and text lookup each keep a language, so both are set from the
    // one name.
    void SetUp() override {
        SettingsFixture::SetUp();
        const std::string language = GetParam();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
    }
    void Check(const std::string& name) {
        const engine::PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        // Only a value beginning with 1 writes pictures; unset, empty or "0" compares. A writing
        // run returns before any comparison.
        if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
            ASSERT_TRUE(engine::SavePng(got, file));
            return;
        }
        auto want = engine::LoadPng(file);
        // Fatal because want is dereferenced next. It leaves only Check, so the test body goes on
        // to its next picture.
        ASSERT_TRUE(want) << file;
        const engine::ImageDiff d = engine::CompareImages(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize) << name;
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels)
            << name << ": largest channel difference " << d.maxChannelDelta;
        testing_support::ExpectTextsMatchReference(got, file, kChannelTolerance);
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(Screenshots, SettingsPopupAndLanguagePanel) {
    engine::LogCapture log;
    Open(Strings::SCENE_SETTINGS);
    Check("settings");
    ASSERT_TRUE(harness.Tap("Settings/Canvas/SettingsPanel/LanguageButton"));
    harness.Step(40);
    Check("languages");
    EXPECT_FALSE(log.Contains("QLN_ERROR"));
}

TEST_P(Screenshots, NoInternetNoticeAndNoVideoQuestion) {
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
    Check("no_internet");
    // The same scene is opened again below with another panel, so the first copy has to go.
    LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    harness.Step(2);
    // Set before the popup opens, since its countdown starts from this value; after the 40 frames
    // that Open steps, 30 already reads 29.
    QLNGameConstants::LookingForAdTime(30.0f);
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
    ASSERT_EQ(TextOf("NoInternet/Canvas/NoVideoAvailable/SpinPanel/Countdown"), "29");
    Check("no_video_countdown");
    // Added to the frames already stepped, this passes the 30 seconds, so the search gives up and
    // offers a retry.
    harness.StepSeconds(29.5f);
    ASSERT_TRUE(Showing("NoInternet/Canvas/NoVideoAvailable/TryAgainPanel"));
    Check("no_video_try_again");
}

// Four languages with five pictures each make 20 reference files.
INSTANTIATE_TEST_SUITE_P(Languages, Screenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
