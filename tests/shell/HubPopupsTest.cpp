// The popups that greet the player on the hub: their order, once-per-run and
// three-runs-in-a-row rules, the welcome-back reward (paid once however often it shows),
// the upsell offer, and the hub's back key.
#include "HubFixture.h"

#include "content/DateMaster.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/ui/Button.h"
#include "economy/CurrencyTransactionAnim.h"

namespace {

class HubPopups : public HubFixture {
protected:
    bool UpdateShowing() const { return Showing("MainMenu/Canvas/Popups/UpdatePanel"); }
    bool WhatsNewShowing() const { return Showing("MainMenu/Canvas/Popups/WhatsNewPanel"); }
    bool WelcomeShowing() const { return Showing("MainMenu/Canvas/Popups/WelcomePopup"); }
    // A player past the first-time flow (the consent popup routes them back to the hub).
    static void Returning() {
        C::FTUE(10);
        C::IsGameFlowFtueShow(true);
    }
};

TEST_F(HubPopups, AnOutdatedVersionShowsTheUpdateOncePerRunForThreeRunsInARow) {
    struct Run {
        float latest;
        bool shown;
        int countAfter;
    };
    const Run runs[] = {{9.0f, true, 1},  {9.0f, true, 2},  {9.0f, true, 3},
                        {9.0f, false, 3}, {3.0f, false, 0}, {9.0f, true, 1}};
    int n = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE("run " + std::to_string(++n));
        C::LatestVersion(r.latest);
        OpenHub();
        EXPECT_EQ(UpdateShowing(), r.shown);
        EXPECT_EQ(C::UpdateAlertCount(), r.countAfter);
        // Coming back in the same run never shows it again.
        if (Find("MainMenu/Canvas/Popups/UpdatePanel")) Find("MainMenu/Canvas/Popups/UpdatePanel")->SetActive(false);
        OpenHub();
        EXPECT_FALSE(UpdateShowing());
        Restart();
    }
}

TEST_F(HubPopups, TheUpdateCheckWaitsForTheConsentPopupToGo) {
    Returning();
    C::LatestVersion(9.0f);
    LoadDynamicData::isShowingLocationPermission = true;
    OpenHub(5);
    ASSERT_TRUE(IsOpen(Strings::SCENE_CONSENT));
    EXPECT_FALSE(LoadDynamicData::isShowingLocationPermission);
    harness.StepSeconds(2);
    EXPECT_FALSE(UpdateShowing());
    PrivacyPolicyScript::instance->AcceptQLNPrivayPolicy();
    ASSERT_TRUE(harness.StepUntil([this] { return !IsOpen(Strings::SCENE_CONSENT); }, 120));
    harness.Step(3);
    EXPECT_FALSE(UpdateShowing());  // 0.2 s after the consent popup went
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(UpdateShowing());
    EXPECT_TRUE(IsOpen(Strings::SCENE_MAIN_MENU));
}

TEST_F(HubPopups, WhatsNewWaitsForTheDailyRewardCheckAndShowsOncePerUpdate) {
    C::isNewVersion = true;
    MainMenuScript::checkDailyRewardCalled = true;  // the check started with the menu
    NetworkStatus::SetForcedOffline(true);
    OpenHub();
    EXPECT_FALSE(WhatsNewShowing());
    // A waiting reward comes first: the what's-new popup follows the reward popup later.
    DailyRewardsManager::OnDailyRewardsCheckComplete.Invoke(true);
    EXPECT_FALSE(WhatsNewShowing());
    EXPECT_FALSE(MainMenuScript::checkDailyRewardCalled);

    OpenHub();  // offline, nothing running: shown at once
    EXPECT_TRUE(WhatsNewShowing());
    EXPECT_FALSE(C::isNewVersion);
    Hub().CloseWhatsNewPopup("ok");
    EXPECT_FALSE(WhatsNewShowing());
    OpenHub();
    EXPECT_FALSE(WhatsNewShowing());

    // Online, with no reward waiting, it comes when the check reports.
    NetworkStatus::SetForcedOffline(false);
    C::isNewVersion = true;
    MainMenuScript::checkDailyRewardCalled = true;
    OpenHub();
    EXPECT_FALSE(WhatsNewShowing());
    DailyRewardsManager::OnDailyRewardsCheckComplete.Invoke(false);
    EXPECT_TRUE(WhatsNewShowing());
}

