// Attribution pacing and offline mode, the retention-day tracker, the log wrappers, the
// JSON indenter and the not-responding tracer.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/ANRTracer.h"
#include "analytics/DayTrackEventHandler.h"
#include "core/NetworkStatus.h"
#include "core/QLNServicesConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tools/DontDebug.h"
#include "tools/JsonHelper.h"
#include "support/TempDir.h"

namespace {

// The tests here check attribution pacing and offline holding, the retention-day count, the log
// wrappers, the JSON indenter and the not-responding tracer. The code under test keeps static
// state, so fixtures install tokens, reachability or a clock before a test and take overrides away
// afterwards. Tracked names enter a queue that an AdjustEventHandler component empties as engine
// frames run, while revenue calls take effect at once without frames. Results are read back from
// the handler's lists, from the fixture's sink, from preferences or from captured log lines. The
// shipped token table is checked separately, by sending names through the catalogue operations and
// comparing what was queued, tracked and logged.
class AttributionTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        AdjustEventHandler::SetTokensForTests(
            {{"ftue_tap_level", "h5zc7b"}, {"iap_get", "o5td7w"}, {"iap_buy", "i2hn4c"}}, "tq3mzp8kwcv7");
        // Reachability is pinned to a connected state, so the results do not depend on the network
        // of the machine running the tests.
        NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AnalyticsTest::TearDown();
    }
    // Seconds (from the first call) at which each name reached the client.
    std::vector<std::pair<std::string, double>> sent;
};

