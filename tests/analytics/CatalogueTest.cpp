// One table of catalogue cases: each family of operations once, with the context it
// reads, and the events with their ordered typed parameters it sends.
#include <functional>

#include "AnalyticsFixture.h"
#include "core/EventData.h"
#include "core/GameDataManager.h"
#include "core/SpecialEventProgression.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"
#include "core/QLNPlayerState.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventLevelsData.h"
#include "events/SpecialEventSet.h"
#include "shell/InstallServices.h"
#include "support/SpecialEventStandIn.h"
#include "ui/TextLocalization.h"
#include <memory>

namespace {

// One event as the sink should hold it. The parameters are a list, not a map, because they are
// compared position by position and some events carry the same name twice, as tutorial does with
// tutorial_no.
struct Sent {
    std::string name;
    std::vector<P> params;
};
// One row of a table. The setup runs first and fixes the context, then the call sends; an empty
// expected list means that the call must send nothing. The text in what goes into the failure
// trace.
struct CatalogueCase {
    const char* what;
    std::function<void(GameDatas&)> setup;
    std::function<void()> call;
    std::vector<Sent> expected;
};

// The single-player level is contestId plus one, so 2 is reported as 3.
void Sp(GameDatas& d) {
    d.gameMode = GameMode::SinglePlayer;
    d.contestId = 2;  // level 3
}
// The multiplayer level comes from the text in EventCount, also plus one: "4" is reported as 5.
// contestId plays no part in these rows.
void Mp(GameDatas& d) {
    d.gameMode = GameMode::Multiplayer;
    d.EventCount = "4";  // level 5
}
// Special events number their levels from contestId as single player does, so 0 is reported as
// level 1.
void Se(GameDatas& d) {
    d.gameMode = GameMode::SpecialEvents;
    d.contestId = 0;
}

// The parameters that many single-player rows begin with. The values must agree with what Sp sets:
// a different contestId there changes the level in the rows built on this head.
const std::vector<P> kSpHead = {{"content_name", "singleplayer"}, {"level", I(3)}};
// The event name is empty because the special-event fake starts with no event ids: its lookup of
// the selected event returns nullopt, and the catalogue sends that as "".
const std::vector<P> kSeHead = {{"content_name", "special_event"}, {"level", I(1)}, {"spl_event_name", ""}};

// The first list is taken by value, so appending to it leaves the shared head constants as they
// were for the other rows.
std::vector<P> Join(std::vector<P> a, const std::vector<P>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built once, on the first call, and later calls return the same object. Building it
// runs none of the setups or calls. That matters for the setups that use Fakes(), which
// dereferences a pointer the fixture sets only while a test is running.
const std::vector<CatalogueCase>& Cases() {
    static const std::vector<CatalogueCase> cases = {
        {"storage full, single player: head without the special-event name",
         Sp,
         [] { QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "background"); },
         {{"display_storage_full_popup", Join(kSpHead, {{"source", "background"}, {"action", "shown"}})}}},
        {"storage full, special event: the name joins the head",
         Se,
         [] { QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "levelselect"); },
         {{"display_storage_full_popup", Join(kSeHead, {{"source", "levelselect"}, {"action", "shown"}})}}},
        {"multiplayer level comes from the event count",
         Mp,
         [] { QLNFireBaseEvents::TriggerReplay("levelend"); },
         {{"tap_replay",
           {{"content_name", "multiplayer"},
            {"level_name", ""},
            {"level", I(5)},
            {"level_category", ""},
            {"source", "levelend"}}}}},
        {"tutorial sends two parameters of one name",
         Sp,
         [] { QLNFireBaseEvents::Tutorial(3, "tap"); },
         {{"tutorial", {{"tutorial_no", I(3)}, {"tutorial_no", "setting"}, {"tutorial_action", "tap"}}}}},
        {"select content sends item_name twice",
         Sp,
         [] { QLNFireBaseEvents::LogSelectContent("locked", "special_event", "home", 1, "tap"); },
         {{"select_content",
           {{"content_name", "singleplayer"},
            {"item_name", "singleplayer"},
            {"level", I(3)},
            {"state", "locked"},
            {"item_name", "special_event"},
            {"source", "home"},
            {"action", "tap"},
            {"position_no", I(1)}}}}},
        {"play count family: 45 logs",
         [](GameDatas& d) {
             Sp(d);
             // The runner zeroes this counter before the setup, so the row's count has to be set
             // here to be seen by the call. 45 has an event of its own, with the count in both its
             // name and its parameter.
             QLNGameConstants::GamePlayCount(45);
         },
         [] { QLNFireBaseEvents::CheckForGameplayCount(); },
         {{"gameplay_45", {{"count", I(45)}}}}},
        {"play count family: 50 logs nothing",
         [](GameDatas& d) {
             Sp(d);
             // No event belongs to 50, so this row and the one before it show that the count must
             // match one of the listed values and that passing 45 is not enough.
             QLNGameConstants::GamePlayCount(50);
         },
         [] { QLNFireBaseEvents::CheckForGameplayCount(); },
         {}},
        {"retention family: day 90",
         Sp,
         [] { QLNFireBaseEvents::RetentionEvent(90); },
         {{"get_user_day_90", {{"action", "day_90"}}}}},
        {"retention family: day 4 logs nothing", Sp, [] { QLNFireBaseEvents::RetentionEvent(4); }, {}},
        {"watch family: 60 logs its text count",
         Sp,
         [] { QLNFireBaseEvents::WatchRewardsAdsCount(60); },
         {{"watch_rewarded_ads_60", {{"count", "60"}}}}},
        {"watch family: 15 logs nothing", Sp, [] { QLNFireBaseEvents::WatchRewardsAdsCount(15); }, {}},
        {"level start with its per-mode name and the float test event",
         Sp,
         [] { QLNFireBaseEvents::StartLevel(4); },
         {{"start_level_sp", {{"level", I(4)}}}, {"test_start_level_sp", {{"level", F(4.0)}}}}},
        {"special-event start names the level with the event",
         Se,
         [] { QLNFireBaseEvents::StartLevel(2); },
         {{"start_level_se", {{"level", "_2"}}}, {"test_start_level_se", {{"level", "_2"}}}}},
        {"special-event unlock names the event in any mode",
         Sp,
         [] { QLNFireBaseEvents::SpecialEventUnlock("chapter_locked", "chapter", "none", "none", 0, "none", true); },
         {{"unlock_item",
           {{"content_name", "singleplayer"},
            {"level", I(3)},
            {"spl_event_name", ""},
            {"item_name", "special_event"},
            {"type", "special_event"},
            {"item_type", "special_event_level"},
            {"item_category", "none"},
            {"action", "background_unlock_by_sp_levels"},
            {"currency_type", "none"},
            {"item_cost", I(0)},
            {"spent_type", "none"},
            {"total_level_count_sp", I(0)},
            {"total_level_count_mp", I(0)},
            {"source", "levelend"}}}}},
        {"style score: one parameter per category, then the texts",
         Sp,
         [] {
             // Categories with a score above zero count as selected: Dress 7 and Hair 3 give
             // "dress,hair" and 2, Shoes 0 gives "shoes" and 1. The joined texts are in lower
             // case, while the parameters named after the categories keep their spelling and the
             // order of the list. The total of 3 is the number of categories; the 9 passed last
             // appears in no expected parameter.
             QLNFireBaseEvents::DisplayStyleScore("tap", {{"Dress", 7}, {"Shoes", 0}, {"Hair", 3}}, "category", 9);
         },
         {{"display_style_score", Join(kSpHead, {{"level_name", ""},
                                                 {"level_category", ""},
                                                 {"action", "tap"},
                                                 {"total_asset_count", I(3)},
                                                 {"Dress", I(7)},
                                                 {"Shoes", I(0)},
                                                 {"Hair", I(3)},
                                                 {"selected", "dress,hair"},
                                                 {"selected_count", I(2)},
                                                 {"unselected", "shoes"},
                                                 {"unselected_count", I(1)},
                                                 {"button_tap", "category"}})}}},
        {"coins earned: the kind names the parameter",
         Sp,
         [] { QLNFireBaseEvents::TotalCoinsEarned("bonus", 50); },
         {{"total_coins_earned", {{"content_name", "singleplayer"}, {"bonus", I(50)}}}}},
        {"special-event list: one numbered name per event",
         Sp,
         [] { QLNFireBaseEvents::DisplaySpecialEventSelectScreen(2, "incomplete"); },
         {{"display_special_event_select_screen",
           {{"content_name", "SinglePlayer"},
            {"level", "0"},
            {"spl_event_name_1", ""},
            {"spl_event_name_2", ""},
            {"status", "incomplete"},
            {"action", "shown"},
            {"source", "Home"}}}}},
        {"zoom with another action queues and sends nothing",
         Sp,
         [] { QLNFireBaseEvents::LogZoomFeatureAccess(GameAction::tap); },
         {}},
        {"bought item: 80 of 100 bought coins is bought",
         [](GameDatas& d) {
             Sp(d);
             // This row sits exactly on the limit: 80 is 80 % of the price of 100, and the spend
             // is reported as bought. The last argument, "locked", makes the event carry the
             // source assets_tray_coins.
             QLNPlayerState::BoughtCoin(80);
         },
         [] { QLNFireBaseEvents::AssetsUnlockSpecific("dress_7", "Dresses", 100, CurrencyType::Coin, "locked"); },
         {{"unlock_item", Join(kSpHead, {{"currency_type", "Coin"},
                                         {"source", "assets_tray_coins"},
                                         {"item_type", "locked"},
                                         {"item_name", "dress_7"},
                                         {"item_category", "Dresses"},
                                         {"type", "assets_coins"},
                                         {"count", I(100)},
                                         {"coins_spent", "bought"}})}}},
        {"bought item from the panel: 79 is earned, no source",
         [](GameDatas& d) {
             Sp(d);
             // One coin below the limit: 79 of 100 is under 80 %, so the same purchase is reported
             // as earned. The empty last argument removes the source parameter altogether, and
             // item_type still reads "locked".
             QLNPlayerState::BoughtCoin(79);
         },
         [] { QLNFireBaseEvents::AssetsUnlockSpecific("dress_7", "Dresses", 100, CurrencyType::Coin, ""); },
         {{"unlock_item", Join(kSpHead, {{"currency_type", "Coin"},
                                         {"item_type", "locked"},
                                         {"item_name", "dress_7"},
                                         {"item_category", "Dresses"},
                                         {"type", "assets_coins"},
                                         {"count", I(100)},
                                         {"coins_spent", "earned"}})}}},
        {"purchase: reward counts and their currency",
         [](GameDatas& d) {
             Sp(d);
             // The counts come from the purchase in progress, not from the arguments of the call:
             // 500 coins and 20 diamonds fill count_coins and count_diamonds, and the two kinds
             // together give the currency text "coins_diamonds".
             Fakes().purchase.rewards = {{CurrencyType::Coin, 500}, {CurrencyType::Diamond, 20}};
         },
         [] { QLNFireBaseEvents::IAPGet("Coin pack", "coinpack4", "", "store", "none", false, "pack"); },
         {{"iap_get",
           {{"iap_name", "Coin pack"},
            {"session", I(0)},
            {"days_since_install", "1"},
            {"content_name", "singleplayer"},
            {"level", I(3)},
            {"product_id", "coinpack4"},
            {"gameplays", I(0)},
            {"creative", "A"},
            {"source_type", "pack"},
            {"count_coins", I(500)},
            {"count_diamonds", I(20)},
            {"currency_type", "coins_diamonds"},
            {"limited_time_offer", I(0)},
            {"tag_text", "none"},
            {"source", "store"}}}}},
        {"video unlock from the tray: the source comes before the type",
         [](GameDatas& d) {
             Sp(d);
             // This text ends up as the tail of the source: "assets_tray" followed by "_coin". It
             // is static, so it is set before the call and not passed to it.
             QLNFireBaseEvents::AD_FOR = "_coin";
             // The second value is the retry flag. With false the source names the tray; with true
             // it would name the retry button, as the separate retry test below shows.
             Fakes().session.styling = VideoUnlockScreen{CurrencyType::Coin, false};
         },
         [] { QLNFireBaseEvents::AssetUnlockByVideo(3, 1, 1, true, "locked", "dress_7", false); },
         {{"unlock_item_attempt", Join(kSpHead, {{"level_name", ""},
                                                 {"level_category", ""},
                                                 {"source", "assets_tray_coin"},
                                                 {"type", "rv_assets_ingame_sp_coins"},
                                                 {"action", "video"},
                                                 {"item_type", "locked"},
                                                 {"item_name", "dress_7"},
                                                 {"item_category", ""},
                                                 {"count_total_video_to_unlock_item", I(3)},
                                                 {"count_video", I(1)}})}}},
        {"rented on the compare screen from the not-enough-diamonds popup",
         [](GameDatas& d) {
             Mp(d);
             // A static that the catalogue reads during the call. The runner puts it back to 0
             // right after, so the rows that follow do not inherit it.
             QLNGameConstants::InGameVideoFrom = 1;
             // The item is placed on the compare screen and not on the styling one. With the
             // diamond currency and the value set above, the row expects the type to end in
             // "no_diamond" and the source to name the missing diamonds.
             Fakes().session.compare = VideoUnlockScreen{CurrencyType::Diamond, false};
         },
         [] { QLNFireBaseEvents::IngameVideoUnlockItem(2, 2, 1, "locked", 0, 2, "top_3", true); },
         {{"unlock_item",
           {{"content_name", "multiplayer"},
            {"level", I(5)},
            {"action", "video"},
            {"type", "rv_rent_asset_cs_mp_no_diamond"},
            {"source", "buy_these_items_no_diamonds"},
            {"item_type", "locked"},
            {"item_name", "top_3"},
            {"level_name", ""},
            {"level_category", ""},
            {"item_category", ""},
            {"count_total_video_to_unlock_item", I(2)},
            {"count_video_to_unlock_item", I(1)},
            {"count_video", I(2)}}}}},
        {"a video reward without internet reports no unlock",
         Sp,
         [] { QLNFireBaseEvents::RewardsByWatchVideo("rv_get_free_coins_video_store", 1, 0, 100, 0, 0); },
         {{"display_no_internet",
           {{"popup", "no_internet"},
            {"content_name", "singleplayer"},
            {"action", "shown"},
            {"type", "rv_get_free_coins_video_store"},
            {"level", I(3)}}}}},
        {"special-event submit in a multiplayer game doubles result, time and bot score",
         [](GameDatas& d) {
             Se(d);
             // The first bot_score is this value rounded up: 62.2 is sent as 63, where rounding to
             // the nearest would give 62.
             d.botScore = 62.2f;
             // The player's 70.0 beats the bot's 62.2, and both results read "win" although the
             // call passes "lose_time_up".
             d.myCurrentScore = 70.0f;
             d.timeSpent = 40;
             // Makes the level count as a game against a bot, which puts result, time and bot
             // score in front of the head; the same three names then come again in the body. The
             // comparison goes by position, so both copies are checked.
             Fakes().specialEvents.multiplayerGame = true;
         },
         [] { QLNFireBaseEvents::SubmitLevel(30.5f, "lose_time_up", 10, 1, 2); },
         {{"submit_level",
           {{"result", "win"},
            {"time_spent", I(40)},
            {"bot_score", I(63)},
            {"content_name", "special_event"},
            {"level", I(1)},
            {"spl_event_name", ""},
            {"milestone_star_collected", I(2)},
            {"total_milestone_star", I(0)},
            {"result", "win"},
            {"time_spent", I(40)},
            {"bot_score", I(7)},
            {"level_category", ""},
            {"spl_event_name", ""},
            {"level_name", ""},
            {"assest_id", ""},
            {"count_coins", I(10)},
            {"count_diamonds", I(1)},
            {"closing_coin_balance", I(0)},
            {"closing_diamond_balance", I(0)},
            {"score", I(70)},
            {"level_time", F(30.5)},
            {"closet", I(0)}}}}},
        {"bought time: two events, the spend rule names the coins' source in both",
         [](GameDatas& d) {
             Mp(d);
             QLNGameConstants::AdditionalMultiplayerTimeCost(50);
             // The cost of 50 is set first, and 40 bought coins are exactly 80 % of it. Both
             // events therefore say "bought", the first under coins_source and the second under
             // coins_spent, which in the first event holds the amount.
             QLNPlayerState::BoughtCoin(40);  // 80 % of 50
         },
         [] { QLNFireBaseEvents::BuyTime(); },
         {{"buy_time_bought",
           {{"level_name", ""}, {"coins_spent", I(50)}, {"coins_source", "bought"}, {"level", I(5)}}},
          {"unlock_item",
           {{"content_name", "multiplayer"},
            {"level", I(5)},
            {"level_category", ""},
            {"source", "ingame"},
            {"type", "count_time"},
            {"item_type", "time"},
            {"item_name", "buy_time"},
            {"count_coins", I(50)},
            {"coins_spent", "bought"}}}}},
        {"time-up popup in a special event: always multiplayer, with the event's name",
         [](GameDatas& d) {
             Se(d);
             // Needed although the mode is special events: this popup takes its level from
             // EventCount, so it reports 5, where contestId 0 would have given 1.
             d.EventCount = "4";
         },
         [] { QLNFireBaseEvents::BuyTimePopup(); },
         {{"display_multiplayer_time_up_popup",
           {{"content_name", "multiplayer"},
            {"level_name", ""},
            {"spl_event_name", ""},
            {"action", "shown"},
            {"popup", "with_coins_and_videos"},
            {"level_category", ""},
            {"level", I(5)}}}}},
        {"timer alert: the caller names the event",
         Sp,
         [] { QLNFireBaseEvents::timerAlert("timer_alert_10", "shown"); },
         {{"timer_alert_10",
           {{"content_name", "multiplayer"},
            {"level", I(3)},
            {"level_name", ""},
            {"level_category", ""},
            {"action", "shown"}}}}},
        {"native tracking prompt: the tapped button is the status",
         Sp,
         [] { QLNFireBaseEvents::LogAttPopupNative("tap", "allow", 4, "primer"); },
         {{"display_att_popup_native",
           {{"action", "tap"},
            {"status", "allow"},
            {"content_name", "singleplayer"},
            {"level", I(3)},
            {"level_name", ""},
            {"level_category", ""},
            {"session_count", I(4)},
            {"source", "primer"}}}}},
        {"special-event list form: an empty list names no event",
         Sp,
         [] { QLNFireBaseEvents::DisplaySpecialEventSelectScreen(std::vector<SpecialEventRecord>{}, "complete"); },
         {{"display_special_event_select_screen",
           {{"content_name", "SinglePlayer"},
            {"level", "0"},
            {"status", "complete"},
            {"action", "shown"},
            {"source", "Home"}}}}},
    };
    return cases;
}

