// The daily-reward chain on a fixed server clock: when it opens by itself, what a collect
// stamps, how the shown flag clears, the remote chain, and the screens it waits for.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "content/RemoteConfigManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/Invoke.h"
#include "engine/Paths.h"
#include "platform/LocalGameServices.h"
#include "RewardsFixture.h"
#include "shell/ShellScreens.h"
#include "ui/TextLocalization.h"

namespace {

using QLN::DailyRewards::RewardCollection;
using QLN::DailyRewards::StatusType;
using M = DailyRewardsManager;

// The manager runs for real, while the popup it asks for is only counted in openings. A case ends
// a popup "without a collect" simply by not calling Collect. Time moves through Advance or nowMs,
// and the manager acts on it at its next check.
class DailyRewardsChain : public RewardsFixture {
public:
    int openings = 0;
    std::vector<bool> reports;
    // Only the address matters: it identifies who holds the hub presence, so Set and Clear must
    // both be given this same member.
    int hubToken = 0;
    // Counts the openings of the daily-reward scene in place of loading it.
    struct CountedOpenings : ShellScreens {
        // Null until AfterBoot points it at the fixture's counter, so nothing may open the daily
        // scene through these screens before that.
        int* openings = nullptr;
        void OpenAdditive(const std::string& scene, const std::string& panel) override {
            // Requests for other scenes still take the real path, so only the popup under test is
            // replaced.
            if (scene == Strings::SCENE_DAILY_REWARDS) ++*openings;
            else ShellScreens::OpenAdditive(scene, panel);
        }
    } screens;
    // Optional because the replacement must begin after the boot and end before the shutdown, a
    // shorter life than the fixture's own.
    std::optional<Installed<Screens>::Scoped> counting;

    void AfterBoot() override {
        // The counter is wired before the screens are installed, since the first counted opening
        // dereferences the pointer.
        screens.openings = &openings;
        counting.emplace(screens);
        // Each finished check appends its verdict. A launch may report more than once, so the
        // cases read only the last entry.
        M::OnDailyRewardsCheckComplete.AddListener([this](bool r) { reports.push_back(r); });
    }
    void BeforeShutdown() override {
        // The manager goes first, while the counting screens are still installed, so nothing it
        // does on its way out reaches the real ones.
        CloseManager();
        counting.reset();
    }

    // The remote document answered (switch and chain as given; {} serves neither).
    void Remote(const std::string& doc = "{}") { ASSERT_TRUE(RemoteConfigManager::ActivateForTests(doc)); }
    // Cases call this before Launch: the manager decides in its first frames whether to open, and
    // it needs a hub screen present by then.
    void OnHub(bool on = true) {
        if (on) ScreenPresence::Set(ScreenClass::MainMenuScript, &hubToken, {});
        else ScreenPresence::Clear(ScreenClass::MainMenuScript, &hubToken);
    }
    // A launch of the game: the manager made (its first frame runs the remote intake).
    M& Launch(bool newUserFlag = true) {
        // Set before the manager exists because the first check reads it. With 0, the very first
        // launch, nothing opens.
        M::IsNewUser(newUserFlag ? 1 : 0);
        auto* scene = engine::SceneManager::GetSceneByName("Services");
        m_manager = &scene->CreateObject("DailyRewardsManager").AddComponent<M>();
        // Frames have to run here, because the cases look at openings and reports as soon as
        // Launch returns.
        harness.Step(2);
        return *m_manager;
    }
    // Ends a launch but leaves the data folder alone, so the next Launch reads what this one
    // saved. With no manager it returns at once, which lets BeforeShutdown call it after a case
    // already has.
    void CloseManager() {
        if (!m_manager) return;
        // A reference obtained from the earlier Launch is dead from here on; a case that needs a
        // value from it must copy the value first.
        engine::GameObject::Destroy(&m_manager->gameObject());
        m_manager = nullptr;
        harness.Step(1);
        // The manager's statics, such as CurrentRewardSet, outlive its object and would leak into
        // the next launch. The listener is added after the reset so that later verdicts are
        // recorded as well.
        M::ResetForTests();
        M::OnDailyRewardsCheckComplete.AddListener([this](bool r) { reports.push_back(r); });
    }
    // The new launch always counts as a returning user, and openings keeps counting across both
    // launches.
    M& Relaunch() {
        CloseManager();
        return Launch();
    }
    // The scene's collect of the current set.
    void Collect(M& m) {
        // Guards the dereference below. A failed ASSERT leaves only this helper, so the calling
        // case would still run on.
        ASSERT_TRUE(M::CurrentRewardSet.has_value());
        m.DailyRewardCollected(true, M::CurrentRewardSet->Key);
    }
    // Asks the saved chain, not the static CurrentRewardSet that the popup was opened with. The
    // two differ after a collect: the chain already stands at rewardSet2 although that set is not
    // due for another day. Empty when the chain has no current set.
    std::string Current(M& m) {
        auto* set = m.m_rewardCollection.GetCurrentRewardSet();
        return set ? set->Key : "";
    }
    M* m_manager = nullptr;
};

// The lambdas live outside the class and capture nothing, so they get the fixture as an argument
// and use its public members. The name becomes part of the test's name and must stay unique, with
// letters, digits or underscores only.
struct ChainCase {
    const char* name;
    std::function<void(DailyRewardsChain&)> run;
};

// Each row gets a freshly built fixture, so openings and reports start empty in every case.
class ChainTable : public DailyRewardsChain, public testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTable, Runs) { GetParam().run(*this); }

