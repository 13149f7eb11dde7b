// The pause screen of the styling session: the back key unwinds it innermost first, its
// offer is fetched once per level, replay follows the grace-play rule offline, and leaving
// goes to the hub or back through the level list.
#include "analytics/QLNFireBaseEvents.h"
#include "HubFixture.h"

#include "economy/IAPManager.h"
#include "promo/PauseScreenOffer.h"
#include "core/NetworkStatus.h"
#include "promo/OfferPackSource.h"
#include "engine/ui/Button.h"
#include "shell/PauseScreen.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"
#include "shell/SoundScript.h"
#include "ui/ScreenKit.h"

namespace {

using MyGame::GameMode;

// Builds the pause screen in a bare scene and drives it by direct calls and by taps on its
// buttons, then reads the result from popups, global flags, logged events and scene loads. Each
// test starts in a freshly loaded level with the game unpaused, and OpenLevel can be called again
// for another one. PauseOffer builds on the same fixture, adding offer packs and a promotion
// sequence, and compares what the offer area holds from level to level. The pause flag and the
// promotion state live outside the scene, so the fixtures reset them by hand.
class Pause : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::SceneManager::Register("PauseTest", [](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            BuildPauseScreen(canvas);
        });
        OpenLevel();
    }
    // Loading the scene again replaces the pause screen, so a reference from Screen() must not be
    // kept across this call. A failed ASSERT leaves only this helper, not the test that called it.
    void OpenLevel() {
        engine::SceneManager::LoadScene("PauseTest");
        harness.Step(2);
        ASSERT_NE(PauseScreen::instance, nullptr);
        // The flag is static and outlasts the load. Left true by an earlier pause, it would make
        // the next showing go unlogged, as the once-per-level test checks.
        C::isPaused = false;
    }
    PauseScreen& Screen() const { return *PauseScreen::instance; }
    int Shown() const {
        int n = 0;
        for (const auto& e : sink.events)
            if (e.name == "display_pause_popup" && e.Param("action") == "shown") ++n;
        return n;
    }
};

// What the gameplay screens are told about the pause screen follows the one on screen: built
// through the shell with its button, shown and hidden through it, and gone with its scene.
TEST_F(Pause, TheGameplayShellAnswersAboutThePauseScreenOnScreen) {
    GameplayShell& shell = Installed<GameplayShell>::Get();
    // Static because the registered scene builder can outlive this test body, and a captured local
    // would then dangle.
    static engine::Button* built = nullptr;
    engine::SceneManager::Register("PauseThroughShell", [](engine::Scene& s) {
        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        built = Installed<GameplayShell>::Get().BuildPauseScreen(canvas);
    });
    engine::SceneManager::Register("NoPause", [](engine::Scene& s) { s.CreateObject("Canvas"); });
    engine::SceneManager::LoadScene("PauseThroughShell");
    harness.Step(2);
    ASSERT_NE(PauseScreen::instance, nullptr);
    EXPECT_NE(built, nullptr);
    EXPECT_TRUE(shell.PauseScreenPresent());
    EXPECT_FALSE(shell.PauseScreenActive());
    shell.ShowPauseScreen(true);
    EXPECT_TRUE(Screen().IsActive());
    EXPECT_TRUE(shell.PauseScreenActive());
    shell.ShowPauseScreen(false);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_FALSE(shell.PauseScreenActive());
    engine::SceneManager::LoadScene("NoPause");
    harness.Step(2);
    EXPECT_FALSE(shell.PauseScreenPresent());
    EXPECT_FALSE(shell.PauseScreenActive());
    shell.ShowPauseScreen(true);  // nothing to show: nothing happens
    EXPECT_FALSE(shell.PauseScreenActive());
    built = nullptr;
}

