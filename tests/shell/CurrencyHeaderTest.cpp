// The currency header: every enabled header redraws at once on a balance change, the
// diamond half only when diamonds are in use, the claim-now flag plays once across
// headers, and where the store was opened from.
#include "HubFixture.h"

#include "economy/HeaderCoinHandler.h"
#include "economy/StoreScene.h"
#include "engine/ui/Button.h"
#include "ui/ScreenKit.h"

namespace {

// Builds a scene of two headers on one canvas, to show what headers share and what each does
// alone.
class CurrencyHeader : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::SceneManager::Register("Headers", [this](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& holder = ui::Fill(canvas, "Holder" + std::to_string(i));
                HeaderCoinHandler& h = HeaderCoinHandler::Build(holder);
                // i is captured by value, since the loop is over by the time the animation is
                // asked for.
                h.m_claimNowAnim = [this, i] { played.push_back(i); };
                headers.push_back(&h);
            }
        });
    }
    // The scene's builder appends to headers at each load, so the list is emptied first; otherwise
    // headers[0] would still point at a header of an earlier load.
    void OpenHeaders() {
        headers.clear();
        engine::SceneManager::LoadScene("Headers", engine::LoadSceneMode::Additive);
        harness.Step(2);
    }
    std::vector<HeaderCoinHandler*> headers;
    std::vector<int> played;
};

TEST_F(CurrencyHeader, EveryEnabledHeaderRedrawsAtOnceAndADisabledOneStopsListening) {
    QLNPlayerState::CoinBalance(120);
    QLNPlayerState::DiamondBalance(4);
    OpenHeaders();
    EXPECT_EQ(headers[0]->CoinValueText()->text, "120");
    EXPECT_EQ(headers[1]->DiamondValueText()->text, "4");
    QLNPlayerState::CoinBalance(-50);  // clamped by the player state
    QLNPlayerState::DiamondBalance(9);
    // No frame is stepped after the balances change, so the redraw must have happened inside the
    // setters.
    for (HeaderCoinHandler* h : headers) {
        EXPECT_EQ(h->CoinValueText()->text, "0");
        EXPECT_EQ(h->DiamondValueText()->text, "9");
    }
    headers[1]->gameObject().SetActive(false);
    QLNPlayerState::CoinBalance(77);
    EXPECT_EQ(headers[0]->CoinValueText()->text, "77");
    // Still the 0 drawn before this header was switched off: 77 reached only the one header left
    // on the delegate.
    EXPECT_EQ(headers[1]->CoinValueText()->text, "0");
    EXPECT_EQ(HeaderCoinHandler::coinValueChangedDelegate.Count(), 1u);
}

TEST_F(CurrencyHeader, WithoutDiamondsInUseTheDiamondHalfIsHiddenAndDeaf) {
    // The range has to be 0 before the headers open, since that is when they would subscribe to
    // diamond changes.
    C::DiamondRange(0);
    QLNPlayerState::DiamondBalance(4);
    OpenHeaders();
    EXPECT_FALSE(headers[0]->m_diamondPanel->ActiveSelf());
    EXPECT_EQ(HeaderCoinHandler::diamondValueChangedDelegate.Count(), 0u);
    QLNPlayerState::DiamondBalance(8);
    EXPECT_NE(headers[0]->DiamondValueText()->text, "8");
}

TEST_F(CurrencyHeader, ClaimNowPlaysOnceOnTheFirstHeaderAndWaitsWhenNoneIsEnabled) {
    C::canShowCoinRewardAnim = true;
    // With no header to play it, the call must leave the flag set, so that the claim can still be
    // shown once a header exists.
    EXPECT_FALSE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Coin));  // no header yet
    EXPECT_TRUE(C::canShowCoinRewardAnim);
    OpenHeaders();
    // The first plays and clears the shared flag; the last header's answer is the result.
    EXPECT_FALSE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Coin));
    EXPECT_EQ(played, std::vector<int>{0});
    EXPECT_FALSE(C::canShowCoinRewardAnim);
    EXPECT_FALSE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Diamond));
    EXPECT_FALSE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Video));
    EXPECT_EQ(sink.Count("display_timed_toast_popup"), 1);
}

TEST_F(CurrencyHeader, TheStoreIsOpenedFromWhereThePlayerIsAndFirstTapsAreLoggedOnce) {
    OpenHub();
    OpenHeaders();
    HeaderCoinHandler& header = *headers[0];
    // Two taps with no frame between them: the tap event is logged for both, the first-time event
    // once.
    header.OnClickCoinButton();
    header.OnClickCoinButton();
    harness.Step(2);
    EXPECT_EQ(C::storeAccessed, "home");
    EXPECT_EQ(sink.Count("ftue_coin_store"), 1);
    EXPECT_EQ(sink.Count("tap_coin_store"), 2);
    EXPECT_TRUE(Loaded(Strings::SCENE_STORE));

    // The place is worked out afresh on each call: it was home until the daily rewards screen was
    // registered here.
    ScreenPresence::Registration daily;
    daily.Set(ScreenClass::DailyRewardsScene, this, {});
    HeaderCoinHandler::InitStoreAccessedFrom();
    EXPECT_EQ(C::storeAccessed, "daily_rewards");

    struct Case {
        const char* accessed;
        MyGame::GameMode mode;
        const char* source;
    };
    // The name depends on the place and, for the end screen, on the mode: sevent_end_screen in
    // SpecialEvents, se_end_screen in Multiplayer. profile comes back unchanged, and an empty
    // place becomes store.
    for (const Case c : {Case{"End Screen", MyGame::GameMode::SpecialEvents, "sevent_end_screen"},
                         Case{"End Screen", MyGame::GameMode::Multiplayer, "se_end_screen"},
                         Case{"Level Select", MyGame::GameMode::SinglePlayer, "sd_level_select"},
                         Case{"MainMenu", MyGame::GameMode::Multiplayer, "home_screen"},
                         Case{"profile", MyGame::GameMode::SinglePlayer, "profile"},
                         Case{"", MyGame::GameMode::SinglePlayer, "store"}}) {
        C::storeAccessed = c.accessed;
        GameDatas::instance->gameMode = c.mode;
        EXPECT_EQ(HeaderCoinHandler::GetSource(), c.source) << c.accessed;
    }
}

TEST_F(CurrencyHeader, TheStoresOwnHeaderShowsNoPlusAndItsButtonsDoNotReact) {
    StoreScene store;
    // The headers look at Instance as they open. It points at a local object, so it is cleared
    // straight after; the checks below show that the headers keep the state they took on.
    StoreScene::Instance = &store;
    OpenHeaders();
    StoreScene::Instance = nullptr;
    HeaderCoinHandler& header = *headers[0];
    EXPECT_FALSE(header.m_plusObjectCoin->ActiveSelf());
    EXPECT_FALSE(header.m_storeButtonCoin->interactable);
    EXPECT_FALSE(header.m_storeButtonDiamond->interactable);
    // The button is switched off but must not look it, so the disabled colour equals the normal
    // one.
    EXPECT_EQ(header.m_storeButtonCoin->disabledColor, header.m_storeButtonCoin->normalColor);
    loads.clear();
    harness.Tap(&header.m_storeButtonCoin->gameObject());
    harness.Step(2);
    EXPECT_FALSE(Loaded(Strings::SCENE_STORE));
}

}  // namespace
