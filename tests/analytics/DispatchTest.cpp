// The analytics door: the pending list, the readiness gate, typed values, user
// properties, failures in the sink and the bought-or-earned spend rule.
#include <stdexcept>

#include "AnalyticsFixture.h"
#include "content/RemoteConfigManager.h"
#include "core/QLNPlayerState.h"
#include "engine/Log.h"

namespace {

// One step of a table case. Queue replays it against GAHelper, the sink records whatever comes out
// as events, and the test compares those events with the Sent list. A call with send false only
// adds its parameter to the pending event of that name; a call with send true adds its own
// parameter and then sends.
struct Call {
    std::string event, param;
    AnalyticsValue value;
    bool send;
};
// An event the sink must have received, with its parameters in call order. A name may occur twice
// in the list, so params is a sequence and not a map.
struct Sent {
    std::string name;
    std::vector<P> params;
};
// The order of expected matters as much as its contents. stillPending names the events whose
// parameters are still waiting after the last call, and is empty when everything went out.
struct PendingCase {
    const char* what;
    std::vector<Call> calls;
    std::vector<Sent> expected;
    std::vector<std::string> stillPending;
};

// Picks the GAHelper overload from the value's stored type, so one table can exercise the int,
// float and string forms. The casts narrow the stored value first, so table entries must fit an
// int or be exact as a float: 3.5 comes back unchanged, while 0.1 would not compare equal.
void Queue(const Call& c) {
    switch (c.value.type) {
        case AnalyticsValue::Type::Int:
            GAHelper::LogFireBaseEvent(c.event, c.param, static_cast<int>(c.value.i), c.send);
            break;
        case AnalyticsValue::Type::Float:
            GAHelper::LogFireBaseEvent(c.event, c.param, static_cast<float>(c.value.f), c.send);
            break;
        case AnalyticsValue::Type::String: GAHelper::LogFireBaseEvent(c.event, c.param, c.value.text, c.send); break;
    }
}

class PendingListTest : public AnalyticsTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingListTest, SendsEachEventWithOnlyItsOwnParametersInCallOrder) {
    const PendingCase& c = GetParam();
    for (const Call& call : c.calls) Queue(call);
    // Fatal on a mismatch, because the loop below indexes sink.events by the length of the
    // expected list.
    ASSERT_EQ(sink.events.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(sink.events[i].name, c.expected[i].name);
        EXPECT_TRUE(Same(sink.events[i].parameters, c.expected[i].params))
            << Describe(sink.events[i].parameters) << " vs " << Describe(c.expected[i].params);
    }
    EXPECT_EQ(GAHelper::PendingEventNames(), c.stillPending);
}

// A sending call first flushes the events pending under other names, then sends its own. That is
// why "other" precedes the popup in the interleaved case, although the popup's first parameter was
// queued earlier and "other" itself never asked to be sent. A repeated parameter name keeps both
// values, even of different types.
INSTANTIATE_TEST_SUITE_P(
    Cases, PendingListTest,
    ::testing::Values(PendingCase{"three calls, one event",
                                  {{"A", "p1", "1", false}, {"A", "p2", "2", false}, {"A", "p3", "3", true}},
                                  {{"A", {{"p1", "1"}, {"p2", "2"}, {"p3", "3"}}}},
                                  {}},
                      // Parameters left for A go out as their own event; B carries only its own.
                      PendingCase{"another event's leftovers",
                                  {{"A", "p1", "1", false}, {"B", "q1", "x", true}},
                                  {{"A", {{"p1", "1"}}}, {"B", {{"q1", "x"}}}},
                                  {}},
                      PendingCase{"same name twice",
                                  {{"A", "tutorial_no", I(3), false}, {"A", "tutorial_no", "setting", true}},
                                  {{"A", {{"tutorial_no", I(3)}, {"tutorial_no", "setting"}}}},
                                  {}},
                      PendingCase{"unsent parameters wait", {{"A", "p1", "1", false}}, {}, {"A"}},
                      // The special-offer popup is built over three callers with one name.
                      PendingCase{"one event over interleaved callers",
                                  {{"display_special_offer_popup", "action", "shown", false},
                                   {"other", "x", "1", false},
                                   {"display_special_offer_popup", "content_name", "singleplayer", false},
                                   {"display_special_offer_popup", "discounted", "yes", true}},
                                  {{"other", {{"x", "1"}}},
                                   {"display_special_offer_popup",
                                    {{"action", "shown"}, {"content_name", "singleplayer"}, {"discounted", "yes"}}}},
                                  {}},
                      PendingCase{"integer and float widening",
                                  {{"A", "i", I(7), false}, {"A", "n", I(-1), false}, {"A", "f", F(3.5), true}},
                                  {{"A", {{"i", I(7)}, {"n", I(-1)}, {"f", F(3.5)}}}},
                                  {}}));

