// A special event as a player meets it, headless against the local content server on a fresh
// data folder: opened by the diary levels that unlock it, the first level of the event with its
// own content dressed from its own wardrobe (every mandatory category, the dress too) and
// submitted; the styling screen of that level as a player sees it, dressed, in English and Arabic.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "core/QLNGameConstants.h"
#include "engine/render/PixelImage.h"
#include "styling/CharacterModel.h"
#include "styling/InGameScript.h"
#include "support/PlayThroughSteps.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

namespace {
using namespace testing_support;

// The question over the styling screen when a piece from another theme goes on.
constexpr const char* kKeepOtherTheme = "Ingame/Canvas/OtherCategoryPanel/Keep";

// Diary levels from the first until the special events announce themselves; their OK leads
// to the special events.
std::string PlayUntilTheSpecialEventsOpen(PlayerSession& game) {
    if (auto e = AgreeToConsent(game); !e.empty()) return e;
    if (auto e = StartDiaryLevel(game, 0); !e.empty()) return e;
    const char* kAnnounce = "PopUp/Canvas/SpecialEventUnLocked/Ok";
    const char* kStart = "ScoreScene/LevelInfoPopup/Panel/Start";
    for (int level = 1; level <= 6; ++level) {
        if (auto e = DressEveryMandatoryCategory(game); !e.empty()) return e;
        if (auto e = SubmitLook(game); !e.empty()) return e;
        if (auto e = SceneStep(game, Strings::SCENE_SCORE_SCENE, 30); !e.empty()) return e;
        if (auto e = TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30); !e.empty()) return e;
        if (!game.WaitFor([&] { return game.Showing(kAnnounce) || game.Showing(kStart); }, 30))
            return Failed("neither the next level nor the special events");
        game.Step(60);
        if (game.Showing(kAnnounce)) {
            if (auto e = TapStep(game, kAnnounce); !e.empty()) return e;
            return SceneStep(game, Strings::SCENE_SPECIAL_EVENTS, 10);
        }
        if (auto e = StartBriefStep(game, "ScoreScene", 30); !e.empty()) return e;
        if (auto e = SceneStep(game, Strings::SCENE_IN_GAME, 60); !e.empty()) return e;
    }
    return Failed("six levels and no special event");
}

// From the special events: the own-content event's card (its title in title), its how-to-play
// the first time, the first level's row and its start; the styling screen opens.
std::string OpenTheOwnContentEventsFirstLevel(PlayerSession& game, std::string* title) {
    game.Step(60);
    *title = game.TextOf("SpecialEvents/Canvas/Viewport/Content/Card1/Banner/TitleStrip/Title");
    if (auto e = TapStep(game, "SpecialEvents/Canvas/Viewport/Content/Card1"); !e.empty()) return e;
    // The event's how-to-play comes over its list the first time.
    game.Step(60);
    if (game.Showing("PopUp/Canvas/SpecialEventFTUE/Ok"))
        if (auto e = TapStep(game, "PopUp/Canvas/SpecialEventFTUE/Ok"); !e.empty()) return e;
    game.Step(30);
    if (auto e = TapStep(game, "specialEventsLists/Canvas/Viewport/Content/0", 20); !e.empty()) return e;
    game.Step(120);
    if (auto e = StartBriefStep(game, "specialEventsLists", 30); !e.empty()) return e;
    return SceneStep(game, Strings::SCENE_IN_GAME, 60);
}

// The 1080 x 1920 screen at half size, each pixel the mean of four.
engine::PixelImage HalfSize(const engine::PixelImage& full) {
    engine::PixelImage out(full.width / 2, full.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c)
                out.At(x, y)[c] =
                    static_cast<std::uint8_t>((full.At(2 * x, 2 * y)[c] + full.At(2 * x + 1, 2 * y)[c] +
                                               full.At(2 * x, 2 * y + 1)[c] + full.At(2 * x + 1, 2 * y + 1)[c] + 2) /
                                              4);
    return out;
}

TEST(SpecialEventPlayThrough, TheOwnContentEventsFirstLevelIsDressedFromItsWardrobeAndFinished) {
    TempDataDir dir;
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        STEP(PlayUntilTheSpecialEventsOpen(game));
        std::string title;
        STEP(OpenTheOwnContentEventsFirstLevel(game, &title));
        EXPECT_EQ(title, "Own Style Week");
        // The event's own wardrobe dresses every mandatory category, the dress too.
        STEP(DressEveryMandatoryCategory(game));
        if (game.Showing(kKeepOtherTheme)) STEP(TapStep(game, kKeepOtherTheme));
        // The level is finished: the look submitted and its result shown.
        STEP(SubmitLook(game));
        ASSERT_TRUE(game.WaitFor([] { return PlayerSession::IsOpen(Strings::SCENE_SCORE_SCENE); }, 60))
            << PlayerSession::Describe();
    });
}

// The event's levels dress the default model, brd_c: the styling screen shows her in her own
// layers, dressed from the event's wardrobe on its stage, as the reference picture beside this
// file (at half size; a small tolerance covers font hinting) in English and Arabic.
// LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh.
class OwnStyleWeekScreen : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(OwnStyleWeekScreen, ShowsTheDefaultModelDressedOnTheEventsStage) {
    const auto [language, locale] = GetParam();
    TempDataDir dir;
    InNewProcess([&] {
        setenv("LC_ALL", locale, 1);
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        STEP(PlayUntilTheSpecialEventsOpen(game));
        std::string title;
        STEP(OpenTheOwnContentEventsFirstLevel(game, &title));
        STEP(DressEveryMandatoryCategory(game));
        // A bag and jewellery too; a piece from another theme's wardrobe is kept on.
        game.Step(30);
        if (game.Showing(kKeepOtherTheme)) STEP(TapStep(game, kKeepOtherTheme));
        for (MyGame::Category c : {MyGame::Category::Bag, MyGame::Category::Jewellery}) {
            STEP(WearFirstItemOf(game, c));
            game.Step(30);
            if (game.Showing(kKeepOtherTheme)) STEP(TapStep(game, kKeepOtherTheme));
        }
        ASSERT_NE(InGameScript::instance->m_playerCharacter, nullptr);
        EXPECT_EQ(InGameScript::instance->m_playerCharacter->gameObject().name, "brd_c");
        game.Step(120);  // the last piece's entrance and the tile's glow settled
        const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" /
                          (std::string("own_style_week_dressed_") + language + ".png");
        ExpectMatchesReference(HalfSize(game.Screen().CaptureFrame()), file, 40, 5000);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, OwnStyleWeekScreen,
                         ::testing::Values(std::pair{"English", "en_US.UTF-8"}, std::pair{"Arabic", "ar_SA.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
