// The new-update diamond grant and the store button's sale badge.
#include "rewards/DailyRewardsManager.h"
#include "OfferFixture.h"
#include "core/Installed.h"
#include "core/NetworkStatus.h"
#include "economy/NewUpdateDiamondPanel.h"
#include "economy/SaleAvailable.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "core/Wallet.h"
#include "shell/ShellScreens.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"

namespace {

// Two offer extras are driven through scenes and stepped time. The diamond grant is opened as a
// popup, claimed by a tap and watched frame by frame until it closes, then compared with the
// wallet and with the state after a restart. The sale badge sits on a button in a small scene of
// its own; switching that button on starts its checks, which are counted over time and then called
// directly under changing offer conditions.
class DiamondGrant : public OfferFixture {
protected:
    // The reference points into the popup's scene, so use it only while that scene is open.
    NewUpdateDiamondPanel& Open() {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_NEW_DIAMOND_UPDATE);
        harness.Step(3);
        harness.StepSeconds(0.5f);
        return *Find("PopUp/Canvas/NewDiamondUpdate")->GetComponent<NewUpdateDiamondPanel>();
    }
};

TEST_F(DiamondGrant, ClaimFliesThePiecesThenAddsTheGrantToWhatThePlayerHolds) {
    struct Case {
        int grant, held, pieces, textAtEnd;
    };
    // The flight is capped at 100 pieces: a grant of 150 leaves 150 - 100 = 50 on the panel's
    // text, while a grant of 2 counts down to 0. The wallet still gains the full 150.
    for (const Case c : {Case{2, 0, 2, 0}, Case{150, 40, 100, 50}}) {
        SCOPED_TRACE(c.grant);
        C::InGameDiamond(c.grant);
        QLNPlayerState::IsDiamondUpdateShown(false);
        // Worked out before the credit on the next line, so it already stands for the balance the
        // player holds when the panel opens. In the second case it also includes the 2 diamonds of
        // the first.
        const int diamonds = Diamonds() + c.held;
        Wallet::Credit(CurrencyType::Diamond, c.held, WalletSource::Reward);
        // Read after the credit, so only the grant itself can raise the total from here.
        const int earned = QLNPlayerState::DiamondEarnedOverall();
        DailyRewardsManager::isDiamondUpdateShown = false;
        NewUpdateDiamondPanel& grant = Open();
        EXPECT_TRUE(NewUpdateDiamondPanel::IsDiamondUpdatePanelActive);
        EXPECT_TRUE(DailyRewardsManager::isDiamondUpdateShown) << "the daily rewards hear of it";
        DailyRewardsManager::isDiamondUpdateShown = DailyRewardsManager::isSpeicalOfferShown = false;
        EXPECT_TRUE(grant.m_currencyHeader->ActiveSelf());
        EXPECT_EQ(grant.m_diamondText->text, std::to_string(c.grant));
        // The back key does nothing while it shows.
        harness.PressBack();
        harness.Step(2);
        ASSERT_TRUE(IsOpen(Strings::SCENE_POPUP));

        std::vector<std::string> counts, header;
        ASSERT_TRUE(harness.Tap("PopUp/Canvas/NewDiamondUpdate/Claim"));
        // A second tap while the first claim is running. Its result does not matter; the final
        // balance, raised by one grant, shows that it paid nothing extra.
        harness.Tap("PopUp/Canvas/NewDiamondUpdate/Claim");
        // The limit of 900 steps keeps a popup that never closes from hanging the test. The
        // panel's texts are copied into lists here because they are read only while the scene is
        // open.
        for (int f = 0; f < 60 * 15 && IsOpen(Strings::SCENE_POPUP); ++f) {
            if (counts.empty() || counts.back() != grant.m_diamondText->text)
                counts.push_back(grant.m_diamondText->text);
            if (header.empty() || header.back() != grant.m_headerDiamondText->text)
                header.push_back(grant.m_headerDiamondText->text);
            if (grant.m_reachedCount < c.pieces) {
                EXPECT_EQ(Diamonds(), diamonds) << "nothing is added before the pieces have flown";
            }
            harness.Step();
        }
        EXPECT_FALSE(IsOpen(Strings::SCENE_POPUP));
        EXPECT_EQ(counts.back(), std::to_string(c.textAtEnd));
        EXPECT_EQ(header.back(), std::to_string(c.pieces)) << "one flight of min(grant, 100) pieces";
        if (c.grant == 2) {
            // The first sample is taken after the taps, when one piece has already left, so the
            // list starts at 1 and not at 2. The header counts arriving pieces from 0 and does not
            // show the balance.
            EXPECT_EQ(counts, (std::vector<std::string>{"1", "0"}));
            EXPECT_EQ(header, (std::vector<std::string>{"0", "1", "2"}));
        }
        EXPECT_EQ(Diamonds(), diamonds + c.grant);
        EXPECT_EQ(QLNPlayerState::DiamondEarnedOverall(), earned + c.grant);
        EXPECT_TRUE(QLNPlayerState::IsDiamondUpdateShown());
        EXPECT_FALSE(NewUpdateDiamondPanel::IsDiamondUpdatePanelActive);
        Restart();
        EXPECT_EQ(Diamonds(), diamonds + c.grant) << "saved";
    }
}

