// The more-games panel: its built-in tiles and store links offline, the feed's creatives
// replacing the first tiles (only those the feed names), and what a tap opens and reports.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/SceneManager.h"
#include "engine/Scene.h"
#include "engine/Web.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "promo/DynamicAlsoPlay.h"
#include "promo/QLNPavucaching.h"
#include "server/ContentServer.h"
#include "support/TempDir.h"

namespace {

// The two literals join into one address. The referrer value is itself a small query, so its inner
// signs are percent-encoded: %3D is "=", %26 is "&" and %20 a space. Left plain, the inner "&"
// would end the referrer and start a new parameter of the store address.
constexpr const char* kPirouelle =
    "https://play.lookduel.example/store/apps/details?id=com.quilloran.Pirouelle"
    "&referrer=utm_source%3Dalso_play%26utm_campaign%3DPRL_in_VEL%20QA";
// Tile 2's built-in link, encoded in the same way. The tests also compare it with the link
// recorded after a tap.
constexpr const char* kInkovar =
    "https://play.lookduel.example/store/apps/details?id=com.quilloran.Inkovar"
    "&referrer=utm_source%3Dalso_play%26utm_campaign%3DIKVR_in_VEL%20QA";

// Each test sets the feed text if it needs one, then calls Open, which builds a panel and steps
// frames until its requests have ended. Taps are then read back from two recorders: engine::Links
// for addresses and the sink for events. The panel's inputs are mostly statics, so SetUp and
// TearDown must set and clear them in pairs.
class MoreGames : public testing::Test {
protected:
    // The values here come back in the tap report: contestId 4 is expected as last_played_level
    // "5", since the report counts levels from one, and SessionCount 7 as session "7".
    void SetUp() override {
        GAHelper::ClearPendingForTests();
        Analytics::SetSink(&sink);
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        datas.gameMode = GameMode::SinglePlayer;
        datas.contestId = 4;
        GameDatas::instance = &datas;
        QLNPlayerState::SessionCount = 7;
        // The 12-pixel width is the mark by which a test recognises the downloaded picture.
        server.AddRoute("GET", "/mg/one.png", [](const server::Request&) {
            server::Response r;
            r.contentType = "image/png";
            r.body = engine::EncodePng(engine::PixelImage(12, 12, 0xff00ffffu));
            return r;
        });
        // The handler reads the feed member when a request arrives, so a test may fill it after
        // the server has started.
        server.AddRoute("GET", "/feed", [this](const server::Request&) {
            server::Response r;
            r.body = feed;
            return r;
        });
        // Port 0 lets the system choose a free port, so the base address is known only after
        // Start, and the feed address has to be set after that.
        ASSERT_GT(server.Start(0), 0);
        base = server.BaseUrl();
        QLNPavucaching::configuredFeedUrl = base + "/feed";
    }
    // The static sink and GameDatas pointers refer to members of this fixture, so they are cleared
    // before those members are destroyed.
    void TearDown() override {
        server.Stop();
        QLNPavucaching::configuredFeedUrl.clear();
        NetworkStatus::SetOverrideForTests(std::nullopt);
        Analytics::SetSink(nullptr);
        GameDatas::instance = nullptr;
        QLNPlayerState::SessionCount = 0;
        engine::Links::ClearOpened();
        h.Step();
    }
    // The network override has to be in place before the panel is built. Each call adds another
    // Canvas to the persistent scene, so a test that calls it in a loop gets a new panel each
    // time.
    DynamicAlsoPlay& Open(bool online) {
        NetworkStatus::SetOverrideForTests(online ? 2 : 0);
        auto& root = engine::SceneManager::PersistentScene().CreateObject("Canvas");
        DynamicAlsoPlay& panel = BuildMoreGamesPanel(root, 0, 0, 1000);
        // At least three frames run even when no request is active, because a request may not have
        // started on the first one. After that the loop ends with the last request, or after 3000
        // rounds, so a stuck download fails the checks and does not hang the test.
        for (int i = 0; i < 3000 && (engine::WebRequest::ActiveCount() > 0 || i < 3); ++i) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.Step(2);
        return panel;
    }