// No catalogues: the level theme and name read "" unless a row sets them.
class CatalogueTest : public AnalyticsTest, public ::testing::WithParamInterface<size_t> {
protected:
    // The base fixture goes first, since it creates the GameDatas and the fakes. Unloading after
    // the content path has changed drops catalogues that an earlier test may have loaded;
    // otherwise their themes and names would appear where the rows expect "".
    void SetUp() override {
        AnalyticsTest::SetUp();
        engine::Paths::SetContent(emptyContent.Path());
        GameDataManager::Unload();
    }
    // Unloaded again before the base fixture takes its state down, so that nothing read under the
    // empty folder is left for a test that needs the shipped catalogues.
    void TearDown() override {
        GameDataManager::Unload();
        AnalyticsTest::TearDown();
    }
    testing_support::TempDir emptyContent;
};

// Runs one row: the player's counters at zero, the row's context, its call, then the events
// it sent against the row's.
void RunCatalogueCase(const CatalogueCase& c, GameDatas& datas, const MemoryAnalyticsSink& sink) {
    // Test names carry just the row's index, so the trace adds the row's description to a failure
    // inside this function.
    SCOPED_TRACE(c.what);
    // These counters are static and keep their values from one row to the next. They are zeroed
    // before the setup, never after it, because the setup may give one of them the value its row
    // depends on.
    QLNPlayerState::BoughtCoin(0);
    QLNPlayerState::CoinBalance(0);
    QLNPlayerState::DiamondBalance(0);
    QLNGameConstants::GamePlayCount(0);
    QLNGameConstants::InGameVideoFrom = 0;
    c.setup(datas);
    c.call();
    // Put back before the checks, because the ASSERT below leaves the function on a mismatch and
    // would skip a reset placed at the end.
    QLNGameConstants::InGameVideoFrom = 0;
    // Must stop the row when the counts differ: the loop indexes the sent events by the expected
    // count and would read past the end of a shorter list. For a row that expects nothing, this is
    // the whole check.
    ASSERT_EQ(sink.events.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(sink.events[i].name, c.expected[i].name);
        // Same answers just yes or no, so both lists are printed on a mismatch. The text includes
        // the type of each value, which shows a difference such as the integer 4 against the float
        // 4.0.
        EXPECT_TRUE(Same(sink.events[i].parameters, c.expected[i].params))
            << "\n got: " << Describe(sink.events[i].parameters) << "\nwant: " << Describe(c.expected[i].params);
    }
}