// Must equal the shipped chain's interval, because the cases use it to step exactly onto the
// moment a set falls due.
constexpr int64_t kDay = 24 * RewardsFixture::kHourMs;

// An ASSERT inside a row returns from its lambda, which is the whole test body, so it ends that
// case.
const ChainCase kChainCases[] = {
    {"FirstLaunchStaysOff",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         t.Launch(false);
         EXPECT_EQ(t.openings, 0);
         ASSERT_FALSE(t.reports.empty());
         EXPECT_FALSE(t.reports.back());
         // The flag stays clear, so this silent launch does not count as having shown the popup.
         EXPECT_EQ(M::IsDailyRewardShown(), 0);
     }},
    {"SecondLaunchOpensTheStartSet",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         t.Launch();
         EXPECT_EQ(t.openings, 1);
         ASSERT_TRUE(M::CurrentRewardSet.has_value());
         EXPECT_EQ(M::CurrentRewardSet->Key, "rewardSet1");
         EXPECT_EQ(M::IsDailyRewardShown(), 1);
         ASSERT_FALSE(t.reports.empty());
         EXPECT_TRUE(t.reports.back());
     }},
    {"SwitchZeroOpensNothing",
     [](DailyRewardsChain& t) {
         // Hub and user flag are the same as in the case above, which opens, so the switch alone
         // makes the difference.
         t.Remote(R"({"show_daily_reward": 0})");
         t.OnHub();
         t.Launch();
         EXPECT_EQ(t.openings, 0);
         ASSERT_FALSE(t.reports.empty());
         EXPECT_FALSE(t.reports.back());
     }},
    {"ACollectStampsSavesAndUnlocksTheNextSet",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         auto& c = m.m_rewardCollection;
         EXPECT_EQ(c.ClaimTimeStamp, t.nowMs);
         // The wait runs from the moment of the collect, not from when the popup opened.
         EXPECT_EQ(c.UnlocksAfter, t.nowMs + kDay);
         ASSERT_NE(c.GetRewardSet("rewardSet1"), nullptr);
         EXPECT_EQ(c.GetRewardSet("rewardSet1")->Status, StatusType::CLAIMED);
         EXPECT_EQ(t.Current(m), "rewardSet2");
         // Collecting clears the shown flag, so it cannot hold back the next set once the interval
         // is over.
         EXPECT_EQ(M::IsDailyRewardShown(), 0);
         // Saved: a new launch reads the stamps and statuses back.
         M& again = t.Relaunch();
         EXPECT_EQ(again.m_rewardCollection.ClaimTimeStamp, t.nowMs);
         EXPECT_EQ(t.Current(again), "rewardSet2");
         EXPECT_EQ(t.openings, 1) << "nothing is due before the interval has passed";
     }},
    {"ReopensOnceOneIntervalHasPassed",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         // One second short of the interval must not open; the further 1000 ms land exactly on it
         // and must, so the limit itself counts as passed.
         t.Advance(kDay - 1000);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 1);
         t.Advance(1000);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 2);
         EXPECT_EQ(M::CurrentRewardSet->Key, "rewardSet2");
     }},
    {"TheManagerPollsItsWayToTheNextSet",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         t.StepSeconds(3.0f);  // the re-check after a collect, then the timer poll
         EXPECT_TRUE(engine::Invoker::IsInvoking(&m, M::kUpdateTimerInvoke));
         // No check is called by hand from here: the opening has to come from the manager's own
         // poll, for which 11 seconds of frames are enough.
         t.Advance(kDay);
         t.StepSeconds(11.0f);
         EXPECT_EQ(t.openings, 2);
     }},
    {"TheHubButtonHearsTheTimeLeftThenThatARewardWaits",
     [](DailyRewardsChain& t) {
         std::vector<std::string> left;
         int waiting = 0;
         // Both listeners are attached before the launch because the launch itself already
         // announces the start set.
         M::OnRewardTimeLeft.AddListener([&left](const std::string& text) { left.push_back(text); });
         M::OnRewardAvailable.AddListener([&waiting] { ++waiting; });
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         EXPECT_EQ(waiting, 1) << "the start set waits";
         t.Collect(m);
         t.StepSeconds(3.0f);  // the re-check after the collect
         ASSERT_FALSE(left.empty()) << "nothing waits: the time to the next reward is told";
         EXPECT_EQ(left.back(), "24h:00m");
         // Leaves 90,000 ms, a minute and a half, which the text rounds up to two minutes.
         t.Advance(kDay - 90'000);
         t.StepSeconds(11.0f);
         EXPECT_EQ(left.back(), "00h:02m") << "the poll tells it again, the minutes rounded up";
         EXPECT_EQ(waiting, 1);
         t.Advance(90'000);
         t.StepSeconds(11.0f);
         EXPECT_EQ(waiting, 2) << "the next set waits";
     }},
    {"NeverCollectedShownFlagClearsAfterOneInterval",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();  // opened, closed without a collect
         EXPECT_EQ(t.openings, 1);
         // The set is still uncollected, yet one millisecond before the interval ends the shown
         // flag blocks it. At the full interval the flag clears and the same set opens again.
         t.Advance(kDay - 1);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 1) << "already shown";
         t.Advance(1);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 2);
     }},
    {"CollectedShownFlagClearsAfterTwoIntervals",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         t.Advance(kDay);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 2);  // opened, closed without a collect
         // The clock now stands at the collect plus two intervals less 1 ms. Because the chain has
         // a collect stamp, the flag set by the second opening holds until two full intervals
         // after that stamp.
         t.Advance(kDay - 1);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 2);
         EXPECT_TRUE(engine::Invoker::IsInvoking(&m, M::kCheckForDailyRewards)) << "re-check at two intervals";
         t.Advance(1);
         m.CheckForDailyRewards();
         EXPECT_EQ(t.openings, 3);
     }},
    {"TheChainAdvancesAndWrapsFromSevenToOne",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         std::vector<std::string> seen;
         // Eight rounds on a chain of seven: the last one finds rewardSet1 again, so the claimed
         // status it got in the first round does not keep it from being offered.
         for (int i = 0; i < 8; ++i) {
             seen.push_back(M::CurrentRewardSet->Key);
             t.Collect(m);
             t.Advance(kDay);
             m.CheckForDailyRewards();
         }
         EXPECT_EQ(seen, (std::vector<std::string>{"rewardSet1", "rewardSet2", "rewardSet3", "rewardSet4", "rewardSet5",
                                                   "rewardSet6", "rewardSet7", "rewardSet1"}));
     }},
    {"FiveIntervalsAwayGivesTheNextSet",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         // Missed intervals neither add up nor reset the chain: there is one opening, and it
         // offers rewardSet2, not the start set or a set five places on.
         t.Advance(5 * kDay);
         t.Relaunch();
         EXPECT_EQ(t.openings, 2);
         EXPECT_EQ(M::CurrentRewardSet->Key, "rewardSet2");
     }},
    {"AClockRunningBackwardsKeepsTheNextSetLocked",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         t.Collect(m);
         // The clock now reads three days before the claim stamp and four before UnlocksAfter. The
         // negative elapsed time must not be taken for a passed interval.
         t.nowMs -= 3 * kDay;
         m.CheckForDailyRewards();
         EXPECT_FALSE(M::IsRewardAvailable);
         EXPECT_EQ(t.openings, 1);
     }},
    {"RefusedWhileTheStoreIsOpenAndCheckedAgainAtItsUnload",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         int store = 0;
         // The hub is present as well, so it is the store alone that refuses the opening.
         ScreenPresence::Set(ScreenClass::StoreScene, &store, {});
         M& m = t.Launch();
         EXPECT_EQ(t.openings, 0);
         EXPECT_FALSE(engine::Invoker::IsInvokingAny(&m)) << "no retry while the store is open";
         // The presence goes first, or the check made at the unload would be refused again. The
         // handler is called directly because no store scene was ever loaded.
         ScreenPresence::Clear(ScreenClass::StoreScene, &store);
         m.OnSceneUnloaded(Strings::SCENE_STORE);
         EXPECT_EQ(t.openings, 1);
     }},
    {"WaitsOnlyWhileAnUpsellPopupIsOnScreen",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         int upsell = 0;
         // Unlike the store, whose unload triggers the next check, this state leaves a timed retry
         // behind.
         ScreenPresence::Set(ScreenClass::PromotionsManager, &upsell, {});
         M& m = t.Launch();
         EXPECT_EQ(t.openings, 0);
         EXPECT_TRUE(engine::Invoker::IsInvoking(&m, M::kCheckForDailyRewards)) << "retried every second";
         ScreenPresence::Clear(ScreenClass::PromotionsManager, &upsell);
         // Just over a second of frames covers one retry, with no check called by hand.
         t.StepSeconds(1.2f);
         EXPECT_EQ(t.openings, 1) << "no upsell popup had to be opened in this launch";
     }},
    {"TheHubButtonOpensItAgainWhileASetIsAvailable",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         // The launch has already set the shown flag, so the button's way in must not depend on
         // it.
         m.OpenDailyRewardPopUp();
         EXPECT_EQ(t.openings, 2);
         t.OnHub(false);
         m.OpenDailyRewardPopUp();
         EXPECT_EQ(t.openings, 2) << "only over a hub screen";
     }},
    {"TheRemoteChainOverlaysByPositionKeepingStatusesAndStamps",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& first = t.Launch();
         t.Collect(first);
         // Copied now, because closing the manager destroys the object that first refers to.
         const int64_t stamp = first.m_rewardCollection.ClaimTimeStamp;
         t.CloseManager();
         // The chain travels as a JSON string inside the JSON document, hence the escaped quotes.
         // It must be active before the launch, whose first frame takes it in.
         t.Remote(
             R"({"daily_rewards_collection": "{\"RewardIntervalTime\": 12, \"RewardSets\": [{\"Key\": \"a\", \"NextKey\": \"b\", \"Rewards\": [{\"Key\": \"x\", \"Rewards\": [{\"SelectedType\": 2, \"Amount\": 9}]}]}, {\"Key\": \"b\", \"NextKey\": \"a\"}]}"})");
         M& m = t.Launch();
         const auto& c = m.m_rewardCollection;
         // Two remote sets laid over seven saved ones: places 0 and 1 change and the length stays.
         ASSERT_EQ(c.RewardSets.size(), 7u);
         EXPECT_EQ(c.RewardIntervalTime, 12.0f);
         EXPECT_EQ(c.RewardSets[0].Key, "a");
         EXPECT_EQ(c.RewardSets[0].Status, StatusType::CLAIMED);
         EXPECT_EQ(c.RewardSets[0].Rewards.at(0).Rewards.at(0).Amount, 9);
         EXPECT_EQ(c.RewardSets[1].Key, "b");
         // Place 1 was unlocked by the collect of the first set. The status belongs to the place,
         // so b inherits it although its key is new.
         EXPECT_EQ(c.RewardSets[1].Status, StatusType::UNLOCKED);
         EXPECT_EQ(c.RewardSets[2].Key, "rewardSet3") << "sets past the remote list keep their content";
         EXPECT_EQ(c.ClaimTimeStamp, stamp);
     }},
    {"TheFiveSetsAchievementOnlyWhileSignedIn",
     [](DailyRewardsChain& t) {
         t.Remote();
         t.OnHub();
         M& m = t.Launch();
         // Four collects lead to the fifth set, and the last check opens it while nobody is signed
         // in.
         for (int i = 0; i < 4; ++i) {
             t.Collect(m);
             t.Advance(kDay);
             m.CheckForDailyRewards();
         }
         ASSERT_EQ(M::CurrentRewardSet->Key, "rewardSet5");
         EXPECT_FALSE(QLNGameConstants::AchievementRewardsFive());
         // The set does not change; only the sign-in and a fresh opening do, so the achievement
         // must be granted when the popup opens.
         platform::LocalGameServices::Instance().Authenticate(nullptr);
         m.OpenDailyRewardPopUp();
         EXPECT_TRUE(QLNGameConstants::AchievementRewardsFive());
     }},
};

