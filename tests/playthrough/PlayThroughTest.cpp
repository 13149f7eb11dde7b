// The game played end to end as a player plays it, headless on the fixed clock, against the
// local content server on a fresh data folder: the first start, the style diary's first
// levels through the result screen, a restart, and a style-events level against a bot
// through the opponent search and the compare screen. Every payout is checked against the
// figures the payout rules give for the served sample configuration, on screen and in the
// saved player state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/ErrorLines.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PlayerSession;
using namespace testing_support;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                                 nullptr, false);
}

// The payout rules over the configuration the content server serves: the starting
// balances, the coin multiplier per level of each mode (the last entry past the end), the
// diamond table by rounded score (a missing entry pays 0), the bonus factor of a win
// against the bot and the sequence of multiples the rewarded video offers.
struct PayoutRules {
    int startCoins = 0, startDiamonds = 0, bonus = 0;
    std::vector<double> diary, events;
    std::vector<int> diamonds, multiples;

    static std::vector<int> Numbers(const std::string& list) {
        std::vector<int> out;
        for (size_t at = 0; at <= list.size();) {
            const size_t end = std::min(list.find(',', at), list.size());
            out.push_back(std::stoi(list.substr(at, end - at)));
            at = end + 1;
        }
        return out;
    }

    static PayoutRules Served() {
        const auto config = ReadJson(engine::Paths::Content() / "server" / "remote_config.json");
        PayoutRules r;
        r.startCoins = config.at("coin_balance").get<int>();
        r.startDiamonds = config.at("diamond_balance").get<int>();
        r.bonus = config.at("multiplayer_bonus_multiplier").get<int>();
        auto list = [&](const char* key) {
            return nlohmann::json::parse(config.at(key).get<std::string>())
                .at("coin_multiplier_per_level")
                .get<std::vector<double>>();
        };
        r.diary = list("coinMultiplierDataUrl");
        r.events = list("multiplayer_coin_multiplier_url");
        r.diamonds = Numbers(config.at("diamond_reward_per_score").get<std::string>());
        r.multiples = Numbers(config.at("video_reward_multiply_seq").get<std::string>());
        return r;
    }
    // Coins and diamonds a finished level credits: the multiplier of the level times the
    // score (halves to even), the table's diamonds for the score, and for a win against the
    // bot the bonus factor's share of each on top.
    int Coins(bool events, int levelIndex, int score, bool won) const {
        const auto& m = events ? this->events : diary;
        const double multiplier = m[std::min<size_t>(static_cast<size_t>(levelIndex), m.size() - 1)];
        const int coins = static_cast<int>(std::nearbyint(multiplier * score));
        return won ? coins + coins * bonus : coins;
    }
    int Diamonds(int score, bool won) const {
        const size_t k = static_cast<size_t>(std::clamp(score, 1, 10));
        const int d = k <= diamonds.size() ? diamonds[k - 1] : 0;
        return won ? d + d * bonus : d;
    }
};

// The bundles of the style diary's level at a position (1-based) that the content server
// serves rather than the package, from the shipped level order and bundle lists.
std::vector<std::string> DownloadedBundlesOfDiaryLevel(int position) {
    const fs::path content = engine::Paths::Content();
    const auto order = ReadJson(content / "LevelOrder" / "single_player_level_order.json").at("event_no");
    const int level = order.at(static_cast<size_t>(position - 1)).get<int>() + 1;
    const auto pack = ReadJson(content / "AssetPackList.json").at("list_to_download").get<std::vector<std::string>>();
    std::vector<std::string> out;
    for (const auto& record : ReadJson(content / "AssetBundleLevelInfo" / "OfflineAssetBundleLevelInfoJSON.json"))
        if (record.at("level").get<int>() == level)
            for (const auto& name : record.at("assetBundleList").get<std::vector<std::string>>())
                if (std::find(pack.begin(), pack.end(), name) != pack.end()) out.push_back(name);
    return out;
}

struct Balances {
    int coins = 0, diamonds = 0;
};

// The balances saved in the data folder's player state.
Balances Saved() {
    const auto doc = nlohmann::json::parse(
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string()), nullptr, false);
    if (doc.is_discarded()) return {-1, -1};
    return {doc.value("CoinBalance", -1), doc.value("DiamondBalance", -1)};
}

int Number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return -1;
    }
}

class PlayThrough : public testing::Test {
protected:
    // A session against a content server of its own process.
    void Play(const std::function<void(PlayerSession&)>& body) {
        InNewProcess([&] {
            LocalContentServer server;
            const std::string url = server.Start();
            ASSERT_FALSE(url.empty());
            PlayerSession game(url);
            m_resultScreens = 0;
            body(game);
        });
    }

