// The popup scene: every panel name shows its panel with its texts, and its buttons close
// the popup or lead where they should; the coin unlocks pay, save and report before the
// popup goes, or send the player to "NotEnoughCoin"; the back key closes only a recorded
// panel, and hands the key to the diamond grant while that shows.
#include <functional>
#include <string>
#include <vector>

#include "PopUpFixture.h"
#include "core/QLNPlayerState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "events/LevelInfoPopup.h"
#include "services/GooglePlus.h"
#include "styling/InGameScript.h"
#include "ui/PopUpTexts.h"
#include "ui/PopupTransaction.h"

namespace {

using Check = std::function<void()>;

class PopUpPanels : public PopUpFixture {};

// Runs one table through the same steps: open by name, check that exactly one panel shows with
// real texts, tap a button, check whether the popup is gone. The rows run in order within one
// test, so coins, preferences and the log carry over from row to row.
TEST_F(PopUpPanels, EveryPanelNameShowsItsPanelAndItsButtonCloseOrLead) {
    // The bonus of 40 on a balance of 100 gives the 140 that the LevelBonus row expects after
    // Collect.
    QLNGameConstants::LevelBonus(40);
    QLNPlayerState::CoinBalance(100);
    // Declared ahead of the table because the CancelDownload row's lambdas capture it by
    // reference.
    int noCalls = 0;
    struct Case {
        const char* name;       // the panel name a caller opens
        const char* panel;      // the object that shows
        const char* button;     // tapped, under the panel
        bool closes;            // the popup scene is gone after the tap
        Check after = nullptr;  // what else the tap did
        Check before = nullptr;
    };
    // The opened name and the shown object can differ: "UnlockStyleDiary" shows the
    // UnlockStyleEvent panel, and "HijabAlertJewellery" shows HijabAlertJewel.
    const std::vector<Case> cases = {
        {"UnlockStyleDiary", "UnlockStyleEvent", "Close", true},
        {"UnlockStyleEvent", "UnlockStyleEvent", "Later", true},
        {"NotEnoughCoin", "NotEnoughCoin", "BuyCoins", true,
         [&] {
             EXPECT_TRUE(IsLoaded(Strings::SCENE_STORE));
             // The store entry records where the player came from. Here styleEventClicked is not
             // set; with it set the value is "locked_popup_se", as a later test checks.
             EXPECT_EQ(QLNGameConstants::storeAccessed, "locked_popup_vt");
         }},
        {"LevelBonus", "LevelBonus", "Collect", true, [&] { EXPECT_EQ(QLNPlayerState::CoinBalance(), 140); }},
        {"GracePlayPanel", "GracePlayPanel", "Ok", true,
         [&] { EXPECT_EQ(engine::Prefs::GetInt("GRACEPLAY_SHOWN"), 1); }},
        {"NotEnoughSpace", "NotEnoughSpace", "Ok", true},
        {"DownloadTimeout", "DownloadTimeout", "Ok", true},
        {"NoInternetDownloadContent", "NoInternetDownloadContent", "Ok", true},
        {"NewContentAlert", "NewContentAlert", "Stop", false,
         [&] {
             // Stop swaps panels inside the same popup scene, so the row expects the scene to stay
             // loaded.
             EXPECT_TRUE(Panel("CancelDownload")->ActiveSelf());
             EXPECT_FALSE(Panel("NewContentAlert")->ActiveSelf());
         }},
        // The grant closes once its diamonds have flown into its header.
        {"NewDiamondUpdate", "NewDiamondUpdate", "Claim", false,
         [&] { EXPECT_TRUE(Panel("NewDiamondUpdate")->GetComponent<NewUpdateDiamondPanel>()->isClaiming); }},
        {"FeedBack", "FeedBack", "Later", true},
        {"AdRemoved", "AdRemoved", "Ok", true},
        {"SpecialEventEnd", "SpecialEventEnd", "Ok", true},
        {"SpecialEventUnLocked", "SpecialEventUnLocked", "Ok", true},
        {"SpecialEventUnLockedComingSoon", "SpecialEventUnLockedComingSoon", "Ok", true},
        {"SpecialEventLocked", "SpecialEventLocked", "Ok", true},
        {"SpecialEventFTUE", "SpecialEventFTUE", "Ok", true},
        {"SpecialEventEnter", "SpecialEventEnter", "Ok", true},
        {"HijabAlertHair", "HijabAlertHair", "Ok", true},
        {"HijabAlertJewellery", "HijabAlertJewel", "Ok", true},
        {"HijabAlertAccessory", "HijabAlertAccessory", "Ok", true},
        {"SignInPanel", "SignInPanel", "Continue", true},
        {"VotingTutorialPanel", "VotingTutorialPanel", "Ok", true},
        {"NoContestPanel", "NoContestPanel", "Ok", true,
         [&] { EXPECT_EQ(BackButtonScript::lastAction, "popup: back"); }},
        {"NeedNetwork", "NeedNetwork", "Ok", true},
        {"AssignmentPending", "AssignmentPending", "Ok", true},
        {"FireabasePromotion", "FireabasePromotion", "Ok", true},
        {"WinnersList", "WinnersList", "Ok", true},
        {"UnlockWinner", "UnlockWinner", "Close", true},
        {"ShowCaseBrand", "ShowCaseBrand", "OpenForm", true,
         [&] { EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{kBrandUrl}); }},
        {"CancelDownload", "CancelDownload", "No", false, [&] { EXPECT_EQ(noCalls, 1); },
         [&] { PopUp::OnClickNoEvent = [&] { ++noCalls; }; }},
        {"CancelDownload", "CancelDownload", "Yes", true},
    };
    // Captures across the whole table; the error count is checked once, after the last row.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.button);
        // Drops the handler left by the previous row, so the "Yes" row of CancelDownload does not
        // run with the one from the "No" row. It has to come before c.before(), which may install
        // a new one.
        PopUp::OnClickNoEvent = nullptr;
        if (c.before) c.before();
        Open(c.name);
        ASSERT_NE(PopUp::instance, nullptr);
        engine::GameObject* panel = Panel(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->ActiveInHierarchy());
        // One panel per load.
        int shown = 0;
        // Counts the active direct children beside the dimmer. Two panels left on together, or
        // none at all, would both miss the expected 1.
        for (engine::GameObject* child : PopUp::instance->gameObject().Children())
            if (child->ActiveSelf() && child->name != "Dimmer") ++shown;
        EXPECT_EQ(shown, 1);
        const auto labels = VisibleLabels(*panel);
        EXPECT_FALSE(labels.empty());
        for (engine::Label* label : labels) {
            if (label->gameObject().name == "LoadingText") continue;  // empty until progress comes in
            EXPECT_FALSE(label->text.empty()) << label->gameObject().Path();
            // A label whose text is itself a known key was never translated: the player would read
            // the key's name.
            EXPECT_FALSE(TextLocalization::Exists(label->text)) << "bare key " << label->text;
            // A special-event notice says what it is about, never only the generic heading.
            EXPECT_NE(label->text, TextLocalization::Get("popup_special_event")) << label->gameObject().Path();
        }
        ASSERT_TRUE(harness.Tap(panel->Find(c.button))) << c.button;
        // The extra 0.6 seconds let a closing transition finish, so panels that animate out also
        // count as closed.
        harness.Step(3);
        harness.StepSeconds(0.6f);
        EXPECT_EQ(PopUpOpen(), !c.closes);
        // Runs before the cleanup below, because some checks look at panels of a popup that is
        // still open or at the loaded store.
        if (c.after) c.after();
        // Rows that leave the popup open unload it here, so the next row gets a freshly loaded
        // scene with its own panel.
        if (PopUpOpen()) {
            LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
            harness.Step(2);
        }
        // The store opened by BuyCoins is taken down as well, so it does not lie over the
        // following rows.
        if (IsLoaded(Strings::SCENE_STORE)) {
            LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
            harness.Step(2);
        }
    }
    EXPECT_EQ(log.Count("QLN_ERROR"), 0);
}

