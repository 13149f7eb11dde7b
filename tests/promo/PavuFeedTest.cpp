// The promotion picture feed against a content server the test starts: which creatives a
// pass downloads and keeps (and that it never requests a click address), how the next one
// to show is chosen and wraps, and a single creative loading from the cache or the web.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "promo/FetchCompleted.h"
#include "content/CacheFileName.h"
#include "core/NetworkStatus.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "promo/QLNPavucaching.h"
#include "server/ContentServer.h"
#include "support/CountedRoutes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The height is always 4. Tests tell pictures apart by address or by width, so only the width and
// colour vary.
std::string Png(int width, std::uint32_t colour) { return engine::EncodePng(engine::PixelImage(width, 4, colour)); }

// An empty component whose only use is to start a creative's Load routine, since routines are
// started from a component.
struct Host : engine::Component {};

// A test describes the feed with Feed, calls Run for one pass, then checks three results: request
// counts, preferences and cached files. Preferences and files stay between two Run calls of the
// same test, while the request counts start again, so a second Run shows what a later start of the
// game would fetch.
class PavuFeed : public testing::Test {
protected:
    // Its constructor takes the RemoteValues installed at that moment, so it must be built before
    // it is installed itself. Otherwise it would forward to the wrong object.
    FetchCompleted fetchCompleted;
    // Optional, so that the replacement begins in SetUp and ends in TearDown. Declared after
    // fetchCompleted, it is also destroyed before the object it installs.
    std::optional<Installed<RemoteValues>::Scoped> fetched;
    // The order matters near the end: the server must be running before base is known, and both
    // the feed address and Feed's picture addresses are built from base.
    void SetUp() override {
        QLNPavucaching::ResetForTests();
        NetworkStatus::SetOverrideForTests(2);
        fetched.emplace(fetchCompleted);
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        Serve("/p/1.png", Png(16, 0xff0000ffu), "image/png");
        Serve("/p/2.png", Png(16, 0x00ff00ffu), "image/png");
        Serve("/p/2b.png", Png(16, 0x0000ffffu), "image/png");
        Serve("/p/3.png", Png(16, 0xffff00ffu), "image/png");
        Serve("/p/narrow.png", Png(8, 0x00ffffffu), "image/png");
        Serve("/p/error.png", "<html>503</html>", "text/html");
        // The click addresses are served only so that a request to them would be counted. The
        // tests expect none.
        Serve("/click/1", "clicked", "text/plain");
        Serve("/click/2", "clicked", "text/plain");
        // This route counts for itself, because its body must be read from feed at each request,
        // while Serve is given a fixed body.
        server.AddRoute("GET", "/feed", [this](const server::Request&) {
            requests.Count("/feed");
            server::Response r;
            r.body = feed;
            return r;
        });
        ASSERT_GT(server.Start(0), 0);
        base = server.BaseUrl();
        QLNPavucaching::configuredFeedUrl = base + "/feed";
        Feed({"/p/1.png", "/p/2.png"});
    }
    void TearDown() override {
        server.Stop();
        QLNPavucaching::ResetForTests();
        QLNPavucaching::configuredFeedUrl.clear();
        fetched.reset();
        NetworkStatus::SetOverrideForTests(std::nullopt);
        engine::Links::ClearOpened();
        h.Step();
    }
    void Serve(const std::string& path, std::string body, std::string type) {
        testing_support::ServeCounted(server, requests, path, std::move(body), std::move(type));
    }
    // Feed keys count from one, while the stored preferences count from zero. The second path gets
    // key "2" and address /click/2, and is later found under pavu_image_url1 and pavu_click_url1.
    void Feed(const std::vector<std::string>& pictures) {
        nlohmann::json multi = nlohmann::json::object();
        for (std::size_t i = 0; i < pictures.size(); ++i)
            multi[std::to_string(i + 1)] = {{"image_url", base + pictures[i]},
                                            {"click_url", base + "/click/" + std::to_string(i + 1)}};
        feed = nlohmann::json{{"result", {{"ingame_multi_promo", multi}}}}.dump();
    }
    // The feed object works in routines that may be between two requests, so having no active
    // request does not prove that a pass has ended. The routine count must also fall back to the
    // level noted before the pass. After 3000 rounds the wait gives up, and the test's own checks
    // then report the failure.
    void StepUntilIdle() {
        for (int i = 0; i < 3000; ++i) {
            h.Step();
            if (engine::WebRequest::ActiveCount() == 0 && engine::RoutineScheduler::Count() <= idleRoutines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.Step(2);
    }
    // One run of the game: the feed object is created, starts its pass, and the pass ends.
    QLNPavucaching& Run() {
        // The reset clears the class's static state as a restart would, but leaves preferences and
        // files for the next pass to find.
        QLNPavucaching::ResetForTests();
        h.Step();
        requests.Clear();
        // Noted before the component is created. Taken later, the number could include the pass's
        // own routine, and StepUntilIdle would stop too early.
        idleRoutines = engine::RoutineScheduler::Count();
        auto& feedObject = engine::SceneManager::PersistentScene().CreateObject("QLNPavucaching");
        auto& component = feedObject.AddComponent<QLNPavucaching>();
        StepUntilIdle();
        return component;
    }
    int Hits(const std::string& path) const { return requests.Hits(path); }
    // Counts requests for pictures only. The feed and click addresses lie outside /p/.
    int PictureHits() const { return requests.HitsUnder("/p/"); }
    // Cache names are derived from the full address, so base is put in front of the path just as
    // Feed does.
    fs::path FileOf(const std::string& path) {
        return content::CacheFilePath(engine::Paths::PersistentData(), base + path, ".pavu");
    }

    testing_support::TempDataDir dir;
    engine::Harness h;
    server::ContentServer server{dir / "www"};
    std::string base, feed;
    testing_support::RequestCounter requests;
    std::size_t idleRoutines = 0;
};

// The second Run clears the counters, so zero picture hits there means that the files of the first
// pass were used.
TEST_F(PavuFeed, AFirstPassKeepsEveryCreativeWithoutRequestingItsClickAddressAndALaterPassFetchesNothing) {
    Run();
    EXPECT_TRUE(QLNPavucaching::pavuLoaded);
    EXPECT_EQ(Hits("/feed"), 1);
    EXPECT_EQ(Hits("/p/1.png"), 1);
    EXPECT_EQ(Hits("/p/2.png"), 1);
    EXPECT_EQ(Hits("/click/1") + Hits("/click/2"), 0) << "a download never requests the click address";
    EXPECT_EQ(engine::Prefs::GetInt("pavuCount"), 2);
    EXPECT_EQ(engine::Prefs::GetString("pavu_image_url1"), base + "/p/2.png");
    EXPECT_EQ(engine::Prefs::GetString("pavu_click_url1"), base + "/click/2");
    EXPECT_TRUE(fs::is_regular_file(FileOf("/p/1.png")));
    EXPECT_TRUE(fs::is_regular_file(FileOf("/p/2.png")));

    Run();
    EXPECT_EQ(PictureHits(), 0) << "both creatives are cached";
    EXPECT_TRUE(QLNPavucaching::pavuLoaded);
}

// The steps build on each other, each changing one thing: a new second address, then a deleted
// first file, then a first address that returns HTML. Each time only the affected picture is
// requested, and the other entry stays as it was.
TEST_F(PavuFeed, AChangedSecondEntryAMissingFileAndAnErrorPageAreHandledAlone) {
    Run();
    Feed({"/p/1.png", "/p/2b.png"});
    Run();
    EXPECT_EQ(PictureHits(), 1);
    EXPECT_EQ(Hits("/p/2b.png"), 1);
    EXPECT_EQ(engine::Prefs::GetString("pavu_image_url1"), base + "/p/2b.png");
    EXPECT_EQ(engine::Prefs::GetString("pavu_image_url0"), base + "/p/1.png");
    EXPECT_FALSE(fs::exists(FileOf("/p/2.png"))) << "the replaced creative's file is removed";

    fs::remove(FileOf("/p/1.png"));
    Run();
    EXPECT_EQ(PictureHits(), 1);
    EXPECT_EQ(Hits("/p/1.png"), 1) << "a creative whose file is gone is fetched again";

    // The new first address is requested once, but its reply is no picture. The old address and
    // its file must both remain, so the earlier creative can still be shown.
    Feed({"/p/error.png", "/p/2b.png"});
    Run();
    EXPECT_EQ(Hits("/p/error.png"), 1);
    EXPECT_EQ(engine::Prefs::GetString("pavu_image_url0"), base + "/p/1.png") << "an error page changes nothing";
    EXPECT_TRUE(fs::is_regular_file(FileOf("/p/1.png")));
}

// No pass succeeds in this test, so pavuCount must still be 0 after each case.
TEST_F(PavuFeed, FeedsOfAnotherShapeOrNoNetworkChangeNothing) {
    struct Case {
        const char* name;
        std::string body;
        bool online;
    };
    // The offline case copies the valid feed made in SetUp, before the loop overwrites that
    // member. Only the missing network can then explain why nothing loads.
    const Case cases[] = {
        {"not json", "<html>oops</html>", true},
        {"an array", "[1,2]", true},
        {"no result", R"({"other":{}})", true},
        {"no promotions", R"({"result":{"more_games":{}}})", true},
        {"promotions not an object", R"({"result":{"ingame_multi_promo":[1]}})", true},
        {"offline", feed, false},
    };
    for (const Case& c : cases) {
        feed = c.body;
        NetworkStatus::SetOverrideForTests(c.online ? 2 : 0);
        Run();
        EXPECT_FALSE(QLNPavucaching::pavuLoaded) << c.name;
        EXPECT_EQ(PictureHits(), 0) << c.name;
        EXPECT_EQ(engine::Prefs::GetInt("pavuCount"), 0) << c.name;
    }
}

// The stored position is the creative to show now, and showing it stores the one after. A position
// outside the list starts again at the first.
TEST_F(PavuFeed, ShowPavuTakesTheNextCreativeAndWrapsPastTheLast) {
    Feed({"/p/1.png", "/p/2.png", "/p/3.png"});
    QLNPavucaching& pavu = Run();
    engine::Image widget;
    pavu.pavuImage = &widget;
    struct Case {
        int stored, shown, next;
    };
    // With three creatives, valid positions are 0 to 2. Stored 2 shows the last one and stores 3.
    // Stored 3 is past the end, so it shows 0 and stores 1, and so do 7 and -4. The picture's file
    // number is the position plus one, so position 2 is /p/3.png.
    const Case cases[] = {{0, 0, 1}, {2, 2, 3}, {3, 0, 1}, {7, 0, 1}, {-4, 0, 1}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt("currentpavucount", c.stored);
        // Cleared for each case, so a sprite left from the case before cannot satisfy the check.
        widget.sprite = nullptr;
        pavu.showPavu();
        ASSERT_NE(widget.sprite, nullptr) << c.stored;
        EXPECT_EQ(engine::Prefs::GetInt("currentpavucount"), c.next) << c.stored;
        EXPECT_EQ(pavu.currentImageURL, base + "/p/" + std::to_string(c.shown + 1) + ".png") << c.stored;
    }
    // The default of -1 comes back only if the key was never written.
    EXPECT_EQ(engine::Prefs::GetInt("currentvideopavucount", -1), -1) << "the video keeps its own position";

    // A tap opens the shown creative; showing it requested nothing.
    EXPECT_EQ(Hits("/click/1"), 0);
    // The last case of the table showed position 0, so the tap must open /click/1.
    pavu.OpenCurrent();
    ASSERT_EQ(engine::Links::Opened().size(), 1u);
    EXPECT_EQ(engine::Links::Opened()[0], base + "/click/1");

    // Before the feed is usable, and with no file for the chosen creative, nothing changes.
    QLNPavucaching::pavuLoaded = false;
    engine::Prefs::SetInt("currentpavucount", 1);
    widget.sprite = nullptr;
    pavu.showPavu();
    EXPECT_EQ(widget.sprite, nullptr);
    QLNPavucaching::pavuLoaded = true;
    fs::remove(FileOf("/p/2.png"));
    pavu.showPavu();
    EXPECT_EQ(widget.sprite, nullptr);
    // The position is still 1 and not 2: a creative that could not be shown is not skipped.
    EXPECT_EQ(engine::Prefs::GetInt("currentpavucount"), 1);
}

// No feed pass runs here, so the hits come from these creatives alone. The count goes from 1 after
// the first load, to 1 with a kept file, to 2 after the file is replaced by a narrow one.
TEST_F(PavuFeed, ACreativeLoadsFromItsFileUnlessTheFileIsTooNarrow) {
    auto& host = engine::SceneManager::PersistentScene().CreateObject("Host").AddComponent<Host>();
    // The click_url is a number on purpose. Populate must read it as empty text, as the ToString
    // check shows.
    const nlohmann::json data = {
        {"campaign", "c1"}, {"image_url", base + "/p/1.png"}, {"click_url", 5}, {"thumb_image_url", "t"}};
    PavuAlsoPlay creative;
    creative.Populate(data, "3", true);
    EXPECT_EQ(creative.ToString(),
              "Campaign : c1, ImageUrl : " + base + "/p/1.png, ClickUrl : , ThumbImageUrl : t, IsAlsoPlay : True");
    EXPECT_EQ(creative.FilePath().extension(), ".alsoplay");
    EXPECT_EQ(creative.GetSprite(), nullptr);

    // Run is not called in this test, so the idle level has to be noted here before the first
    // routine starts.
    idleRoutines = engine::RoutineScheduler::Count();
    host.StartRoutine(creative.Load());
    StepUntilIdle();
    ASSERT_TRUE(creative.IsLoaded);
    EXPECT_EQ(Hits("/p/1.png"), 1);
    const auto sprite = creative.GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->Size().x, 16);
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.5f);

    // A new object with the same data has the same file path but no sprite in memory, so it has to
    // load from the file.
    PavuAlsoPlay again;
    again.Populate(data, "3", true);
    host.StartRoutine(again.Load());
    StepUntilIdle();
    EXPECT_TRUE(again.IsLoaded);
    EXPECT_EQ(Hits("/p/1.png"), 1) << "a kept picture is not fetched again";

    // A kept file at most 10 pixels wide is fetched again.
    ASSERT_TRUE(engine::WriteFileAtomic(again.FilePath(), Png(8, 0x123456ffu)));
    // The file just written is 8 pixels wide, below the limit, so Load requests the picture again
    // and ends with the served width of 16.
    PavuAlsoPlay narrow;
    narrow.Populate(data, "3", true);
    host.StartRoutine(narrow.Load());
    StepUntilIdle();
    EXPECT_EQ(Hits("/p/1.png"), 2);
    ASSERT_TRUE(narrow.IsLoaded);
    EXPECT_FLOAT_EQ(narrow.GetSprite()->Size().x, 16);
}

}  // namespace