    // On the result screen of a finished level: once its reveal is over, the score shown,
    // the rewards shown, the header and the saved player state all agree with the rules.
    // Returns the score.
    int CheckPayout(PlayerSession& game, bool events, int levelIndex, bool won) {
        EXPECT_TRUE(game.WaitForScene(Strings::SCENE_SCORE_SCENE, 30)) << PlayerSession::Describe();
        EXPECT_TRUE(game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 30))
            << "the reveal did not end\n"
            << PlayerSession::Describe();
        const int score = Number(game.TextOf("ScoreScene/Canvas/ScorePanel/ScoreText"));
        EXPECT_GE(score, 1) << PlayerSession::Describe();
        EXPECT_LE(score, 10);
        const int coins = rules.Coins(events, levelIndex, score, won);
        const int diamonds = rules.Diamonds(score, won);
        SCOPED_TRACE("level " + std::to_string(levelIndex + 1) + (events ? " of the style events" : " of the diary") +
                     ", score " + std::to_string(score) + (won ? ", won" : ""));
        EXPECT_EQ(Number(game.TextOf("ScoreScene/Canvas/Rewards/Coins/Amount")), coins);
        EXPECT_EQ(Number(game.TextOf("ScoreScene/Canvas/Rewards/Diamonds/Amount")), diamonds);
        // The video's offer: the next multiple of the sequence, counted from this start.
        const int multiple = rules.multiples[static_cast<size_t>(m_resultScreens++) % rules.multiples.size()];
        EXPECT_EQ(Number(game.TextOf("ScoreScene/Canvas/Multiply/Coins/Amount")), coins * multiple);
        balances.coins += coins;
        balances.diamonds += diamonds;
        EXPECT_EQ(Number(game.TextOf("ScoreScene/Canvas/HeaderCoins/Amount")), balances.coins);
        EXPECT_EQ(Number(game.TextOf("ScoreScene/Canvas/HeaderDiamonds/Amount")), balances.diamonds);
        const Balances saved = Saved();
        EXPECT_EQ(saved.coins, balances.coins) << "credited but not saved";
        EXPECT_EQ(saved.diamonds, balances.diamonds) << "credited but not saved";
        return score;
    }

    // A diary level from its row or from the result screen's Next, dressed, submitted and paid.
    int PlayDiaryLevel(PlayerSession& game, int levelIndex) {
        std::string failed = DressEveryMandatoryCategory(game);
        if (failed.empty()) failed = SubmitLook(game);
        EXPECT_TRUE(failed.empty()) << failed;
        if (!failed.empty()) return -1;
        return CheckPayout(game, false, levelIndex, false);
    }

    // Scores carried from one start of the game to the next.
    void Keep(const std::vector<int>& scores) { std::ofstream(m_dir / "scores.json") << nlohmann::json(scores).dump(); }
    std::vector<int> Kept() const { return ReadJson(m_dir / "scores.json").get<std::vector<int>>(); }

    TempDataDir m_dir;
    PayoutRules rules = PayoutRules::Served();
    Balances balances;
    int m_resultScreens = 0;  // result screens since this start of the game
};