TEST_F(PopUpPanels, AnUnknownNameShowsNothingAndLeavesTheScreenBelowUsable) {
    Open("NoSuchPanel");
    ASSERT_NE(PopUp::instance, nullptr);
    // Includes the dimmer, which the table test leaves out of its count: a dimmer left on would
    // still cover the screen below.
    for (engine::GameObject* child : PopUp::instance->gameObject().Children())
        EXPECT_FALSE(child->ActiveSelf()) << child->name;
    // With no name at all (a start on the popup scene itself) a harmless notice shows.
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(2);
    Open("");
    EXPECT_TRUE(Panel(PopUp::kDefaultNotice)->ActiveSelf());
}

// Checks the boundary of the price test: with 300 coins against a cost of 300 the unlock must go
// through and leave 0. A comparison that demanded more than the cost would fail here.
TEST_F(PopUpPanels, CoinsEqualToTheCostUnlockStyleEventsPaidSavedAndReported) {
    QLNGameConstants::MultiplayerUnlockCost(300);
    QLNPlayerState::CoinBalance(300);
    Open(Strings::POPUP_UNLOCK_STYLE_EVENT);
    engine::GameObject* unlock = Panel("UnlockStyleEvent/UnlockNow");
    ASSERT_TRUE(unlock && unlock->ActiveInHierarchy());
    // UnlockNow and PlayNow exclude each other: a locked mode offers the first, an unlocked one
    // the second.
    EXPECT_FALSE(Panel("UnlockStyleEvent/PlayNow")->ActiveSelf());
    ASSERT_TRUE(harness.Tap(unlock));
    harness.Step(3);

    EXPECT_EQ(QLNPlayerState::CoinBalance(), 0);
    EXPECT_EQ(QLNGameConstants::MultiPlayerUnlocked(), 1);
    EXPECT_TRUE(QLNGameConstants::WinnerUnlocked());  // unlocked along with style events by default
    EXPECT_EQ(QLNGameConstants::TotalCoinSpent(), 300);
    EXPECT_FALSE(PopUpOpen());
    // Compares the whole list, so both the order and the absence of further hub calls are checked:
    // the panel goes off, the locks are refreshed, then style events open.
    EXPECT_EQ(RecordingHub::calls,
              (std::vector<std::string>{"panel:off", "checkForUnlock", "onlineEvents:home_screen"}));
    EXPECT_EQ(sink.Count("unlock_item"), 1);
    EXPECT_EQ(sink.Count("unlock_chapter_MP"), 1);
    // User properties are stored as strings, hence "0" and "300". They must carry the values after
    // the payment, not those before it.
    EXPECT_EQ(sink.UserProperty("total_coins_balance"), "0");
    EXPECT_EQ(sink.UserProperty("total_coins_spent"), "300");

    // What was paid and unlocked is on disk: a fresh start reads it back.
    m_holder.reset();
    // Stands for a restart: the old holder is destroyed and the static state reset before a new
    // holder loads from the same data folder. Without the reset, values still in memory could pass
    // for saved ones.
    DataObjectHolder::ResetForTests();
    m_holder = std::make_unique<DataObjectHolder>();
    ASSERT_TRUE(m_holder->Awake());
    m_holder->Start();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 0);
    EXPECT_EQ(QLNGameConstants::MultiPlayerUnlocked(), 1);
}