// Three calls take slots at 0.5, 1.0 and 1.5 seconds. The unknown name uses up the middle slot, so
// the two known names arrive a full second apart.
TEST_F(AttributionTest, QueuedNamesReachTheClientHalfASecondApartInCallOrder) {
    engine::Harness h;
    engine::SceneManager::Register("AttributionScene", [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("AttributionScene");
    scene->CreateObject("AdjustEventHandler").AddComponent<AdjustEventHandler>();
    // One frame runs before the start time is read, so the component's first step is not part of
    // the measured delays.
    h.Step();
    const double start = h.Clock().Now();
    AdjustEventHandler::TrackEvent("ftue_tap_level");
    AdjustEventHandler::TrackEvent("not_a_known_name");
    AdjustEventHandler::TrackEvent("iap_get");
    engine::LogCapture log;
    size_t seen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        h.Step();
        // The tracked list grows at its end, so the index of the next unseen entry is enough to
        // pick out new ones. They are stamped with the clock after the step, which is why the
        // checks below allow a deviation of 1/30 second.
        while (AdjustEventHandler::Tracked().size() > seen)
            sent.emplace_back(AdjustEventHandler::Tracked()[seen++].name, h.Clock().Now() - start);
    }
    ASSERT_EQ(sent.size(), 2u);  // the unknown name costs its slot and tracks nothing
    EXPECT_EQ(sent[0].first, "ftue_tap_level");
    EXPECT_NEAR(sent[0].second, 0.5, 1.0 / 30);
    EXPECT_EQ(sent[1].first, "iap_get");
    EXPECT_NEAR(sent[1].second, 1.5, 1.0 / 30);
    EXPECT_TRUE(log.Contains("Event Name: not_a_known_name is not in eventTokenIdDict Dictionary"));
    EXPECT_FALSE(log.Contains("h5zc7b"));  // tokens never reach the log
}

// The queue is independent of the component: a name can be tracked with no scene loaded, and a
// handler created afterwards picks it up.
TEST_F(AttributionTest, NamesTrackedBeforeTheHandlerExistsWaitForIt) {
    AdjustEventHandler::TrackEvent("ftue_tap_level");
    EXPECT_EQ(AdjustEventHandler::QueuedNames(), std::vector<std::string>{"ftue_tap_level"});
    engine::Harness h;
    engine::SceneManager::Register("AttributionLate", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("AttributionLate")
        ->CreateObject("AdjustEventHandler")
        .AddComponent<AdjustEventHandler>();
    // One second is enough for the first half-second slot, the single one this queue needs.
    h.StepSeconds(1.0f);
    ASSERT_EQ(AdjustEventHandler::Tracked().size(), 1u);
    EXPECT_EQ(AdjustEventHandler::Tracked()[0].token, "h5zc7b");
    EXPECT_TRUE(AdjustEventHandler::QueuedNames().empty());
}

// Revenue becomes a pending database row immediately. The name without a token adds none, so two
// calls leave one pending row and the flush reports one.
TEST_F(AttributionTest, RevenueIsWrittenToTheAnalyticsDatabase) {
    testing_support::TempDir dir;
    ASSERT_TRUE(Analytics::OpenDatabase((dir / "analytics.db").string()));
    AdjustEventHandler::TrackRevenue("iap_buy", 2.49, "EUR", "GPA.1234");
    AdjustEventHandler::TrackRevenue("not_in_table", 1.0, "EUR", "");
    ASSERT_NE(Analytics::Store(), nullptr);
    EXPECT_EQ(Analytics::Store()->Pending(), 1u);
    EXPECT_EQ(Analytics::Store()->Flush(), 1);
    // The database is closed while its temporary folder still exists. The fixture's own sink is
    // then set again, so teardown finds the sink it started with.
    Analytics::CloseDatabase();
    Analytics::SetSink(&sink);
}

// Lookup is case-sensitive, and a name that is not in the table gives an empty token instead of a
// failure.
TEST_F(AttributionTest, TokensAreLookedUpByExactName) {
    EXPECT_EQ(AdjustEventHandler::GetEventToken("iap_get"), "o5td7w");
    EXPECT_EQ(AdjustEventHandler::GetEventToken("IAP_GET"), "");
}

// The first purchase is held because nothing is reachable. Changing the override alone is not
// checked for an effect; the second call is what brings the handler back online, and both
// purchases are then tracked, the held one first and marked as sent offline.
TEST_F(AttributionTest, OfflineModeFollowsReachabilityAndHeldEventsGoOutWhenBack) {
    NetworkStatus::SetOverrideForTests(NetworkStatus::NotReachable);
    AdjustEventHandler::TrackRevenue("iap_buy", 1.99, "USD", "");
    EXPECT_TRUE(AdjustEventHandler::IsOffline());
    EXPECT_TRUE(AdjustEventHandler::Tracked().empty());
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    AdjustEventHandler::TrackRevenue("iap_buy", 4.99, "USD", "tx-2");
    EXPECT_FALSE(AdjustEventHandler::IsOffline());
    ASSERT_EQ(AdjustEventHandler::Tracked().size(), 2u);
    EXPECT_TRUE(AdjustEventHandler::Tracked()[0].sentOffline);
    EXPECT_EQ(AdjustEventHandler::Tracked()[0].transactionId, "");
    EXPECT_EQ(*AdjustEventHandler::Tracked()[1].revenue, 4.99);
}

class DayTrackerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        engine::Prefs::DeleteAll();
        // The lambda reads the member on each call, so a test moves time just by changing that
        // member.
        DayTrackEventHandler::nowProvider = [this] { return now; };
    }
    void TearDown() override {
        // The provider is static and holds a pointer to this fixture, so it must be cleared before
        // the fixture is destroyed.
        DayTrackEventHandler::nowProvider = nullptr;
        engine::Prefs::DeleteAll();
        AnalyticsTest::TearDown();
    }
    // A fixed start 20000 whole days after the clock's epoch keeps the tests independent of the
    // real date.
    DayTrackEventHandler::TimePoint now = DayTrackEventHandler::TimePoint(std::chrono::hours(24 * 20000));
};

TEST_F(DayTrackerTest, CountsAReturnOnlyAfterMoreThanADayInUniversalTime) {
    using namespace std::chrono;
    DayTrackEventHandler::CheckDay();  // first start: the moment is saved, nothing counted
    EXPECT_EQ(DayTrackEventHandler::Day(), 0);
    const std::string first = engine::Prefs::GetString(DayTrackEventHandler::DATE_TO_TRACK_DATE);
    EXPECT_FALSE(first.empty());
    now += hours(24);
    DayTrackEventHandler::CheckDay();  // exactly 24 hours: not yet
    EXPECT_EQ(DayTrackEventHandler::Day(), 0);
    // The limit is strict: at exactly 24 hours the count is still 0, and one second more makes it
    // 1 and sends the event for day 1.
    now += seconds(1);
    DayTrackEventHandler::CheckDay();
    EXPECT_EQ(DayTrackEventHandler::Day(), 1);
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"get_user_day_1"}));
    now += hours(3);
    DayTrackEventHandler::CheckDay();  // the same day again: nothing
    EXPECT_EQ(DayTrackEventHandler::Day(), 1);
    DayTrackEventHandler::TimePoint round;
    ASSERT_TRUE(DayTrackEventHandler::FromStoredText(DayTrackEventHandler::ToStoredText(now), round));
    // The comparison is in whole seconds, so the stored text need not keep finer parts of the
    // moment.
    EXPECT_EQ(duration_cast<seconds>(round.time_since_epoch()), duration_cast<seconds>(now.time_since_epoch()));
}