INSTANTIATE_TEST_SUITE_P(Manager, ChainTable, testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The time left as the daily-reward button shows it: hours and minutes, the minutes rounded
// up so a wait never reads as none, in the language's unit letters.
TEST_F(DailyRewardsChain, TheTimeLeftIsHoursAndMinutesRoundedUpInTheLanguagesUnits) {
    struct Case {
        const char* language;
        int64_t ms;
        const char* want;
    };
    // Zero and negative waits give no text at all. Otherwise any started minute counts as a whole
    // one: 60,000 ms is one minute, 60,001 ms is two, and 5 h 11 min 30 s reads as 05h:12m.
    const Case cases[] = {
        {"English", 0, ""},
        {"English", -5, ""},
        {"English", 1, "00h:01m"},
        {"English", 60'000, "00h:01m"},
        {"English", 60'001, "00h:02m"},
        {"English", 24 * RewardsFixture::kHourMs, "24h:00m"},
        {"English", 5 * RewardsFixture::kHourMs + 11 * 60'000 + 30'000, "05h:12m"},
        {"Thai", 5 * RewardsFixture::kHourMs + 12 * 60'000, "05\u0e0a\u0e21:12\u0e19"},
        {"Arabic", 5 * RewardsFixture::kHourMs + 12 * 60'000, "05\u0633:12\u062f"},
    };
    TextLocalization::Init();
    for (const Case& c : cases) {
        TextLocalization::SelectLanguage(c.language);
        EXPECT_EQ(M::TimeLeftText(c.ms), c.want) << c.language << " " << c.ms;
    }
    // The selected language is shared state that outlives this test, so it is put back.
    TextLocalization::SelectLanguage("English");
}

// A damaged save is set aside and the chain starts from the shipped one.
TEST_F(DailyRewardsChain, ADamagedSaveIsSetAsideAndTheShippedChainUsed) {
    const auto path = engine::Paths::PersistentData() / M::kSaveFile;
    // The text breaks off in the middle of a set. It is written before the launch because the
    // manager reads its save while starting.
    ASSERT_TRUE(QLNGameConstants::SaveData(path.string(), "{\"RewardSets\": [ {\"Key\": "));
    Remote();
    M& m = Launch();
    EXPECT_EQ(m.m_rewardCollection.RewardSets.size(), 7u);
    EXPECT_EQ(Current(m), "rewardSet1");
    // The damaged file is kept under a new name, so its content is not lost when the chain is next
    // saved.
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".broken"));
}

// ---------------------------------------------------------------- the chain record

struct OverlayCase {
    // applies is what Overlay must return; check then inspects the record. For a refused document
    // it expects the values loaded before.
    const char* name;
    const char* remote;
    bool applies;
    std::function<void(const RewardCollection&)> check;
};

// Works on the bare record, without booting the game or making a manager.
class ChainRecord : public testing::TestWithParam<OverlayCase> {};

// Two sets leading to each other, with different types and amounts, so a value changed by an
// overlay can be told from a loaded one.
const char* kLoaded = R"({"StartSetKey": "s1", "RewardIntervalTime": 24, "RewardSets": [
    {"Key": "s1", "NextKey": "s2", "Status": 1, "Rewards": [{"Key": "r", "Rewards": [{"SelectedType": 1, "Amount": 100}]}]},
    {"Key": "s2", "NextKey": "s1", "Status": 0, "Rewards": [{"Key": "r", "Rewards": [{"SelectedType": 2, "Amount": 5}]}]}]})";

