// The older and list forms of the analytics door, the thin analytics manager and its
// parameter records, the attribution client's callbacks and deferred deep link, and the
// crash-report notes.
#include <fstream>
#include <stdexcept>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/QLNCrashLogging.h"
#include "core/NetworkStatus.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/TempDir.h"

namespace {

// Compares one recorded event by name and by ordered, typed parameters. Both checks are non-fatal,
// so a wrong name does not hide wrong parameters. Callers index into sink.events to get the event,
// so they assert the list's size first.
void ExpectEvent(const AnalyticsEvent& got, const std::string& name, const std::vector<P>& params) {
    EXPECT_EQ(got.name, name);
    EXPECT_TRUE(Same(got.parameters, params)) << Describe(got.parameters) << " vs " << Describe(params);
}

TEST_F(AnalyticsTest, TheOlderStepSendsAnotherNamesParametersAsSoonAsANewNameArrives) {
    GAHelper::LogFireBaseEventV1("A", "p1", "x", false);
    // The new name alone pushes A out, even though this call does not ask to send. In the newer
    // form A would wait until some call sends. q1 stays pending and leaves together with q2.
    GAHelper::LogFireBaseEventV1("B", "q1", 7, false);
    ASSERT_EQ(sink.events.size(), 1u);
    ExpectEvent(sink.events[0], "A", {{"p1", "x"}});
    GAHelper::LogFireBaseEventV1("B", "q2", 2.5f, true);
    ASSERT_EQ(sink.events.size(), 2u);
    ExpectEvent(sink.events[1], "B", {{"q1", I(7)}, {"q2", F(2.5)}});
    EXPECT_TRUE(GAHelper::PendingEventNames().empty());
}

TEST_F(AnalyticsTest, TheOlderStepLogsAFailedSendWithItsStepLabel) {
    struct Failing : AnalyticsSink {
        void LogEvent(const AnalyticsEvent&) override { throw std::runtime_error("client down"); }
        void SetUserProperty(const std::string&, const std::string&) override {}
    } failing;
    Analytics::SetSink(&failing);
    engine::LogCapture log;
    EXPECT_NO_THROW(GAHelper::LogFireBaseEventV1("A", "p", "1", false));
    // One call makes two sends and both fail. The failure of A must not stop B, hence two error
    // lines, and the differing labels tell the two sends apart.
    EXPECT_NO_THROW(GAHelper::LogFireBaseEventV1("B", "q", 2, true));  // A goes out first, then B
    EXPECT_TRUE(log.Contains("LogFireBaseEvent_B2 A: client down"));   // the label is the sending call's
    EXPECT_TRUE(log.Contains("LogFireBaseEvent_B1 B: client down"));
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 2);
    // Neither event returns to the pending list after its failure.
    EXPECT_TRUE(GAHelper::PendingEventNames().empty());
}

TEST_F(AnalyticsTest, TheListFormSendsExactlyItsListAndLeavesPendingParametersAlone) {
    // The C++ type of each value decides the kind it is sent as: std::string as text, int64_t as
    // integer, double as float.
    const std::vector<GAHelper::Parameter> list = {{"text", std::string("a")}, {"count", int64_t{-3}}, {"ratio", 0.25}};
    const auto params = GAHelper::GetListOfFirebaseParam(list);
    GAHelper::LogFireBaseEvent("A", "p1", "1", false);
    // The list form has no send flag and goes out at once. Unlike a sending call of the parameter
    // form, it does not flush other names, so A is still pending afterwards.
    GAHelper::LogFireBaseEvent("listed", params);
    ASSERT_EQ(sink.events.size(), 1u);
    ExpectEvent(sink.events[0], "listed", {{"text", "a"}, {"count", I(-3)}, {"ratio", F(0.25)}});
    EXPECT_EQ(GAHelper::PendingEventNames(), std::vector<std::string>{"A"});
}

// These overloads only store a value in the record passed to them. The final flag makes no
// difference here: true and false alike leave the sink empty.
TEST_F(AnalyticsTest, TheManagersRecordsHoldOneTypedValueAndRefuseAnotherKind) {
    AnalyticEventParamNames::EventParamsFloat ratio;
    ratio.EventName = "e";
    ratio.ParameterName = "p";
    AnalyticEventParamNames::EventParamsString text;
    text.EventName = "e";
    text.ParameterName = "s";
    engine::LogCapture log;
    AnalyticsManager::LogFireBaseEvent(ratio, 0.1f, true);
    AnalyticsManager::LogFireBaseEvent(text, "hello", false);
    // Runs after "hello" was stored, so the text check below shows that a refused value leaves the
    // earlier one in place and does not clear it.
    AnalyticsManager::LogFireBaseEvent(text, 5, true);  // not an integer record: left as it was
    EXPECT_EQ(ratio.ToString(), "Event e, Param p, Value 0.1");
    EXPECT_EQ(text.ToString(), "Event e, Param s, Value hello");
    EXPECT_TRUE(log.Contains("e/s does not hold a integer value"));
    EXPECT_TRUE(sink.events.empty());  // the records send nothing
}