// The parameter is an index into the table. Inserting a row in the middle therefore renumbers the
// tests after it; a row added at the end leaves the existing names alone.
TEST_P(CatalogueTest, SendsTheEventsOfItsTableRow) { RunCatalogueCase(Cases()[GetParam()], Datas(), sink); }

// The end of the range is exclusive and taken from the table, so a new row runs without a change
// here.
INSTANTIATE_TEST_SUITE_P(Table, CatalogueTest, ::testing::Range<size_t>(0, Cases().size()));

TEST_F(AnalyticsTest, TheRetryFlagIsClearedByTheAttemptSoTheUnlockSendsTheNormalSource) {
    QLNFireBaseEvents::AD_FOR = "_coin";
    // The retry flag starts out true, which is what gives the first event the retry button as its
    // source.
    Fakes().session.styling = VideoUnlockScreen{CurrencyType::Coin, true};
    QLNFireBaseEvents::AssetUnlockByVideo(1, 1, 1, true, "locked", "dress_7", false);
    // Nothing is set between the two calls, so this one finds the styling item as the attempt left
    // it. Swapping the calls would let the unlock see the flag still set.
    QLNFireBaseEvents::IngameVideoUnlockItem(1, 1, 0, "locked", 0, 1, "dress_7", false);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].Param("source"), "searchingads_retry_button_coin");
    // The fake clears the flag in this very field, so reading it here proves that the catalogue
    // asked for the clearing.
    EXPECT_FALSE(Fakes().session.styling->searchingAdsRetry);
    EXPECT_EQ(sink.events[1].Param("source"), "assets_tray_coin");
}

