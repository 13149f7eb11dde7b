// The hub's popups that open by themselves, as a player meets them on a second start with the
// daily reward due and an offer to show: the offer popup opens first, the daily reward waits
// behind it and opens once it is closed; the two are never on screen together, and neither
// opens over a screen the player opened.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/Strings.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"
#include "ui/PopupQueue.h"

namespace {

using namespace testing_support;

// One start in a process of its own against the local content server.
void Start(const std::function<void(PlayerSession&)>& body) {
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        body(game);
    });
}

bool Open(const char* scene) { return PlayerSession::IsOpen(scene); }

// Steps until cond holds (at most seconds), failing the moment both popups are up at once.
std::string WatchUntil(PlayerSession& game, const std::function<bool()>& cond, float seconds, const std::string& what) {
    std::string both;
    const bool reached = game.WaitFor(
        [&] {
            if (Open(Strings::SCENE_PROMOTION_POP_UP) && Open(Strings::SCENE_DAILY_REWARDS))
                both = Failed("the offer popup and the daily reward are up together");
            return !both.empty() || cond();
        },
        seconds);
    if (!both.empty()) return both;
    return reached ? std::string() : Failed(what);
}

// Steps for seconds, failing the moment both popups are up at once.
std::string Watch(PlayerSession& game, float seconds) {
    const std::string failed = WatchUntil(
        game, [] { return false; }, seconds, "");
    return failed.find("together") != std::string::npos ? failed : std::string();
}

TEST(HubPopupOrderPlayThrough, OnASecondStartTheOfferOpensFirstAndTheDailyRewardOnlyOnceItIsClosed) {
    TempDataDir dir;
    // First start: consent, the style diary it leads into, and back to the hub, where the
    // player leaves the game.
    Start([](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        game.Step(60);
        game.Harness().PressBack();
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
        game.Step(120);
    });
    Start([](PlayerSession& game) {
        // The second start comes up on the hub.
        STEP(WatchUntil(
            game, [] { return Open(Strings::SCENE_MAIN_MENU); }, 40, "no hub"));
        STEP(WatchUntil(
            game, [] { return Open(Strings::SCENE_PROMOTION_POP_UP); }, 20, "no offer popup"));
        EXPECT_EQ(game.LoadsOf(Strings::SCENE_DAILY_REWARDS), 0) << "the daily reward came before the offer";
        // While the offer is up the daily reward waits.
        STEP(Watch(game, 4));
        EXPECT_TRUE(Open(Strings::SCENE_PROMOTION_POP_UP));
        EXPECT_FALSE(Open(Strings::SCENE_DAILY_REWARDS));
        game.Harness().PressBack();
        STEP(WatchUntil(
            game, [] { return !Open(Strings::SCENE_PROMOTION_POP_UP); }, 5, "the offer did not close"));
        STEP(WatchUntil(
            game, [] { return Open(Strings::SCENE_DAILY_REWARDS); }, 15, "no daily reward after the offer"));
        EXPECT_EQ(game.LoadsOf(Strings::SCENE_PROMOTION_POP_UP), 1);
        // And nothing else opens over it by itself.
        STEP(Watch(game, 3));
        EXPECT_EQ(PopupQueue::QueuedCount(), 0);
    });
}

}  // namespace