TEST_F(Pause, TheBackKeyClosesTheInnermostLayerFirst) {
    Screen().SetActivatePauseScreen(true);
    EXPECT_TRUE(Screen().IsActive());
    EXPECT_TRUE(C::isPaused);
    Screen().onClickReplayButton();
    EXPECT_TRUE(Screen().replayPopup->ActiveSelf());
    // With false the call is one step back, not a plain hide: it closes the open popup if there is
    // one, and the screen itself only when none is left. Three such calls are needed here: for the
    // replay popup, the leave popup and then the screen.
    Screen().SetActivatePauseScreen(false);  // as the styling screen's back key does
    EXPECT_FALSE(Screen().replayPopup->ActiveSelf());
    EXPECT_TRUE(Screen().IsActive());
    Screen().onClickHomeBtn();
    EXPECT_TRUE(C::isPauseMenuHomeButtonPressed);
    Screen().SetActivatePauseScreen(false);
    EXPECT_FALSE(Screen().leaveGamePopup->ActiveSelf());
    EXPECT_FALSE(C::isPauseMenuHomeButtonPressed);
    EXPECT_TRUE(Screen().IsActive());
    Screen().SetActivatePauseScreen(false);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_FALSE(C::isPaused);
}

TEST_F(Pause, TheOfferIsFetchedOncePerLevelAndAPauseAlreadyOnLogsNoShowing) {
    // The counter is static, so only the difference is compared. SetUp has already loaded a level,
    // yet the count rises with the first pause: the fetch belongs to the pause, not to the load.
    const int before = PauseScreenPromotionSeqHandler::requests;
    Screen().SetActivatePauseScreen(true);
    Screen().onResume();
    Screen().SetActivatePauseScreen(true);
    EXPECT_EQ(PauseScreenPromotionSeqHandler::requests, before + 1);
    EXPECT_EQ(Shown(), 2);
    Screen().onResume();
    C::isPaused = true;  // the game paused itself
    Screen().SetActivatePauseScreen(true);
    EXPECT_EQ(Shown(), 2);
    OpenLevel();  // a new level fetches again
    Screen().SetActivatePauseScreen(true);
    EXPECT_EQ(PauseScreenPromotionSeqHandler::requests, before + 2);
}

TEST_F(Pause, ReplayOfflineFollowsTheGracePlayLimitAndOneTapReplaysOnce) {
    struct Case {
        GameMode mode;
        int contestId;
        bool online;
        const char* blockedBy;
    };
    // With a limit of 3, offline level 2 replays and level 3 is stopped by the grace-play popup,
    // while online level 3 goes through. Multiplayer does not follow the limit: offline, even
    // level 0 gets the no-internet panel.
    QLNPlayerState::GracePlay(3);
    const Case cases[] = {
        {GameMode::SinglePlayer, 3, false, Strings::POPUP_GRACEPLAY},
        {GameMode::SinglePlayer, 2, false, ""},
        {GameMode::SinglePlayer, 3, true, ""},
        {GameMode::SpecialEvents, 3, false, Strings::POPUP_GRACEPLAY},
        {GameMode::Multiplayer, 0, false, Strings::POPUP_NO_INTERNET_PANEL},
        {GameMode::Multiplayer, -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " level " + std::to_string(c.contestId));
        OpenLevel();
        GameDatas::instance->gameMode = c.mode;
        GameDatas::instance->contestId = c.contestId;
        NetworkStatus::SetForcedOffline(!c.online);
        // Both names are static and could still hold the popup of an earlier row, which would
        // satisfy the check below without a new popup.
        LevelLoader::activePanel.clear();
        LevelLoader::activePanel2.clear();
        const int plays = C::GamePlayCount();
        Screen().SetActivatePauseScreen(true);
        Screen().onClickReplayButton();
        ASSERT_TRUE(harness.Tap("PauseTest/Canvas/PauseScreen/ReplayPopup/Panel/YesButton"));
        // The result is not asserted, as the popup may already be gone; the play count below shows
        // that this tap started nothing more.
        harness.Tap("PauseTest/Canvas/PauseScreen/ReplayPopup/Panel/YesButton");  // a second tap
        harness.Step(2);
        const bool blocked = *c.blockedBy != 0;
        EXPECT_EQ(C::GamePlayCount(), plays + (blocked ? 0 : 1));
        if (blocked) {
            EXPECT_TRUE(LevelLoader::activePanel == c.blockedBy || LevelLoader::activePanel2 == c.blockedBy);
        } else {
            EXPECT_EQ(C::LEVELSTARTSOURCE, "pause_replay");
        }
        if (c.mode == GameMode::Multiplayer) {
            // The last row starts at -1, so this shows that a replay replaces a negative level.
            // The pause must end for both multiplayer rows, also for the one that was blocked.
            EXPECT_GE(GameDatas::instance->contestId, 0);
            EXPECT_FALSE(C::isPaused);
        }
        NetworkStatus::SetForcedOffline(false);
    }
}

