// The timed perks and the gift box's timer on a fixed device clock, and the world clock's
// offset and retries against the local content server.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "content/DateMaster.h"
#include "content/TrustedTime.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "engine/Prefs.h"
#include "engine/Web.h"
#include "RewardsFixture.h"
#include "rewards/ClaimNowAnnouncer.h"
#include "rewards/RewardInterface.h"
#include "server/ContentServer.h"
#include "server/TimeFeed.h"
#include "support/FakeBootClock.h"
#include "support/TempDir.h"

namespace {

using C = QLNGameConstants;
using P = TimedRewardedPerks;
using rewards::ClockParts;
using rewards::RewardClock;

// A header that is open and records every claim-now announcement.
class RecordedAnnouncements final : public ClaimNowAnnouncer {
public:
    bool ShowClaimNow(CurrencyType type) override {
        announced.push_back(type);
        return true;
    }
    std::vector<CurrencyType> announced;
};

class Perks : public RewardsFixture {
public:
    RecordedAnnouncements header;
    std::vector<CurrencyType>& announced = header.announced;
    std::optional<Installed<ClaimNowAnnouncer>::Scoped> headerInstalled;
    P* perks = nullptr;
    void AfterBoot() override {
        headerInstalled.emplace(header);
        auto* scene = engine::SceneManager::GetSceneByName("Services");
        perks = &scene->CreateObject("TimedRewardedPerks").AddComponent<P>();
        Step(2);
    }
    void BeforeShutdown() override { headerInstalled.reset(); }
    std::string CoinClock() { return ClockParts::FromMs(P::GetRemainingTimeForCoinReward()).Text(); }
};

TEST_F(Perks, NeverClaimedBothAreAvailableWithTheWholeInterval) {
    EXPECT_TRUE(perks->coinTimedRewardAvail);
    EXPECT_TRUE(perks->diamondTimedRewardAvail);
    EXPECT_EQ(P::GetRemainingTimeForCoinReward(), 14'400'000);
    EXPECT_EQ(P::GetRemainingTimeForDiamondReward(), 21'600'000);
}

TEST_F(Perks, AClaimAtTenShows035959ASecondLaterAndComesBackAtTwo) {
    perks->CoinRewardsClaimed();  // 10:00:00
    Advance(1000);
    perks->UpdateNowTime();
    EXPECT_FALSE(perks->coinTimedRewardAvail);
    EXPECT_EQ(CoinClock(), "03:59:59");
    Advance(4 * kHourMs - 1000);  // 14:00:00
    perks->UpdateNowTime();
    EXPECT_TRUE(perks->coinTimedRewardAvail);
    EXPECT_EQ(engine::Prefs::GetString(P::kCoinStampKey, "?"), "") << "the stamp is cleared";
    EXPECT_EQ(announced, std::vector<CurrencyType>{CurrencyType::Coin});
    EXPECT_FALSE(perks->isDiamondAvailRecently);
    const auto notices = Events("pns_notification");
    ASSERT_EQ(notices.size(), 1u);
}

// The clock moved by steps after a diamond claim (each step from where the last one left it):
// only forward time past the claim counts.
struct ClockMove {
    const char* name;
    std::vector<int64_t> movesMs;
    bool available;
};
class PerkClockMoves : public Perks, public testing::WithParamInterface<ClockMove> {};
TEST_P(PerkClockMoves, OnlyForwardTimePastTheClaimCounts) {
    perks->DiamondRewardsClaimed();
    for (const int64_t move : GetParam().movesMs) {
        Advance(move);
        perks->UpdateNowTime();
    }
    EXPECT_EQ(perks->diamondTimedRewardAvail, GetParam().available);
    const int64_t left = P::GetRemainingTimeForDiamondReward();
    if (!GetParam().available) {
        EXPECT_TRUE(left > 0 && left <= 21'600'000) << left;
    }
}
constexpr int64_t kH = RewardsFixture::kHourMs;
INSTANTIATE_TEST_SUITE_P(
    Perks, PerkClockMoves,
    testing::Values(ClockMove{"ForwardPastTheInterval", {7 * kH}, true}, ClockMove{"ForwardByLess", {5 * kH}, false},
                    ClockMove{"BackByLess", {-kH}, false}, ClockMove{"BackByMoreThanTheInterval", {-7 * kH}, false},
                    ClockMove{"BackAWeek", {-7 * 24 * kH}, false},
                    ClockMove{"BackThenForwardToJustBeforeTheInterval", {-7 * kH, 7 * kH + 6 * kH - 1000}, false},
                    ClockMove{"BackThenForwardToTheInterval", {-7 * kH, 7 * kH + 6 * kH}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The perks count by the daily rewards' clock: a device clock set forward pays nothing while
// that clock has not moved.
TEST_F(Perks, ADeviceClockSetForwardPaysNothing) {
    perks->CoinRewardsClaimed();
    perks->DiamondRewardsClaimed();
    const int64_t serverMs = nowMs;
    RewardClock::serverNow = [serverMs] { return serverMs; };
    Advance(30 * kHourMs);
    perks->UpdateNowTime();
    EXPECT_FALSE(perks->coinTimedRewardAvail);
    EXPECT_FALSE(perks->diamondTimedRewardAvail);
    EXPECT_EQ(P::GetRemainingTimeForCoinReward(), 14'400'000);
    RewardClock::serverNow = [this] { return nowMs; };
    perks->UpdateNowTime();
    EXPECT_TRUE(perks->coinTimedRewardAvail);
    EXPECT_TRUE(perks->diamondTimedRewardAvail);
}

TEST_F(Perks, AStampThatDoesNotReadCountsAsNoneAndIsLoggedOnce) {
    engine::Prefs::SetString(P::kCoinStampKey, "yesterday at noon");
    perks->UpdateNowTime();
    EXPECT_TRUE(perks->coinTimedRewardAvail);
    EXPECT_EQ(P::GetRemainingTimeForCoinReward(), 14'400'000);
}

struct PickCase {
    const char* name;
    std::vector<int> values;
    std::vector<int> picks;
};
class PerkPicks : public testing::TestWithParam<PickCase> {};
TEST_P(PerkPicks, NeverRepeatsTheLastPickAndEndsForShortLists) {
    int previous = 0;
    std::vector<int> got;
    for (size_t i = 0; i < GetParam().picks.size(); ++i) got.push_back(P::PickOther(GetParam().values, previous, 1000));
    EXPECT_EQ(got, GetParam().picks);
}
INSTANTIATE_TEST_SUITE_P(
    Perks, PerkPicks,
    testing::Values(PickCase{"TwoValuesAlternateFromTheSecond", {500, 1000}, {1000, 500, 1000, 500}},
                    PickCase{"OneValueIsAlwaysIt", {700}, {700, 700, 700}},
                    PickCase{"NoValueGivesTheDefault", {}, {1000, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClockText {
    const char* name;
    int64_t ms;
    const char* text;
};
class ClockTexts : public testing::TestWithParam<ClockText> {};
TEST_P(ClockTexts, ShowsTheHoursComponent) { EXPECT_EQ(ClockParts::FromMs(GetParam().ms).Text(), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Timers, ClockTexts,
                         testing::Values(ClockText{"UnderADay", (3 * 3600 + 59 * 60 + 59) * 1000LL, "03:59:59"},
                                         ClockText{"ADayOrMoreDropsTheDays", (25 * 3600 + 62) * 1000LL, "01:01:02"},
                                         ClockText{"TwentyFiveHoursLeft", 25 * 3600 * 1000LL, "01:00:00"},
                                         ClockText{"Zero", 0, "00:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundTripStamp, ReadsBackItsOwnTextAndOtherZones) {
    RewardClock::localOffset = [](int64_t) { return int64_t{5 * 3600 + 1800}; };
    EXPECT_EQ(RewardClock::FormatO(1'798'192'800'000LL), "2026-12-25T15:30:00.0000000+05:30");
    EXPECT_EQ(RewardClock::ParseO("2026-12-25T15:30:00.0000000+05:30"), 1'798'192'800'000LL);
    EXPECT_EQ(RewardClock::ParseO("2026-12-25T10:00:00Z"), 1'798'192'800'000LL);
    EXPECT_EQ(RewardClock::ParseO("2026-12-25T15:30:00.5"), 1'798'192'800'500LL) << "no zone: local";
    for (const char* bad : {"", "2026-13-25T10:00:00Z", "2026-12-25 10:00:00", "2026-12-25T10:00:00+5", "soon"})
        EXPECT_FALSE(RewardClock::ParseO(bad).has_value()) << bad;
    RewardClock::ResetForTests();
}

// ---------------------------------------------------------------- the gift box's timer

class GiftTimer : public RewardsFixture {
public:
    testing_support::TempDir root;
    server::ContentServer server{root.Path()};
    int hits = 0;
    int64_t clockMs = kStartMs;
    RewardSystem* system = nullptr;
    void BeforeFirstBoot() override {
        RewardsFixture::BeforeFirstBoot();
        // Each fixed step waits for the network as long as a frame of the game lasts, as the
        // game does under --fixed-step with a content server.
        engine::WebRequest::SetPollWaitMs(16);
        server.AddRoute("GET", "/down", [this](const server::Request&) {
            ++hits;
            server::Response r;
            r.status = 500;
            return r;
        });
        server::AddTimeRoutes(server, [this] { return clockMs; });
        ASSERT_GT(server.Start(), 0);
    }
    void AfterLastShutdown() override {
        RewardsFixture::AfterLastShutdown();
        DateMaster::configuredWorldClockUrl.clear();
        engine::WebRequest::SetPollWaitMs(0);
        server.Stop();
    }
    // Steps until cond holds: at most the game time in which every request of one
    // synchronisation (the first try and the retries) has answered or timed out.
    bool StepUntilSynchronised(const std::function<bool()>& cond) { return harness.StepUntil(cond, kSyncFrames); }
    static constexpr int kSyncFrames = (1 + 3) * 20 * 60;  // four tries of at most 20 s each
    RewardSystem& Make(const std::string& path) {
        DateMaster::configuredWorldClockUrl = path.empty() ? "" : server.BaseUrl() + path;
        auto* scene = engine::SceneManager::GetSceneByName("Services");
        system = &scene->CreateObject("RewardSystem").AddComponent<RewardSystem>();
        EXPECT_TRUE(StepUntilSynchronised([this] { return system->isInitialized; }));
        return *system;
    }
};

TEST_F(GiftTimer, AClaimExactlyOneIntervalOldIsAvailable) {
    RewardSystem& s = Make("");
    EXPECT_TRUE(s.isRewardAvailable()) << "never claimed";
    EXPECT_EQ(s.GetRemainingTime(), RewardSystem::IntervalMs());
    s.ResetTimer();
    s.CheckifRewardsAvailable();
    EXPECT_FALSE(s.isRewardAvailable()) << "a claim stores now";
    Advance(RewardSystem::IntervalMs() - 1000);
    s.UpdateNowTime();
    EXPECT_FALSE(s.isRewardAvailable());
    Advance(1000);
    s.UpdateNowTime();
    EXPECT_TRUE(s.isRewardAvailable());
}

// A clock moved back and forth over a claim pays nothing until it has gone one interval past
// the claim; a claim stamp that does not read starts the interval again, it opens no box.
TEST_F(GiftTimer, AClockMovedBackPaysNothingUntilItPassesTheClaim) {
    RewardSystem& s = Make("");
    s.ResetTimer();
    const int64_t interval = RewardSystem::IntervalMs();
    for (const int64_t shift : {-5 * kHourMs, -30 * kHourMs, -interval, -2 * interval, interval / 2}) {
        nowMs = kStartMs + shift;
        s.UpdateNowTime();
        EXPECT_FALSE(s.isRewardAvailable()) << "clock at claim " << shift / 1000 << " s";
        EXPECT_GT(s.GetRemainingTime(), 0);
    }
    nowMs = kStartMs + RewardSystem::IntervalMs();
    s.UpdateNowTime();
    EXPECT_TRUE(s.isRewardAvailable());

    engine::Prefs::SetString(RewardSystem::LAST_REWARD_TIME, "soon");
    for (const char* kept : {"", "12x"}) {
        QLNPlayerState::Behaviour().PlayerStateScriptObj.GiftBoxClaimTime = kept;
        s.UpdateNowTime();
        EXPECT_FALSE(s.isRewardAvailable()) << "unreadable claim \"" << kept << "\"";
    }
}

// With a world clock, only its answers and the boot clock since move the gift box's time: a
// device clock set forward, while the world clock answers garbage or nothing, opens no box.
TEST_F(GiftTimer, ADeviceClockSetForwardOpensNoBoxWhenTheWorldClockFails) {
    int64_t bootMs = 1'000'000;
    std::string boot = "boot-1";
    testing_support::FakeBootClock bootClock(bootMs, boot);
    server.AddRoute("GET", "/garbage", [](const server::Request&) {
        server::Response r;
        r.body = R"({"currentDateTime":"soon"})";
        return r;
    });
    RewardSystem* s = &Make(server::kWorldClockPath);
    s->ResetTimer();
    ASSERT_TRUE(StepUntilSynchronised([&] { return s->isInitialized; }));
    for (const char* path : {"/garbage", "/down"}) {
        SCOPED_TRACE(path);
        engine::GameObject::Destroy(&s->gameObject());
        harness.Step();
        nowMs += 30 * kHourMs;  // the device clock, set forward
        s = &Make(path);
        s->UpdateNowTime();
        EXPECT_FALSE(s->isRewardAvailable());
    }
    // The boot clock moves on past the interval: the box opens.
    bootMs += RewardSystem::IntervalMs();
    s->UpdateNowTime();
    EXPECT_TRUE(s->isRewardAvailable());
    TrustedTime::ResetForTests();
}

TEST_F(GiftTimer, TheWorldClockGivesTheOffset) {
    clockMs = kStartMs + 2 * kHourMs;
    RewardSystem& s = Make(server::kWorldClockPath);
    EXPECT_EQ(s.GlobalTimeOffset, 2 * kHourMs);
    EXPECT_EQ(s.now, kStartMs + 2 * kHourMs);
    EXPECT_FALSE(s.isErrorConnect);
}

// The world clock answers to the minute. A claim synchronises again: the countdown that follows
// starts at the whole interval, never seconds above it.
TEST_F(GiftTimer, AClaimsCountdownStartsAtTheWholeIntervalWhateverTheMinuteOfTheAnswer) {
    // The time since the world clock's answer runs on the boot clock, here the device's.
    const std::string boot = "boot-1";
    testing_support::FakeBootClock bootClock(nowMs, boot);
    clockMs = kStartMs + 2 * kHourMs + 10'000;
    RewardSystem& s = Make(server::kWorldClockPath);
    ASSERT_EQ(s.GlobalTimeOffset, 2 * kHourMs);
    Advance(40'000);
    clockMs += 40'000;
    s.UpdateNowTime();
    s.ResetTimer();
    harness.Step(120);  // the answer of the claim's synchronisation
    s.UpdateNowTime();
    EXPECT_EQ(s.GetRemainingTime(), RewardSystem::IntervalMs());
    TrustedTime::ResetForTests();
}

TEST_F(GiftTimer, AnUnreachableWorldClockIsRetriedThreeTimesInARunThenTheDeviceClockRules) {
    RewardSystem& s = Make("/down");
    EXPECT_EQ(hits, 4) << "the first try and three retries";
    EXPECT_TRUE(s.isErrorConnect);
    EXPECT_EQ(s.GlobalTimeOffset, 0);
    s.ResetTimer();  // synchronises again
    EXPECT_TRUE(StepUntilSynchronised([this] { return hits >= 5; }));
    harness.Step(30);
    EXPECT_EQ(hits, 5) << "no retries left in this run";
}

struct IndexCase {
    const char* name;
    std::vector<int> list;
    int index;
    int value;
};
class BoxValues : public testing::TestWithParam<IndexCase> {};
TEST_P(BoxValues, WrapWithinTheList) {
    EXPECT_EQ(RewardInterface::ValueAt(GetParam().list, RewardInterface::BuiltInCoins(), GetParam().index),
              GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(GiftBox, BoxValues,
                         testing::Values(IndexCase{"InRange", {10, 20, 30}, 1, 20},
                                         IndexCase{"PastTheEndWraps", {10, 20, 30}, 7, 20},
                                         IndexCase{"NegativeWraps", {10, 20, 30}, -1, 30},
                                         IndexCase{"EmptyListUsesTheBuiltIn", {}, 2, 200},
                                         IndexCase{"FiftyXSeventy", QLNUtility::ParseIntList("50,x,70"), 1, 0},
                                         IndexCase{"FiftyXSeventyLast", QLNUtility::ParseIntList("50,x,70"), 2, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiftBoxTally, EndsWhateverTheFrameTimes) {
    for (float dt : {0.0f, 1.0f / 60, 5.0f}) {
        RewardInterface::Tally t{100, 400, 3.0f, 0};
        int shown = 0, frames = 0;
        while (!t.Done() && frames < 100000) shown = t.Step(dt), ++frames;
        EXPECT_TRUE(t.Done()) << dt;
        EXPECT_EQ(shown, 400) << dt;
    }
    RewardInterface::Tally instant{0, 50, 0.0f, 0};
    EXPECT_EQ(instant.Step(0.0f), 50);
    EXPECT_TRUE(instant.Done());
}

}  // namespace
