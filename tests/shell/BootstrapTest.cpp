// The service bootstrap and the preloader: the managers in their order, the bar filled by
// the managers' answers, the hand-over to the intro on the fixed clock, the day count,
// the frame rate by memory.
#include <chrono>
#include <string>
#include <vector>

#include "StartUpFixture.h"
#include "content/DateMaster.h"
#include "content/PreGameSteps.h"
#include "core/Installed.h"
#include "core/PackedDate.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "shell/BroadCastMessage.h"
#include "shell/PreloaderScene.h"
#include "core/Strings.h"

namespace {

using C = QLNGameConstants;
using namespace std::chrono;

class Bootstrap : public StartUpFixture {
protected:
    void SetUp() override { Boot(false); }
    std::vector<std::string> ManagerObjects() const {
        std::vector<std::string> names;
        if (auto* root = QLNCoreServicesMain::Root())
            for (auto* child : root->Children()) names.push_back(child->name);
        return names;
    }
};

TEST_F(Bootstrap, CreatesTheNineManagersOnceInDeclarationOrderUnderOneKeptRoot) {
    QLNCoreServicesMain::Initialize();
    const std::vector<std::string> expected{"AnalyticsManager", "CloudSaveManager",   "GameServicesManager",
                                            "IAPManager",       "LevelLoader",        "NetworkManager",
                                            "PNSManager",       "PermissionsManager", "RemoteConfigManager"};
    EXPECT_EQ(ManagerObjects(), expected);
    EXPECT_EQ(QLNCoreServicesMain::managersInstantiatedCount, 9);
    EXPECT_TRUE(QLNCoreServicesMain::_hasInitied);
    ASSERT_NE(QLNCoreServicesMain::Root(), nullptr);
    EXPECT_EQ(QLNCoreServicesMain::Root()->name, "QLNCoreServiceManagers");
    // A second run creates nothing, and the managers outlive a scene change.
    QLNCoreServicesMain::Initialize();
    Scenes({"Elsewhere"});
    engine::SceneManager::LoadScene("Elsewhere");
    harness.Step(2);
    EXPECT_EQ(ManagerObjects(), expected);
    EXPECT_EQ(QLNCoreServicesMain::managersInstantiatedCount, 9);
    EXPECT_NE(LevelLoader::instance, nullptr);
    EXPECT_NE(IAPManager::instance, nullptr);
}

TEST_F(Bootstrap, TheReadyEventRunsEachSubscriberOnceInOrderWhenTheRemoteServiceIsReady) {
    std::vector<int> calls;
    QLNCoreServicesMain::AddOnFirebaseInitedAction([&] { calls.push_back(1); });
    const int removed = QLNCoreServicesMain::AddOnFirebaseInitedAction([&] { calls.push_back(99); });
    QLNCoreServicesMain::AddOnFirebaseInitedAction([&] { throw std::runtime_error("broken subscriber"); });
    QLNCoreServicesMain::AddOnFirebaseInitedAction([&] { calls.push_back(2); });
    QLNCoreServicesMain::RemoveOnFirebaseInitedAction(removed);
    engine::LogCapture log;
    QLNCoreServicesMain::Initialize();
    harness.StepSeconds(1.0f);  // the remote configuration's readiness check
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(QLNCoreServicesMain::HasFirebaseInitedActionsBeenFired);
    EXPECT_TRUE(QLNCoreServicesMain::IsFirebaseInitied);
    EXPECT_TRUE(log.Contains(QLNCoreServicesMain::kFiredLog));
    EXPECT_TRUE(log.Contains("broken subscriber"));
    // Fired again (a later fetch), nobody is called twice.
    QLNCoreServicesMain::FireFireBaseInitedAction();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Bootstrap, TheStoreStandInAnswersTheStartUpHandshake) {
    std::vector<std::string> answers;
    engine::Messenger::AddListener(IAPManager::kDownloadResponseMessage,
                                   [&](const std::string& text) { answers.push_back(text); });
    QLNCoreServicesMain::Initialize();
    harness.Step();
    EXPECT_TRUE(IAPManager::isInitialized);
    EXPECT_EQ(answers, (std::vector<std::string>{"IAP Initialized", "RemoteConfig Initialized"}));
}

TEST(PreloaderFrameRate, FortyFiveUpTo1280MegabytesSixtyAbove) {
    struct Case {
        int memory, fps;
    };
    for (Case c : {Case{512, 45}, Case{1279, 45}, Case{1280, 45}, Case{1281, 60}, Case{8192, 60}})
        EXPECT_EQ(PreloaderScript::FrameRateForMemory(c.memory), c.fps) << c.memory << " MB";
}

// The preloader scene as the game builds it, with the intro empty.
class Preloader : public StartUpFixture {
protected:
    void SetUp() override {
        Boot(false, true);
        engine::SceneManager::Register(Strings::SCENE_PRELOADER, [](engine::Scene& s) { BuildPreloaderScene(s); });
        Scenes({Strings::SCENE_INTRO});
    }
    // Builds the scene; its start steps run at the next frame. The data root it creates
    // loads the records, so stored values are set after this; analytics go to the test's sink.
    void Open() {
        engine::SceneManager::LoadSceneNow(Strings::SCENE_PRELOADER);
        ASSERT_NE(PreloaderScript::instance, nullptr);
        Analytics::SetSink(&sink);
    }
    static bool OnIntro() { return LevelLoader::GetActiveSceneName() == Strings::SCENE_INTRO; }
};

TEST_F(Preloader, OpeningItConnectsTheStepsOfALevelStart) {
    PreGameSteps& connected = Installed<PreGameSteps>::Get();
    Installed<PreGameSteps>::Install(nullptr);
    Open();
    const bool installed = Installed<PreGameSteps>::IsInstalled() && &Installed<PreGameSteps>::Get() == &connected;
    Installed<PreGameSteps>::Install(&connected);
    EXPECT_TRUE(installed);
}

TEST_F(Preloader, TwoAnswersFillTheBarAndTheIntroLoadsOneSecondLater) {
    engine::SystemInfo::SetSystemMemoryMBForTests(1024);
    engine::LogCapture log;
    Open();
    C::FTUE(2);
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);
    harness.Step();
    EXPECT_FLOAT_EQ(PreloaderScript::Progress(), 100.0f);
    EXPECT_FLOAT_EQ(PreloaderScript::instance->progressBar->Value(), 100.0f);
    EXPECT_TRUE(log.Contains("HELP     UpdateProgress:::50"));
    EXPECT_TRUE(log.Contains("HELP     UpdateProgress:::100"));
    harness.StepSeconds(0.9f);
    EXPECT_FALSE(OnIntro());
    EXPECT_EQ(C::FTUE(), 2);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(OnIntro());
    EXPECT_EQ(C::FTUE(), 3);
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_PRELOADER);
    EXPECT_EQ(PreloaderScript::instance, nullptr);
    // The listener stays for the whole run; an answer now changes nothing.
    ASSERT_NE(BroadCastMessage::instance, nullptr);
    engine::Messenger::Broadcast(BroadCastMessage::kMessage, "IAP Initialized");
    harness.StepSeconds(2.0f);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(Strings::SCENE_PRELOADER), nullptr);
}