// A style-events replay draws the level's opponent afresh before the level starts again.
TEST_F(Pause, AStyleEventsReplayDrawsTheOpponentAgain) {
    GameDatas::instance->gameMode = GameMode::Multiplayer;
    GameDatas::instance->contestId = 0;
    GameDatas::instance->BotLook.clear();
    Screen().SetActivatePauseScreen(true);
    Screen().onClickReplayButton();
    ASSERT_TRUE(harness.Tap("PauseTest/Canvas/PauseScreen/ReplayPopup/Panel/YesButton"));
    harness.Step(2);
    EXPECT_EQ(GameDatas::instance->BotLook.size(), 1u) << "the opponent's look was drawn";
}

// The pause screen's music button switches the sound, says so from the pause screen, and shows
// the setting's picture; after the settings popup switched it, its close refreshes the picture.
TEST_F(Pause, TheMusicButtonSwitchesTheSoundAndFollowsTheSettingsPopup) {
    // The test works from either starting state. With the sound on at the start, the tap must turn
    // it off, log music_off and show icon_music_off.
    const bool before = QLNPlayerState::IsSoundOn();
    Screen().SetActivatePauseScreen(true);
    harness.Step(2);
    const std::string path =
        std::string("PauseTest/Canvas/PauseScreen/PausePopup/Panel/") + SoundScript::kMusicButtonName;
    ASSERT_TRUE(harness.Tap(path));
    EXPECT_EQ(QLNPlayerState::IsSoundOn(), !before);
    bool logged = false;
    for (const auto& e : sink.events)
        logged = logged || (e.name == "display_pause_popup" && e.Param("action") == "tap" &&
                            e.Param("button_tap") == (before ? "music_off" : "music_on"));
    EXPECT_TRUE(logged);
    auto* image = harness.Find(path)->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, ui::UiSprite(before ? "icon_music_off" : "icon_music_on"));
    // Switched elsewhere while paused: the settings popup's close redraws it (by its name).
    SoundManager::ToggleSound(before, true);
    auto* script = engine::GameObject::FindByName(SoundScript::kMusicButtonName)->GetComponent<SoundScript>();
    script->onSettingsClose();
    EXPECT_EQ(image->sprite, ui::UiSprite(before ? "icon_music_on" : "icon_music_off"));
    C::isPaused = false;
}