// The check made 30 days in the past replaces the saved moment. If the old one stayed, 25 hours
// later would still be almost 29 days before it and no day would be counted.
TEST_F(DayTrackerTest, AClockMovedBackStartsTheDayFromNowInsteadOfStalling) {
    using namespace std::chrono;
    DayTrackEventHandler::CheckDay();
    now -= hours(24 * 30);  // a month back
    DayTrackEventHandler::CheckDay();
    EXPECT_EQ(DayTrackEventHandler::Day(), 0);
    now += hours(25);  // a day after the corrected clock, not after the old moment
    DayTrackEventHandler::CheckDay();
    EXPECT_EQ(DayTrackEventHandler::Day(), 1);
    // Text that cannot be read as a moment must not count as a return, even though 48 more hours
    // have passed. The count stays at 1.
    engine::Prefs::SetString(DayTrackEventHandler::DATE_TO_TRACK_DATE, "not a number");
    now += hours(48);
    DayTrackEventHandler::CheckDay();  // unreadable: nothing changes
    EXPECT_EQ(DayTrackEventHandler::Day(), 1);
}

TEST(LogWrappers, OrdinaryAndWarningLinesStayDroppedEvenWhenVerbose) {
    const engine::LogConfig before = engine::Log::Config();
    engine::LogConfig verbose = before;
    verbose.verbose = true;
    engine::Log::Configure(verbose);
    engine::LogCapture log;
    DontDebug::Log("[PromoCaching:] progress");
    DontDebug::LogWarning(42);
    DebugWrapper::Log("x");
    // The two wrappers differ for exceptions: this one stays silent, while the same call on
    // DontDebug further down produces an error line.
    DebugWrapper::LogException(std::runtime_error("quiet"));
    EXPECT_TRUE(log.Lines().empty());
    DontDebug::LogError("QLN_ERROR: ParseLevelOrder: bad text");
    DontDebug::LogError("[PromoCaching:] no file");
    DontDebug::LogException(std::runtime_error("boom"));
    // The saved configuration is put back before the last check, because the log settings are
    // shared with the other tests in this process. The expected lines show that the error prefix
    // is added when it is absent and not doubled when the text already has it.
    engine::Log::Configure(before);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"QLN_ERROR: ParseLevelOrder: bad text", "QLN_ERROR: [PromoCaching:] no file",
                                        "QLN_ERROR: exception: boom"}));
}

// The indenter works on layout alone: two spaces per level, a line break after an opening bracket
// or a comma, and closing brackets on their own line. No space follows a colon, and numbers such
// as 0.0 keep their spelling.
TEST(JsonHelper, IndentsAnOutfitLayoutFileByteForByte) {
    const std::string compact =
        R"({"outfitLayerDatas":[{"id":"dress_1","layerName":"dress","layer":4,"assetBundleName":"modern_brd_a_dress_pack1",)"
        R"("coordinatesList":[{"modelId":"brd_a","cordinate":{"x":0.0,"y":-12.5,"z":1.0}}]}]})";
    const std::string expected =
        "{\n"
        "  \"outfitLayerDatas\":[\n"
        "    {\n"
        "      \"id\":\"dress_1\",\n"
        "      \"layerName\":\"dress\",\n"
        "      \"layer\":4,\n"
        "      \"assetBundleName\":\"modern_brd_a_dress_pack1\",\n"
        "      \"coordinatesList\":[\n"
        "        {\n"
        "          \"modelId\":\"brd_a\",\n"
        "          \"cordinate\":{\n"
        "            \"x\":0.0,\n"
        "            \"y\":-12.5,\n"
        "            \"z\":1.0\n"
        "          }\n"
        "        }\n"
        "      ]\n"
        "    }\n"
        "  ]\n"
        "}";
    EXPECT_EQ(JsonHelper::FormatJson(compact), expected);
}