TEST_F(AnalyticsTest, TheContextIsReadAtCallTimeEvenWhenTheSendIsHeld) {
    bool ready = false;
    // The gate captures ready by reference, so assigning true further down changes its answer
    // without installing a new gate.
    GAHelper::SetReadinessGate([&] { return ready; });
    Datas().gameMode = GameMode::Multiplayer;
    Datas().EventCount = "";
    QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "background");
    // The mode changes while the event is still held. If the context were read on sending,
    // content_name would be "singleplayer" and the level would come from contestId.
    Datas().gameMode = GameMode::SinglePlayer;
    ready = true;
    // The gate has to answer true before this call, or the held event would not reach the sink.
    GAHelper::DrainDeferred();
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].Param("content_name"), "multiplayer");
    EXPECT_EQ(sink.events[0].Param("level"), "1");  // an empty event count reads as 0
}

TEST_F(AnalyticsTest, AFailingLookupGivesAnEmptyText) {
    Datas().gameMode = GameMode::SpecialEvents;
    FakeSpecialEventFacts& se = Fakes().specialEvents;
    // Resetting is not the same as setting "": an unset optional makes the fake throw, and this
    // test is about the exception being turned into an empty text.
    se.levelName.reset();
    se.levelTheme.reset();
    se.eventSetThrows = true;
    EXPECT_EQ(QLNFireBaseEvents::getEventName(), "");
    EXPECT_EQ(QLNFireBaseEvents::getTheme(), "");
    // The fake throws before it looks at the index, so 5 exercises the exception here and not the
    // path for an index outside the set, which returns nullopt.
    EXPECT_EQ(QLNFireBaseEvents::GetSpecialEventName(5), "");
}

