// The settings facade: every record-backed setting reaches exactly its own field, records
// replaced by a load are seen at once, preference-store settings, derived settings, and
// numbers in the C locale whatever the user's locale.
#include <clocale>
#include <functional>
#include <cstdlib>
#include <locale>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "PlayerStateTestSupport.h"
#include "core/PrefsWrapper.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

using nlohmann::json;
using C = QLNGameConstants;

// One overload per setting type, each returning a value that differs from its input, so a setter
// that does nothing cannot pass. The list grows by one element, which also makes an empty list
// differ.
int Changed(int v) { return v + 7; }
int64_t Changed(int64_t v) { return v + 7; }
float Changed(float v) { return v + 1.5f; }
bool Changed(bool v) { return !v; }
std::string Changed(const std::string& v) { return v + "x"; }
std::vector<bool> Changed(std::vector<bool> v) {
    v.push_back(true);
    return v;
}

// Keys whose values differ between two JSON objects.
std::set<std::string> ChangedKeys(const json& before, const json& after) {
    // Walks the newer object: a key that is new or has another value is collected. Comparing the
    // whole set with one expected name then catches a setter that writes to the wrong field or to
    // two.
    std::set<std::string> keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before[it.key()] != it.value()) keys.insert(it.key());
    return keys;
}

