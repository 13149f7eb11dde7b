// Pictures of the more-games panel with its built-in tiles, in English, Arabic, Hindi and Thai.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/NetworkStatus.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/HarnessDraw.h"
#include "engine/ui/Image.h"
#include "promo/DynamicAlsoPlay.h"
#include "support/GameBootFixture.h"
#include "support/ReferencePicture.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The parameter is a language name used twice: to select the language, and as the last part of the
// reference picture's file name. A new language therefore needs a picture with the same spelling.
class MoreGamesScreenshots : public GameBootFixture, public testing::WithParamInterface<const char*> {
protected:
    // The game is booted before the language is chosen, and the language is set before the scene
    // loads, so the panel is built with its texts already in that language.
    void SetUp() override {
        GameBootFixture::SetUp();
        Boot();
        const std::string language = GetParam();
        TextLocalization::Init();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        // Offline, the panel keeps its built-in tiles, so the picture does not depend on a feed.
        NetworkStatus::SetOverrideForTests(0);
        // Registering only stores this builder. It sets panel when the scene is loaded, which is
        // why the test first checks that panel is not null.
        engine::SceneManager::Register("MoreGamesShots", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = {0.98f, 0.90f, 0.93f, 1};
            panel = &BuildMoreGamesPanel(canvas, 40, 700, 1000);
        });
        engine::SceneManager::LoadScene("MoreGamesShots");
        harness.Step(2);
    }
    void TearDown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        GameBootFixture::TearDown();
    }
    DynamicAlsoPlay* panel = nullptr;
    // The harness belongs to the base class and is constructed before this member, which takes it
    // as an argument.
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(MoreGamesScreenshots, ThePanelWithItsBuiltInTiles) {
    ASSERT_NE(panel, nullptr);
    harness.Step(1);
    const engine::PixelImage got = m_draw.CaptureFrame();
    ASSERT_EQ(got.width, kWidth);
    // The path starts from this source file's folder, so the working directory does not matter.
    // For Thai the file is reference/more_games_panel_Thai.png.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" /
                      (std::string("more_games_panel_") + GetParam() + ".png");
    testing_support::ExpectMatchesReference(got, file, 40, 1500);
}

INSTANTIATE_TEST_SUITE_P(Languages, MoreGamesScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