TEST_F(AnalyticsTest, FloatParametersAreTheSingleValueWidened) {
    GAHelper::LogFireBaseEvent("A", "f", 0.1f, true);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].parameters[0].second.type, AnalyticsValue::Type::Float);
    // Exact equality is intended. 0.1f widened to double is about 0.1000000015, so comparing with
    // the double literal 0.1 would fail.
    EXPECT_EQ(sink.events[0].parameters[0].second.f, static_cast<double>(0.1f));
}

TEST_F(AnalyticsTest, CallsBeforeTheClientIsReadyReplayInCallOrderOnceItIs) {
    bool ready = false;
    // The gate captures ready by reference, so flipping the local later opens it without
    // installing a new one.
    GAHelper::SetReadinessGate([&] { return ready; });
    GAHelper::LogFireBaseEvent("A", "p1", "1", false);
    GAHelper::UserProperty("session_count", 12);
    GAHelper::LogFireBaseEvent("A", "p2", 2, true);
    GAHelper::LogFireBaseEvent("B", "q", "x", true);
    EXPECT_TRUE(sink.events.empty());
    // Each call is held on its own: the unsent p1 and the user property count as well as the two
    // sends, giving 4.
    EXPECT_EQ(GAHelper::DeferredCount(), 4u);
    ready = true;
    // A call made once the flag is up runs after the held ones, not ahead of them.
    GAHelper::LogFireBaseEvent("C", "r", "y", true);
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"A", "B", "C"}));
    // Both halves of A were held separately and are merged only on replay, so the pending rules
    // apply then just as they do for direct calls.
    EXPECT_TRUE(Same(sink.events[0].parameters, {{"p1", "1"}, {"p2", I(2)}}));
    EXPECT_EQ(sink.UserProperty("session_count"), "12");
    EXPECT_EQ(GAHelper::DeferredCount(), 0u);
}

TEST_F(AnalyticsTest, HeldCallsSurviveTheRemoteConfigurationManagerDroppingItsList) {
    RemoteConfigManager::ResetForTests();
    GAHelper::SetReadinessGate(nullptr);  // the real gate: the remote-configuration client
    GAHelper::LogFireBaseEvent("A", "p", "1", true);
    EXPECT_EQ(GAHelper::DeferredCount(), 1u);
    RemoteConfigManager::ResetForTests();  // its own readiness list is gone
    // Raising the flag replays nothing by itself here; the held call goes out through the explicit
    // drain that follows.
    RemoteConfigManager::IsFirebaseInitialized = true;
    GAHelper::DrainDeferred();  // what the analytics service does each frame
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"A"}));
    // The initialized flag is static, so it is reset here to keep later tests from starting with
    // an open gate.
    RemoteConfigManager::ResetForTests();
}

TEST_F(AnalyticsTest, CallsMadeWhileTheQueueDrainsKeepTheirPlace) {
    bool ready = false;
    GAHelper::SetReadinessGate([&] { return ready; });
    // Records the event before calling back into GAHelper, so A is listed ahead of anything its
    // own handling causes. The nested call arrives while B is still held and must line up behind
    // it, giving A, B, fromSink.
    struct Reentrant : MemoryAnalyticsSink {
        void LogEvent(const AnalyticsEvent& e) override {
            MemoryAnalyticsSink::LogEvent(e);
            if (e.name == "A") GAHelper::LogFireBaseEvent("fromSink", "k", "v", true);
        }
    } reentrant;
    Analytics::SetSink(&reentrant);
    GAHelper::LogFireBaseEvent("A", "p", "1", true);
    GAHelper::LogFireBaseEvent("B", "p", "1", true);
    ready = true;
    GAHelper::DrainDeferred();
    EXPECT_EQ(reentrant.Names(), (std::vector<std::string>{"A", "B", "fromSink"}));
    // reentrant is a local, so the shared sink goes back in before it is destroyed.
    Analytics::SetSink(&sink);
}

TEST_F(AnalyticsTest, TheHeldQueueIsBoundedAndDropsTheOldest) {
    GAHelper::SetReadinessGate([] { return false; });
    engine::LogCapture log;
    // Five calls over the limit push out E0 to E4, which leaves E5 at the front. Every call has
    // its own name and sends at once, so each one that survives becomes exactly one event.
    for (size_t i = 0; i < GAHelper::kMaxDeferred + 5; ++i)
        GAHelper::LogFireBaseEvent("E" + std::to_string(i), "p", "1", true);
    EXPECT_EQ(GAHelper::DeferredCount(), GAHelper::kMaxDeferred);
    // Five calls are dropped but the warning is written once, so a long wait does not flood the
    // log.
    EXPECT_EQ(log.Count("the oldest are dropped"), 1);
    GAHelper::SetReadinessGate([] { return true; });
    GAHelper::DrainDeferred();
    ASSERT_EQ(sink.events.size(), GAHelper::kMaxDeferred);
    EXPECT_EQ(sink.events.front().name, "E5");
}