// ---------------------------------------------------------------- sale badge

class SaleBadge : public OfferFixture {
protected:
    void RegisterScenes() override {
        OfferFixture::RegisterScenes();
        engine::SceneManager::Register("Badge", [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            engine::GameObject& button = ui::Place(canvas, "StoreButton", {100, 100, 200, 200});
            // The button is off before the badge is added, so no check runs until a test switches
            // it on.
            button.SetActive(false);
            badge = &AddSaleBadge(button);
        });
    }
    void AfterBoot() override {
        engine::SceneManager::LoadSceneNow("Badge");
        harness.Step();
    }
    // Set when the scene is built, which AfterBoot does before the test body runs. The scene owns
    // the object.
    SaleAvailable* badge = nullptr;
};

TEST_F(SaleBadge, ChecksAtOnceAfterHalfASecondThenEveryFiveSeconds) {
    struct CountedHubAsks : ShellScreens {
        int asks = 0;
        void ShowHubUpsellPopup() override { ++asks; }
    } screens;
    // Puts the counting screens in place for this scope. It is declared after them, so it is
    // removed before they are destroyed.
    Installed<Screens>::Scoped counting(screens);
    const int& hubAsks = screens.asks;
    badge->gameObject().SetActive(true);
    EXPECT_EQ(badge->checks, 1);
    struct Step {
        float seconds;
        int checks;
    };
    // Times add up from the moment of enabling: 0.45 s has the first check only, 0.55 s is past
    // the one at 0.5, 5.45 s is still short of the one at 5.5, 5.65 s is past it, and 10.65 s is
    // past the one at 10.5.
    for (const Step s : {Step{0.45f, 1}, Step{0.1f, 2}, Step{4.9f, 2}, Step{0.2f, 3}, Step{5.0f, 4}}) {
        harness.StepSeconds(s.seconds);
        EXPECT_EQ(badge->checks, s.checks) << "after " << s.seconds;
    }
    EXPECT_EQ(hubAsks, 0) << "the hub is not open";
    // Disabled and enabled again: a check at once, and the interval stays 5 seconds.
    badge->gameObject().SetActive(false);
    badge->gameObject().SetActive(true);
    EXPECT_EQ(badge->checks, 5);
    EXPECT_FLOAT_EQ(badge->m_timeInterval, 5.0f);
}

TEST_F(SaleBadge, TheBadgeShowsWhileOffersMayShowInTheStoreAndOnline) {
    badge->gameObject().SetActive(true);
    EXPECT_FALSE(badge->saleImage->ActiveSelf()) << "before the promotion data";
    // The pack lists place 2, which is enough for the badge to show. Each condition is then broken
    // alone and put back, so every hidden badge has a single cause.
    Intake(Set(Pack(kOffers2, 1, 1, 0, "[2]")), Sequences({{kOffers2}}));
    badge->CheckForOffer();
    EXPECT_TRUE(badge->saleImage->ActiveSelf());
    badge->showSaleTag = false;
    badge->CheckForOffer();
    EXPECT_FALSE(badge->saleImage->ActiveSelf());
    badge->showSaleTag = true;
    NetworkStatus::SetForcedOffline(true);
    badge->CheckForOffer();
    EXPECT_FALSE(badge->saleImage->ActiveSelf());
    NetworkStatus::SetForcedOffline(false);
    // The same pack with places 1 and 3 only. The connection is back by now, so the missing store
    // place alone hides the badge.
    Intake(Set(Pack(kOffers2, 1, 1, 0, "[1,3]")), Sequences({{kOffers2}}));
    badge->CheckForOffer();
    EXPECT_FALSE(badge->saleImage->ActiveSelf()) << "no active pack lists the store";
}

}  // namespace
