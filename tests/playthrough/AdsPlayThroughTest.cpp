// Ads end to end, headless on the fixed clock against the local content server, on a fresh
// data folder with the player's consent and the local ad simulator closing every ad by itself:
// on the real styling screen the ad break's badge counts down once the in-game threshold has
// passed, its interstitial shows and closes and the served first reward is in the saved
// balance; then a locked item's second video, asked for before the next video has loaded,
// goes through the no-video search and pays the lock panel's reward once; its remaining videos
// unlock it, and it is still owned at the next start.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/QLNAdHelper.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Paths.h"
#include "platform/AdSimulator.h"
#include "platform/AdSimulatorScene.h"
#include "styling/AdPanelUIHandler.h"
#include "styling/LockedItemPanel.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {

using testing_support::PlayerSession;
using namespace testing_support;

int SavedCoins() {
    const auto doc = nlohmann::json::parse(
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string()), nullptr, false);
    return doc.is_discarded() ? -1 : doc.value("CoinBalance", -1);
}

constexpr const char* kBadge = "Ingame/Canvas/AdPanel/ADCommingBadge";
constexpr const char* kWatch = "Ingame/Canvas/LockedItemPanel/Panel/WatchVideo";

// A locked thumbnail of the row on screen, diamond-priced when there is one (many videos).
ThumbnailScript* LockedThumbnail() {
    ThumbnailScript* any = nullptr;
    for (ThumbnailScript* t : ThumbnailContentHolderHandler::Instance->ShownRow().thumbnailScriptList) {
        if (t->Action() != ThumbTapAction::ItsLocked || !t->m_lockedItemCategory) continue;
        if (t->m_lockedItemCategory->currencyType == MyGame::CurrencyType::Diamond) return t;
        if (!any) any = t;
    }
    return any;
}

// Taps a locked thumbnail until the lock panel offers its video.
std::string OpenLockPanel(PlayerSession& game) {
    for (int tries = 0; tries < 3; ++tries) {
        ThumbnailScript* t = LockedThumbnail();
        if (!t) return Failed("no locked thumbnail in the row");
        game.Tap(&t->gameObject());
        if (game.WaitFor([&] { return game.Showing(kWatch); }, 2)) return {};
    }
    return Failed("the lock panel offers no video");
}

int VideosOf(const LockedItemPanel& panel, const std::string& item) {
    const Table* t = ItemTables::GetTable(panel.category, item);
    return t ? t->videoCount : -1;
}