TEST_P(ChainRecord, OverlaysWhatIsWellFormed) {
    RewardCollection c;
    ASSERT_TRUE(c.FromJson(kLoaded));
    std::string why;
    EXPECT_EQ(c.Overlay(GetParam().remote, &why), GetParam().applies) << why;
    GetParam().check(c);
}

const OverlayCase kOverlayCases[] = {
    {"ExtraRemoteSetsAreIgnored",
     R"({"RewardSets": [{"Key": "a", "NextKey": "b"}, {"Key": "b", "NextKey": "c"}, {"Key": "c", "NextKey": "a"}]})",
     true,
     [](const RewardCollection& c) {
         // The chain keeps its own length, so the third remote set is dropped. That leaves b
         // pointing at a missing c, and it is led to a, which took the place of s1.
         ASSERT_EQ(c.RewardSets.size(), 2u);
         EXPECT_EQ(c.RewardSets[1].NextKey, "a") << "c names no set: the start set";
     }},
    {"ANextKeyNamingNoSetLeadsToTheStartSet", R"({"RewardSets": [{"NextKey": "nowhere"}]})", true,
     [](const RewardCollection& c) { EXPECT_EQ(c.RewardSets[0].NextKey, "s1"); }},
    {"NegativeAmountRefused",
     R"({"RewardSets": [{"Rewards": [{"Key": "r", "Rewards": [{"SelectedType": 1, "Amount": -5}]}]}]})", false,
     [](const RewardCollection& c) { EXPECT_EQ(c.RewardSets[0].Rewards[0].Rewards[0].Amount, 100); }},
    {"WrongTypeRefused", R"({"RewardSets": [{"Key": 7}]})", false,
     [](const RewardCollection& c) { EXPECT_EQ(c.RewardSets[0].Key, "s1"); }},
    {"UnknownAmountTypeRefused", R"({"RewardSets": [{"Rewards": [{"Rewards": [{"SelectedType": 9}]}]}]})", false,
     [](const RewardCollection&) {}},
    {"ZeroIntervalRefused", R"({"RewardIntervalTime": 0})", false,
     [](const RewardCollection& c) { EXPECT_EQ(c.RewardIntervalTime, 24.0f); }},
    {"NotJsonRefused", "{", false, [](const RewardCollection& c) { EXPECT_EQ(c.RewardSets.size(), 2u); }},
    {"TooManySetsRefused",
     [] {
         // The table keeps only a pointer, so the text has to live in a static; a plain local
         // string would be gone before the test runs.
         static std::string s = [] {
             std::string t = R"({"RewardSets": [)";
             // Builds 65 empty sets. Three sets for a chain of two are merely cut short, but a
             // list this long refuses the whole document.
             for (int i = 0; i < 65; ++i) t += std::string(i ? "," : "") + "{}";
             return t + "]}";
         }();
         return s.c_str();
     }(),
     false, [](const RewardCollection&) {}},
};