TEST_F(AnalyticsTest, CatalogueMomentsAlsoGoToAttributionInOrder) {
    QLNFireBaseEvents::LevelStart(true, 4);
    // Level 5 sends nothing, and neither does the next call, which repeats level 4 with false. Of
    // the three starts, the first alone is expected.
    QLNFireBaseEvents::LevelStart(true, 5);
    QLNFireBaseEvents::LevelStart(false, 4);
    QLNFireBaseEvents::IAPGet("p", "id", "", "store", "", false, "pack");
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"start_level_4", "iap_get"}));
    // The same names in the same order as in the sink: a call that sent no event must not have
    // queued anything for attribution either.
    EXPECT_EQ(AdjustEventHandler::QueuedNames(), (std::vector<std::string>{"start_level_4", "iap_get"}));
}

TEST_F(AnalyticsTest, AbandonedItemsGoThroughTheLevelContextWhichIsThenReset) {
    // The report is read after the items were handed over, before the reset.
    struct Context : FakeLevelContextFacts {
        // The answer is worked out from the calls received so far, so it depends on when it is
        // asked. Before the items arrive, or after the reset, it gives an empty id and a count of
        // 0, and the comparison at the end fails. This is how the test proves the order of
        // hand-over, report and reset.
        AppliedItemsReport AppliedItems() override {
            AppliedItemsReport a;
            // Copies the latest list handed over, or an empty one if there was none, since back()
            // on an empty vector is undefined.
            const std::vector<std::string> given =
                initialised.empty() ? std::vector<std::string>{} : initialised.back();
            a.freeIds = given.empty() || resets > 0 ? "" : given.front();
            // For "dress_1,,shoes_2" this is 3, as the empty middle piece counts as an item. The
            // fields for the other kinds are left alone, which is why the event carries "" and 0
            // for them.
            a.freeCount = resets > 0 ? 0 : static_cast<int>(given.size());
            a.total = a.freeCount;
            return a;
        }
    } context;
    // Installed over the fixture's own level-context fake until the end of the test. It is
    // declared after context, so the registration ends before the object goes.
    Installed<LevelContextFacts>::Scoped installed(context);
    QLNFireBaseEvents::AssetAbandonLevel("dress_1,,shoes_2");
    // The text is split at the commas and the empty piece between two of them is kept, so three
    // entries arrive, in order, in a single call.
    EXPECT_EQ(context.initialised, (std::vector<std::vector<std::string>>{{"dress_1", "", "shoes_2"}}));
    EXPECT_EQ(context.resets, 1);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].name, "abandon_apply_assets");
    EXPECT_TRUE(Same(sink.events[0].parameters, {{"free_asset_id", "dress_1"},
                                                 {"free_asset_count", I(3)},
                                                 {"locked_asset_id", ""},
                                                 {"locked_asset_count", I(0)},
                                                 {"hot_asset_id", ""},
                                                 {"hot_asset_count", I(0)},
                                                 {"perfect_asset_id", ""},
                                                 {"perfect_asset_count", I(0)},
                                                 {"total_asset_count", I(3)}}))
        << Describe(sink.events[0].parameters);
}

}  // namespace

namespace {

// Runs the catalogue against real level data, unlike the table above, which works with an empty
// content folder. The fakes of the base fixture stay installed.
class CatalogueLookupTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Drops whatever an earlier test left loaded, so that Init reads the data again from the
        // folder this fixture provides.
        GameDataManager::Unload();
        GameDataManager::Init();  // the shipped catalogues (the test data folder points at assets/)
    }
    void TearDown() override {
        GameDataManager::Unload();
        AnalyticsTest::TearDown();
    }
    // A member is constructed before SetUp runs, so the data folder is in place by the time Init
    // reads from it.
    testing_support::TempDataDir dir;
};