TEST(AdsPlayThrough, TheBreakPaysItsSavedRewardAndAVideoFoundByTheSearchPaysOnce) {
    TempDataDir dir;
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        platform::AdSimulatorOptions options;
        options.autoCloseSeconds = 1.0;  // every ad closes itself, a video as watched to the end
        options.loadSeconds = 3.0;
        platform::AdSimulator simulator(options);
        PlayerSession game(url);
        platform::AdSimulatorScreen screen(simulator);
        screen.Attach();
        QLNAdHelper::UseClient(&simulator);
        struct Detach {
            ~Detach() { QLNAdHelper::UseClient(nullptr); }
        } detach;

        STEP(AgreeToConsent(game));
        EXPECT_EQ(QLNGameConstants::QLNConsentShown(), 2);
        STEP(StartDiaryLevel(game, 0));
        ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_GAMEPLAY_LOADER); }, 60))
            << PlayerSession::Describe();

        // Past the in-game threshold (90 s from the first styling session) the badge counts
        // down from 3 and the interstitial shows at 0.
        ASSERT_TRUE(game.WaitFor(
            [&] { return game.Showing(kBadge) && game.TextOf(std::string(kBadge) + "/Count") == "3"; }, 120))
            << PlayerSession::Describe();
        const int coins = QLNPlayerState::CoinBalance();
        EXPECT_EQ(game.TextOf(std::string(kBadge) + "/RewardLayout/Value"), "+50");
        ASSERT_TRUE(game.WaitFor([&] { return simulator.FullScreenShowing(); }, 10)) << PlayerSession::Describe();
        EXPECT_EQ(game.TextOf(std::string(kBadge) + "/Count"), "0");
        ASSERT_TRUE(game.WaitFor([&] { return !simulator.FullScreenShowing(); }, 10));
        game.Step(2);
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 50);
        EXPECT_EQ(SavedCoins(), coins + 50);
        ASSERT_TRUE(game.WaitFor([] { return !AdPanelUIHandler::AdIntimateButtonAnimating; }, 15));
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 50);

        // A locked item's video, then its next one before another video has loaded: the
        // no-video search finds the video once it loads and the lock panel's reward is paid once.
        QLNGameConstants::HandleOutfitUnlockByViedo(1);
        STEP(OpenLockPanel(game));
        LockedItemPanel& panel = *InGameScript::instance->parts.lockPanel;
        const std::string item = InGameScript::instance->lockedItemCategory()->itemName;
        const int before = VideosOf(panel, item);
        ASSERT_TRUE(game.Tap(game.Find(kWatch)));
        ASSERT_TRUE(game.WaitFor([&] { return simulator.FullScreenShowing(); }, 5)) << PlayerSession::Describe();
        ASSERT_TRUE(game.WaitFor([&] { return !simulator.FullScreenShowing(); }, 5));
        game.Step(2);
        ASSERT_EQ(VideosOf(panel, item), before + 1);
        ASSERT_TRUE(game.Showing(kWatch)) << "the item unlocked with one video\n" << PlayerSession::Describe();
        ASSERT_FALSE(QLNAdHelper::IsRewardedVideoAvailable());
        ASSERT_TRUE(game.Tap(game.Find(kWatch)));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("NoInternet/Canvas/NoVideoAvailable/SpinPanel"); }, 3))
            << PlayerSession::Describe();
        ASSERT_TRUE(game.WaitFor([&] { return simulator.FullScreenShowing(); }, 8)) << PlayerSession::Describe();
        ASSERT_TRUE(game.WaitFor([&] { return !simulator.FullScreenShowing(); }, 5));
        EXPECT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_NO_INTERNET); }, 2));
        game.Step(2);
        EXPECT_EQ(VideosOf(panel, item), before + 2);
        game.WaitFor([] { return false; }, 5);  // nothing pays it again
        EXPECT_EQ(VideosOf(panel, item), before + 2);

        // The rest of its videos: the item is owned at its count.
        for (int video = 0; video < 20 && game.Showing(kWatch); ++video) {
            ASSERT_TRUE(game.WaitFor([] { return QLNAdHelper::IsRewardedVideoAvailable(); }, 8));
            ASSERT_TRUE(game.Tap(game.Find(kWatch)));
            ASSERT_TRUE(game.WaitFor([&] { return simulator.FullScreenShowing(); }, 5)) << PlayerSession::Describe();
            ASSERT_TRUE(game.WaitFor([&] { return !simulator.FullScreenShowing(); }, 5));
            game.Step(2);
        }
        const Table* owned = ItemTables::GetTable(panel.category, item);
        ASSERT_TRUE(owned && owned->IsUnlocked()) << item;
        std::ofstream(dir / "unlocked.json") << nlohmann::json{
            {"category", static_cast<int>(panel.category)},
            {"item", item},
            {"coins",
             QLNPlayerState::CoinBalance()}}.dump();
    });

    // The next start: the unlocked item is still owned and the balance is as it was left.
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 30));
        std::ifstream in(dir / "unlocked.json");
        const auto kept = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(kept.is_discarded());
        const Table* owned = ItemTables::GetTable(static_cast<MyGame::Category>(kept["category"].get<int>()),
                                                  kept["item"].get<std::string>());
        ASSERT_NE(owned, nullptr);
        EXPECT_TRUE(owned->IsUnlocked());
        EXPECT_EQ(QLNPlayerState::CoinBalance(), kept["coins"].get<int>());
        EXPECT_EQ(SavedCoins(), kept["coins"].get<int>());
    });
}

}  // namespace