TEST_F(PlayThrough, DiaryLevelsPayByTheRulesSurviveARestartAndAStyleEventAgainstTheBotPaysItsResult) {
    // The first start: the hub with the starting balances asks for consent; agreeing leads
    // into the style diary. Level 1 is dressed, submitted and paid; Next offers level 2.
    Play([&](PlayerSession& game) {
        balances = {rules.startCoins, rules.startDiamonds};
        STEP(SceneStep(game, Strings::SCENE_CONSENT, 30));
        EXPECT_EQ(Number(game.TextOf("MainMenu/Canvas/CurrencyHeader/Coins/Amount")), rules.startCoins);
        EXPECT_EQ(Number(game.TextOf("MainMenu/Canvas/CurrencyHeader/Diamonds/Amount")), rules.startDiamonds);
        STEP(AgreeToConsent(game));
        STEP(StartDiaryLevel(game, 0));
        const int first = PlayDiaryLevel(game, 0);
        ASSERT_FALSE(HasFailure());
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("ScoreScene/LevelInfoPopup/Panel/Start"); }, 10))
            << PlayerSession::Describe();
        EXPECT_EQ(game.TextOf("ScoreScene/LevelInfoPopup/Panel/EventName"), "Party Look 2");
        STEP(StartBriefStep(game, "ScoreScene"));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        const int second = PlayDiaryLevel(game, 1);
        Keep({first, second, balances.coins, balances.diamonds});
    });

    // A restart: the player is taken back into the diary, where both finished levels show
    // their scores; the hub shows the balances as they were left. Levels 3 to 5 open the
    // style events.
    Play([&](PlayerSession& game) {
        const std::vector<int> kept = Kept();
        ASSERT_EQ(kept.size(), 4u);
        balances = {kept[2], kept[3]};
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 30));
        // A later start opens the day's reward over the list: collected, it adds its amounts.
        const auto [dailyCoins, dailyDiamonds] = CollectDailyRewardIfShown(game);
        balances.coins += dailyCoins;
        balances.diamonds += dailyDiamonds;
        // The list opens on the next level to play; the page before shows level 1.
        for (int level : {1, 0}) {
            const std::string row = "OfflineEventsLists/Canvas/Viewport/Content/" + std::to_string(level);
            if (level == 0) STEP(TapStep(game, "OfflineEventsLists/Canvas/PrevPage"));
            ASSERT_TRUE(game.WaitFor([&] { return game.Showing(row); }, 5)) << PlayerSession::Describe();
            EXPECT_EQ(Number(game.TextOf(row + "/ScorePatch/Score")), kept[static_cast<size_t>(level)])
                << "level " << level + 1 << "\n"
                << PlayerSession::Describe();
        }
        STEP(TapStep(game, "OfflineEventsLists/Canvas/HeaderBar/Back"));
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
        CloseOfferPopupIfShown(game);
        EXPECT_EQ(Number(game.TextOf("MainMenu/Canvas/CurrencyHeader/Coins/Amount")), balances.coins);
        EXPECT_EQ(Number(game.TextOf("MainMenu/Canvas/CurrencyHeader/Diamonds/Amount")), balances.diamonds);
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary"));
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
        STEP(StartDiaryLevel(game, 2));
        PlayDiaryLevel(game, 2);
        ASSERT_FALSE(HasFailure());
        // Three levels played: the level info popup of level 4 comes with the news that
        // the special events are open.
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        // Its OK leads to the special events; back from them, the player goes on in the diary.
        STEP(TapStep(game, "PopUp/Canvas/SpecialEventUnLocked/Ok"));
        STEP(SceneStep(game, Strings::SCENE_SPECIAL_EVENTS, 10));
        STEP(TapStep(game, "SpecialEvents/Canvas/HeaderBar/Back"));
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
        CloseOfferPopupIfShown(game);
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary"));
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
        STEP(StartDiaryLevel(game, 3));
        PlayDiaryLevel(game, 3);
        ASSERT_FALSE(HasFailure());
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        STEP(StartBriefStep(game, "ScoreScene"));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        PlayDiaryLevel(game, 4);
        ASSERT_FALSE(HasFailure());

        // Home, the style events, their first level against a bot: the opponent search,
        // the styling screen, the compare screen, the result; then Next.
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Home"));
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
        CloseOfferPopupIfShown(game);
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleEvents"));
        STEP(SceneStep(game, Strings::SCENE_ONLINE_EVENTS_LISTS, 10));
        STEP(TapStep(game, "OnlineEventsLists/Canvas/Viewport/Content/0"));
        STEP(SceneStep(game, Strings::SCENE_OPPONENT_SEARCH, 30));
        EXPECT_EQ(game.TextOf("OpponentSearch/Canvas/Panel/LevelNumber"), "01");
        STEP(TapStep(game, "OpponentSearch/Canvas/Panel/Start", 30));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        STEP(SceneStep(game, Strings::SCENE_COMPARE_SCREEN, 30));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("CompareScreen/Canvas/Names/Next"); }, 30))
            << PlayerSession::Describe();
        const int player = Number(game.TextOf("CompareScreen/Canvas/Names/PlayerScorePill/PlayerScore"));
        const int bot = Number(game.TextOf("CompareScreen/Canvas/Names/BotScorePill/BotScore"));
        ASSERT_GE(player, 1) << PlayerSession::Describe();
        ASSERT_GE(bot, 1);
        STEP(TapStep(game, "CompareScreen/Canvas/Names/Next"));
        const int score = CheckPayout(game, true, 0, player > bot);
        EXPECT_EQ(score, player) << "the result screen shows another score than the compare screen";
        // Next searches an opponent for the style events' level 2.
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        STEP(SceneStep(game, Strings::SCENE_OPPONENT_SEARCH, 30));
        ASSERT_TRUE(game.WaitFor([&] { return game.TextOf("OpponentSearch/Canvas/Panel/LevelNumber") == "02"; }, 5))
            << PlayerSession::Describe();
    });

    // Another start without the diary's level 7 bundles, which come from the content server:
    // while level 6 is styled they arrive in the background, so level 7 opens from the result
    // screen's Next without the download screen.
    const std::vector<std::string> seventh = DownloadedBundlesOfDiaryLevel(7);
    ASSERT_FALSE(seventh.empty()) << "the sample diary's level 7 needs no download";
    for (const auto& name : seventh) fs::remove(engine::Paths::PersistentData() / "bundles" / name);
    Play([&](PlayerSession& game) {
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 30));
        CloseOfferPopupIfShown(game);
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary"));
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
        STEP(StartDiaryLevel(game, 5));
        auto present = [&] {
            return std::all_of(seventh.begin(), seventh.end(), [](const std::string& name) {
                return fs::exists(engine::Paths::PersistentData() / "bundles" / name);
            });
        };
        EXPECT_TRUE(game.WaitFor(present, 60)) << "the next level's bundles did not arrive";
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30));
        STEP(StartBriefStep(game, "ScoreScene", 30));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        EXPECT_EQ(game.LoadsOf(Strings::SCENE_ASSET_DOWNLOADER), 0) << "the download screen opened";
    });
}