TEST_F(CatalogueLookupTest, TheLevelThemeAndNameComeFromTheModesEventCatalogue) {
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::Multiplayer}) {
        Datas().gameMode = mode;
        Datas().contestId = 0;
        // Levels are not looked up by their number directly: the level order turns position 0 of
        // the mode into an index of the event catalogue, and the expected texts are read at that
        // index.
        const int order = GameDataManager::GetLevelOrder(mode, 0);
        // Stops here if the level has no entry, since a negative order is no index for the lookups
        // below.
        ASSERT_GE(order, 0);
        EXPECT_EQ(QLNFireBaseEvents::getTheme(), GameDataManager::EventsContest(mode).EventType(order));
        // Without this, the comparison above would also pass if both sides were empty.
        EXPECT_FALSE(QLNFireBaseEvents::getTheme().empty());
        EXPECT_EQ(QLNFireBaseEvents::getEventName(), GameDataManager::EventsContest(mode).EventName(order));
    }
    Datas().gameMode = GameMode::SinglePlayer;
    Datas().contestId = 100000;  // past the level order
    // The capture starts right before the failing lookup, so the line found below belongs to it.
    // That line names the mode and the contestId, 100000, which is enough to trace the lookup.
    engine::LogCapture log;
    EXPECT_EQ(QLNFireBaseEvents::getTheme(), "");
    EXPECT_TRUE(log.Contains("getTheme SinglePlayer 100000"));
    EXPECT_EQ(QLNFireBaseEvents::getEventName(), "");
}

TEST_F(CatalogueLookupTest, TheLastLevelsNameAndTypeFallBackToTheLastPlayedLevelsCatalogue) {
    // Both texts must be empty for the fallback to be used; while they hold something, the last
    // played level is not consulted, as the end of this test shows.
    Datas().eventName = "";
    Datas()._tagText = "";
    // A reference to the shared record, not a copy: what is written here is what the catalogue
    // reads.
    LastPlayedData& last = QLNGameConstants::GetLastPlayedData();
    last.gameMode = GameMode::Multiplayer;
    // This level counts from 1, while the level order counts from 0, so level 1 is compared with
    // the entry at position 0.
    last.level = 1;
    const int order = GameDataManager::GetLevelOrder(GameMode::Multiplayer, 0);
    ASSERT_GE(order, 0);
    EXPECT_EQ(QLNFireBaseEvents::LastEventName(),
              GameDataManager::EventsContest(GameMode::Multiplayer).EventName(order));
    EXPECT_EQ(QLNFireBaseEvents::LastEventType(),
              GameDataManager::EventsContest(GameMode::Multiplayer).EventType(order));
    EXPECT_FALSE(QLNFireBaseEvents::LastEventName().empty());
    // The same record now points at a level without an entry, and the name falls back to ""
    // instead of throwing.
    last.level = 100000;  // past the level order
    EXPECT_EQ(QLNFireBaseEvents::LastEventName(), "");
    // The record still holds the level without an entry, so these names can come from nowhere but
    // the two texts.
    Datas().eventName = "Garden party";
    Datas()._tagText = "Party";
    EXPECT_EQ(QLNFireBaseEvents::LastEventName(), "Garden party");
    EXPECT_EQ(QLNFireBaseEvents::LastEventType(), "Party");
    // The record outlives the test, unlike the fixture's GameDatas, so it is put back to its
    // defaults by hand.
    last = LastPlayedData{};
}

}  // namespace

