// Pictures of the special-event popups in the languages with the hardest scripts, compared
// with the reference pictures beside this file (their texts strictly; LOOKDUEL_WRITE_REFERENCES=1
// writes them afresh), and a check that each popup's text fits its panel.
// LOOKDUEL_SE_PICTURES=<folder> also writes the pictures there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/QLNPlayerState.h"
#include "engine/HarnessDraw.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventFixture.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;  // of 518,400

class SpecialEventPopupPictures : public SpecialEventFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SpecialEventFixture::SetUp();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(GetParam()));
        TextLocalization::SelectLanguage(GetParam());
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(SpecialEventPopupPictures, EachPopupShowsItsWholeText) {
    // The countdowns read the server clock: one that moves with the test's frames only, so
    // the pictures hold however slowly the test runs.
    engine::GameObject* madeClock = nullptr;
    if (!ServerTimeManager::Insance) {
        madeClock = &engine::SceneManager::PersistentScene().CreateObject("ServerTime");
        madeClock->AddComponent<ServerTimeManager>().m_useWorldClockApi = false;
        harness.Step(2);
    }
    ASSERT_NE(ServerTimeManager::Insance, nullptr);
    ASSERT_TRUE(harness.StepUntil([] { return ServerTimeManager::Insance->isInitialized(); }, 60));
    QLNGameConstants::LevelsPlayed(2);
    NextStartIn(2 * kDay + 3 * kHour);
    for (const char* panel :
         {"SpecialEventLocked", "SpecialEventUnLocked", "SpecialEventUnLockedComingSoon", "SpecialEventEnd"}) {
        SCOPED_TRACE(panel);
        Open(panel);
        engine::Label* body = Panel(panel)->Find("Body")->GetComponent<engine::Label>();
        const std::string shown = body->FinalText();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find("{0}"), std::string::npos);
        EXPECT_EQ(shown.find("se_"), std::string::npos);
        // Every line fits the label's height at the size used.
        EXPECT_LE(body->LineCount() * body->UsedFontSize() * 1.2f, body->gameObject().Rect().LocalRect().h + 1.0f);
        const engine::PixelImage picture = m_draw.CaptureFrame();
        const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" /
                          ("popup_" + std::string(panel) + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(picture, file, kChannelTolerance, kMaxDifferingPixels);
        if (const char* dir = std::getenv("LOOKDUEL_SE_PICTURES"); dir && *dir) {
            std::filesystem::create_directories(dir);
            engine::SavePng(picture, std::filesystem::path(dir) / (std::string(panel) + "_" + GetParam() + ".png"));
        }
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    if (madeClock) {
        engine::GameObject::Destroy(madeClock);
        harness.Step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SpecialEventPopupPictures, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