// The other side of the price boundary: 299 coins against 300. Each unlock must leave the balance
// alone, report no unlock, make no hub call and switch to the NotEnoughCoin panel.
TEST_F(PopUpPanels, OneCoinShortOpensNotEnoughCoinWithItsTextsAndNoFollowUp) {
    struct Case {
        const char* panel;
        const char* unlockButton;  // "" : the handler is called directly
        // Null in the rows that tap a button; otherwise it gets the open popup and calls the
        // unlock directly.
        std::function<void(PopUp&)> handler;
        std::function<void()> setCost;
    };
    const std::vector<Case> cases = {
        {"UnlockStyleEvent", "UnlockStyleEvent/UnlockNow", nullptr,
         [] { QLNGameConstants::MultiplayerUnlockCost(300); }},
        {"UnlockStyleDiary", "UnlockStyleEvent/UnlockNow", nullptr,
         [] { QLNGameConstants::SinglePlayeUnlockCost(300); }},
        {"UnlockWinner", "UnlockWinner/UnlockNow", nullptr, [] { QLNGameConstants::WinnerUnlock(300); }},
        // The vote unlock has no panel of its own; its follow-up would load the hub.
        {"AdRemoved", "", [](PopUp& p) { p.onClickUnlockVote(); }, [] { QLNGameConstants::VotingUnlock(300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.setCost();
        QLNPlayerState::CoinBalance(299);
        QLN::GameManager::Instance().coinAmount = 300;
        // Cleared for each row, so the checks for no hub calls and no unlock event speak of this
        // row alone.
        RecordingHub::calls.clear();
        sink.Clear();
        Open(c.panel);
        // Tests the first character: for "" that is the terminating zero, so the row goes to its
        // handler.
        if (*c.unlockButton) ASSERT_TRUE(harness.Tap(Panel(c.unlockButton)));
        else c.handler(*PopUp::instance);
        harness.Step(3);
        harness.StepSeconds(0.6f);

        EXPECT_EQ(QLNPlayerState::CoinBalance(), 299);
        // The switch must show in the loader's record as well as on screen, since the active panel
        // name is kept apart from the objects.
        EXPECT_EQ(LevelLoader::activePanel, "NotEnoughCoin");
        ASSERT_NE(Panel("NotEnoughCoin"), nullptr) << "a follow-up replaced the popup";
        EXPECT_TRUE(Panel("NotEnoughCoin")->ActiveInHierarchy());
        EXPECT_TRUE(RecordingHub::calls.empty());  // no follow-up after a failed unlock
        EXPECT_TRUE(IsLoaded(Strings::SCENE_MAIN_MENU));
        EXPECT_EQ(sink.Count("unlock_item"), 0);
        auto text = [&](const char* child) {
            return Panel(std::string("NotEnoughCoin/") + child)->GetComponent<engine::Label>()->text;
        };
        EXPECT_EQ(text("Heading"), TextLocalization::Get("stylediary_ingame"));
        std::string body = TextLocalization::Get("coinsnotenough");
        // Builds the expected text from the template: {0} becomes the cost, 300, and {1} the
        // balance, 299. Each slot is three characters long, which is the 3 passed to replace. A
        // slot the template lacks is skipped.
        for (auto [slot, value] : {std::pair{"{0}", "300"}, std::pair{"{1}", "299"}})
            if (auto at = body.find(slot); at != std::string::npos) body.replace(at, 3, value);
        EXPECT_EQ(text("Body"), body);
        // The panel points to the other mode: under the style diary heading it shows StyleEvents.
        // With styleEventClicked set, the next test expects the reverse.
        EXPECT_TRUE(Panel("NotEnoughCoin/StyleEvents")->ActiveSelf());
        EXPECT_FALSE(Panel("NotEnoughCoin/StyleDiary")->ActiveSelf());
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
}

TEST_F(PopUpPanels, ComingFromStyleEventsTheCoinPanelTalksAboutStyleEvents) {
    auto& gm = QLN::GameManager::Instance();
    gm.styleEventClicked = true;
    // With 2 levels played and an unlock at level 5, the panel shows LevelsLine in place of
    // PlainLine.
    QLNGameConstants::MultiplayerUnlockViaLevel(5);
    QLNGameConstants::LevelsPlayed(2);
    Open(Strings::POPUP_NOT_ENOUGH_COIN);
    // Returns the child object, not its text, because most checks here ask whether it is active.
    // The heading fetches its Label itself.
    auto label = [&](const char* child) { return Panel(std::string("NotEnoughCoin/") + child); };
    EXPECT_EQ(label("Heading")->GetComponent<engine::Label>()->text, TextLocalization::Get("multiplayer"));
    EXPECT_FALSE(label("PlainLine")->ActiveSelf());
    EXPECT_TRUE(label("LevelsLine")->ActiveSelf());
    EXPECT_TRUE(label("StyleDiary")->ActiveSelf());
    EXPECT_FALSE(label("StyleEvents")->ActiveSelf());
    ASSERT_TRUE(harness.Tap(label("BuyCoins")));
    harness.Step(3);
    EXPECT_EQ(QLNGameConstants::storeAccessed, "locked_popup_se");
    EXPECT_EQ(sink.Count("not_enough_coins_popup"), 1);
}

TEST_F(PopUpPanels, AnUnlockedModeOffersPlayNowThatLeadsIntoIt) {
    QLNGameConstants::SinglePlayerUnlocked(1);
    Open(Strings::POPUP_UNLOCK_STYLE_DIARY);
    EXPECT_TRUE(Panel("UnlockStyleEvent/DiaryUnlocked")->ActiveSelf());
    EXPECT_FALSE(Panel("UnlockStyleEvent/UnlockNow")->ActiveSelf());
    EXPECT_FALSE(Panel("UnlockStyleEvent/Title")->ActiveSelf());
    ASSERT_TRUE(harness.Tap("PopUp/Canvas/UnlockStyleEvent/PlayNow"));
    harness.Step(3);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_TRUE(QLN::GameManager::Instance().doOpenStyleDiary);
    // The default of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("FirstStyleDiary", -1), 0);
    EXPECT_EQ(GameDatas::instance->gameMode, GameMode::SinglePlayer);
}

// The style events' unlock popup is titled with the mode's name in every language, never the
// coins line's template with its placeholders.
TEST_F(PopUpPanels, TheStyleEventsUnlockPopupIsTitledWithTheModesName) {
    // Covers both states of the panel, since the title must stay visible whether the mode is
    // unlocked or not.
    for (int unlocked : {1, 0}) {
        SCOPED_TRACE(unlocked);
        QLNGameConstants::MultiPlayerUnlocked(unlocked);
        Open(Strings::POPUP_UNLOCK_STYLE_EVENT);
        engine::GameObject* title = Panel("UnlockStyleEvent/Title");
        ASSERT_TRUE(title->ActiveSelf());
        // The language changes while the popup stays open, and the text is read again each time.
        // This also checks that a label already on screen follows the change.
        for (const std::string& language : TextLocalization::AvailableLanguages()) {
            SCOPED_TRACE(language);
            ASSERT_TRUE(TextLocalization::SelectLanguage(language));
            const std::string text = title->GetComponent<engine::Label>()->text;
            EXPECT_EQ(text, TextLocalization::Get("multiplayer"));
            // A brace would mean that a template with unfilled slots such as {0} had been used as
            // the title.
            EXPECT_EQ(text.find('{'), std::string::npos);
        }
        // Back to English, so the second round opens its popup in the same language as the first.
        ASSERT_TRUE(TextLocalization::SelectLanguage("English"));
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
}

TEST_F(PopUpPanels, BonusCoinsAreCreditedAndSavedWhenCollected) {
    QLNGameConstants::LevelBonus(25);
    QLNPlayerState::CoinBalance(10);
    Open(Strings::POPUP_LEVEL_BONUS);
    const std::string message = Panel("LevelBonus/Message")->GetComponent<engine::Label>()->text;
    EXPECT_NE(message.find("25"), std::string::npos) << message;
    // Counted before Collect is tapped, so the event belongs to the opening of the panel and not
    // to the collecting.
    EXPECT_EQ(sink.Count("claim_bonus"), 1);
    ASSERT_TRUE(harness.Tap("PopUp/Canvas/LevelBonus/Collect"));
    harness.Step(3);
    // The 25 bonus coins are added to the 10 already there. The restart below must read the same
    // 35 from disk.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 35);
    m_holder.reset();
    DataObjectHolder::ResetForTests();
    m_holder = std::make_unique<DataObjectHolder>();
    ASSERT_TRUE(m_holder->Awake());
    m_holder->Start();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 35);
}

// Looks at two moments after the key press: a few frames later and a second later. That separates
// panels that close at once, panels that animate out first and panels that ignore the key.
TEST_F(PopUpPanels, BackKeyClosesOnlyARecordedPanelAndLetsTheDiamondGrantTakeIt) {
    struct Case {
        const char* name;
        bool closesAtOnce;  // closed on the frame after the press
        bool closesAfterAnimation;
    };
    const std::vector<Case> cases = {
        {"AdRemoved", true, true},
        {"NotEnoughCoin", false, true},         // its closing transition plays first
        {"HijabAlertAccessory", false, false},  // only shown: the key is ignored
        {"WinnersList", false, false},
        {"NoSuchPanel", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name);
        harness.PressBack();
        harness.Step(2);
        EXPECT_EQ(PopUpOpen(), !c.closesAtOnce);
        harness.StepSeconds(1.0f);
        EXPECT_EQ(PopUpOpen(), !c.closesAfterAnimation);
        // Called for each row, whether or not the key has already closed the popup.
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }

    Open(Strings::POPUP_NEW_DIAMOND_UPDATE);
    auto* grant = Panel("NewDiamondUpdate")->GetComponent<NewUpdateDiamondPanel>();
    // Calls the popup's handler directly, without the dispatcher. The grant's own counter shows
    // that the press was passed on to it.
    PopUp::instance->OnBackButtonHandler();
    EXPECT_EQ(grant->backPresses, 1);

    // The stop-downloading question answers "no" to the screen that paused for it.
    int noCalls = 0;
    // The handler is set before the popup opens; the back key must then call it exactly once, like
    // a tap on "No".
    PopUp::OnClickNoEvent = [&] { ++noCalls; };
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(2);
    Open(Strings::POPUP_CANCEL_DOWNLOAD);
    harness.PressBack();
    harness.Step(2);
    EXPECT_EQ(noCalls, 1);
}

TEST_F(PopUpPanels, NotEnoughSpaceOkClosesThePopupSoTheNextNoticeCanOpen) {
    Open(Strings::POPUP_NOT_ENOUGH_SPACE);
    ASSERT_TRUE(harness.Tap("PopUp/Canvas/NotEnoughSpace/Ok"));
    harness.Step(2);
    EXPECT_FALSE(PopUpOpen());
    // Closing must clear the loader's panel name and the popup's static instance along with the
    // scene, or stale state would remain for the next notice.
    EXPECT_EQ(LevelLoader::activePanel, "");
    EXPECT_EQ(PopUp::instance, nullptr);
}

TEST_F(PopUpPanels, WithoutInternetTheBrandFormAndTheStyleEventUnlockStayClosed) {
    NetworkStatus::SetOverrideForTests(0);
    // A payment would show as a balance below this, so finding the same number after both calls
    // proves that nothing was taken.
    QLNPlayerState::CoinBalance(100000);
    Open(Strings::POPUP_SHOWCASE_BRAND);
    // Both handlers are called directly, so the refusal has to come from the handlers and not from
    // a hidden button.
    PopUp::instance->openBrandForm();
    PopUp::instance->onClickUnlockStyleEvent();
    harness.Step(2);
    EXPECT_TRUE(engine::Links::Opened().empty());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 100000);
    // The notice is recorded in activePanel2, and the popup that asked for it must stay open
    // below.
    EXPECT_EQ(LevelLoader::activePanel2, "NoInternetPanel");
    EXPECT_TRUE(PopUpOpen());
}

TEST_F(PopUpPanels, ClosingTheCoinPanelWaitsForItsTransitionAndReportsTheTap) {
    Open(Strings::POPUP_NOT_ENOUGH_COIN);
    ASSERT_TRUE(harness.Tap("PopUp/Canvas/NotEnoughCoin/Close"));
    harness.Step(1);
    EXPECT_TRUE(PopUpOpen());  // still shrinking
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(PopUpOpen());
    // Must hold before the loop below: with no such event the loop would check nothing and still
    // pass.
    ASSERT_EQ(sink.Count("display_insufficient_currency_popup"), 1);
    for (const AnalyticsEvent& e : sink.events)
        if (e.name == "display_insufficient_currency_popup") {
            EXPECT_EQ(e.Param("button_name"), "close");
            // Parameters are compared as strings, so the level reads "1" and not the number 1.
            EXPECT_EQ(e.Param("level"), "1");
        }
}

TEST_F(PopUpPanels, SignInSubmitsTheLookOnTheStylingScreenThenSignsIn) {
    // A local object stands in for the styling screen. The popup reaches it through the static
    // instance, which is set before the tap.
    InGameScript styling;
    InGameScript::instance = &styling;
    // The counter is static, so it starts from zero here to make the later check for exactly one
    // request meaningful.
    GooglePlus::signInRequests = 0;
    Open(Strings::POPUP_SIGNIN_PANEL);
    EXPECT_FALSE(Panel("SignInPanel/IosText")->ActiveSelf());
    ASSERT_TRUE(harness.Tap("PopUp/Canvas/SignInPanel/SignIn"));
    harness.Step(2);
    // Cleared before the local object goes out of scope, so no pointer to it is left for later
    // tests.
    InGameScript::instance = nullptr;
    EXPECT_TRUE(styling.IsSubmitting());
    EXPECT_EQ(styling.uploads, 1);
    EXPECT_EQ(GooglePlus::signInRequests, 1);
    EXPECT_FALSE(PopUpOpen());
}

// The count is kept as text, so empty and "0" differ. Opening a popup in multiplayer mode must
// turn the empty string into "0".
TEST_F(PopUpPanels, InStyleEventsAnEmptyLevelCountReadsAsZero) {
    m_datas->gameMode = GameMode::Multiplayer;
    m_datas->EventCount.clear();
    Open(Strings::POPUP_AD_REMOVED);
    EXPECT_EQ(m_datas->EventCount, "0");
}

// Needs no fixture, as these functions build their text from the arguments alone. German, Turkish
// and French return their own wording, while Thai and Arabic get the English one.
TEST(PopUpTexts, HardCodedTextsFallBackToEnglish) {
    using L = MyGame::Languages;
    // The last argument is the number of coins quoted in the message, here 50.
    EXPECT_EQ(PopUpTexts::LevelBonusMessage(3, L::German, 50),
              "Gute Arbeit!\n Hier sind 50 Münzen für ein großartiges Styling!");
    EXPECT_EQ(PopUpTexts::LevelBonusMessage(0, L::Thai, 7),
              "Congratulations!\n You've been awarded 7 coins for a job well done!");
    // The first number is the player's balance and the second the cost: 5 coins held, 900 needed.
    EXPECT_EQ(PopUpTexts::StyleEventCoinsLine(L::Turkish, 5, 900),
              "5 Altının Var.\nBu eşyayı almak için 900 altın lazım! Şimdi açmak ister misin?");
    EXPECT_EQ(PopUpTexts::StyleEventCoinsLine(L::Arabic, 1, 2),
              "You've 1 coins.\nYou need 2 coins to unlock Style Events! Would you like to unlock it now?");
    // The comparison is exact, so the tab at the end of the French text is part of what is
    // expected.
    EXPECT_EQ(PopUpTexts::StyleEventCoinsLine(L::French, 1, 2),
              "Tu as 1 Pièces.\nVous avez besoin de 2 pièces pour débloquer des événements de style ! Voulez-vous le "
              "débloquer maintenant ?\t");
}

}  // namespace