namespace {

// In special-event mode the catalogue's special-event questions are answered by the
// special-event manager, from the instance: the names of the set's events (as
// the cards read them), the level's theme from the manager without the lookup's error line,
// and the mega prize's stars.
class SpecialEventContextTest : public CatalogueLookupTest {
protected:
    void SetUp() override {
        CatalogueLookupTest::SetUp();
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        // The expected event names are English texts, so the language is chosen explicitly and
        // does not depend on what an earlier test or the machine has set.
        TextLocalization::SelectLanguage("English");
        InstallServices();  // the special-event level order and the other data-layer questions
        // InstallServices has just put its own answers in place, so the fakes are created anew to
        // lie on top of them. Without this, the session, purchase and level-context questions
        // would no longer reach the fakes.
        InstallFreshFakes();
        // Must come last: it covers the special-event fake with the manager's answers and leaves
        // the other three fakes in effect. Installed before the fresh fakes, it would itself be
        // covered.
        m_manager.emplace(SpecialEventHandler::AnalyticsFacts());  // the manager's own answers
    }
    void TearDown() override {
        // Undone in the reverse of the installing order: the manager's answers go first, while the
        // fakes beneath them are still there.
        m_manager.reset();
        // A handler local to a test body has already been destroyed at this point, so the pointer
        // to it must not remain for the next test.
        SpecialEventHandler::instance = nullptr;
        TextLocalization::ResetForTests();
        CatalogueLookupTest::TearDown();
    }

private:
    // Optional so that the installing happens at a chosen point in SetUp; as a plain member it
    // would be installed before SetUp had run at all.
    std::optional<Installed<SpecialEventFacts>::Scoped> m_manager;
};

TEST_F(SpecialEventContextTest, WithoutAManagerThereIsNoEventLevelOrPrize) {
    SpecialEventFacts& facts = Installed<SpecialEventFacts>::Get();
    Datas().gameMode = GameMode::SpecialEvents;
    // Having no event is an ordinary answer, for the selected event (-1) as well as for a position
    // in the set. Theme and name are different: they throw, and the catalogue is expected to
    // handle that.
    EXPECT_EQ(facts.EventIdAt(-1), std::nullopt);
    EXPECT_EQ(facts.EventIdAt(0), std::nullopt);
    EXPECT_THROW(facts.LevelTheme(), std::out_of_range);
    EXPECT_THROW(facts.LevelName(), std::out_of_range);
    EXPECT_EQ(facts.LevelsPlayed(), 0);
    EXPECT_EQ(facts.MegaRewardStars(), 0);
    EXPECT_FALSE(facts.IsMultiplayerGame(0));
    engine::LogCapture log;
    // The catalogue turns the exception into "" and logs a line with the mode, which the next test
    // uses the other way round: no such line when the lookup succeeds.
    EXPECT_EQ(QLNFireBaseEvents::getTheme(), "");
    EXPECT_TRUE(log.Contains("getTheme SpecialEvents"));
    EXPECT_EQ(QLNFireBaseEvents::GetSpecialEventName(0), "");
}

TEST_F(SpecialEventContextTest, TheManagerAnswersTheEventNamesThemeAndMegaPrize) {
    SpecialEventHandler handler;
    // The facts installed in SetUp ask the current instance, so setting it now is enough for them
    // to start answering.
    SpecialEventHandler::instance = &handler;
    auto set = std::make_shared<SpecialEventSet>();
    for (int id : {101, 102}) {
        set->specialEvents.emplace_back();
        // The position in the set and the event id are separate numbers: position 0 holds event
        // 101 and position 1 holds event 102.
        set->specialEvents.back().config.eventId = id;
    }
    EventMilestoneRewards small, mega;
    small.starsRequired = 5;
    mega.starsRequired = 15;
    mega.isMegaReward = true;
    // Two prizes with different stars, so the 15 expected at the end shows that the one marked as
    // mega is used. Taking the first would give 5, and adding them up would give 20.
    set->specialEvents[0].config.milestoneRewards = {small, mega};
    handler.SetEventSet(set);
    handler.configSet.specialEventSet = 1;
    // Gives event 101 three levels, played in the order of their index. Without an order, the
    // special-event lookup of position 0 further down would have nothing to find.
    testing_support::GiveLevelsData(handler, 101, 3).specialeventLevelOrder = {0, 1, 2};
    // Holds a position in the set, not an event id: 0 selects event 101.
    handler.selectedSpecialEventId = 0;

    QLNFireBaseEvents::DisplaySpecialEventSelectScreen(2, "incomplete");
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].Param("spl_event_name_1"), "Style Week");
    EXPECT_EQ(sink.events[0].Param("spl_event_name_2"), "Own Style Week");

    Datas().gameMode = GameMode::SpecialEvents;
    Datas().contestId = 0;
    engine::LogCapture log;
    QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "levelselect");
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].Param("spl_event_name"), "Style Week");
    const int order = GameDataManager::GetLevelOrder(GameMode::SpecialEvents, 0);
    ASSERT_GE(order, 0);
    EXPECT_EQ(QLNFireBaseEvents::getTheme(), handler.getThemeTagName(order));
    // The capture was started before the level's events were sent, so an error line from a theme
    // lookup since then would be found. An equal theme text alone would not show that the lookup
    // went through cleanly.
    EXPECT_FALSE(log.Contains("getTheme")) << "the theme lookup failed";
    EXPECT_EQ(Installed<SpecialEventFacts>::Get().MegaRewardStars(), 15);
}

}  // namespace

namespace {

// The catalogue's special-event values with a set in: events 101 and 102 (the cards read
// "Style Week" and "Own Style Week"), event 101 selected with 4 levels played, its mega prize
// at 15 stars, its levels against a bot, and its first level of theme "Party" in its own
// catalogue. The rows of the table above that read "" or 0 for these values without a set;
// the level's name and tag stay the screen's (empty here).
class CatalogueWithASetTest : public SpecialEventContextTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        SpecialEventContextTest::SetUp();
        // Held by the fixture, so that the handler and its set live through the test body and the
        // tear-down.
        handler = std::make_unique<SpecialEventHandler>();
        SpecialEventHandler::instance = handler.get();
        auto set = std::make_shared<SpecialEventSet>();
        for (int id : {101, 102}) {
            set->specialEvents.emplace_back();
            set->specialEvents.back().config.eventId = id;
            set->specialEvents.back().config.specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
        }
        EventMilestoneRewards small, mega;
        small.starsRequired = 5;
        mega.starsRequired = 15;
        mega.isMegaReward = true;
        // The mega prize's 15 stars are what the submit row expects as total_milestone_star; the
        // small prize of 5 is there to be passed over.
        set->specialEvents[0].config.milestoneRewards = {small, mega};
        handler->SetEventSet(set);
        handler->configSet.specialEventSet = 1;
        SpecialEventLevelsData& levels = testing_support::GiveLevelsData(*handler, 101, 3);
        levels.specialeventLevelOrder = {0, 1, 2};
        // With these levels the manager itself reports a game against a bot, so the submit row
        // gets its doubled values without the fake's flag that the first table sets.
        for (SpecialEventLevel& level : levels.levels) level.level_Type = Level_Type::Multiplayer;  // against a bot
        EventData first;
        // The id matches the first entry of the level order above, so contestId 0 leads to this
        // record and its type "Party".
        first.id = 0;
        first.name = "Garden Brunch";
        first.type = "Party";
        levels.m_specialEventsContest.InitOutfitInfo({first});
        handler->selectedSpecialEventId = 0;
        // A reference to the shared progression, so the entry added below is what the manager
        // reads. It is cleared first so that entries left by other code cannot be matched instead.
        SpecialEventSetProgression& progression = QLNGameConstants::SpecialEventSetProgression();
        progression.eventSetsProgression.clear();
        progression.eventSetsProgression.emplace_back();
        // Carries the id of the selected event, which ties the 4 levels played to it; the
        // back-button row reads them as the text "4".
        progression.eventSetsProgression.back().eventID = 101;
        progression.eventSetsProgression.back().specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
        progression.eventSetsProgression.back().levelsPlayed = 4;
    }
    void TearDown() override {
        // The progression is shared beyond this fixture, so it is emptied again for later tests.
        QLNGameConstants::SpecialEventSetProgression() = {};
        SpecialEventContextTest::TearDown();
        // Freed last: the base tear-down first removes the manager's answers and clears the
        // instance pointer, so neither is left pointing at a deleted handler.
        handler.reset();
    }
    std::unique_ptr<SpecialEventHandler> handler;
};