TEST_F(AnalyticsTest, AppOpenWaitsForTheClientLikeEveryOtherEvent) {
    bool ready = false;
    GAHelper::SetReadinessGate([&] { return ready; });
    // With the gate closed the event is held, and it goes out on the drain with an empty parameter
    // list.
    AnalyticsManager::SendAppOpen();
    EXPECT_TRUE(sink.events.empty());
    ready = true;
    GAHelper::DrainDeferred();
    ASSERT_EQ(sink.events.size(), 1u);
    ExpectEvent(sink.events[0], "app_open", {});
}

// Two scenes each bring their own manager, as happens when a game moves between scenes. The inner
// block limits the harness's life, so the last check runs after the application has been torn
// down.
TEST(AnalyticsManagerLife, TheFirstManagerStaysAcrossScenesAndALaterOneRemovesItself) {
    {
        engine::Harness h;
        engine::SceneManager::Register(
            "ManagersA", [](engine::Scene& scene) { scene.CreateObject("first").AddComponent<AnalyticsManager>(); });
        engine::SceneManager::Register(
            "ManagersB", [](engine::Scene& scene) { scene.CreateObject("second").AddComponent<AnalyticsManager>(); });
        engine::SceneManager::LoadSceneNow("ManagersA");
        h.Step();
        // Keeps the address so the later comparison proves that the same object survived the scene
        // change, not merely that some manager exists.
        AnalyticsManager* first = AnalyticsManager::instance;
        ASSERT_NE(first, nullptr);
        engine::SceneManager::LoadSceneNow("ManagersB");
        // Gives the second manager frames in which to start and remove itself before it is looked
        // up by name.
        h.Step(2);
        EXPECT_EQ(AnalyticsManager::instance, first);
        EXPECT_NE(h.Find("first"), nullptr);
        EXPECT_EQ(h.Find("second"), nullptr);
    }
    EXPECT_EQ(AnalyticsManager::instance, nullptr);  // gone with the application
}

// Fixes the process-wide state the attribution client depends on: known tokens, a network that
// counts as reachable, and links that are recorded instead of opened. The base fixture is set up
// first and torn down last.
class AttributionCallbackTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        AdjustEventHandler::SetTokensForTests({{"iap_buy", "i2hn4c"}}, "tq3mzp8kwcv7");
        NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
        engine::Links::SetRecordOnly(true);
        // The list of opened links is static, so it is emptied before each test; the deep link
        // test compares it as a whole.
        engine::Links::ClearOpened();
    }
    void TearDown() override {
        engine::Links::ClearOpened();
        NetworkStatus::SetOverrideForTests(std::nullopt);
        // Some tests open a database, and the tracking test counts on starting without one to get
        // its failure answer.
        Analytics::CloseDatabase();
        AnalyticsTest::TearDown();
    }
};

TEST_F(AttributionCallbackTest, TheClientAnswersEachTrackedEventAndNeverLogsTheToken) {
    engine::LogCapture log;
    // The call does not throw when the event cannot be stored; the outcome arrives through the
    // failure callback, whose lines are checked next.
    AdjustEventHandler::TrackRevenue("iap_buy", 1.99, "USD", "T-1");  // no database open
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Event tracking failed!"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> WillRetry: False"));
    testing_support::TempDir dir;
    ASSERT_TRUE(Analytics::OpenDatabase((dir / "analytics.db").string()));
    // The failed attempt has already written a WillRetry line. Without clearing it, the check that
    // a success has no such line would fail.
    log.Clear();
    AdjustEventHandler::TrackRevenue("iap_buy", 1.99, "USD", "T-2");
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Event tracked successfully!"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Message: Event tracked"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Timestamp: "));
    EXPECT_FALSE(log.Contains("Adid: "));  // absent fields have no line
    EXPECT_FALSE(log.Contains("WillRetry"));
    EXPECT_FALSE(log.Contains("i2hn4c"));
}