TEST_F(Pause, LeavingGoesHomeWithoutReEntryOrBackThroughTheLevelList) {
    struct Case {
        GameMode mode;
        bool home;
        const char* scene;
        const char* placement;
    };
    const Case cases[] = {
        {GameMode::SinglePlayer, true, Strings::SCENE_MAIN_MENU, "int_sp_in_game_sp"},
        {GameMode::Multiplayer, true, Strings::SCENE_MAIN_MENU, "int_mp_in_game_mp"},
        {GameMode::SpecialEvents, true, Strings::SCENE_MAIN_MENU, "int_se_ingame_se"},
        {GameMode::SinglePlayer, false, Strings::SCENE_OFFLINE_EVENTS_LISTS, "int_sp_in_game_sp"},
        {GameMode::Multiplayer, false, Strings::SCENE_ONLINE_EVENTS_LISTS, "int_mp_in_game_mp"},
        {GameMode::SpecialEvents, false, Strings::SCENE_SPECIAL_EVENTS_LISTS, "int_sp_in_game_sp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.placement);
        OpenLevel();
        GameDatas::instance->gameMode = c.mode;
        C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
        // A marker that no row expects: if leaving sets no placement, the comparison fails instead
        // of passing on the value of the row before.
        QLNFireBaseEvents::InterestatialId = "none asked";
        Screen().SetActivatePauseScreen(true);
        if (c.home) Screen().onClickHomeBtn();
        else Screen().OnLevelSelect();
        loads.clear();
        // Home and level list ask through the same popup; which of the two opened it decides where
        // Yes leads.
        ASSERT_TRUE(harness.Tap("PauseTest/Canvas/PauseScreen/LeaveGamePopup/Panel/YesButton"));
        harness.Step(3);
        EXPECT_TRUE(Loaded(c.scene)) << testing::PrintToString(loads);
        EXPECT_EQ(QLNFireBaseEvents::InterestatialId, c.placement);
        EXPECT_FALSE(C::isPaused);
        // The level list marks the re-entry into its mode; home marks none.
        EXPECT_EQ(C::clickedOnStyleDiary, !c.home && c.mode == GameMode::SinglePlayer);
        // Special events match neither comparison, so both flags must stay false on either way
        // out.
        EXPECT_EQ(C::clickedOnStyleEvent, !c.home && c.mode == GameMode::Multiplayer);
    }
}

TEST_F(Pause, AFinishedPurchaseClosesThePauseScreen) {
    Screen().SetActivatePauseScreen(true);
    // Raises the event directly, without a purchase. The screen must close within the call, as no
    // frame is stepped before the checks.
    IAPManager::DisablePauseScreen.Invoke();
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_FALSE(C::isPaused);
}

}  // namespace