TEST_F(AnalyticsTest, AFailingSinkIsLoggedAndLeavesNothingPending) {
    // Throws from both entry points, but counts only LogEvent; the user property call below
    // therefore does not change calls.
    struct Failing : AnalyticsSink {
        int calls = 0;
        void LogEvent(const AnalyticsEvent&) override {
            ++calls;
            throw std::runtime_error("disk on fire");
        }
        void SetUserProperty(const std::string&, const std::string&) override { throw std::runtime_error("no"); }
    } failing;
    Analytics::SetSink(&failing);
    engine::LogCapture log;
    EXPECT_NO_THROW(GAHelper::LogFireBaseEvent("A", "p1", "1", false));
    EXPECT_NO_THROW(GAHelper::LogFireBaseEvent("A", "p2", "2", true));
    EXPECT_NO_THROW(GAHelper::UserProperty("x", "1"));
    // The first call only stores p1, so the sink is reached once, by the sending call. A failed
    // event is neither retried nor put back.
    EXPECT_EQ(failing.calls, 1);
    EXPECT_TRUE(log.Contains("disk on fire"));
    EXPECT_TRUE(GAHelper::PendingEventNames().empty());
    Analytics::SetSink(&sink);
    // A fresh event through the working sink shows that p1 and p2 were discarded with the failure
    // and do not surface later.
    GAHelper::LogFireBaseEvent("B", "q", "1", true);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_TRUE(Same(sink.events[0].parameters, {{"q", "1"}}));  // nothing of the failed event
}

TEST_F(AnalyticsTest, IntegerUserPropertiesTravelAsTheirText) {
    GAHelper::UserProperty("session_count", 12);
    GAHelper::UserProperty("advertising_id", "abc");
    // Compares the whole list, so the order of the calls is checked along with the conversion of
    // 12 to "12".
    EXPECT_EQ(sink.userProperties,
              (std::vector<std::pair<std::string, std::string>>{{"session_count", "12"}, {"advertising_id", "abc"}}));
}

// Balances before and after one spend. The whole amount is taken from one of the two balances,
// never split between them.
struct SpendCase {
    int amount, bought, earned;
    CurrencyType type;
    int boughtAfter, earnedAfter;
};

TEST_F(AnalyticsTest, SpendsComeFromBoughtCurrencyWhenItCoversEightyPercent) {
    // The threshold is 80 percent of the amount: for 10 diamonds it is 8. With 8 bought, 8 - 10
    // clamps to 0 and earned stays 20; with 7 bought, the earned balance pays and 20 - 10 leaves
    // 10.
    const SpendCase cases[] = {
        {100, 80, 500, CurrencyType::Coin, 0, 500},   // 80 >= 80: bought, clamped at 0
        {100, 79, 500, CurrencyType::Coin, 79, 400},  // 79 < 80: earned
        {100, 79, 50, CurrencyType::Coin, 79, 0},     // earned clamps at 0
        {10, 8, 20, CurrencyType::Diamond, 0, 20},    {10, 7, 20, CurrencyType::Diamond, 7, 10},
        {100, 80, 500, CurrencyType::Video, 80, 500},  // other currencies: nothing
        {100, 80, 500, CurrencyType::None, 80, 500},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.amount * 1000 + c.bought);
        // Every type other than Diamond uses the coin balances, so the Video and None rows prove
        // that a spend in those types leaves coins untouched.
        const bool diamond = c.type == CurrencyType::Diamond;
        if (diamond) {
            // With an argument these functions set the balance, without one they read it. Both
            // balances are set afresh for each case, so nothing carries over from the previous
            // row.
            QLNPlayerState::BoughtDiamond(c.bought);
            QLNPlayerState::EarnedDiamond(c.earned);
        } else {
            QLNPlayerState::BoughtCoin(c.bought);
            QLNPlayerState::EarnedCoin(c.earned);
        }
        GAHelper::spendVirtualCurrency(c.amount, c.type, "dress_1");
        EXPECT_EQ(diamond ? QLNPlayerState::BoughtDiamond() : QLNPlayerState::BoughtCoin(), c.boughtAfter);
        EXPECT_EQ(diamond ? QLNPlayerState::EarnedDiamond() : QLNPlayerState::EarnedCoin(), c.earnedAfter);
    }
}

}  // namespace