// Structural characters count only outside strings. An escaped quote must not end a string;
// otherwise the comma and braces after \"hi\" in the note would be broken onto new lines.
TEST(JsonHelper, LeavesBracketsCommasAndEscapedQuotesInsideStringsAlone) {
    const std::string record =
        R"({"category":"Dress","items":[{"name":"dress_1","pos":[0.5,0.25],"layer":3},{"name":"a, [b]","pos":[1,2]}],"note":"say \"hi\", {ok}"})";
    const std::string expected =
        "{\n"
        "  \"category\":\"Dress\",\n"
        "  \"items\":[\n"
        "    {\n"
        "      \"name\":\"dress_1\",\n"
        "      \"pos\":[\n"
        "        0.5,\n"
        "        0.25\n"
        "      ],\n"
        "      \"layer\":3\n"
        "    },\n"
        "    {\n"
        "      \"name\":\"a, [b]\",\n"
        "      \"pos\":[\n"
        "        1,\n"
        "        2\n"
        "      ]\n"
        "    }\n"
        "  ],\n"
        "  \"note\":\"say \\\"hi\\\", {ok}\"\n"
        "}";
    EXPECT_EQ(JsonHelper::FormatJson(record), expected);
    // An empty object gets no special form: the opening brace adds a line break and two spaces,
    // and the closing brace adds a break at depth zero.
    EXPECT_EQ(JsonHelper::FormatJson("{}"), "{\n  \n}");
    EXPECT_EQ(JsonHelper::FormatJson("]]"), "\n]\n]");  // never below the margin
}

TEST(ANRTracerTest, WithoutItsSettingsTheTracerHasNoAgent) {
    testing_support::TempDataDir dir;
    // The tracer's state is static, so it is reset first; a null agent then results from this
    // Initialize call and not from an earlier test.
    ANRTracer::ResetForTests();
    engine::LogCapture log;
    ANRTracer::Initialize(false);
    EXPECT_EQ(ANRTracer::TracerAgent(), nullptr);
    EXPECT_TRUE(log.Contains("[ANR TRACER]: AnrTracerConfig not configured"));
}

}  // namespace

namespace {

TEST(AttributionTokens, ComeFromTheServicesConfigurationSection) {
    testing_support::TempDataDir dir;
    // Tokens are cleared first, so the lookup below can succeed only through what Init loads. The
    // second reset keeps the loaded table from reaching later tests.
    AdjustEventHandler::ResetForTests();
    ASSERT_TRUE(QLNServicesConstants::Init());
    EXPECT_EQ(AdjustEventHandler::GetEventToken("watch_rewarded_ads_100"), "l7cw2q");
    EXPECT_EQ(AdjustEventHandler::GetEventToken("day_1"), "");
    AdjustEventHandler::ResetForTests();
}

}  // namespace

namespace {

// One name the game sends to attribution, the catalogue operation that sends it, and the
// shipped table's token for it ("" for the names the game sends without one).
struct SentName {
    std::string name;
    std::string token;
    // Must queue exactly one name when called, since the test compares the queue length before and
    // after.
    std::function<void()> send;
};

class ShippedAttributionTable : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // A failed assertion here makes the framework skip the test body, so the rows are not run
        // against a table that did not load.
        ASSERT_TRUE(QLNServicesConstants::Init());
        NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AnalyticsTest::TearDown();
    }
    // As a member, the data folder exists before SetUp calls Init and outlives TearDown.
    testing_support::TempDataDir dir;
};