TEST_F(PlayerStateTest, EverySettingReadsAndWritesOnlyItsOwnField) {
    DataObjectHolder& holder = StartHolder();
    // Counts expansions, so an entry added to or dropped from either settings list has to be
    // matched in the expected total, 82 tunables plus 132 player settings.
    int checked = 0;
// Expanded once for each setting: takes the record as JSON, writes a changed value through the
// facade, reads it back, and requires that exactly the key spelled like the field differs. The
// value is derived from the current one, so no table of test values is needed. The rule argument
// is accepted because the lists pass it, but is not used.
#define QLN_CHECK_SETTING(record, type, setting, field, rule)                                                   \
    {                                                                                                           \
        SCOPED_TRACE(#setting);                                                                                 \
        const json before = json::parse(holder.record.ToJsonText());                                            \
        const auto value = Changed(C::setting());                                                               \
        C::setting(value);                                                                                      \
        EXPECT_EQ(C::setting(), value);                                                                         \
        EXPECT_EQ(ChangedKeys(before, json::parse(holder.record.ToJsonText())), std::set<std::string>{#field}); \
        ++checked;                                                                                              \
    }
// The settings lists hand over four arguments; these two adapters add the record in which the
// field lives.
#define QLN_CHECK_TUNABLE(type, setting, field, rule) QLN_CHECK_SETTING(GameDataScriptObj, type, setting, field, rule)
#define QLN_CHECK_PLAYER(type, setting, field, rule) QLN_CHECK_SETTING(PlayerStateScriptObj, type, setting, field, rule)
    QLN_TUNABLE_SETTINGS(QLN_CHECK_TUNABLE)
    QLN_PLAYER_SETTINGS(QLN_CHECK_PLAYER)
#undef QLN_CHECK_PLAYER
#undef QLN_CHECK_TUNABLE
#undef QLN_CHECK_SETTING
    EXPECT_EQ(checked, 82 + 132);
    // Two record fields no setting exposes.
    EXPECT_EQ(holder.GameDataScriptObj.RewardDoubleSequenceiOS, "2,2,2,2,2,2,2");
    EXPECT_FLOAT_EQ(holder.GameDataScriptObj.LatestVersioniOS, 1.2f);
}

TEST_F(PlayerStateTest, AFreshInstallReadsTheStartingTunables) {
    StartHolder();
    EXPECT_EQ(C::InterstitialTimer(), 90);
    // The name begins with Ě, not a plain E, so a search for the ASCII spelling does not find it.
    EXPECT_EQ(C::ĚndscreenInterstitialTimer(), 60);
    EXPECT_EQ(C::InterstitialRewardInterval(), 150);
    EXPECT_FLOAT_EQ(C::LookingForAdTime(), 30.0f);
    EXPECT_TRUE(C::ShowRemoveAdOfferMessage());
    EXPECT_EQ(C::MultiplayerUnlockCost(), 10000);
    EXPECT_FLOAT_EQ(C::RewardIntervalTime(), 0.117f);
    EXPECT_EQ(C::RewardDoubleSequence(), "2,2,3,2,2,3,2");
    EXPECT_EQ(C::RewardBoxDiamondist(), "1,1,1,1,1");
    EXPECT_FLOAT_EQ(C::RV_UseOnceConverter(), 6.0f);
    EXPECT_EQ(C::MandatoryItem(), "dress,top,bottom,shoes");
    EXPECT_FLOAT_EQ(C::LatestVersion(), 2.8f);
    EXPECT_EQ(C::FreeVideoOwnSeconds(), 86400);
    EXPECT_FLOAT_EQ(C::StorePositionDataVersion(), 1.0f);
    EXPECT_EQ(C::InSufficientToggleDeficit(), "1");
    // From here on the values come from the preference store and not from the two records, so they
    // have their own rules for reaching disk.
    EXPECT_TRUE(C::IsFirstFeedback());
    EXPECT_FALSE(C::IsFtueGameFlowOn());
    EXPECT_FALSE(C::IsGameFlowFtueShow());
    EXPECT_EQ(C::ftue_intro_shown(), 0);
    EXPECT_EQ(C::item_unlock_options_threshold_coins(), 10000);
}

TEST_F(PlayerStateTest, SettingsSeeARecordReplacedByALoad) {
    DataObjectHolder& holder = StartHolder();
    // The files are written after the holder has started, so the new values can arrive only
    // through the explicit loads below. A facade that kept a copy of the old record would still
    // return the old numbers.
    WriteStored(PlayerFile(), R"({"LevelsPlayed":33,"GooglePlayerId":"x:y"})");
    WriteStored(GameFile(), R"({"MultiplayerTimer":99})");
    holder.LoadPlayerState();
    holder.LoadGameData();
    EXPECT_EQ(C::LevelsPlayed(), 33);
    // The colon in the stored id is replaced by an underscore on the way in.
    EXPECT_EQ(C::GooglePlayerId(), "x_y");
    EXPECT_EQ(C::MultiplayerTimer(), 99);
}

TEST_F(PlayerStateTest, RecordSettingsAreLostWithoutASave) {
    StartHolder();
    C::InterstitialTimer(5);
    C::LevelsPlayed(9);
    // A second start rebuilds the records from disk. Neither setter wrote there, so 5 and 9 are
    // gone and the starting 90 and 0 return.
    DataObjectHolder& restarted = StartHolder();
    EXPECT_EQ(restarted.GameDataScriptObj.InterstitialTimer, 90);
    EXPECT_EQ(C::LevelsPlayed(), 0);
}

TEST_F(PlayerStateTest, PreferenceSettingsAndWhenTheyReachDisk) {
    StartHolder();
    C::IsFtueGameFlowOn(true);
    C::IsFirstFeedback(false);
    C::IsGameFlowFtueShow(true);
    C::ftue_intro_shown(2);
    C::item_unlock_options_threshold_coins(500);
    // Reloading from the file discards whatever lives in memory alone. The three flags survive
    // because their setters save at once; 2 and 500 fall back to 0 and 10000.
    engine::Prefs::Load(engine::Prefs::FilePath());  // what a crash right now would leave
    EXPECT_TRUE(C::IsFtueGameFlowOn());
    EXPECT_FALSE(C::IsFirstFeedback());
    EXPECT_TRUE(C::IsGameFlowFtueShow());
    EXPECT_EQ(C::ftue_intro_shown(), 0);  // these two wait for the store's next save
    EXPECT_EQ(C::item_unlock_options_threshold_coins(), 10000);

    engine::Prefs::SetInt(C::kFtueGameFlowOnKey, 2);  // only 1 reads as true
    EXPECT_FALSE(C::IsFtueGameFlowOn());
}

TEST_F(PlayerStateTest, RewardStoredDateDefaultsTo1985AndRoundTrips) {
    StartHolder();
    const PackedDateTime never = C::RewardStoredDate();
    EXPECT_EQ(never, PackedDateTime::FromCivil(1985, 8, 18, 0, 0, 0, DateTimeKind::Unspecified));
    const PackedDateTime now = PackedDateTime::LocalFromEpochMs(1'767'052'800'000LL);
    C::RewardStoredDate(now);
    EXPECT_EQ(C::RewardStoredDate(), now);
    // Text that is not a stored date gives the same default as a missing key.
    engine::Prefs::SetString(C::kRewardStoredDateKey, "yesterday");
    EXPECT_EQ(C::RewardStoredDate(), never);
}

TEST_F(PlayerStateTest, DerivedSettings) {
    StartHolder();
    // The split neither drops empty entries nor trims: the double comma yields an empty string and
    // " x" keeps its space.
    C::AlsoPlaySeqList = "alsoplay,,iap, x";
    EXPECT_EQ(C::AlsoPlaySeq(), (std::vector<std::string>{"alsoplay", "", "iap", " x"}));
    // Put back by hand because the list is static and would carry over into later tests.
    C::AlsoPlaySeqList = "alsoplay,iap,alsoplay,iap,alsoplay";

    EXPECT_EQ(C::GetMandatoryItemList(), (std::vector<std::string>{"dress", "top", "bottom", "shoes"}));
    // Empty text means no mandatory items, not a list holding one empty name.
    C::MandatoryItem("");
    EXPECT_TRUE(C::GetMandatoryItemList().empty());

    C::Pause_Interstitial_Timer(90);
    EXPECT_DOUBLE_EQ(C::Pause_Interstital_Timer_Minutes(), 1.5);
    C::Pause_Interstitial_Timer(100);
    // The division is done in float and widened afterwards. The expected value is computed the
    // same way, since 100.0 / 60.0 in double differs by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(C::Pause_Interstital_Timer_Minutes(), static_cast<double>(100.0f / 60.0f));
    EXPECT_FALSE(C::EnablePlayingModeWithCoinBalance());
    EXPECT_EQ(C::CurrencySign, "");
}

// The whole text has to be one finite number. Outer spaces, a sign and an exponent are accepted,
// so "+4" gives 4 and "1e1" gives 10; leftover characters, a comma, "inf" or empty text give the
// fallback 1.1.
TEST_F(PlayerStateTest, ApplicationVersionParsesTwoPartTextsOnly) {
    const std::pair<const char*, float> cases[] = {
        {"2.9", 2.9f},   {"3.0", 3.0f}, {" 3.1 ", 3.1f}, {"+4", 4.0f}, {"1e1", 10.0f},
        {"2.9.1", 1.1f}, {"", 1.1f},    {"1,5", 1.1f},   {"v3", 1.1f}, {"inf", 1.1f},
    };
    // The version text is static, so it is restored at the end. The checks in the loop are
    // EXPECTs, so a failed one still reaches that restore.
    const std::string saved = C::ApplicationVersionText;
    for (const auto& [text, version] : cases) {
        C::ApplicationVersionText = text;
        EXPECT_FLOAT_EQ(C::APPLICATION_VERSION(), version) << text;
    }
    C::ApplicationVersionText = saved;
}

TEST_F(PlayerStateTest, PerkTablesAreBuiltOnceARun) {
    StartHolder();
    C::BridalPerksCoinsRandomValues("500,x,700");
    // The first read builds the table and keeps it. An entry that is not a number becomes 0 in its
    // place, so the later positions do not shift.
    EXPECT_EQ(C::BridalPerksRandomCoinValuesArr(), (std::vector<int>{500, 0, 700}));
    C::BridalPerksCoinsRandomValues("1,2");
    EXPECT_EQ(C::BridalPerksRandomCoinValuesArr(), (std::vector<int>{500, 0, 700}));  // kept for the run
    EXPECT_EQ(C::BridalPerksRandomDiamondValuesArr(), (std::vector<int>{2, 2, 2}));

    // Drops the kept tables; without this the empty texts set next would never be looked at.
    C::ResetPerRunStateForTests();
    C::BridalPerksCoinsRandomValues("");
    C::BridalPerksDiamondsRandomValues("");
    engine::LogCapture log;
    // Empty text falls back to built-in tables of three entries, unlike a single bad entry, which
    // turns into 0.
    EXPECT_EQ(C::BridalPerksRandomCoinValuesArr(), (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(C::BridalPerksRandomDiamondValuesArr(), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(log.Contains("BridalPerksRandomDiamondValuesArr Message: "));
}

// Runs body in a child process (the C library keeps memory of a switched locale that the
// leak checker would report) and returns what it reports: empty when all went well.
std::string RunInChildProcess(const std::function<std::string()>& body) {
    // The child's report travels through this pipe: fds[0] is the reading end, fds[1] the writing
    // end. After fork each process closes the end it does not use.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        const std::string report = body();
        if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
        // _exit skips exit handlers, static destructors and stdio flushing, which belong to the
        // parent's test run and must not happen a second time in the copy.
        _exit(0);
    }
    // The parent has to give up its own writing end, or read would never see end of file and the
    // loop below would hang.
    close(fds[1]);
    std::string report;
    char buf[256];
    // Reads until the child closes its end. This comes before waitpid, as a child blocked on a
    // full pipe could never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have sent nothing, and an empty report means success, so an
    // abnormal end is added to the text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child did not finish)";
    return report;
}

TEST_F(PlayerStateTest, NumbersAreStoredAndReadInTheCLocaleWhateverTheUserLocale) {
    testing_support::TempDir localeDir;  // none with a comma decimal ships with the image: build one
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (localeDir.Path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // Without localedef or its source data the locale cannot be built, so the test is skipped
    // instead of failing.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "cannot build a comma-decimal locale here";

    const std::string report = RunInChildProcess([&]() -> std::string {
        std::string problems;
        // Failed EXPECTs in the child would not count in the parent's results, so problems are
        // gathered as text and sent back.
        const auto check = [&problems](bool ok, const char* what) {
            if (!ok) problems += std::string(what) + "; ";
        };
        // Set after the fork, so the parent's environment is unchanged, and before setlocale,
        // which searches this directory.
        setenv("LOCPATH", localeDir.Path().c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return "locale not accepted";
        std::locale::global(std::locale("de_DE.UTF-8"));
        char probe[16];
        // Proves that the locale really prints commas; otherwise the checks below could pass
        // without testing anything.
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        check(std::string(probe) == "0,5", "the comma locale is in force");

        DataObjectHolder& holder = StartHolder();
        holder.GameDataScriptObj.RewardIntervalTime = 0.117f;
        holder.PlayerStateScriptObj.INSTALLED_VERSION = 2.9f;
        holder.SaveSOs();
        check(StoredText(GameFile()).find("\"RewardIntervalTime\":0.117") != std::string::npos,
              "stored float uses a point");
        DataObjectHolder& reloaded = StartHolder();
        // Compared exactly, not within a tolerance: the stored 0.117 must read back as the very
        // same float.
        check(reloaded.GameDataScriptObj.RewardIntervalTime == 0.117f, "stored float reads back");
        check(reloaded.PlayerStateScriptObj.INSTALLED_VERSION == 2.9f, "stored version reads back");

        PrefsWrapper::SetFloat("volume", 1.5f);
        check(PrefsWrapper::GetString("volume") == "1.5", "preference float text uses a point");
        check(PrefsWrapper::GetFloat("volume") == 1.5f, "preference float reads back");
        // A parser that followed the locale would stop at the point and not get 2.9.
        C::ApplicationVersionText = "2.9";
        check(C::APPLICATION_VERSION() == 2.9f, "version text parses");
        // The child leaves by _exit, so the fixture is never torn down there. The holder is
        // released by hand, in the child's copy of memory alone.
        m_holder.reset();
        return problems;
    });
    EXPECT_EQ(report, "");
}

}  // namespace
