/*
 * Checks which clock the game's time and date services end up on: the server's, the last answer
 * carried forward, or the device's. Most tests create a service component pointed at a route of a
 * local content server, step frames until it reports that it is initialised, and then read the
 * time or day count. The address has to be set before the first frame runs. Stored dates, the last
 * trusted time and the analytics hooks live outside the components, so tests seed or reset them.
 * The tests at the end cover day counting and date text without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "analytics/AdjustEventHandler.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/DateMaster.h"
#include "content/ServerTimeManager.h"
#include "content/TrustedTime.h"
#include "content/WebRequestHandler.h"
#include "core/PackedDate.h"
#include "core/QLNUtility.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "server/ContentServer.h"
#include "server/TimeFeed.h"
#include "support/FakeBootClock.h"
#include "support/TempDir.h"

namespace {

// Falls on a Wednesday, which the first feed test expects as the day name.
constexpr int64_t kFeedMs = 1798600000000LL;  // 2026-12-30 ~ 07:06 UTC

int64_t DeviceMs() { return QLNUtility::TimeHelper::GetCurrentEpochTime(); }

// A headless game with the content server on the loopback host.
class TimeServices : public testing::Test {
protected:
    void SetUp() override {
        server::AddTimeRoutes(m_server, [] { return kFeedMs; });
        // This route fails each request and counts it, so a test can read the number of tries from
        // m_hits.
        m_server.AddRoute("GET", "/counted", [this](const server::Request&) {
            ++m_hits;
            server::Response r;
            r.status = 500;
            r.body = "{}";
            return r;
        });
        ASSERT_GT(m_server.Start(), 0);
        engine::SceneManager::Register("TimeTest", [](engine::Scene&) {});
        m_scene = engine::SceneManager::LoadSceneNow("TimeTest");
        ASSERT_NE(m_scene, nullptr);
    }
    void TearDown() override {
        m_h.Step();
        // The counted route uses m_hits, which is destroyed before m_server, so the server is
        // stopped here while all members still exist.
        m_server.Stop();
    }
    // The address is set after the component is added but before a frame has run, so callers must
    // not expect a request to have gone out until they step.
    ServerTimeManager& MakeTimeManager(const std::string& path) {
        auto& m = m_scene->CreateObject("ServerTime").AddComponent<ServerTimeManager>();
        m.worldClockUrl = m_server.BaseUrl() + path;
        return m;
    }
    // This service takes its address from a static, which therefore has to be set before the
    // component is created.
    DateMaster& MakeDateMaster(const std::string& path) {
        DateMaster::configuredWorldClockUrl = m_server.BaseUrl() + path;
        return m_scene->CreateObject("DateMaster").AddComponent<DateMaster>();
    }
    // Frames until done() or ten seconds of real time, yielding to the server thread.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is in real time because the server answers in real time, however much game
        // time the frames cover. The condition is tested before each frame, so one that already
        // holds costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void AnswerOn(const std::string& path, const std::string& body) {
        // The body is captured by value because the route outlives this call.
        m_server.AddRoute("GET", path, [body](const server::Request&) {
            server::Response r;
            r.body = body;
            return r;
        });
    }

    testing_support::TempDataDir m_dir;
    engine::Harness m_h;
    testing_support::TempDir m_root;
    // Built from m_root's path, so m_root must stay declared above it.
    server::ContentServer m_server{m_root.Path()};
    engine::Scene* m_scene = nullptr;
    // Atomic because the server thread raises it while the test thread reads it.
    std::atomic<int> m_hits{0};
};

TEST_F(TimeServices, FeedAnswerThenMonotonicAdvance) {
    const int64_t before = DeviceMs();
    ServerTimeManager& m = MakeTimeManager(server::kTimeFeedPath + std::string("?e=1"));
    // Before the feed answers: the device's UTC time, never 0.
    const int64_t waiting = ServerTimeManager::NOW();
    // The two readings of the device clock enclose the service's answer, so the check needs no
    // tolerance.
    EXPECT_GE(waiting, before);
    EXPECT_LE(waiting, DeviceMs());
    ASSERT_TRUE(StepUntil([&] { return m.isInitialized(); }));
    const int64_t answered = ServerTimeManager::NOW();
    EXPECT_GE(answered, kFeedMs);
    EXPECT_LT(answered, kFeedMs + 1000);
    EXPECT_EQ(m.serverClock.dayOfTheWeek, "Wednesday");
    // Ninety seconds of frames must move the time on by 90,000 ms, give or take 50, without a new
    // answer from the feed.
    m_h.StepSeconds(90);
    EXPECT_NEAR(static_cast<double>(ServerTimeManager::NOW() - answered), 90000.0, 50.0);
    EXPECT_EQ(m.connectrionRetries, 0);
    EXPECT_FALSE(m.isErrorConnect);
}

TEST_F(TimeServices, MalformedAnswersUseDeviceTimeAndLog) {
    // In turn: text that is no date, text that is no JSON, an object without the date, a number
    // where text is needed, and a list instead of an object.
    const char* bodies[] = {R"({"currentDateTime":"abc"})", "not json", R"({"utcOffset":"00:00"})",
                            R"({"currentDateTime":12345})", "[]"};
    int i = 0;
    for (const char* body : bodies) {
        const std::string path = "/bad" + std::to_string(i++);
        AnswerOn(path, body);
        engine::LogCapture log;
        const int64_t before = DeviceMs();
        ServerTimeManager& m = MakeTimeManager(path);
        ASSERT_TRUE(StepUntil([&] { return m.isInitialized(); })) << body;
        EXPECT_GE(ServerTimeManager::NOW(), before) << body;
        EXPECT_LT(ServerTimeManager::NOW(), before + 60000) << body;
        EXPECT_TRUE(log.Contains("[ServerTimeManager] WWW Text: ")) << body;
        // The server did answer, so a malformed body is not a connection failure and uses up no
        // retry.
        EXPECT_EQ(m.connectrionRetries, 0) << body;
        // The old manager is destroyed and a frame run before the next case makes its own.
        engine::GameObject::Destroy(&m.gameObject());
        m_h.Step();
    }
}

// After one answer, a feed that answers garbage or not at all gives that answer advanced by
// the boot clock, whatever the device clock says; after a device restart, the answer as it
// stood. The device clock here is a day past the feed's time.
TEST_F(TimeServices, AFeedThatStopsAnsweringCountsOnFromItsLastAnswer) {
    // The fake boot clock follows these two variables, so the loop moves time or restarts the
    // device by assigning to them.
    int64_t bootMs = 5'000'000;
    std::string boot = "boot-1";
    testing_support::FakeBootClock bootClock(bootMs, boot);
    AnswerOn("/garbage", R"({"currentDateTime":"tomorrow"})");
    ServerTimeManager* m = &MakeTimeManager(server::kTimeFeedPath + std::string("?e=1"));
    ASSERT_TRUE(StepUntil([&] { return m->isInitialized(); }));
    struct Case {
        const char* path;
        int64_t bootMove;
        const char* bootName;
        // bootMove counts from the previous case, this from the feed's answer. Two hours and then
        // one more give three; the third case also moves on an hour, but its new boot name makes
        // that count useless, so the answer stands as it was, at 0.
        int64_t expected;  // from the feed's answer
    } cases[] = {
        {"/garbage", 2 * 3'600'000, "boot-1", 2 * 3'600'000},
        {"/counted", 3'600'000, "boot-1", 3 * 3'600'000},
        {"/garbage", 3'600'000, "boot-2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " on " + c.bootName);
        engine::GameObject::Destroy(&m->gameObject());
        m_h.Step();
        bootMs += c.bootMove;
        boot = c.bootName;
        m = &MakeTimeManager(c.path);
        // Checked before any frame has run: the manager must already give the carried time while
        // its request is still open, and the same again once that has failed. Two seconds of slack
        // cover the real time the test takes.
        EXPECT_NEAR(static_cast<double>(ServerTimeManager::NOW() - kFeedMs), static_cast<double>(c.expected), 2000.0)
            << "while asking";
        ASSERT_TRUE(StepUntil([&] { return m->isInitialized(); }));
        EXPECT_NEAR(static_cast<double>(ServerTimeManager::NOW() - kFeedMs), static_cast<double>(c.expected), 2000.0);
        EXPECT_LT(ServerTimeManager::NOW(), DeviceMs() - 3'600'000) << "not the device clock";
    }
    // The trusted answer outlives the components, so it is cleared before other tests run.
    TrustedTime::ResetForTests();
}

TEST_F(TimeServices, ThreeRetriesThenDeviceTimeAndNoMoreRetries) {
    ServerTimeManager& m = MakeTimeManager("/counted");
    const int64_t before = DeviceMs();
    ASSERT_TRUE(StepUntil([&] { return m.isInitialized(); }));
    // The first try and three retries make four requests.
    EXPECT_EQ(m_hits.load(), 4);
    EXPECT_EQ(m.connectrionRetries, 3);
    EXPECT_TRUE(m.isErrorConnect);
    EXPECT_GE(ServerTimeManager::NOW(), before);
    // A later resynchronisation that fails goes straight to the device clock.
    m.OnApplicationFocus(true);
    // A fifth request shows that the refresh went out, and no active request shows that it has
    // ended. The three frames after it give an unwanted retry the chance to show up in the count.
    ASSERT_TRUE(StepUntil([&] { return m_hits.load() >= 5 && engine::WebRequest::ActiveCount() == 0; }));
    m_h.Step(3);
    EXPECT_EQ(m_hits.load(), 5);
}

TEST_F(TimeServices, UnreachableServerFallsBackToDeviceTime) {
    ServerTimeManager& m = MakeTimeManager("/x");
    // Replaces the address before the first frame, so the only request goes to a port where no
    // answer is expected, unlike the routes that answer with an error status.
    m.worldClockUrl = "http://127.0.0.1:9/feeds/utcnow?e=1";
    ASSERT_TRUE(StepUntil([&] { return m.isInitialized(); }));
    EXPECT_TRUE(m.isErrorConnect);
    EXPECT_FALSE(m.errorMessage.empty());
}

TEST_F(TimeServices, WorldClockCountsDaysFromFirstStoredDate) {
    // The first play date was stored ten days before the world clock's date.
    const auto worldNow = std::chrono::system_clock::time_point(std::chrono::milliseconds(kFeedMs));
    // Ten days and an hour before the served time gives 11, as the first day counts as day 1. The
    // extra hour keeps the gap clear of the exact ten-day boundary. The install date below works
    // the same way: three days and an hour give 4.
    engine::Prefs::SetString(DateMaster::kDateStringKey,
                             PackedDate::ToText(worldNow - std::chrono::hours(24 * 10 + 1)));
    engine::Prefs::SetString(DateMaster::kInstallDayKey, PackedDate::ToText(worldNow - std::chrono::hours(24 * 3 + 1)));
    DateMaster& d = MakeDateMaster(server::kWorldClockPath);
    ASSERT_TRUE(StepUntil([&] { return d.isInitialized; }));
    EXPECT_EQ(d.returnDays(), 11);
    EXPECT_EQ(d.ReturnDay(), 11);
    EXPECT_EQ(d.returnInstallationDay(), 4);
    EXPECT_FALSE(d.isErrorConnect);
}

// The day count of the purchase events ("days_since_install") is the date service's.
TEST_F(TimeServices, PurchaseEventsReportTheDateServiceDayCount) {
    const auto worldNow = std::chrono::system_clock::time_point(std::chrono::milliseconds(kFeedMs));
    engine::Prefs::SetString(DateMaster::kDateStringKey,
                             PackedDate::ToText(worldNow - std::chrono::hours(24 * 10 + 1)));
    // Sends one get and one buy event into a sink in memory and returns the day count each
    // carried. The sink is a local, so it is detached before the lambda returns.
    const auto dayCounts = [] {
        MemoryAnalyticsSink sink;
        Analytics::SetSink(&sink);
        GAHelper::SetReadinessGate([] { return true; });
        QLNFireBaseEvents::IAPGet("Coin pack", "coinpack4", "", "store", "none", false, "pack");
        QLNFireBaseEvents::IAPBuy(0, "coinpack4", "Coin pack", true, "", "store", "none", false, "pack");
        GAHelper::SetReadinessGate(nullptr);
        Analytics::SetSink(nullptr);
        AdjustEventHandler::ResetForTests();
        std::vector<std::string> counts;
        for (const AnalyticsEvent& e : sink.events)
            if (e.name == "iap_get" || e.name == "iap_buy")
                counts.push_back(e.name + " " + e.Param("days_since_install"));
        return counts;
    };
    DateMaster& d = MakeDateMaster(server::kWorldClockPath);
    ASSERT_TRUE(StepUntil([&] { return d.isInitialized; }));
    ASSERT_EQ(d.returnDays(), 11);
    EXPECT_EQ(dayCounts(), (std::vector<std::string>{"iap_get 11", "iap_buy 11"}));
    // The first play date stays stored, so the drop to 1 shows that the events ask the running
    // service and do not read the stored date themselves.
    engine::GameObject::Destroy(&d.gameObject());
    m_h.Step();
    EXPECT_EQ(dayCounts(), (std::vector<std::string>{"iap_get 1", "iap_buy 1"}));  // without the service
}

TEST_F(TimeServices, WorldClockFirstDayMalformedAndUnreachable) {
    DateMaster& d = MakeDateMaster(server::kWorldClockPath);
    ASSERT_TRUE(StepUntil([&] { return d.isInitialized; }));
    // Nothing was stored before, so the service records the world clock's date as the first day
    // and counts it as 1.
    EXPECT_EQ(d.returnDays(), 1);
    EXPECT_TRUE(engine::Prefs::HasKey(DateMaster::kDateStringKey));
    engine::GameObject::Destroy(&d.gameObject());
    m_h.Step();

    AnswerOn("/badclock", R"({"currentDateTime":"30/12/2026"})");
    engine::LogCapture log;
    DateMaster& bad = MakeDateMaster("/badclock");
    // Waits for the log line because a malformed date leaves the service uninitialised. A failing
    // server, tried further down, does end in an initialised service, with its error flag set.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("InitializeDate"); }));
    EXPECT_FALSE(bad.isInitialized);
    engine::GameObject::Destroy(&bad.gameObject());
    m_h.Step();

    DateMaster& down = MakeDateMaster("/counted");
    // No frame has run since the component was made, so none of its requests is in this count yet.
    const int hitsBefore = m_hits.load();
    ASSERT_TRUE(StepUntil([&] { return down.isInitialized; }));
    EXPECT_EQ(m_hits.load() - hitsBefore, 4);
    EXPECT_TRUE(down.isErrorConnect);
}

TEST_F(TimeServices, RawUploadIsAPutOfTheBytes) {
    std::atomic<int> puts{0};
    std::string received;
    m_server.AddRoute("PUT", "/upload", [&](const server::Request& r) {
        // The body is stored before the atomic count is raised, and the test reads them in the
        // opposite order, so it sees the finished body.
        received = r.body;
        ++puts;
        return server::Response{};
    });
    auto& handler = m_scene->CreateObject("Upload").AddComponent<WebRequestHandler>();
    engine::LogCapture log;
    // The length is given because the data hold a zero byte, at which a plain literal would be cut
    // to four bytes instead of eight.
    handler.PutRawData(m_server.BaseUrl() + "/upload", std::string("\x89PNG\0raw", 8));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Byte data upload successful!"); }));
    EXPECT_EQ(puts.load(), 1);
    EXPECT_EQ(received, std::string("\x89PNG\0raw", 8));
    // The local server's address was accepted above; this one names another host and must be
    // refused with a log line.
    handler.PutRawData("http://uploads.example/x", "bytes");
    m_h.Step();
    EXPECT_TRUE(log.Contains("UploadRawData refused address"));
}

TEST(DayCounts, ConsecutiveDaysFromLastSavedDate) {
    testing_support::TempDataDir dir;
    using namespace std::chrono;
    const auto today = PackedDate::LocalMidnight(system_clock::now());
    EXPECT_EQ(DateMaster::ConsecutiveDays(), 0);
    // Yesterday at 00:30, 09:30 and 23:30 all count as one day, since calendar days are compared
    // and not spans of 24 hours. At eight in the morning the last of these is only eight and a
    // half hours ago.
    for (int hour : {0, 9, 23}) {
        engine::Prefs::SetString(DateMaster::kLastSavedDateKey,
                                 PackedDate::ToText(today - hours(24) + hours(hour) + minutes(30)));
        EXPECT_EQ(DateMaster::ConsecutiveDays(), 1) << hour;
    }
    engine::Prefs::SetString(DateMaster::kLastSavedDateKey, PackedDate::ToText(today + minutes(1)));
    EXPECT_EQ(DateMaster::ConsecutiveDays(), 0);
    engine::Prefs::SetString(DateMaster::kLastSavedDateKey, PackedDate::ToText(today - hours(24 * 5)));
    EXPECT_EQ(DateMaster::ConsecutiveDays(), 5);
    // 47 hours hold one whole day, and the added one makes 2.
    EXPECT_EQ(DateMaster::DaysBetweenPlusOne(today, today + hours(47)), 2);
}

TEST(DayCounts, PackedDateTextRoundTripsAndMarksLocalTimes) {
    using namespace std::chrono;
    const auto when = system_clock::time_point(milliseconds(kFeedMs));
    const std::string local = PackedDate::ToText(when);
    // A leading minus marks text written as local time. Either form must read back as the same
    // instant, to the millisecond.
    EXPECT_EQ(local.front(), '-');
    EXPECT_EQ(PackedDate::FromText(local), when);
    EXPECT_EQ(PackedDate::FromText(PackedDate::ToText(when, false)), when);
    EXPECT_EQ(PackedDate::FromText("12x"), std::nullopt);
    EXPECT_EQ(PackedDate::FromText(""), std::nullopt);
}

TEST(WorldClockText, ParsesOffsetsAndRejectsJunk) {
    auto at = [](const char* text) {
        ServerClock c;
        c.currentDateTime = text;
        return c.DateTime();
    };
    const auto base = at("2026-12-30T05:40+00:00");
    // Two empty results compare equal, so without this check the comparisons below would pass even
    // if nothing could be parsed.
    ASSERT_TRUE(base);
    // 06:40 at an offset of one hour is 05:40 UTC, the same instant as the base.
    EXPECT_EQ(at("2026-12-30T06:40+01:00"), base);
    EXPECT_EQ(at("2026-12-30T05:40Z"), base);
    EXPECT_EQ(at("2026-12-30T05:40:00Z"), base);
    // Among these are a date with no time, a month 13, a time with no zone, an offset without its
    // colon and text after the zone.
    for (const char* bad : {"", "2026-12-30", "2026-13-30T05:40Z", "2026-12-30T05:40", "2026-12-30T05:40+0100",
                            "abcd-12-30T05:40Z", "2026-12-30T05:40Zjunk"})
        EXPECT_FALSE(at(bad)) << bad;
}

}  // namespace
