// A special event as a player meets it, headless against the local content server on a fresh
// data folder: opened by the diary levels that unlock it, the first level of the event with its
// own content dressed from its own wardrobe (every mandatory category, the dress too) and
// submitted.
#include <gtest/gtest.h>

#include <string>

#include "core/QLNGameConstants.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {
using namespace testing_support;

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
        if (auto e = TapStep(game, kStart, 30); !e.empty()) return e;
        if (auto e = SceneStep(game, Strings::SCENE_IN_GAME, 60); !e.empty()) return e;
    }
    return Failed("six levels and no special event");
}

TEST(SpecialEventPlayThrough, TheOwnContentEventsFirstLevelIsDressedFromItsWardrobeAndFinished) {
    TempDataDir dir;
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        STEP(PlayUntilTheSpecialEventsOpen(game));
        game.Step(60);
        ASSERT_EQ(game.TextOf("SpecialEvents/Canvas/Viewport/Content/Card1/Banner/TitleStrip/Title"), "Own Style Week");
        STEP(TapStep(game, "SpecialEvents/Canvas/Viewport/Content/Card1"));
        // The event's how-to-play comes over its list the first time.
        game.Step(60);
        if (game.Showing("PopUp/Canvas/SpecialEventFTUE/Ok")) STEP(TapStep(game, "PopUp/Canvas/SpecialEventFTUE/Ok"));
        game.Step(30);
        STEP(TapStep(game, "specialEventsLists/Canvas/Viewport/Content/0", 20));
        game.Step(120);
        STEP(TapStep(game, "specialEventsLists/LevelInfoPopup/Panel/Start", 30));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        // The event's own wardrobe dresses every mandatory category, the dress too.
        STEP(DressEveryMandatoryCategory(game));
        if (game.Showing("Ingame/Canvas/OtherCategoryPanel/Keep"))
            STEP(TapStep(game, "Ingame/Canvas/OtherCategoryPanel/Keep"));
        // The level is finished: the look submitted and its result shown.
        STEP(SubmitLook(game));
        ASSERT_TRUE(game.WaitFor([] { return PlayerSession::IsOpen(Strings::SCENE_SCORE_SCENE); }, 60))
            << PlayerSession::Describe();
    });
}

}  // namespace
