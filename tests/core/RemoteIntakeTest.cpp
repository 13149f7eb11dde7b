/*
 * Feeds small remote configuration documents through the intake and checks which settings change,
 * what is logged and what is saved. A test sets the current values, passes a document to Run,
 * which activates it, runs the intake and returns the error lines, and then compares the settings.
 * Those settings are static and shared by the cases of one test, so a case that needs a certain
 * starting value must set it first. In general an absent or unusable key keeps the value in use,
 * and one bad key does not stop the others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/RemoteConfigManager.h"
#include "core/ContentContext.h"
#include "core/DataObjectHolder.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "economy/IAPManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

namespace {

using C = QLNGameConstants;

// GoogleTest builds a new fixture for each test, so the temporary folder in dir exists before
// SetUp creates the holder and is removed after TearDown has released it.
class RemoteIntake : public testing::Test {
protected:
    void SetUp() override {
        // The static state is cleared before the new holder exists, so nothing carried over from
        // an earlier test reaches Awake or Init.
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        holder = std::make_unique<DataObjectHolder>();
        holder->Awake();
        holder->Init();
    }
    void TearDown() override {
        // The holder is released here and not left to the destructor, so that it is gone before
        // the static state is reset.
        holder.reset();
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
    }
    // Activates the document and runs the intake; returns the error lines.
    std::vector<std::string> Run(const std::string& document) {
        // EXPECT is needed because the ASSERT macros return without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(RemoteConfigManager::ActivateForTests(document)) << document;
        // The capture starts after activation, so the lines counted come from the intake alone.
        engine::LogCapture log;
        C::OnRemoteConfigLoaded();
        std::vector<std::string> errors;
        // A line counts as a reported key when it holds both QLN_ERROR and MESSAGE; other log
        // output is ignored.
        for (const auto& line : log.Lines())
            if (line.find("QLN_ERROR") != std::string::npos && line.find("MESSAGE") != std::string::npos)
                errors.push_back(line);
        return errors;
    }
    testing_support::TempDataDir dir;
    std::unique_ptr<DataObjectHolder> holder;
};

// One row of the intake table. before runs ahead of the intake and check after it. A negative
// badKeys switches off the count of error lines.
struct IntakeCase {
    const char* name;
    std::string document;          // the remote document
    std::function<void()> before;  // sets the current values
    std::function<void()> check;   // expectations afterwards
    int badKeys;                   // error lines expected
};

// What empty text means depends on the key: for a number it is malformed and keeps the old value
// with an error, while for mandatory_item it is a real value that replaces the old one. Some keys
// have a fallback of their own, such as bridal_perks_video_count, which turns "abc" into 0 and ""
// into 2 without an error. The rows run in order on one fixture, so values set by one row are
// still there for the next.
TEST_F(RemoteIntake, KeysAbsentEmptyMalformedAndWellFormed) {
    const std::vector<IntakeCase> cases = {
        {"IntAbsentKeeps", "{}", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 777); }, 0},
        {"IntWellFormed", R"({"multiplayerUnlock": 1500})", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 1500); }, 0},
        {"IntAsTextWellFormed", R"({"multiplayerUnlock": "1500"})", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 1500); }, 0},
        {"IntEmptyKeeps", R"({"multiplayerUnlock": ""})", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 777); }, 1},
        {"IntNonNumericKeeps", R"({"multiplayerUnlock": "abc"})", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 777); }, 1},
        {"IntWithFractionKeeps", R"({"multiplayerUnlock": 2.5})", [] { C::MultiplayerUnlockCost(777); },
         [] { EXPECT_EQ(C::MultiplayerUnlockCost(), 777); }, 1},
        {"StringAbsentKeeps", "{}", [] { C::MandatoryItem("dress"); }, [] { EXPECT_EQ(C::MandatoryItem(), "dress"); },
         0},
        {"StringEmptyApplies", R"({"mandatory_item": ""})", [] { C::MandatoryItem("dress"); },
         [] { EXPECT_EQ(C::MandatoryItem(), ""); }, 0},
        {"StringWellFormed", R"({"mandatory_item": "dress,shoes"})", [] { C::MandatoryItem("dress"); },
         [] { EXPECT_EQ(C::MandatoryItem(), "dress,shoes"); }, 0},
        {"FloatTextWellFormed", R"({"gift_interval_time": "12.5"})", [] { C::RewardIntervalTime(3); },
         [] { EXPECT_FLOAT_EQ(C::RewardIntervalTime(), 12.5f); }, 0},
        {"FloatTextNonNumericKeeps", R"({"gift_interval_time": "soon"})", [] { C::RewardIntervalTime(3); },
         [] { EXPECT_FLOAT_EQ(C::RewardIntervalTime(), 3.0f); }, 1},
        {"FloatTextEmptyKeeps", R"({"gift_interval_time": ""})", [] { C::RewardIntervalTime(3); },
         [] { EXPECT_FLOAT_EQ(C::RewardIntervalTime(), 3.0f); }, 1},
        {"VideoListWellFormed", R"({"video_pavu_data": "{\"1\":{\"image_url\":\"https://v.example/1.mp4\"}}"})",
         [] { C::VideoPAVU("{}"); },
         [] { EXPECT_EQ(C::VideoPAVU(), R"({"1":{"image_url":"https://v.example/1.mp4"}})"); }, 0},
        {"VideoListNotAListKeeps", R"({"video_pavu_data": "[1]"})", [] { C::VideoPAVU("kept"); },
         [] { EXPECT_EQ(C::VideoPAVU(), "kept"); }, 1},
        {"VideoListEmptyObjectEndsTheVideos", R"({"video_pavu_data": "{}"})", [] { C::VideoPAVU("kept"); },
         [] { EXPECT_EQ(C::VideoPAVU(), ""); }, 0},
        {"VideoListEmptyTextKeeps", R"({"video_pavu_data": ""})", [] { C::VideoPAVU("kept"); },
         [] { EXPECT_EQ(C::VideoPAVU(), "kept"); }, 1},
        {"ListBadItemIsZero", R"({"reward_box_coin_multiplier": "100,x,300"})", [] {},
         [] {
             // The part that does not parse becomes 0 and keeps its place, so 300 stays the third
             // entry. This differs from PrefsWrapper::GetIntList, which drops such parts. No error
             // line is expected.
             EXPECT_EQ(C::Rewards, (std::vector<int>{100, 0, 300}));
         },
         0},
        {"ListAbsentKeepsRewards", "{}",
         [] {
             // Replaces the list left by the row above, so the check shows that an absent key
             // touches neither the values nor the length.
             C::Rewards = {1, 2, 3, 4, 5};
         },
         [] {
             EXPECT_EQ(C::Rewards, (std::vector<int>{1, 2, 3, 4, 5}));
         },
         0},
        {"VipListAppliedAfterDeficitRow", R"({"vip_box_diamond_collection": "2,4"})", [] {},
         [] {
             EXPECT_EQ(C::VIPRewardDiamonds, (std::vector<int>{2, 4}));
         },
         0},
        {"CoinBalanceSetsFirstRunBalance", R"({"coin_balance": 3000})", [] { QLNPlayerState::IsFirstRun(true); },
         [] {
             // On a first run the amount goes to two places: the configured starting amount and
             // the player's own balance.
             EXPECT_EQ(C::InGameCoin(), 3000);
             EXPECT_EQ(QLNPlayerState::CoinBalance(), 3000);
         },
         0},
        {"CoinBalanceZeroKeepsInGameCoin", R"({"coin_balance": 0})",
         [] {
             // Zero is taken as no new amount, so the starting grant follows InGameCoin. The row
             // above left a grant of 3000; replacing it with 2200 lowers the balance by 800, to
             // 2200.
             C::InGameCoin(2200);
             QLNPlayerState::IsFirstRun(true);
         },
         [] {
             EXPECT_EQ(C::InGameCoin(), 2200);
             EXPECT_EQ(QLNPlayerState::CoinBalance(), 2200);
         },
         0},
        {"CoinBalanceLeavesReturningPlayer", R"({"coin_balance": 3000})",
         [] {
             // Without the first-run flag the document's 3000 must not reach the player's balance,
             // which stays at 90.
             QLNPlayerState::IsFirstRun(false);
             QLNPlayerState::CoinBalance(90);
         },
         [] { EXPECT_EQ(QLNPlayerState::CoinBalance(), 90); }, 0},
        {"GracePlaysIgnoredFrom1000", R"({"grace_plays": 5})", [] { QLNPlayerState::GracePlay(1000); },
         [] { EXPECT_EQ(QLNPlayerState::GracePlay(), 1000); }, 0},
        {"GracePlaysTaken", R"({"grace_plays": 5})", [] { QLNPlayerState::GracePlay(3); },
         [] { EXPECT_EQ(QLNPlayerState::GracePlay(), 5); }, 0},
        {"LatestVersionRaisedToApp", R"({"latest_version": "1.0"})", [] {},
         [] { EXPECT_FLOAT_EQ(C::LatestVersion(), C::APPLICATION_VERSION()); }, 0},
        {"BridalCountNonNumericIsZero", R"({"bridal_perks_video_count": "abc"})", [] { C::BridalPerksVideoCount(7); },
         [] { EXPECT_EQ(C::BridalPerksVideoCount(), 0); }, 0},
        {"BridalCountEmptyIsTwo", R"({"bridal_perks_video_count": ""})", [] { C::BridalPerksVideoCount(7); },
         [] { EXPECT_EQ(C::BridalPerksVideoCount(), 2); }, 0},
        {"FtueFlowOffSetsTen", R"({"ftue_game_flow_on": 0})", [] { C::FTUE(0); },
         [] {
             // Switching the flow off moves an FTUE value of 0 to 10. The next row starts from 4
             // with the flow on, and there the value stays.
             EXPECT_EQ(C::FTUE(), 10);
             EXPECT_FALSE(C::IsFtueGameFlowOn());
         },
         0},
        {"FtueKeptWhenSet", R"({"ftue_game_flow_on": 1})", [] { C::FTUE(4); },
         [] {
             EXPECT_EQ(C::FTUE(), 4);
             EXPECT_TRUE(C::IsFtueGameFlowOn());
         },
         0},
        {"FreeVideoZeroStopsCooldown", R"({"FreeVideo_OwnSeconds": 0})", [] { C::ShowCoolDownTimer(1); },
         [] { EXPECT_EQ(C::ShowCoolDownTimer(), 0); }, 0},
        {"DownloadTimeoutAsFloat", R"({"download_timeout": 45})", [] {},
         [] { EXPECT_FLOAT_EQ(C::DOWNLOAD_TIMEOUT(), 45.0f); }, 0},
        {"WhatsNewToggle", R"({"toggle_whatsnew_popup": 0})", [] { C::CanShowWhatsNewPopup = true; },
         [] { EXPECT_FALSE(C::CanShowWhatsNewPopup); }, 0},
        {"PlainHttpBundleHostRefused", R"({"asset_bundle_url": "http://evil.example/b/"})", [] {}, [] {}, 1},
        {"ScoringReplacedFromJson",
         R"({"remote_score_data": "{\"topScoreTarget\": {\"min\": 4, \"max\": 9}, \"levelNumberRange\": {\"min\": 1, \"max\": 20}}"})",
         [] {}, [] { EXPECT_EQ(QLN::GameManager::Instance().scoring.scoreData.topScoreTarget.max, 9); }, 0},
        {"ScoringMalformedSkipped", R"({"remote_score_data": "{broken"})", [] {}, [] {}, 1},
        {"ScoringFlatLevelRangeRefused",
         R"({"remote_score_data_se": "{\"topScoreTarget\": {\"min\": 4, \"max\": 9}, \"levelNumberRange\": {\"min\": 3, \"max\": 3}}"})",
         [] {}, [] { EXPECT_EQ(QLN::GameManager::Instance().scoringSE.scoreData.levelNumberRange.max, 30); }, 1},
        {"PriceListJunkSurvives", R"({"locked_item_data": "1.5@dress|dress_3,0;%;;@@|x"})", [] {}, [] {}, -1},
        {"CoinMultiplierJunkSurvives", R"({"coinMultiplierDataUrl": "{\"coin_multiplier_per_level\": \"x\"}"})", [] {},
         [] {}, -1},
        {"OutfitCategoryEmptyApplies", R"({"outfit_category_data_url": ""})", [] {},
         [] { EXPECT_EQ(C::OutfitCategoryDataURL, ""); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: before sets up the values that Run may replace, and check then reads
        // the outcome. Run opens its own log capture, so the error count belongs to this row.
        c.before();
        const auto errors = Run(c.document);
        c.check();
        if (c.badKeys >= 0) {  // -1: the table loader may report the bad text itself
            // The message shows the first error line; the test for an empty list is needed because
            // front() on an empty vector is undefined.
            EXPECT_EQ(static_cast<int>(errors.size()), c.badKeys) << (errors.empty() ? "" : errors.front());
        }
    }
}

TEST_F(RemoteIntake, OneBadKeyIsSkippedAndEveryOtherKeyStillApplies) {
    // The starting values differ from those in the document, so a key that was skipped by mistake
    // would show.
    C::MultiplayerTimer(10);
    C::LookingForAdTime(1);
    QLNPlayerState::IsFirstRun(true);
    const auto errors = Run(R"({
        "multiplayer_timer": 99,
        "remote_iap_pack_data": "not a pack list",
        "rewarded_interstitials": 1,
        "looking_for_ads_timer": 12,
        "coin_balance": 4000
    })");
    ASSERT_EQ(errors.size(), 1u);
    // The error line has to name the key, so that a bad entry can be found in the document.
    EXPECT_NE(errors[0].find("remote_iap_pack_data"), std::string::npos);
    EXPECT_EQ(C::MultiplayerTimer(), 99);
    EXPECT_EQ(C::RewardedInterstitial(), 1);
    EXPECT_FLOAT_EQ(C::LookingForAdTime(), 12.0f);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 4000);
    // The refused text is still what Remote_IAP_Data holds afterwards; the error line does not
    // mean that the old text was kept.
    EXPECT_EQ(IAPManager::Remote_IAP_Data, "not a pack list");
    // Both records are saved at the end, bad key or not.
    const auto saved = nlohmann::json::parse(
        C::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string()), nullptr, false);
    // With exceptions switched off, unreadable text parses to a discarded value, which is not an
    // object. This assertion therefore catches a missing or damaged record before the fields are
    // read.
    ASSERT_TRUE(saved.is_object());
    // The default of -1 cannot equal the expected amount, so a field missing from the saved record
    // fails here too.
    EXPECT_EQ(saved.value("CoinBalance", -1), 4000);
    const auto tunables = nlohmann::json::parse(
        C::GetSavedData((engine::Paths::PersistentData() / "GameData.bin").string()), nullptr, false);
    ASSERT_TRUE(tunables.is_object());
    EXPECT_EQ(tunables.value("MultiplayerTimer", -1), 99);
}

// A remote number outside what its use allows (a negative price or amount, a time-out of
// zero, a count past any sense) keeps the value in use, with one error line per key.
TEST_F(RemoteIntake, NumbersOutsideTheirRangeKeepTheValueInUse) {
    // Reading the setting back as an int lets one table cover whole and fractional settings.
    struct Case {
        const char* document;
        std::function<int()> value;  // the setting the key feeds, as a whole number
    };
    // These numbers parse correctly and are refused for their size alone, including both ends of
    // the int range and numbers sent as text. UseOnceVideoConveter is multiplied by 100 before the
    // cast, because a change of a fraction would otherwise be cut off and go unnoticed.
    const std::vector<Case> cases = {
        {R"({"multiplayerUnlock": -500})", [] { return C::MultiplayerUnlockCost(); }},
        {R"({"multiplayerUnlock": -2147483648})", [] { return C::MultiplayerUnlockCost(); }},
        {R"({"multiplayerUnlock": 2147483647})", [] { return C::MultiplayerUnlockCost(); }},
        {R"({"SinglePlayeUnlock": -1})", [] { return C::SinglePlayeUnlockCost(); }},
        {R"({"additional_multiplayer_timecost": -5})", [] { return C::AdditionalMultiplayerTimeCost(); }},
        {R"({"download_timeout": 0})", [] { return static_cast<int>(C::DOWNLOAD_TIMEOUT()); }},
        {R"({"download_timeout": -30})", [] { return static_cast<int>(C::DOWNLOAD_TIMEOUT()); }},
        {R"({"looking_for_ads_timer": 0})", [] { return static_cast<int>(C::LookingForAdTime()); }},
        {R"({"multiplayer_timer": -2147483648})", [] { return C::MultiplayerTimer(); }},
        {R"({"multiplayer_timer": 0})", [] { return C::MultiplayerTimer(); }},
        {R"({"multiplayer_response_time": 0})", [] { return C::ResponseTimeForMultiplayer(); }},
        {R"({"grace_plays": -3})", [] { return QLNPlayerState::GracePlay(); }},
        {R"({"grace_plays": 999999})", [] { return QLNPlayerState::GracePlay(); }},
        {R"({"coin_balance": -100})", [] { return C::InGameCoin(); }},
        {R"({"diamond_balance": -2147483648})", [] { return C::InGameDiamond(); }},
        {R"({"store_watch_video_reward_coin": -100})", [] { return C::StoreWatchVideoRewardCoin(); }},
        {R"({"store_watch_video_reward_diamond": -1})", [] { return C::StoreWatchVideoRewardDiamond(); }},
        {R"({"item_unlock_options_threshold_coins": -1})", [] { return C::item_unlock_options_threshold_coins(); }},
        {R"({"multiplayerUnlockViaLevel": -1})", [] { return C::MultiplayerUnlockViaLevel(); }},
        {R"({"defaultLevelsUnlocked": 2000000000})", [] { return C::DefaultLevelsUnlocked(); }},
        {R"({"owned_tag": 7})", [] { return C::OwnTagOn(); }},
        {R"({"remote_config_cache_seconds": -1})", [] { return C::RemoteConfigCacheSeconds(); }},
        {R"({"FreeVideo_OwnSeconds": -60})", [] { return C::FreeVideoOwnSeconds(); }},
        {R"({"bridal_perks_video_count": "-4"})", [] { return C::BridalPerksVideoCount(); }},
        {R"({"gift_interval_time": "-240"})", [] { return static_cast<int>(C::RewardIntervalTime()); }},
        {R"({"gift_interval_time": "1e30"})", [] { return static_cast<int>(C::RewardIntervalTime()); }},
        {R"({"bridal_perks_coins_interval_time": "-1"})",
         [] { return static_cast<int>(C::BridalPerksCoinsIntervalTime()); }},
        {R"({"UseOnceVideoConveter": -0.5})", [] { return static_cast<int>(C::RV_UseOnceConverter() * 100); }},
    };
    QLNPlayerState::IsFirstRun(true);
    // The empty document settles the starting grant before the loop. Otherwise the first row's run
    // would hand it out, and the changed balance would look like an effect of the bad number.
    ASSERT_TRUE(Run("{}").empty());  // the first run's starting grant, as every intake gives it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const int before = c.value();
        // The balance is compared in every row as well, because a refused coin_balance must leave
        // both the configured amount and the player's coins alone.
        const int coins = QLNPlayerState::CoinBalance();
        const auto errors = Run(c.document);
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
        ASSERT_EQ(errors.size(), 1u) << errors.back();
        // The wording separates a refusal for range from one for text that does not parse.
        EXPECT_NE(errors[0].find("is outside"), std::string::npos) << errors[0];
    }
    // In range, the same keys apply.
    EXPECT_TRUE(Run(R"({"multiplayerUnlock": 0, "download_timeout": 1, "grace_plays": 0, "owned_tag": 0})").empty());
    // Zero is a valid price but not a valid time-out: download_timeout refuses 0 in the table
    // above and accepts 1 here.
    EXPECT_EQ(C::MultiplayerUnlockCost(), 0);
    EXPECT_FLOAT_EQ(C::DOWNLOAD_TIMEOUT(), 1.0f);
}

// On a first run the remote starting balance replaces only the starting grant: what was
// earned or bought before the configuration arrived stays, and what was spent stays spent.
TEST_F(RemoteIntake, AFirstRunsRemoteStartingBalanceKeepsWhatWasCreditedSince) {
    QLNPlayerState::IsFirstRun(true);
    // This grant of 2000 is the amount that later documents replace. The 509 credited next is
    // separate from it and has to survive.
    ASSERT_TRUE(Wallet::GrantStartingBalance(CurrencyType::Coin, C::InGameCoin()));  // the built-in grant
    ASSERT_EQ(QLNPlayerState::CoinBalance(), 2000);
    ASSERT_TRUE(Wallet::Credit(CurrencyType::Coin, 509, WalletSource::Result));
    ASSERT_EQ(QLNPlayerState::CoinBalance(), 2509);
    EXPECT_TRUE(Run(R"({"coin_balance": 3000})").empty());
    // The new grant replaces the old one by its difference: 2509 + (3000 - 2000) = 3509.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 3509);
    // Applied again (a refreshed configuration), the grant is not counted twice.
    EXPECT_TRUE(Run(R"({"coin_balance": 3000})").empty());
    // The difference is now 3000 - 3000 = 0, so the balance does not move.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 3509);
    ASSERT_TRUE(Wallet::Debit(CurrencyType::Coin, 300, WalletSource::Buy));
    EXPECT_TRUE(Run(R"({"coin_balance": 1000})").empty());
    // The adjustment can also go down: 3509 - 300 spent = 3209, and 3209 + (1000 - 3000) = 1209.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 1209);
    EXPECT_EQ(C::InGameCoin(), 1000);
}

// The starting grant a row sets is written with the rest of the pass: the player state once,
// holding the new balance.
TEST_F(RemoteIntake, AFirstRunsRemoteBalanceGoesOutWithThePassInOneWrite) {
    QLNPlayerState::IsFirstRun(true);
    // The hook is handed the temporary file's path, so writes of the player state are recognised
    // by its name with ".tmp" added.
    const std::filesystem::path playerState =
        (engine::Paths::PersistentData() / DataObjectHolder::kPlayerStateFile).string() + ".tmp";
    int playerStateWrites = 0;
    // The hook holds references to local variables, so it must be removed before this test
    // returns. Writes of other files pass through it uncounted.
    engine::SetAtomicWriteHookForTests([&](const std::filesystem::path& temp) {
        if (temp == playerState) ++playerStateWrites;
    });
    const auto errors = Run(R"({"coin_balance": 3000})");
    engine::SetAtomicWriteHookForTests(nullptr);
    EXPECT_TRUE(errors.empty());
    // Two writes would mean that the grant had saved the state by itself as well as the pass; none
    // would mean that the new balance stayed in memory.
    EXPECT_EQ(playerStateWrites, 1);
    ASSERT_EQ(QLNPlayerState::CoinBalance(), 3000);
    // The setter changes the value in memory without writing the file, so getting 3000 back after
    // the load proves that the file held it.
    QLNPlayerState::CoinBalance(1);
    holder->LoadPlayerState();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 3000);
}

// The interstitial values are reported as ordinary lines: taking them is no error.
TEST_F(RemoteIntake, InterstitialValuesAreOrdinaryLines) {
    // The document is activated directly, not through Run, because Run returns error lines alone
    // and this test needs the ordinary ones too.
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests(
        R"({"ingame_interstitial": 3, "interstitial_timer": 40, "endscreen_interstitial_timer": 55})"));
    engine::LogCapture log;
    C::OnRemoteConfigLoaded();
    // The texts are compared exactly, including the accented first letter of the third, so they
    // have to change together with the logged lines.
    for (const char* line : {"IngameInterstitial = 3", "InterstitialTimer = 40", "ĚndscreenInterstitialTimer = 55"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
        // A line carrying the error prefix would also contain the plain text and satisfy the count
        // above, so its absence is checked separately.
        EXPECT_EQ(log.Count(std::string(engine::kErrorPrefix) + line), 0) << line;
    }
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 0);
}

TEST_F(RemoteIntake, EveryKeyOfTheShippedDocumentIsReadWithoutError) {
    // The served document sets every key the intake reads, with well-formed values.
    auto text = engine::ReadFileBytes(engine::Paths::Content() / "server" / "remote_config.json");
    // This must stop the test on failure, because the optional is dereferenced in the next step.
    ASSERT_TRUE(text.has_value());
    const auto errors = Run(*text);
    // The message is evaluated only when the check fails, which means that errors has a first
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A key added to RemoteIntakeKeys must also be added to the shipped document, or this loop
    // fails and names it. The error check above would not notice, since an absent key is not an
    // error.
    for (const auto& key : C::RemoteIntakeKeys())
        EXPECT_TRUE(RemoteConfigManager::HasValue(key)) << key << " missing from the shipped document";
}

}  // namespace