    // The server's initialiser uses dir, so dir must be declared first. Destruction runs in
    // reverse, and the folder outlives the server.
    testing_support::TempDataDir dir;
    engine::Harness h;
    server::ContentServer server{dir / "www"};
    MemoryAnalyticsSink sink;
    GameDatas datas;
    std::string base, feed;
};

// The feed stays empty here. Tile 3 has no built-in link, so its address is expected to be the
// empty string.
TEST_F(MoreGames, OfflineTheTilesShowTheirBuiltInPicturesAndOpenNothingButTheNotice) {
    DynamicAlsoPlay& panel = Open(false);
    EXPECT_EQ(panel.clickURL01, kPirouelle);
    EXPECT_EQ(panel.clickURL02, kInkovar);
    EXPECT_EQ(panel.clickURL03, "");
    EXPECT_TRUE(engine::Links::IsOpenable(panel.clickURL01)) << "the referrer's space is encoded";
    ASSERT_NE(panel.defaultImage01, nullptr);
    EXPECT_EQ(panel.alsoPlayImg01->sprite, panel.defaultImage01);
    EXPECT_EQ(panel.alsoPlayImg02->sprite, panel.defaultImage02);
    EXPECT_EQ(panel.alsoPlayImg03->sprite, panel.defaultImage03);
    EXPECT_FALSE(DynamicAlsoPlay::bDataLoad);
    panel.promoClick1();
    panel.promoClick2();
    EXPECT_TRUE(engine::Links::Opened().empty()) << "offline a tap opens the no-internet notice only";
    EXPECT_EQ(sink.Count("cross_promotion"), 0);
}

// The feed is built inside the test because its picture address needs the port chosen in SetUp.
TEST_F(MoreGames, AFeedWithOnlyOneReplacesTheFirstTileAndTheOthersStayBuiltIn) {
    feed = nlohmann::json{{"result",
                           {{"more_games",
                             {{"one",
                               {{"image_url", base + "/mg/one.png"},
                                {"click_url", "https://play.lookduel.example/store/apps/details?id=feed.one"},
                                {"campaign", "ONE_more"}}}}}}}}
               .dump();
    DynamicAlsoPlay& panel = Open(true);
    ASSERT_NE(panel.alsoPlayImg01->sprite, nullptr);
    // Differing from the default is not enough, so the next check ties the sprite to the served
    // picture by its width of 12.
    EXPECT_NE(panel.alsoPlayImg01->sprite, panel.defaultImage01);
    EXPECT_FLOAT_EQ(panel.alsoPlayImg01->sprite->Size().x, 12);
    EXPECT_EQ(panel.alsoPlayImg02->sprite, panel.defaultImage02);
    EXPECT_EQ(panel.clickURL01, "https://play.lookduel.example/store/apps/details?id=feed.one");
    EXPECT_EQ(panel.promo01, "ONE_more");
    EXPECT_EQ(panel.clickURL02, kInkovar);
    EXPECT_TRUE(DynamicAlsoPlay::bDataLoad);

    // Tile 2 in a single-player level reports slot 2 with the level's number.
    panel.promoClick2();
    ASSERT_EQ(engine::Links::Opened().size(), 1u);
    EXPECT_EQ(engine::Links::Opened()[0], kInkovar);
    ASSERT_EQ(sink.Count("cross_promotion"), 1);
    const AnalyticsEvent& event = sink.events.back();
    EXPECT_EQ(event.Param("slot"), "2");
    EXPECT_EQ(event.Param("session"), "7");
    EXPECT_EQ(event.Param("last_played_chapter"), "singleplayer");
    EXPECT_EQ(event.Param("last_played_level"), "5");
    // ParamCount checks that image_url is attached exactly once, which reading its value would not
    // show.
    EXPECT_EQ(event.ParamCount("image_url"), 1);

    // Tile 3 has no link: nothing is opened and nothing reported.
    panel.promoClick3();
    EXPECT_EQ(engine::Links::Opened().size(), 1u);
    EXPECT_EQ(sink.Count("cross_promotion"), 1);
}

// The three bodies fail at different depths: text that is no JSON, an array where an object is
// expected, and an object that names only "two", with no click_url and "x" as its picture. In all
// three cases both links and the first picture stay built in, and bDataLoad is false.
TEST_F(MoreGames, AFeedOfAnotherShapeLeavesTheBuiltInTiles) {
    for (const std::string& body : {std::string("<html>"), std::string(R"({"result":{"more_games":[]}})"),
                                    std::string(R"({"result":{"more_games":{"two":{"image_url":"x"}}}})")}) {
        feed = body;
        DynamicAlsoPlay& panel = Open(true);
        EXPECT_EQ(panel.clickURL01, kPirouelle) << body;
        EXPECT_EQ(panel.clickURL02, kInkovar) << body;
        EXPECT_EQ(panel.alsoPlayImg01->sprite, panel.defaultImage01) << body;
        EXPECT_FALSE(DynamicAlsoPlay::bDataLoad) << body;
    }
}

}  // namespace
