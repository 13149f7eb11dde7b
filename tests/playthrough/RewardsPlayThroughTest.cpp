// Rewards end to end, headless on the fixed clock against the local content server, on a
// fresh data folder, with the local ad simulator closing every video by itself: the first start
// offers no daily reward; the second start's hub opens it, collects it a second later and
// counts the header up, and the saved balances are exactly the first set's reward higher; a
// third start offers nothing; then the gift box from the hub: the free box claimed and
// doubled, the gift unlocked again by a video, and the VIP box opened by a video.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/QLNAdHelper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Paths.h"
#include "platform/AdSimulator.h"
#include "platform/AdSimulatorScene.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {

using testing_support::PlayerSession;
using namespace testing_support;

// The balances as saved.
std::pair<int, int> Saved() {
    const auto doc = nlohmann::json::parse(
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string()), nullptr, false);
    if (doc.is_discarded()) return {-1, -1};
    return {doc.value("CoinBalance", -1), doc.value("DiamondBalance", -1)};
}

constexpr const char* kHeaderCoins = "DailyReward/Canvas/CurrencyHeader/Coins/Amount";
constexpr const char* kGift = "Rewards/Canvas/";

// One start of the game in a process of its own, against a content server of its own.
// With ads, the local ad simulator closes every ad by itself a second after it opened.
void Start(const std::function<void(PlayerSession&, platform::AdSimulator&)>& body, bool ads = false) {
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        platform::AdSimulatorOptions options;
        options.autoCloseSeconds = 1.0;
        options.loadSeconds = 0.5;
        platform::AdSimulator simulator(options);
        PlayerSession game(url);
        platform::AdSimulatorScreen screen(simulator);
        if (ads) {
            screen.Attach();
            QLNAdHelper::UseClient(&simulator);
            // The wrapper woke with the preloader, before the simulator was in place: it starts
            // its client again, as it does once consent is given.
            game.Step(2);
            if (QLNAdHelper::instance) QLNAdHelper::instance->InitializeIronSource();
        }
        struct Detach {
            ~Detach() { QLNAdHelper::UseClient(nullptr); }
        } detach;
        body(game, simulator);
    });
}

TEST(RewardsPlayThrough, TheSecondStartCollectsTheDailyRewardOnceAndTheGiftBoxPaysByTapAndVideo) {
    TempDataDir dir;
    Start([](PlayerSession& game, platform::AdSimulator&) {
        STEP(AgreeToConsent(game));
        game.Step(120);
        EXPECT_EQ(game.LoadsOf(Strings::SCENE_DAILY_REWARDS), 0) << "not on the first start";
    });
    const std::pair<int, int> before = Saved();
    ASSERT_GE(before.first, 0);
    Start([&](PlayerSession& game, platform::AdSimulator&) {
        STEP(SceneStep(game, Strings::SCENE_DAILY_REWARDS, 40));
        const std::string shown = game.TextOf(kHeaderCoins);
        EXPECT_EQ(shown, std::to_string(before.first));
        // Collected a second after it opened: the header counts up to the new balance.
        ASSERT_TRUE(game.WaitFor([&] { return game.TextOf(kHeaderCoins) != shown; }, 5)) << PlayerSession::Describe();
        ASSERT_TRUE(game.WaitFor([&] { return game.TextOf(kHeaderCoins) == std::to_string(before.first + 100); }, 10))
            << PlayerSession::Describe();
        EXPECT_EQ(Saved(), std::make_pair(before.first + 100, before.second + 5));
        STEP(TapStep(game, "DailyReward/Canvas/Panel/Close"));
        ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_DAILY_REWARDS); }, 5));
    });
    EXPECT_EQ(Saved(), std::make_pair(before.first + 100, before.second + 5));
    Start(
        [&](PlayerSession& game, platform::AdSimulator& simulator) {
            STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 40));
            game.Step(600);
            EXPECT_EQ(game.LoadsOf(Strings::SCENE_DAILY_REWARDS), 0) << "nothing is due on the third start";
            EXPECT_EQ(Saved(), std::make_pair(before.first + 100, before.second + 5));
            const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
            const auto& list = QLNGameConstants::Rewards;
            const int box = list.at(static_cast<size_t>(QLNGameConstants::EndScreenCoinIndex()) % list.size());
            // An ad the simulator shows closes itself a second later, in real time.
            auto noAdUp = [&] {
                for (int i = 0; i < 500 && simulator.FullScreenShowing(); ++i) {
                    game.Step(1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                game.Step(10);
            };
            noAdUp();
            // The hub takes the player back into the style diary played last: back to the hub.
            if (PlayerSession::IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS)) {
                game.Harness().PressBack();  // the ad banner sits over the list's header
                ASSERT_TRUE(
                    game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS); }, 10));
                STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
            }
            noAdUp();
            STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/GiftBoxButton"));
            STEP(SceneStep(game, Strings::SCENE_REWARDS, 5));
            STEP(TapStep(game, std::string(kGift) + "RewardScreenPanel/BoxesPanel/FreeBox/Button"));
            EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + box);
            // The simulator loads its videos in real time: wait for one as a player would.
            auto videoReady = [&] {
                for (int i = 0; i < 1000 && !simulator.IsRewardedVideoAvailable(); ++i) {
                    game.Step(1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return simulator.IsRewardedVideoAvailable();
            };
            ASSERT_TRUE(videoReady()) << "no video loaded";
            STEP(TapStep(game, std::string(kGift) + "CoinsWonPanel/DoubleCoins", 10));
            ASSERT_TRUE(game.WaitFor([&] { return QLNPlayerState::CoinBalance() == coins + 2 * box; }, 15))
                << PlayerSession::Describe();
            noAdUp();
            STEP(TapStep(game, std::string(kGift) + "CoinsWonPanel/Close", 10));
            // Waiting now: a video unlocks the gift at once, and the VIP box opens by another.
            ASSERT_TRUE(videoReady()) << "no video loaded";
            STEP(TapStep(game, std::string(kGift) + "RewardScreenPanel/CollectNowButton"));
            noAdUp();
            ASSERT_TRUE(videoReady()) << "no video loaded";
            STEP(TapStep(game, std::string(kGift) + "RewardScreenPanel/BoxesPanel/VipBox/Button", 15));
            ASSERT_TRUE(game.WaitFor([&] { return QLNPlayerState::DiamondBalance() > diamonds; }, 15))
                << PlayerSession::Describe();
            EXPECT_EQ(Saved().second, QLNPlayerState::DiamondBalance());
            EXPECT_EQ(Saved().first, coins + 2 * box);
        },
        true);
}

}  // namespace