namespace {

class PauseOffer : public Pause {
protected:
    void SetUp() override {
        // Comes before the base SetUp, which already loads a level; otherwise that level would
        // meet the promotion state of an earlier test.
        PauseScreenPromotionSeqHandler::ResetForTests();
        Pause::SetUp();
        promo::OfferPack offer;
        offer.offerName = "Spring offer";
        offer.isActive = 1;
        offer.price = 2.99f;
        offer.rewards = {{promo::IapRewardType::Coin, 500}};
        offer.sku = "com.quilloran.pmk.offers3";
        // The copy differs in its sku alone. Both show as Spring offer, so the tests tell them
        // apart by the sku.
        promo::OfferPack offline = offer;
        offline.sku = "com.quilloran.pmk.offers2";
        promo::OfferPackSource::SetPacks(std::vector<promo::OfferPack>{offer, offline});
        savedProducts = IAPManager::GetRemoteIAPProductList;
        RemoteIAPProduct diamonds;
        diamonds.productName = "Diamonds3";
        diamonds.productId = "com.quilloran.pmk.diamondpack3";
        diamonds.isActive = 0;
        IAPManager::GetRemoteIAPProductList = {diamonds};
        // The sequence is walked one step per paused level. A 1 takes the next itemPromo entry and
        // a 0 a cross promotion, so three levels give offers3, nothing and diamondpack3, and the
        // fourth starts over with the first entry.
        PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(
            R"({"promotionSeq":[1,0,1],"crossPromo":{"promodataCollection":[{"id":"cross1"}]},)"
            R"("itemPromo":{"promodataCollection":[{"id":"com.quilloran.pmk.offers3"},)"
            R"({"id":"com.quilloran.pmk.diamondpack3"}]}})");
    }
    void TearDown() override {
        promo::OfferPackSource::SetPacks(std::nullopt);
        IAPManager::GetRemoteIAPProductList = savedProducts;
        NetworkStatus::SetOverrideForTests(std::nullopt);
        PauseScreenPromotionSeqHandler::ResetForTests();
        Pause::TearDown();
    }
    // A level in which the player pauses: what the offer area holds.
    std::vector<std::string> PausedLevel() {
        // Each call moves the rotation one step, so the order and number of calls in a test
        // matter, even where the result is dropped.
        OpenLevel();
        Screen().SetActivatePauseScreen(true);
        harness.Step(1);
        std::vector<std::string> shown;
        for (engine::GameObject* child : PauseScreenOffer::instance->m_specialOfferContent->Children())
            shown.push_back(child->name);
        // Added last and also when there is no sku, so an area without an offer gives a list of
        // just this entry.
        shown.push_back("sku=" + PauseScreenOffer::instance->DisplayOfferPackSku);
        // The checks sit in a void helper of their own because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        ExpectTheOfferInsideThePanel();
        return shown;
    }
    // What the area shows stands whole inside the pause panel, under its buttons, on screen; an
    // empty area leaves no room in the panel.
    void ExpectTheOfferInsideThePanel() {
        engine::GameObject* panel = harness.Find("PauseTest/Canvas/PauseScreen/PausePopup/Panel");
        engine::GameObject* lowest = harness.Find("PauseTest/Canvas/PauseScreen/PausePopup/Panel/SettingsButton");
        ASSERT_TRUE(panel && lowest);
        // World y grows upwards: y is the lower edge and yMax the upper one, so an offer under the
        // buttons has its yMax at or below the buttons' y.
        const engine::Rect box = panel->Rect().WorldRect(), buttons = lowest->Rect().WorldRect();
        EXPECT_GE(box.y, 0.0f);
        EXPECT_LE(box.yMax(), 1920.0f);
        const auto& content = PauseScreenOffer::instance->m_specialOfferContent->Children();
        if (content.empty()) {
            EXPECT_LT(buttons.y - box.y, 200.0f) << "room left for an offer that is not there";
            return;
        }
        for (engine::GameObject* shown : content) {
            SCOPED_TRACE(shown->name);
            const engine::Rect r = shown->Rect().WorldRect();
            EXPECT_GE(r.x, box.x);
            EXPECT_LE(r.xMax(), box.xMax());
            EXPECT_GE(r.y, box.y);
            EXPECT_LE(r.yMax(), buttons.y);
        }
    }
    std::vector<RemoteIAPProduct> savedProducts;
};

TEST_F(PauseOffer, ThreeLevelsShowAnOfferNothingAndATileAndOfflineTheOfflineOffer) {
    NetworkStatus::SetOverrideForTests(2);
    EXPECT_EQ(PausedLevel(), (std::vector<std::string>{"Spring offer", "sku=com.quilloran.pmk.offers3"}));
    OpenLevel();  // a level without a pause does not move the rotation
    EXPECT_EQ(PausedLevel(), std::vector<std::string>{"sku="}) << "a cross-promotion step leaves the area empty";
    EXPECT_EQ(PausedLevel(), (std::vector<std::string>{"Diamonds3", "sku=com.quilloran.pmk.diamondpack3"}))
        << "a pack tile shows even when its product is not listed in the store";
    // The fourth pause is back at the first step. Its entry is the same, but offline the product
    // shown is offers2 instead of offers3.
    NetworkStatus::SetOverrideForTests(0);
    EXPECT_EQ(PausedLevel(), (std::vector<std::string>{"Spring offer", "sku=com.quilloran.pmk.offers2"}));
    NetworkStatus::SetOverrideForTests(2);
    // Pauses five and six use up the cross-promotion and diamond steps. The seventh returns to the
    // first entry, and although the network is back it still gives offers2.
    PausedLevel();
    PausedLevel();
    EXPECT_EQ(PausedLevel(), (std::vector<std::string>{"Spring offer", "sku=com.quilloran.pmk.offers2"}))
        << "the entry keeps the offline product for the rest of the run";
}

}  // namespace