TEST_F(Preloader, WithOneAnswerTheBarStaysAtHalfThenGoesOnOfflineAfterTheTimeOut) {
    // The managers already exist (and have answered), so only the message sent here counts.
    QLNCoreServicesMain::_hasInitied = true;
    Open();
    engine::Messenger::Broadcast(BroadCastMessage::kMessage, "IAP Initialized");
    harness.StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(PreloaderScript::Progress(), 50.0f);
    EXPECT_FALSE(OnIntro());
    engine::LogCapture log;
    harness.StepSeconds(PreloaderScript::kResponseTimeoutSeconds - 5.0f + 0.1f);
    EXPECT_TRUE(OnIntro());
    EXPECT_TRUE(log.Contains("going on offline")) << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST_F(Preloader, StartReportsTheSessionAndKeepsTheStoredDayOfAFirstStart) {
    Open();
    C::SessionCount(4);
    C::ConsecutiveDay(2);
    engine::Prefs::SetInt(PreloaderScript::kIapClickedKey, 1);
    // The steps run once the data root has read the player state (its Start may come later).
    harness.Step(2);
    EXPECT_EQ(C::SessionCount(), 5);
    ASSERT_EQ(Events("app_open").size(), 1u);
    EXPECT_EQ(Events("app_open")[0].Param("session_count"), "5");
    EXPECT_EQ(Events("app_open")[0].Param("version"), C::ApplicationVersionText);
    EXPECT_EQ(Events("session_count").at(0).Param("session"), "5");
    EXPECT_EQ(sink.UserProperty("intent_iap"), "1");
    EXPECT_TRUE(C::EventTriggered);
    // A first start stores today and leaves the count as it was.
    EXPECT_TRUE(engine::Prefs::HasKey(DateMaster::kLastSavedDateKey));
    EXPECT_EQ(C::ConsecutiveDay(), 2);
}

// The day count against the stored start of the last day played.
class DayCount : public StartUpFixture {
protected:
    void SetUp() override { Boot(false); }
    static system_clock::time_point Day(int offset) {
        // Noon, so that no daylight-saving change moves the day.
        const auto today = PackedDate::LocalMidnight(system_clock::now()) + hours(12);
        return PackedDate::LocalMidnight(today + hours(24 * offset));
    }
    static void Store(system_clock::time_point day) {
        engine::Prefs::SetString(DateMaster::kLastSavedDateKey, PackedDate::ToText(day));
    }
    static std::string Stored() { return engine::Prefs::GetString(DateMaster::kLastSavedDateKey); }
};

TEST_F(DayCount, FirstRunNextDayAndAThreeDayGap) {
    struct Case {
        const char* what;
        std::optional<int> storedDay;  // days before today; none: never played
        int countBefore, countAfter;
        const char* property;  // the user property set, with its value
        const char* value;
    };
    const Case cases[] = {
        {"first run ever", std::nullopt, 0, 0, nullptr, nullptr},
        {"again the same day", 0, 3, 3, nullptr, nullptr},
        {"the next day", 1, 3, 4, "consec_days_played", "4"},
        {"three days later", 3, 5, 0, "days_since_lastplay", "5"},
        {"a damaged stored day", std::nullopt, 2, 2, nullptr, nullptr},
    };
    const auto now = Day(0) + hours(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.Clear();
        engine::Prefs::DeleteKey(DateMaster::kLastSavedDateKey);
        if (c.storedDay) Store(Day(-*c.storedDay));
        if (std::string(c.what) == "a damaged stored day")
            engine::Prefs::SetString(DateMaster::kLastSavedDateKey, "not a date");
        C::ConsecutiveDay(c.countBefore);
        PreloaderScript::CountPlayDays(now);
        EXPECT_EQ(C::ConsecutiveDay(), c.countAfter);
        EXPECT_EQ(Stored(), PackedDate::ToText(Day(0)));
        if (c.property) EXPECT_EQ(sink.UserProperty(c.property), c.value);
        else EXPECT_TRUE(sink.userProperties.empty());
    }
}

TEST_F(DayCount, AfterAGapTheNextDayCountsOneAgain) {
    Store(Day(-4));
    C::ConsecutiveDay(6);
    PreloaderScript::CountPlayDays(Day(-1) + hours(10));  // three days after the stored day
    EXPECT_EQ(C::ConsecutiveDay(), 0);
    PreloaderScript::CountPlayDays(Day(0) + hours(9));
    EXPECT_EQ(C::ConsecutiveDay(), 1);
    PreloaderScript::CountPlayDays(Day(0) + hours(20));  // a later start that day
    EXPECT_EQ(C::ConsecutiveDay(), 1);
}

TEST(PreloaderFtue, OnlyTheFirstTwoStagesMoveOnToThree) {
    DataObjectHolder::ResetForTests();
    struct Case {
        int before, after;
    };
    for (Case c : {Case{0, 0}, Case{1, 3}, Case{2, 3}, Case{3, 3}, Case{4, 4}, Case{10, 10}}) {
        C::FTUE(c.before);
        PreloaderScript::SetFTUE();
        EXPECT_EQ(C::FTUE(), c.after) << c.before;
    }
    DataObjectHolder::ResetForTests();
}

}  // namespace