TEST_F(AttributionCallbackTest, TheClientStartsInProductionWithTheScenesFlagsAndReportsItsSession) {
    engine::Harness h;
    engine::SceneManager::Register("AttributionStart", [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("AttributionStart");
    auto& handler = scene->CreateObject("AdjustEventHandler").AddComponent<AdjustEventHandler>();
    // The flags are set before the first step because the client is started during that step and
    // its configuration is read back afterwards. The log capture is also in place by then, to
    // catch the session and attribution callbacks.
    handler.eventBuffering = true;
    handler.launchDeferredDeeplink = false;
    engine::LogCapture log;
    h.Step();
    ASSERT_TRUE(AdjustEventHandler::IsClientStarted());
    const AttributionClientConfig& c = AdjustEventHandler::ClientConfig();
    EXPECT_EQ(c.environment, AttributionClientConfig::Environment::Production);
    EXPECT_EQ(c.logLevel, AttributionClientConfig::LogLevel::Suppress);
    EXPECT_EQ(handler.environment, AttributionClientConfig::Environment::Production);
    EXPECT_TRUE(c.eventBuffering);
    EXPECT_FALSE(c.launchDeferredDeeplink);
    EXPECT_EQ(c.urlStrategy, "india");
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Session tracked successfully!"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Attribution changed!"));
    // The device token can be read back, yet it must not reach the log, and the same holds for the
    // token given to SetTokensForTests in the fixture.
    AdjustEventHandler::SetDeviceToken("push-7f3a");
    EXPECT_EQ(AdjustEventHandler::DeviceToken(), "push-7f3a");
    EXPECT_FALSE(log.Contains("push-7f3a"));
    EXPECT_FALSE(log.Contains("tq3mzp8kwcv7"));
}

TEST_F(AttributionCallbackTest, CallbackLinesNameEachPresentField) {
    engine::LogCapture log;
    AttributionResponse failed;
    failed.message = "timeout";
    // Set on purpose although no line is expected for it, as is the tracker token below. Leaving
    // them empty would prove nothing about what is withheld.
    failed.callbackId = "cb7";
    failed.willRetry = true;
    AdjustEventHandler::SessionFailureCallback(failed);
    AttributionInfo info;
    info.trackerName = "Organic";
    info.trackerToken = "abc123";
    info.clickLabel = "spring";
    AdjustEventHandler::AttributionChangedCallback(info);
    // Each callback writes its headline first and then one line per reported field. Comparing the
    // full list also catches extra lines and a changed order, which Contains would miss.
    const std::vector<std::string> want = {
        "<QLN ADJUST SDK> Session tracking failed!", "<QLN ADJUST SDK> Message: timeout",
        "<QLN ADJUST SDK> WillRetry: True",          "<QLN ADJUST SDK> Attribution changed!",
        "<QLN ADJUST SDK> Tracker name: Organic",    "<QLN ADJUST SDK> Click label: spring"};
    EXPECT_EQ(log.Lines(), want);  // a session has no callback id line; tracker tokens are not written
}

TEST_F(AttributionCallbackTest, ADeferredDeepLinkIsLoggedAndOnlyAWebAddressIsOpened) {
    engine::LogCapture log;
    // A missing link is a valid input: it is reported as null and nothing is opened.
    AdjustEventHandler::DeferredDeeplinkCallback(std::nullopt);
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Deferred deeplink reported!"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Deeplink URL is null!"));
    AdjustEventHandler::DeferredDeeplinkCallback(std::string("https://lookduel.example/spring"));
    // A local file address must be refused, so the list of opened links below holds the web
    // address alone.
    AdjustEventHandler::DeferredDeeplinkCallback(std::string("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("<QLN ADJUST SDK> Deeplink URL: https://lookduel.example/spring"));
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://lookduel.example/spring"});
}

TEST(CrashLogging, NotesAreLoggedAndKeptInTheStateFolder) {
    testing_support::TempDir state;
    // Copies the current state folder so that it can be put back. The setting is process-wide and
    // would otherwise keep pointing at this test's temporary folder.
    const std::filesystem::path before = engine::Paths::State();
    engine::Paths::SetState(state.Path());
    engine::LogCapture log;
    QLNCrashLogging::Log("first");
    QLNCrashLogging::Log("second");
    EXPECT_TRUE(log.Contains("[QLNCrashLogging:] first"));
    std::ifstream in(state / QLNCrashLogging::kFileName);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Reading straight after the two calls also requires each note to be in the file
    // by the time Log returns.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file holds the bare notes, one per line, without the prefix used in the log. The second
    // note is appended and does not replace the first.
    EXPECT_EQ(text, "first\nsecond\n");
    engine::Paths::SetState(before);
}

}  // namespace