TEST_F(HubPopups, TheAutomaticUpsellWaitsForTheSecondLaunchButTheFloatingButtonMayShow) {
    OpenHub();
    PromoCaching::upsellLoaded = true;
    OffersOnTheHub();
    C::QLNConsentShown(1);
    struct Case {
        int sessions;
        bool online;
        bool popup;
        bool button;
    };
    for (const Case c : {Case{1, true, false, true}, Case{2, true, true, true}, Case{2, false, false, false}}) {
        SCOPED_TRACE(c.sessions);
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        harness.Step(2);
        PromotionsManager::ShowUpsellPopUp = false;
        C::SessionCount(c.sessions);
        NetworkStatus::SetForcedOffline(!c.online);
        loads.clear();
        Hub().handleUpsellPopup();
        harness.Step(2);
        EXPECT_EQ(Loaded(Strings::SCENE_PROMOTION_POP_UP), c.popup);
        EXPECT_EQ(Hub().IAPUpsellPAVU->ActiveSelf(), c.button);
    }
}

TEST_F(HubPopups, TheDateServiceAsksTheHubForTheUpsellPopup) {
    OpenHub();
    PromoCaching::upsellLoaded = true;
    OffersOnTheHub();
    C::QLNConsentShown(1);
    C::SessionCount(2);
    NetworkStatus::SetForcedOffline(false);
    PromotionsManager::ShowUpsellPopUp = false;
    loads.clear();
    DateMaster dates;
    dates.handlePromotionTimer();
    harness.Step(2);
    EXPECT_TRUE(Loaded(Strings::SCENE_PROMOTION_POP_UP));
}

TEST_F(HubPopups, WelcomeBackShownTwicePaysOnceAndTheHeaderCountsUpToTheBalance) {
    Returning();
    OpenHub();
    QLNPlayerState::CoinBalance(500);
    QLNPlayerState::DiamondBalance(7);
    QLNPlayerState::EarnedCoin(0);
    C::showUpdateScenarioPopup(true);
    Hub().handleUpsellPopup();
    ASSERT_TRUE(WelcomeShowing());
    EXPECT_EQ(TextOf("MainMenu/Canvas/Popups/WelcomePopup/Panel/Coins/Amount"), "2000");
    // Credited and saved before anything flies: the reward is added to what the player has.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), 9);
    EXPECT_EQ(QLNPlayerState::EarnedCoin(), 2000);

    std::vector<std::string> coinTexts;
    engine::Label* coins = Hub().m_headerCoinHandler->CoinValueText();
    const int id = CurrencyTransactionAnim::OnEndAnimation.AddListener([&] { coinTexts.push_back(coins->text); });
    Hub().OnClickWelcomePopupContinue();
    Hub().OnClickWelcomePopupContinue();  // a second tap starts nothing more
    harness.Step(20);
    // The back key halfway: the popup is set up again, and pays nothing more.
    harness.PressBack();
    harness.Step(2);
    EXPECT_TRUE(WelcomeShowing());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
    ASSERT_TRUE(harness.StepUntil([this] { return !C::showUpdateScenarioPopup(); }, 60 * 20));
    CurrencyTransactionAnim::OnEndAnimation.RemoveListener(id);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), 9);
    EXPECT_EQ(QLNPlayerState::EarnedCoin(), 2000);
    EXPECT_EQ(coins->text, "2500");
    // 500 + a tenth of 2000 per landing coin, in order.
    const auto at700 = std::find(coinTexts.begin(), coinTexts.end(), "700");
    EXPECT_NE(std::find(at700, coinTexts.end(), "900"), coinTexts.end()) << testing::PrintToString(coinTexts);

    // A later start that still finds it due shows it and pays nothing.
    C::showUpdateScenarioPopup(true);
    Restart();
    Returning();
    QLNPlayerState::CoinBalance(40);
    OpenHub();
    Hub().handleUpsellPopup();
    EXPECT_TRUE(WelcomeShowing());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 40);
}

TEST_F(HubPopups, TheBackKeyClosesTheTopPopupFirstAndOnTheBareHubLoadsTheIntro) {
    Returning();
    C::LatestVersion(9.0f);
    C::isNewVersion = true;
    NetworkStatus::SetForcedOffline(true);
    OpenHub();
    ASSERT_TRUE(UpdateShowing());
    ASSERT_TRUE(WhatsNewShowing());
    ASSERT_TRUE(ScreenPresence::IsPresent(ScreenClass::MainMenuScript));
    ASSERT_NE(BackButtonScript::instance, nullptr);
    loads.clear();
    harness.PressBack();
    harness.StepSeconds(1);
    EXPECT_EQ(BackButtonScript::instance->lastAction, "hub: back");
    EXPECT_FALSE(UpdateShowing());
    EXPECT_TRUE(WhatsNewShowing());
    EXPECT_EQ(sink.Count("display_update"), 1);
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(WhatsNewShowing());
    EXPECT_TRUE(loads.empty());
    QLNAdHelper::bannerShown = true;
    harness.PressBack();
    harness.Step(3);
    EXPECT_TRUE(Loaded(Strings::SCENE_INTRO));
    EXPECT_FALSE(QLNAdHelper::bannerShown);
}

}  // namespace
