// What a player sees of the popup panels with the longest texts, in English, Arabic, Hindi
// and Thai: headless frames of the panel compared with the reference pictures beside this
// file (a small tolerance covers font hinting). LOOKDUEL_WRITE_REFERENCES=1 writes them afresh.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "core/QLNPlayerState.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "shell/PopUpFixture.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr PixelRect kPanelArea{40, 250, 460, 460};  // the shared panel frame, with a margin
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 800;  // of 211,600

class PopUpPanelScreenshots : public PopUpFixture {};

TEST_F(PopUpPanelScreenshots, LongTextsFitTheirPanelsInEveryScript) {
    HarnessDraw draw{harness, kWidth, kHeight};
    const struct {
        const char* language;
        MyGame::Languages id;
    } languages[] = {{"English", MyGame::Languages::English},
                     {"Arabic", MyGame::Languages::Arabic},
                     {"Hindi", MyGame::Languages::Hindi},
                     {"Thai", MyGame::Languages::Thai}};
    const char* panels[] = {Strings::POPUP_GRACEPLAY, Strings::POPUP_HIJAB_ALERT_JEWELLERY,
                            Strings::POPUP_SHOWCASE_BRAND, Strings::POPUP_UNLOCK_STYLE_EVENT};
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "reference";
    const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES");
    LogCapture log;
    for (const auto& lang : languages) {
        ASSERT_TRUE(TextLocalization::SelectLanguage(lang.language));
        QLNPlayerState::CurrentLanguage(lang.id);
        for (const char* panel : panels) {
            const std::string name = std::string("popup_") + panel + "_" + lang.language;
            SCOPED_TRACE(name);
            // The style events' unlock popup says their price, as the hub's opener sets it.
            QLN::GameManager::Instance().coinAmount = 10000;
            Open(panel);
            harness.StepSeconds(0.5f);
            PixelImage got = draw.CaptureFrame(kPanelArea);
            if (write && *write == '1') {
                ASSERT_TRUE(SavePng(got, dir / (name + ".png")));
            } else {
                auto want = LoadPng(dir / (name + ".png"));
                ASSERT_TRUE(want);
                ImageDiff d = CompareImages(got, *want, kChannelTolerance);
                EXPECT_TRUE(d.sameSize);
                EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << "largest channel difference " << d.maxChannelDelta;
            }
            LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
            harness.Step(2);
        }
    }
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

}  // namespace