INSTANTIATE_TEST_SUITE_P(Remote, ChainRecord, testing::ValuesIn(kOverlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading mends the chain. The start key names the second set on purpose: falling back to the
// first in the list would give s1 and fail.
TEST(ChainRecordMend, WithoutAnUnlockedSetTheStartSetIsUnlocked) {
    RewardCollection c;
    ASSERT_TRUE(c.FromJson(R"({"StartSetKey": "s2", "RewardSets": [{"Key": "s1", "NextKey": "s2", "Status": 2},
                                                                    {"Key": "s2", "NextKey": "s1", "Status": 2}]})"));
    ASSERT_NE(c.GetCurrentRewardSet(), nullptr);
    EXPECT_EQ(c.GetCurrentRewardSet()->Key, "s2");
}

TEST(ChainRecordMend, SavedTextReadsBackTheSame) {
    RewardCollection c;
    ASSERT_TRUE(c.FromJson(kLoaded));
    // The stamp needs more than 32 bits and ends in odd milliseconds, so any narrowing or rounding
    // on the way through the text would show.
    c.ClaimTimeStamp = 1'798'192'800'123LL;
    RewardCollection back;
    ASSERT_TRUE(back.FromJson(c.ToJson()));
    EXPECT_EQ(back.ToJson(), c.ToJson());
    EXPECT_EQ(back.ClaimTimeStamp, 1'798'192'800'123LL);
}

}  // namespace
