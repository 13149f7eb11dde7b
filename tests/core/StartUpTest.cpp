/*
 * Boots the GameDatas data root inside a test harness and checks what start-up leaves behind: step
 * order, early stops, language choice, version updates, migrated preferences and a few data-root
 * helpers. State lives in process-wide statics, in the preferences and in saved objects, so the
 * fixture imitates whole processes: Boot builds the root, Restart saves, tears down and reloads,
 * Destroy and Fresh drop state without saving. The update steps are not part of Boot; tests that
 * need them call HandleUpdateScenario themselves afterwards. Tests that swap a global, such as the
 * content path or the analytics sink, put it back themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/StartUpSteps.h"
#include "core/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/LevelLoader.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
using MyGame::Languages;

// A fresh process: data folder, records, table and remote client all new.
class StartUp : public testing::Test {
protected:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared to let the tests steer
    // the language through LANG alone. The old LANG is copied into a string because the pointer
    // from getenv may go stale once setenv runs, and the optional keeps "not set" apart from "set
    // but empty" for TearDown.
    void SetUp() override {
        const char* lang = std::getenv("LANG");
        m_lang = lang ? std::optional<std::string>(lang) : std::nullopt;
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        Fresh();
    }
    void TearDown() override {
        Destroy();
        if (m_lang) setenv("LANG", m_lang->c_str(), 1);
        else unsetenv("LANG");
    }
    // Resets statics only and touches no preferences, so a test that wants a truly new player must
    // also call Prefs::DeleteAll, while one that imitates a restart loads the file again.
    void Fresh() {
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        TextLocalization::ResetForTests();
        C::isNewVersion = false;
    }
    // The frame runs after the root is destroyed and before the holder is reset, so whatever the
    // root does while going away still finds the holder. Does nothing to the root when none was
    // booted or it is already gone, which lets TearDown follow a test that destroyed it itself.
    void Destroy() {
        if (GameDatas::instance) {
            engine::GameObject::Destroy(&GameDatas::instance->gameObject());
            m_h.Step();
        }
        DataObjectHolder::ResetForTests();
    }
    // Creates the data root and runs its first frame.
    GameDatas& Boot() {
        engine::SceneManager::Register("Root", [](engine::Scene&) {});
        engine::Scene* scene = engine::SceneManager::LoadSceneNow("Root");
        auto& root = scene->CreateObject("GameDatas").AddComponent<GameDatas>();
        m_h.Step(2);
        return root;
    }
    // Ends the process: saves as the game does at quit, then forgets all state.
    void Restart() {
        DataObjectHolder::instance->SaveSOs();
        engine::Prefs::Save();
        Destroy();
        Fresh();
        engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
    }

    // Declared before the harness, so the temporary folder exists before the harness is built and
    // is removed only after the harness is gone.
    testing_support::TempDataDir m_dir;
    engine::Harness m_h;
    std::optional<std::string> m_lang;
};

TEST_F(StartUp, LogShowsTheStepsInTheirOrder) {
    engine::LogCapture log;
    GameDatas& root = Boot();
    ASSERT_FALSE(root.StartUpFailed());
    // The position is carried from one step to the next, so a step is searched for only from the
    // previous match onwards. If step 3 was logged before step 2, the search for step 3 starts too
    // late, runs to the end and fails. After one miss the position stays at the end, so the later
    // steps are reported too; the first failure is the one to read.
    std::size_t at = 0;
    // The step list ends with a null pointer, which is what stops the loop.
    for (int i = 0; GameDatas::kStartUpSteps[i]; ++i) {
        const std::string step = std::string("[GameDatas:] start-up: ") + GameDatas::kStartUpSteps[i];
        bool found = false;
        for (; at < log.Lines().size(); ++at)
            if (log.Lines()[at].find(step) != std::string::npos) {
                found = true;
                break;
            }
        EXPECT_TRUE(found) << step << " missing or out of order";
    }
    EXPECT_EQ(log.Count("QLN_ERROR"), 0) << log.Lines().front();
    EXPECT_TRUE(DataObjectHolder::instance && DataObjectHolder::instance->IsInit());
}

// The other layers' steps, recorded with the start-up line logged last before each ran,
// then run as the game runs them.
class RecordedSteps final : public StartUpSteps {
public:
    // Keeps references to both arguments, so the real steps and the log capture must outlive this
    // object.
    RecordedSteps(StartUpSteps& real, const engine::LogCapture& log) : m_real(real), m_log(log) {}
    void InitSpecialOfferHandler() override {
        Ran("SpecialOfferHandler.Init", [this] { m_real.InitSpecialOfferHandler(); });
    }
    void InitEndScreenPromotionSeqHandler() override {
        Ran("EndScreenPromotionSeqHandler.Init", [this] { m_real.InitEndScreenPromotionSeqHandler(); });
    }
    void InitialiseAssetBundleAPI() override {
        Ran("AssetBundleAPI.Initialise", [this] { m_real.InitialiseAssetBundleAPI(); });
    }
    void InitTextLocalization() override {
        Ran("TextLocalization.Init", [this] { m_real.InitTextLocalization(); });
    }
    // These three are passed on without being recorded; a record would add entries that the list
    // of start-up steps doesn't hold and break the comparison.
    void DestroyBanners() override { m_real.DestroyBanners(); }
    void MarkNewUser() override { m_real.MarkNewUser(); }
    void DeleteAllOfferImagePath() override { m_real.DeleteAllOfferImagePath(); }

    // (the step run, the last "start-up:" line before it)
    std::vector<std::pair<std::string, std::string>> ran;

private:
    // Looks up the log before calling run, so lines logged by the step itself can't change the
    // result. Every line is scanned and the last match wins. The offset 10 is the length of
    // "start-up: ", so "[GameDatas:] start-up: TextLocalization.Init" is stored as
    // "TextLocalization.Init".
    void Ran(const std::string& step, const std::function<void()>& run) {
        std::string last;
        for (const auto& line : m_log.Lines())
            if (const auto at = line.find("start-up: "); at != std::string::npos) last = line.substr(at + 10);
        ran.emplace_back(step, last);
        run();
    }
    StartUpSteps& m_real;
    const engine::LogCapture& m_log;
};

TEST_F(StartUp, EachStepOfTheOtherLayersRunsOnceAtItsOwnPlace) {
    engine::LogCapture log;
    // The real steps are fetched here, before the recorder takes their place; fetched later, the
    // recorder would forward to itself.
    RecordedSteps steps(Installed<StartUpSteps>::Get(), log);
    GameDatas* root = nullptr;
    {
        // The block limits the replacement to the boot, since the recorder is a local object and
        // must not stay installed after the test.
        Installed<StartUpSteps>::Scoped installed(steps);
        root = &Boot();
    }
    ASSERT_FALSE(root->StartUpFailed());
    // Each foreign step is paired with its own name, meaning the last start-up line before it ran
    // must be the line announcing it. Comparing whole vectors also catches a step that ran twice,
    // was left out or came in another order.
    std::vector<std::pair<std::string, std::string>> expected;
    for (int i = 0; GameDatas::kStartUpSteps[i]; ++i)
        if (!GameDatas::IsOwnStartUpStep(GameDatas::kStartUpSteps[i]))
            expected.emplace_back(GameDatas::kStartUpSteps[i], GameDatas::kStartUpSteps[i]);
    EXPECT_EQ(steps.ran, expected);
}

TEST_F(StartUp, WithoutTheOtherLayersStepsItStopsBeforeAnyStepRuns) {
    // The installed steps are shared by the whole process, so they are remembered here and put
    // back right after the boot, before any check, to keep later tests working.
    StartUpSteps& installed = Installed<StartUpSteps>::Get();
    Installed<StartUpSteps>::Install(nullptr);
    engine::LogCapture log;
    GameDatas& root = Boot();
    Installed<StartUpSteps>::Install(&installed);
    EXPECT_TRUE(root.StartUpFailed());
    EXPECT_TRUE(log.Contains("[GameDatas:] start-up stopped: no implementation of the start-up steps"));
    EXPECT_FALSE(log.Contains("[GameDatas:] start-up: GameDataManager.Init"));
}

TEST_F(StartUp, BrokenServicesConfigurationStopsWithOneMessage) {
    // The name holds a folder, which becomes the content root for the boot. The configuration
    // written there is valid JSON but has no App.FeedbackUrl, and the single error has to name
    // that key.
    const auto file = engine::Paths::PersistentData() / "content";
    std::filesystem::create_directories(file);
    ASSERT_TRUE(engine::WriteFileAtomic(file / "QLNServicesConfig.json", R"({"App": {"Name": "x"}})"));
    const auto content = engine::Paths::Content();
    engine::Paths::SetContent(file);
    engine::LogCapture log;
    GameDatas& root = Boot();
    // Restored before the checks, so the changed content path covers nothing but the boot.
    engine::Paths::SetContent(content);
    EXPECT_TRUE(root.StartUpFailed());
    EXPECT_EQ(log.Count("QLN_ERROR"), 1);
    EXPECT_TRUE(log.Contains("App.FeedbackUrl"));
    EXPECT_FALSE(log.Contains("start-up: GameDataManager.Init"));
}

TEST_F(StartUp, FirstStartPicksDeviceLanguageAndNeverRunsUpdateSteps) {
    struct Case {
        const char* lang;
        const char* expected;
    } cases[] = {{"fr_FR.UTF-8", "French"}, {"zh_CN.UTF-8", "English"}, {"hi_IN.UTF-8", "Hindi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        // Each round must look like a first start. Without this, the new-user mark and install day
        // left by the previous round would still be there.
        engine::Prefs::DeleteAll();
        GameDatas& root = Boot();
        EXPECT_EQ(TextLocalization::CurrentLanguage(), c.expected);
        EXPECT_EQ(MyGame::GameVariables::EnumName(QLNPlayerState::CurrentLanguage()), c.expected);
        engine::LogCapture log;
        root.HandleUpdateScenario();
        EXPECT_EQ(PrefsWrapper::GetInt("NEWUSER", 0), 1);
        EXPECT_EQ(engine::Prefs::GetInt("new_user_for_interstitial_timer_ftue", 0), 1);
        EXPECT_TRUE(PrefsWrapper::HasKey("installDay"));
        // A first start records the running version as installed, so the next start has nothing to
        // update from.
        EXPECT_FLOAT_EQ(C::INSTALLED_VERSION(), C::APPLICATION_VERSION());
        EXPECT_TRUE(root.canReloadPromoCaching);
        EXPECT_FALSE(C::isNewVersion);
        Destroy();
        Fresh();
    }
    // A chosen language wins over the device's.
    setenv("LANG", "de_DE.UTF-8", 1);
    Boot();
    // Set together with the language so that the start-up keeps Japanese; LANG still says German,
    // which would be picked for a new player.
    C::ChangedLanguage(true);
    QLNPlayerState::CurrentLanguage(Languages::Japanese);
    Restart();
    Boot();
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "Japanese");
}

// One earlier installation and what the next start should make of it. The first fields are written
// before the restart, the expected ones are compared after the update steps. oldDbChanges stands
// for two effects checked together: ShowWatchVideoMP going from 0 to 1 and the update popup flag.
struct UpdateCase {
    const char* name;
    float installed;
    int levelsPlayed;
    Languages language;
    int expectedLevels;
    Languages expectedLanguage;
    bool oldDbChanges;
};
// googletest finds this by its name and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class AppUpdate : public StartUp, public testing::WithParamInterface<UpdateCase> {};

TEST_P(AppUpdate, StepsDependOnTheInstalledVersion) {
    const UpdateCase& c = GetParam();
    setenv("LANG", "en_US.UTF-8", 1);
    GameDatas& first = Boot();
    // Must come before the values below are written: on a first start it sets the installed
    // version to the running one and would overwrite the version under test.
    first.HandleUpdateScenario();
    QLNPlayerState::IsFirstRun(false);
    C::INSTALLED_VERSION(c.installed);
    C::LevelsPlayed(c.levelsPlayed);
    C::ChangedLanguage(true);
    QLNPlayerState::CurrentLanguage(c.language);
    // Starts from 0, so a 1 after the restart can come only from the second start.
    C::ShowWatchVideoMP(0);
    Restart();

    GameDatas& root = Boot();
    root.HandleUpdateScenario();
    EXPECT_EQ(C::LevelsPlayed(), c.expectedLevels);
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), c.expectedLanguage);
    EXPECT_EQ(C::ShowWatchVideoMP(), c.oldDbChanges ? 1 : 0);
    EXPECT_EQ(C::showUpdateScenarioPopup(), c.oldDbChanges);
    EXPECT_FLOAT_EQ(C::INSTALLED_VERSION(), C::APPLICATION_VERSION());
    EXPECT_EQ(C::isNewVersion, c.installed < C::APPLICATION_VERSION());
    EXPECT_FALSE(root.canReloadPromoCaching) << "install-day key already set for this version";
}

// Neighbouring versions mark the limits. 139 levels become 140 from 2.8 but stay 139 from 2.79 and
// 2.81. Finnish turns into English from 2.6 and is kept from 2.7. The old database changes apply
// from 2.5 and no longer from 2.6. The lambda turns the case name into the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Versions, AppUpdate,
    testing::Values(UpdateCase{"From28With139Levels", 2.8f, 139, Languages::English, 140, Languages::English, false},
                    UpdateCase{"From281Unchanged", 2.81f, 139, Languages::English, 139, Languages::English, false},
                    UpdateCase{"From279Unchanged", 2.79f, 139, Languages::English, 139, Languages::English, false},
                    UpdateCase{"FinnishOn26ToEnglish", 2.6f, 10, Languages::Finnish, 10, Languages::English, false},
                    UpdateCase{"FinnishOn27Kept", 2.7f, 10, Languages::Finnish, 10, Languages::Finnish, false},
                    UpdateCase{"FrenchOn25KeptWithOldDbChanges", 2.5f, 10, Languages::French, 10, Languages::French,
                               true},
                    UpdateCase{"SameVersionNoUpdate", 3.0f, 139, Languages::Kazakh, 139, Languages::Kazakh, false}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// A first start that ends before any save of the player state (offline, quit at once,
// killed), then a start with a purchase, then a third start: the third is no update, so
// nothing bought is taken and the consent is not asked again. The second case is a player
// left by an earlier build with the new-user mark and no version kept.
TEST_F(StartUp, FirstStartEndedAtOnceNeverTurnsTheThirdStartIntoAnUpdate) {
    for (const bool earlierBuild : {false, true}) {
        SCOPED_TRACE(earlierBuild ? "left by an earlier build" : "first start ended at once");
        setenv("LANG", "en_US.UTF-8", 1);
        // A folder of its own for each round, so the second round can't load the prefs.json of the
        // first. It goes away at the end of the loop body, after the root has been destroyed.
        testing_support::TempDataDir dir;
        engine::Prefs::DeleteAll();
        GameDatas& first = Boot();
        first.HandleUpdateScenario();
        if (earlierBuild) {
            // Puts version 0 into the saved objects while the new-user mark stays in the
            // preferences, which is the mix the second case is about.
            C::INSTALLED_VERSION(0.0f);
            DataObjectHolder::instance->SaveSOs();
        }
        // Killed: the preferences reached the disk, nothing else was saved after the start.
        engine::Prefs::Save();
        // Restart isn't used here because it would save the player state, and the point is that
        // this state is lost.
        Destroy();
        Fresh();
        engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");

        GameDatas& second = Boot();
        second.HandleUpdateScenario();
        QLNPlayerState::IsFirstRun(false);
        C::QLNConsentShown(1);
        ASSERT_TRUE(Wallet::Credit(CurrencyType::Diamond, 48, WalletSource::Purchase));
        // Balances are read after the credit instead of being computed, so the comparison after
        // the third start doesn't depend on what a new player is given.
        const int diamonds = QLNPlayerState::DiamondBalance();
        const int coins = QLNPlayerState::CoinBalance();
        Restart();

        GameDatas& third = Boot();
        third.HandleUpdateScenario();
        EXPECT_FLOAT_EQ(C::INSTALLED_VERSION(), C::APPLICATION_VERSION());
        EXPECT_FALSE(C::isNewVersion);
        EXPECT_FALSE(C::showUpdateScenarioPopup()) << "the welcome-back popup would open";
        EXPECT_EQ(C::QLNConsentShown(), 1) << "consent asked again";
        EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds);
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
        Destroy();
        Fresh();
    }
}

TEST_F(StartUp, OldPreferenceKeysMigrateOnceAndAreDeleted) {
    // The old keys have to be there before the boot, which is when the migration looks for them.
    engine::Prefs::SetFloat("INSTALLED_VERSION", 2.5f);
    engine::Prefs::SetString("PNSRegistrationID", "token-1");
    engine::Prefs::SetString("googlePlayerName", "Ana");
    engine::Prefs::SetInt("removeAds", 1);
    engine::Prefs::SetInt("RemoveAdsPurchased", 1);
    GameDatas& root = Boot();
    // The migration runs in routines, so further frames are given to it before the results are
    // read.
    m_h.Step(2);
    EXPECT_FLOAT_EQ(C::INSTALLED_VERSION(), 2.5f);
    EXPECT_EQ(C::PNSRegistrationID(), "token-1");
    EXPECT_EQ(C::GooglePlayerName(), "Ana");
    // No old key was written for the player id, so it has to stay empty while its neighbour, the
    // name, is filled.
    EXPECT_EQ(C::GooglePlayerId(), "");
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1);
    EXPECT_EQ(DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased, 1);
    for (const char* key :
         {"INSTALLED_VERSION", "PNSRegistrationID", "googlePlayerName", "removeAds", "RemoveAdsPurchased"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(PrefsWrapper::GetInt("NEWUSER", 0), 1);
    EXPECT_TRUE(root.canReloadPromoCaching);
    // The migrated player then counts as an update from 2.5.
    QLNPlayerState::IsFirstRun(false);
    root.HandleUpdateScenario();
    EXPECT_TRUE(C::isNewVersion);
    // 2.5 is old enough for the old database changes, as in the AppUpdate case that starts from
    // 2.5.
    EXPECT_EQ(C::ShowWatchVideoMP(), 1);
}

TEST_F(StartUp, HolderOpenedAfterTheDataRootIsGoneDoesNotReachIt) {
    Boot();
    Destroy();
    // An old install's key seen by a holder opened later (a tool, the next boot) must not
    // start routines on the destroyed data root.
    engine::Prefs::SetFloat("INSTALLED_VERSION", 2.5f);
    // Built directly, without a data root. The old key serves as the witness: a migration deletes
    // it, so finding it after the frames shows that none took place.
    DataObjectHolder holder;
    holder.Init();
    m_h.Step(2);
    EXPECT_TRUE(engine::Prefs::HasKey("INSTALLED_VERSION")) << "no migration ran without a data root";
}

TEST_F(StartUp, PaidVideosRemoveAdsAtTheLimitOnce) {
    GameDatas& root = Boot();
    // Each call to ManageNoAdByVideo adds one to the count. From limit - 2 the first call reaches
    // limit - 1 and changes nothing, the second reaches the limit, removes the ads and opens the
    // panel, and the third goes to limit + 1 without opening it again.
    QLNPlayerState::WatchedVideCount_NoAds(C::NoAdsVideoCount - 2);
    root.ManageNoAdByVideo();
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 0);
    // The panel name is static, so it is cleared before a call to make sure that a name found
    // afterwards was set by that call.
    LevelLoader::activePanel.clear();
    root.ManageNoAdByVideo();
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1);
    EXPECT_EQ(LevelLoader::activePanel, "AdRemoved");
    LevelLoader::activePanel.clear();
    root.ManageNoAdByVideo();
    EXPECT_EQ(QLNPlayerState::WatchedVideCount_NoAds(), C::NoAdsVideoCount + 1);
    EXPECT_EQ(LevelLoader::activePanel, "") << "the ad-free popup shows once";
}

TEST_F(StartUp, PaidVideosSendTheirMilestoneCountsOnly) {
    GameDatas& root = Boot();
    MemoryAnalyticsSink sink;
    // The sink is a local object behind a global pointer, so it is taken out again at the end of
    // the test, together with the gate.
    Analytics::SetSink(&sink);
    GAHelper::SetReadinessGate([] { return true; });
    struct Case {
        int countAfter;
        const char* event;  // "" for none
    };
    for (const Case c : {Case{4, ""}, Case{5, "watch_rewarded_ads_5"}, Case{15, ""}, Case{60, "watch_rewarded_ads_60"},
                         Case{100, "watch_rewarded_ads_100"}, Case{110, ""}}) {
        // Set one lower because the call itself counts the video: 4 becomes 5 and sends
        // watch_rewarded_ads_5.
        QLNPlayerState::WatchedVideCount_NoAds(c.countAfter - 1);
        const size_t before = sink.events.size();
        root.ManageNoAdByVideo();
        std::vector<std::string> milestones;
        // Only events added by this call are looked at, and only those whose name starts with the
        // milestone prefix; rfind with position 0 is a prefix test. Other events may be sent
        // without failing the check.
        for (size_t i = before; i < sink.events.size(); ++i)
            if (sink.events[i].name.rfind("watch_rewarded_ads_", 0) == 0) milestones.push_back(sink.events[i].name);
        if (*c.event) {
            ASSERT_EQ(milestones, std::vector<std::string>{c.event}) << c.countAfter;
            // Reads the last event of the sink, so the milestone must also be the last thing the
            // call sends.
            EXPECT_EQ(sink.events.back().Param("count"), std::to_string(c.countAfter));
        } else {
            EXPECT_TRUE(milestones.empty()) << c.countAfter;
        }
    }
    Analytics::SetSink(nullptr);
    GAHelper::SetReadinessGate(nullptr);
    GAHelper::ClearPendingForTests();
}

TEST_F(StartUp, DiskRuleAndSmallHelpers) {
    GameDatas& root = Boot();
    // The limit lies just above 20 MB: 20 is refused and 21 is enough. The call also leaves the
    // figure it read in m_systemMemoryAvailable.
    engine::SetFreeDiskMBForTests(20);
    EXPECT_FALSE(root.DiskSpaceAvailable());
    EXPECT_EQ(root.m_systemMemoryAvailable, 20);
    engine::SetFreeDiskMBForTests(21);
    EXPECT_TRUE(root.DiskSpaceAvailable());
    engine::SetFreeDiskMBForTests(std::nullopt);
    // The bytes CC B6 are the UTF-8 form of the combining long stroke U+0336. It follows each
    // character, not each byte: the euro sign takes three bytes and still gets one stroke.
    EXPECT_EQ(GameDatas::StrikeThrough("5€"), "5\xCC\xB6€\xCC\xB6");
    engine::Prefs::SetInt("oldInt", 7);
    EXPECT_EQ(GameDatas::TakePrefsInt("oldInt", 0), 7);
    EXPECT_FALSE(engine::Prefs::HasKey("oldInt"));
    // The first call removed the key, so the second falls back to its default, 3.
    EXPECT_EQ(GameDatas::TakePrefsInt("oldInt", 3), 3);
    // The mode is set on the object, while the two questions below are static and must see the
    // same value.
    root.gameMode = MyGame::GameMode::Multiplayer;
    EXPECT_TRUE(GameDatas::isMultiplayer());
    EXPECT_FALSE(GameDatas::isSinglePlayer());
}

}  // namespace