// There are 15 listed rows, 9 retention days and 11 rewarded-ad counts, 35 in total. Eleven of
// them have no token, so 24 records are tracked and 11 log lines are expected. Names that occur
// twice, such as trousseau_popup, must be tracked twice.
TEST_F(ShippedAttributionTable, EveryNameTheGameSendsHasItsTokenAndOnlyUnknownNamesAreErrors) {
    using E = QLNFireBaseEvents;
    std::vector<SentName> rows = {
        {"ftue_content_name", "", [] { E::FTUE_ChapterName(true); }},
        {"display_ftue_setting", "a9rp3y", [] { E::FTUE_Tap("display_ftue_setting", "settings"); }},
        {"ftue_ad_permission", "b6ry1n", [] { E::FTUE_AdPermission(); }},
        {"gdpr_popup_shown", "m3kd9t", [] { E::GDPR_Popup("gdpr_popup_shown", "shown"); }},
        {"gdpr_popup_accept", "p7hw4z", [] { E::GDPR_Popup("gdpr_popup_accept", "accept"); }},
        {"trousseau_popup", "c7yr5h", [] { E::OnTrousseauPopup("shown"); }},
        {"trousseau_popup", "c7yr5h", [] { E::OnTrousseauPopupWithButtonName("yes", "yes"); }},
        {"unlock_chapter", "q2md8w", [] { E::UnlockChapterPopup("multiplayer", true); }},
        {"unlock_chapter", "q2md8w", [] { E::UnlockChapter("multiplayer", 2); }},
        {"start_level_4", "z4pk2m", [] { E::LevelStart(true, 4); }},
        {"ftue_tap_level", "h5zc7b", [] { E::FTUE_Level("ftue_tap_level", 1, "Gala", "tap"); }},
        {"ftue_start_level", "k9mp3r", [] { E::FTUE_Level("ftue_start_level", 1, "Gala", "tap"); }},
        {"start_ftue_level", "", [] { E::FTUE_Level("start_ftue_level", 1, "Gala", "start"); }},
        {"end_ftue_level", "d1wn6q", [] { E::FTUE_Level("end_ftue_level", 1, "Gala", "end"); }},
        {"iap_get", "o5td7w", [] { E::IAPGet("Coin pack", "coinpack4", "", "store", "none", false, "pack"); }},
    };
    for (const int day : {1, 2, 3, 7, 14, 21, 28, 45, 90})
        rows.push_back({"day_" + std::to_string(day), "", [day] { E::RetentionEvent(day); }});
    const std::pair<int, const char*> watched[] = {{5, "t6bz1k"},  {10, "y3ph9c"}, {20, "f8tw2z"}, {30, "n5kq4d"},
                                                   {40, "j1rz7m"}, {50, "v9cb3t"}, {60, "s2hw6p"}, {70, "b8qm1z"},
                                                   {80, "x6td4k"}, {90, "g3zn8r"}, {100, "l7cw2q"}};
    for (const auto& [count, token] : watched)
        rows.push_back({"watch_rewarded_ads_" + std::to_string(count), token,
                        [count = count] { E::WatchRewardsAdsCount(count); }});

    std::vector<std::pair<std::string, std::string>> expectedTracked;
    size_t withoutToken = 0;
    for (const SentName& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = AdjustEventHandler::QueuedNames().size();
        row.send();
        // No handler component exists yet, so sent names stay queued and can be inspected. The
        // assertion also ensures that the queue is not empty before its last entry is read.
        ASSERT_EQ(AdjustEventHandler::QueuedNames().size(), before + 1);
        EXPECT_EQ(AdjustEventHandler::QueuedNames().back(), row.name);
        EXPECT_EQ(AdjustEventHandler::GetEventToken(row.name), row.token);
        if (row.token.empty()) ++withoutToken;
        else expectedTracked.emplace_back(row.name, row.token);
    }

    // The pacing routine sends the queue: every name with a token is tracked with it, and
    // the names sent without one are ordinary lines, not errors.
    engine::Harness h;
    engine::SceneManager::Register("AttributionShipped", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("AttributionShipped")
        ->CreateObject("AdjustEventHandler")
        .AddComponent<AdjustEventHandler>();
    engine::LogCapture log;
    // With one name per half second, 35 rows need 17.5 seconds; two spare slots make it 18.5.
    h.StepSeconds(0.5f * static_cast<float>(rows.size() + 2));
    EXPECT_TRUE(AdjustEventHandler::QueuedNames().empty());
    std::vector<std::pair<std::string, std::string>> tracked;
    for (const AttributionRecord& r : AdjustEventHandler::Tracked()) tracked.emplace_back(r.name, r.token);
    EXPECT_EQ(tracked, expectedTracked);
    EXPECT_EQ(log.Count("is not in eventTokenIdDict Dictionary"), static_cast<int>(withoutToken));
    // This check must come before the revenue call below, which is expected to write an error line
    // of its own.
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 0);

    // A name the game has no reason to send without a token stays an error.
    AdjustEventHandler::TrackRevenue("not_a_known_name", 1.0, "EUR", "");
    EXPECT_EQ(
        log.Count("QLN_ERROR: <QLN ADJUST SDK> Event Name: not_a_known_name is not in eventTokenIdDict Dictionary"), 1);
}

}  // namespace