// The special-event head of the first table with the name filled in: event 101 is selected, and
// its card reads "Style Week".
const std::vector<P> kSetHead = {{"content_name", "special_event"}, {"level", I(1)}, {"spl_event_name", "Style Week"}};

// Kept apart from the first table because these rows need the set from the fixture above; there
// the same calls expect "" and 0.
const std::vector<CatalogueCase>& SetCases() {
    static const std::vector<CatalogueCase> cases = {
        {"storage full, special event: the selected event's name joins the head",
         Se,
         [] { QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "levelselect"); },
         {{"display_storage_full_popup", Join(kSetHead, {{"source", "levelselect"}, {"action", "shown"}})}}},
        {"special-event unlock names the selected event in any mode",
         Sp,
         [] { QLNFireBaseEvents::SpecialEventUnlock("chapter_locked", "chapter", "none", "none", 0, "none", true); },
         {{"unlock_item",
           {{"content_name", "singleplayer"},
            {"level", I(3)},
            {"spl_event_name", "Style Week"},
            {"item_name", "special_event"},
            {"type", "special_event"},
            {"item_type", "special_event_level"},
            {"item_category", "none"},
            {"action", "background_unlock_by_sp_levels"},
            {"currency_type", "none"},
            {"item_cost", I(0)},
            {"spent_type", "none"},
            {"total_level_count_sp", I(0)},
            {"total_level_count_mp", I(0)},
            {"source", "levelend"}}}}},
        {"special-event list: the cards' names in set order",
         Sp,
         [] { QLNFireBaseEvents::DisplaySpecialEventSelectScreen(2, "incomplete"); },
         {{"display_special_event_select_screen",
           {{"content_name", "SinglePlayer"},
            {"level", "0"},
            {"spl_event_name_1", "Style Week"},
            {"spl_event_name_2", "Own Style Week"},
            {"status", "incomplete"},
            {"action", "shown"},
            {"source", "Home"}}}}},
        {"special-event submit: the event and the mega prize's stars (tag and name are the screen's)",
         [](GameDatas& d) {
             // The same scores and call as in the first table, so the differences in the expected
             // list come from the set: the name in both of its places, and 15 instead of 0 for the
             // stars.
             Se(d);
             d.botScore = 62.2f;
             d.myCurrentScore = 70.0f;
             d.timeSpent = 40;
         },
         [] { QLNFireBaseEvents::SubmitLevel(30.5f, "lose_time_up", 10, 1, 2); },
         {{"submit_level",
           {{"result", "win"},
            {"time_spent", I(40)},
            {"bot_score", I(63)},
            {"content_name", "special_event"},
            {"level", I(1)},
            {"spl_event_name", "Style Week"},
            {"milestone_star_collected", I(2)},
            {"total_milestone_star", I(15)},
            {"result", "win"},
            {"time_spent", I(40)},
            {"bot_score", I(7)},
            {"level_category", ""},
            {"spl_event_name", "Style Week"},
            {"level_name", ""},
            {"assest_id", ""},
            {"count_coins", I(10)},
            {"count_diamonds", I(1)},
            {"closing_coin_balance", I(0)},
            {"closing_diamond_balance", I(0)},
            {"score", I(70)},
            {"level_time", F(30.5)},
            {"closet", I(0)}}}}},
        {"time-up popup in a special event: the level's theme from the event's catalogue",
         [](GameDatas& d) {
             Se(d);
             // Level and theme come from different values in this row: "4" gives level 5, while
             // the theme "Party" belongs to the level at contestId 0.
             d.EventCount = "4";
         },
         [] { QLNFireBaseEvents::BuyTimePopup(); },
         {{"display_multiplayer_time_up_popup",
           {{"content_name", "multiplayer"},
            {"level_name", ""},
            {"spl_event_name", "Style Week"},
            {"action", "shown"},
            {"popup", "with_coins_and_videos"},
            {"level_category", "Party"},
            {"level", I(5)}}}}},
        {"back from the event list: the level is the selected event's levels played",
         Se,
         [] { QLNFireBaseEvents::TriggerLevelSelectBackSelectSpecialevnt("specialEventsSelectUI", true); },
         {{"tap_back_button_spl_events_list",
           {{"level", "4"},
            {"button_name", "back_button_se"},
            {"spl_event_name", "Style Week"},
            {"action", "tap"},
            {"content_name", "special_event"},
            {"source", "specialEventsSelectUI"}}}}},
    };
    return cases;
}

// Shares the runner with the first table, so the player's counters start at zero here too, and the
// closing balances in the submit row read 0.
TEST_P(CatalogueWithASetTest, SendsTheEventsOfItsTableRow) { RunCatalogueCase(SetCases()[GetParam()], Datas(), sink); }

INSTANTIATE_TEST_SUITE_P(Table, CatalogueWithASetTest, ::testing::Range<size_t>(0, SetCases().size()));

}  // namespace