// The loading screen before the styling screen goes as soon as the screen is set up, on the
// second level of a run as on the first: 30 s of styling later, no line says the screen
// never reported ready.
TEST_F(PlayThrough, TheSecondLevelsStylingScreenReportsReadyAndTheLoadingScreenGoes) {
    Play([&](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        for (int level = 0; level < 2; ++level) {
            SCOPED_TRACE("level " + std::to_string(level + 1));
            if (level == 0) {
                STEP(StartDiaryLevel(game, 0));
            } else {
                STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
                STEP(StartBriefStep(game, "ScoreScene", 30));
            }
            engine::LogCapture log;
            ASSERT_TRUE(game.WaitForScene(Strings::SCENE_IN_GAME, 60)) << PlayerSession::Describe();
            EXPECT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_GAMEPLAY_LOADER); }, 5))
                << "the loading screen stays over the styling screen";
            game.Step(31 * 60);
            EXPECT_TRUE(PlayerSession::IsOpen(Strings::SCENE_IN_GAME));
            EXPECT_FALSE(log.Contains("did not report ready")) << "level " << level + 1;
            STEP(DressEveryMandatoryCategory(game));
            STEP(SubmitLook(game));
            ASSERT_TRUE(game.WaitForScene(Strings::SCENE_SCORE_SCENE, 30)) << PlayerSession::Describe();
            ASSERT_TRUE(game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 30))
                << PlayerSession::Describe();
        }
    });
}

// A first start and a played level, with every ordinary line listened to as --verbose
// prints it: no line reports an error, from the preloader to the result screen of the
// first level and the next level's styling screen.
TEST_F(PlayThrough, AFirstStartAndAPlayedLevelLogNoErrorLine) {
    Play([&](PlayerSession& game) {
        engine::LogCapture log;
        balances = {rules.startCoins, rules.startDiamonds};
        STEP(AgreeToConsent(game));
        STEP(StartDiaryLevel(game, 0));
        PlayDiaryLevel(game, 0);
        ASSERT_FALSE(HasFailure());
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        STEP(StartBriefStep(game, "ScoreScene", 30));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        game.Step(5 * 60);
        const auto errors = UnexpectedErrorLines(log.Lines());
        EXPECT_TRUE(errors.empty()) << Joined(errors);
    });
}

// Closing the consent popup with its cross is not consent: the player goes on into the style
// diary and plays, and the next start asks again; agreeing then (a returning player, who stays
// on the hub) is kept, and the start after that asks nothing.
TEST_F(PlayThrough, ClosingTheConsentPopupWithItsCrossAsksAgainAtTheNextStart) {
    Play([&](PlayerSession& game) {
        STEP(SceneStep(game, Strings::SCENE_CONSENT, 30));
        STEP(TapStep(game, "ConsentPopup/Canvas/PrivacyPopup/ContentAndroid/Close"));
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
        EXPECT_FALSE(PlayerSession::IsOpen(Strings::SCENE_CONSENT));
        STEP(StartDiaryLevel(game, 0));
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 60))
            << PlayerSession::Describe();
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next"));
        game.Step(60);
        EXPECT_EQ(QLNGameConstants::QLNConsentShown(), 0) << "closing the popup counted as consent";
    });
    Play([&](PlayerSession& game) {
        STEP(SceneStep(game, Strings::SCENE_CONSENT, 30));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("ConsentPopup/Canvas/PrivacyPopup/ContentAndroid"); }, 10))
            << "the consent popup did not come back\n"
            << PlayerSession::Describe();
        STEP(TapStep(game, "ConsentPopup/Canvas/PrivacyPopup/ContentAndroid/AgreeButton"));
        ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_CONSENT); }, 10));
        EXPECT_GE(QLNGameConstants::QLNConsentShown(), 1);
    });
    Play([&](PlayerSession& game) {
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 30));
        CloseOfferPopupIfShown(game);
        game.Step(120);
        EXPECT_FALSE(game.Showing("ConsentPopup/Canvas/PrivacyPopup")) << "asked again after agreeing";
        EXPECT_GE(QLNGameConstants::QLNConsentShown(), 1);
    });
}

}  // namespace
