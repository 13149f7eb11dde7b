// What a player sees of the hub, its greeting popups, the special-event tile in its three
// states, the consent popup and the pause screen, in English, Arabic, Hindi and Thai:
// headless frames compared with the reference pictures beside this file (a small tolerance
// covers font hinting). LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh.
#include "HubFixture.h"

#include <filesystem>

#include "content/ServerTimeManager.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "rewards/DailyRewardsManager.h"
#include "engine/ui/Image.h"
#include "promo/OfferPackSource.h"
#include "promo/PauseScreenOffer.h"
#include "shell/PauseScreen.h"
#include "shell/SaveNotice.h"
#include "ui/ScreenKit.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;  // of 518,400

class HubScreenshots : public HubFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        const std::string language = GetParam();
        TextLocalization::Init();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        auto eventSet = std::make_shared<SpecialEventSet>();
        SpecialEvent& event = eventSet->specialEvents.emplace_back();
        event.config.eventId = 1;
        event.specialEventBanner = "banners/event_SpringSeason";
        event.nextEventBanner = "banners/event_Festive";
        handler.SetEventSet(eventSet);
        handler.configSet.specialEventSet = 1;
        handler.configSet.SetUnlocksAfterLevel(5);
        SpecialEventHandler::isLoadedConfigration = true;
        SpecialEventHandler::instance = &handler;
        auto& set = C::SpecialEventSetProgression();
        set.eventSetsProgression.clear();
        SpecialEventProgression p;
        p.eventID = 1;
        p.eventEndTime = ServerTimeManager::NOW() + 3LL * 24 * 3600 * 1000;
        set.eventSetsProgression.push_back(p);
        C::FTUE(10);
        C::IsGameFlowFtueShow(true);
    }
    // The pause screen on a plain backdrop of its own, shown.
    void OpenPauseScreen() {
        engine::SceneManager::Register("PauseTest", [](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
            BuildPauseScreen(canvas);
        });
        engine::SceneManager::LoadScene("PauseTest");
        harness.Step(2);
        PauseScreen::instance->SetActivatePauseScreen(true);
    }
    // Where an object of the hub's panel lies on screen (empty, and a failure, when it is missing).
    engine::Rect PanelRect(const std::string& path) {
        engine::GameObject* go = Find("MainMenu/Canvas/MainMenuPanel/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->Rect().WorldRect() : engine::Rect{};
    }
    void Check(const std::string& name) {
        harness.Step(40);  // open animations settle
        // The time left moves with the clock; the picture shows a fixed one, written as the
        // tile writes it (in the language's units).
        if (MainMenuScript::instance && MainMenuScript::instance->m_specialEventTimerText) {
            SpecialEventProgression fixed;
            fixed.eventEndTime = ServerTimeManager::NOW() + (3LL * 24 + 5) * 3600 * 1000 + 500;
            MainMenuScript::instance->m_specialEventTimerText->text = fixed.getRemainingTime1();
        }
        const engine::PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    void Hide(const char* path) {
        if (engine::GameObject* go = Find(path)) go->SetActive(false);
    }
    SpecialEventHandler handler;
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(HubScreenshots, TheHubWithItsTileLockedOpenAndEnded) {
    engine::LogCapture log;
    C::LevelsPlayed(2);
    OpenHub();
    Check("hub_tile_locked");
    C::LevelsPlayed(6);
    OpenHub();
    Check("hub_tile_open");
    C::SpecialEventSetProgression().eventSetsProgression[0].eventEndTime = 1000;
    OpenHub();
    Check("hub_tile_ended");
    EXPECT_FALSE(log.Contains("QLN_ERROR"));
}

// Everything that floats over the hub keeps off its controls, in both layout directions: the
// floating offer button at both of its heights, the gift box's button with its countdown, the
// social button, and the daily-reward button's countdown; the tile's title keeps off its
// timer pill. The picture shows them all at once.
TEST_P(HubScreenshots, FloatingButtonsKeepOffTheControlsUnderThem) {
    C::LevelsPlayed(6);
    OpenHub();
    Hub().SetActiveUpsellImage(true);
    Hub().UpdateRewardTime(QLN::DailyRewards::DailyRewardsManager::TimeLeftText(23LL * 3600 * 1000));
    const std::string panel = "MainMenu/Canvas/MainMenuPanel/";
    Find(panel + "GiftBoxButton/TimerPatch")->SetActive(true);
    harness.Step(2);
    const char* controls[] = {"Modes/StyleDiary", "Modes/StyleEvents", "SpecialEventTile"};
    const char* floating[] = {"UpsellHolder/UpsellButton", "GiftBoxButton", "GiftBoxButton/TimerPatch", "SocialButton"};
    for (float y : {-70.0f, -200.0f}) {
        Hub().IAPUpsellPAVU->Rect().anchoredPosition.y = y;
        for (const char* f : floating) {
            const engine::Rect r = PanelRect(f);
            for (const char* c : controls) EXPECT_FALSE(r.Overlaps(PanelRect(c))) << f << " over " << c << " at " << y;
            for (const char* half : {"MainMenu/Canvas/CurrencyHeader/Coins", "MainMenu/Canvas/CurrencyHeader/Diamonds"})
                EXPECT_FALSE(r.Overlaps(Find(half)->Rect().WorldRect())) << f << " over " << half << " at " << y;
        }
        EXPECT_FALSE(PanelRect("UpsellHolder/UpsellButton").Overlaps(PanelRect("GiftBoxButton/TimerPatch"))) << y;
    }
    const engine::Rect countdown = PanelRect("NavigationBar/DailyRewardButton/TimerPanel");
    EXPECT_GE(countdown.y, 0) << "the daily-reward countdown stays on screen";
    EXPECT_FALSE(countdown.Overlaps(PanelRect("SpecialEventTile")));
    // The tile's title and caption fit their boxes, which keep off the timer pill.
    const engine::Rect pill = PanelRect("SpecialEventTile/TitleStrip/TimerBox");
    for (const char* label : {"SpecialEventTile/TitleStrip/Title", "SpecialEventTile/TitleStrip/Caption"}) {
        EXPECT_FALSE(PanelRect(label).Overlaps(pill)) << label;
        engine::Label* text = Find(panel + label)->GetComponent<engine::Label>();
        engine::Vec2 preferred{0, 0};
        text->PreferredSize(preferred);
        EXPECT_LE(preferred.x * text->UsedFontSize() / text->fontSize, PanelRect(label).w + 1) << label;
    }
    Hub().IAPUpsellPAVU->Rect().anchoredPosition.y = -200;
    Check("hub_floating_buttons");
}

// The first-time hand on Style Events, in both layout directions: its fingertip on the
// button's play mark, the hand itself clear of the button's title and of the tile's texts.
TEST_P(HubScreenshots, TheFirstTimeHandPointsAtStyleEventsClearOfItsTitle) {
    C::LevelsPlayed(6);
    C::IsGameFlowFtueShow(false);
    OpenHub();
    harness.Step(2);
    ASSERT_TRUE(Showing("MainMenu/Canvas/MainMenuPanel/FTUETap"));
    const std::string panel = "MainMenu/Canvas/MainMenuPanel/";
    const engine::Rect hand = PanelRect("FTUETap");
    // The picture's fingertip: at its top, a little left of its middle.
    const float tipX = hand.x + 0.45f * hand.w, tipY = hand.y + hand.h;
    const engine::Rect mark =
        PanelRect(Showing(panel + "Modes/StyleEvents/UnlockPatch") ? "Modes/StyleEvents/UnlockPatch"
                                                                   : "Modes/StyleEvents/LockPatch");
    EXPECT_TRUE(tipX > mark.x && tipX < mark.x + mark.w && tipY > mark.y && tipY < mark.y + mark.h)
        << "the fingertip " << tipX << "," << tipY << " is off the play mark";
    for (const char* text : {"Modes/StyleEvents/Text", "Modes/StyleDiary/Text", "SpecialEventTile/TitleStrip/Caption",
                             "SpecialEventTile/TitleStrip/Title", "SpecialEventTile/TitleStrip/TimerBox"})
        EXPECT_FALSE(hand.Overlaps(PanelRect(text))) << "the hand over " << text;
    Check("hub_first_time_hand");
    // A tap where the hand points, under its finger, opens Style Events.
    QLN::GameManager::Instance().MainMenuScreenNum = 0;
    ASSERT_TRUE(harness.TapAt({tipX, tipY - 10}));
    harness.Step(2);
    EXPECT_EQ(QLN::GameManager::Instance().MainMenuScreenNum, 2) << "the tap under the hand reached Style Events";
}

// A hub opened before the set arrived (before the first level tap) is filled in when the set
// is in: the same picture as a hub opened with it, with no empty space where the tile goes.
TEST_P(HubScreenshots, ASetArrivingAfterTheHubOpenedFillsTheTileSpace) {
    C::LevelsPlayed(6);
    C::FTUETapLevel(0);
    auto eventSet = std::make_shared<SpecialEventSet>(*handler.getEventSet());
    handler.ClearEventSet();
    SpecialEventHandler::isLoadedConfigration = false;
    OpenHub();
    ASSERT_FALSE(Showing("MainMenu/Canvas/MainMenuPanel/SpecialEventTile"));
    handler.SetEventSet(eventSet);
    SpecialEventHandler::isLoadedConfigration = true;
    for (auto& raise : SpecialEventHandler::specialEventAssetInitilizeComplete) raise();
    Check("hub_tile_open");
}

TEST_P(HubScreenshots, UpdateWhatsNewAndWelcomeBackPopups) {
    C::LatestVersion(9.0f);
    OpenHub();
    Check("update_popup");
    Hide("MainMenu/Canvas/Popups/UpdatePanel");
    C::isNewVersion = true;
    Hub().ShowWhatsNewPopup();
    Check("whats_new_popup");
    Hub().CloseWhatsNewPopup("ok");
    C::showUpdateScenarioPopup(true);
    Hub().handleUpsellPopup();
    Check("welcome_back_popup");
}

// Nothing can be saved: the notice across the top, over the hub, in the player's language.
TEST_P(HubScreenshots, TheNotSavedNoticeOverTheHub) {
    C::LevelsPlayed(2);
    OpenHub();
    SaveNotice& notice = SaveNotice::Show("/home/player/.local/share/lookduel");
    harness.Step(2);
    EXPECT_EQ(notice.text->text, notice.Text());
    EXPECT_NE(notice.text->text.find("\u2066/home/player/.local/share/lookduel\u2069"), std::string::npos);
    Check("save_notice");
    notice.Close();
    harness.Step(1);
    EXPECT_EQ(SaveNotice::Instance, nullptr);
}

TEST_P(HubScreenshots, ConsentPopupOverTheHub) {
    C::FTUE(0);
    LoadDynamicData::isShowingLocationPermission = true;
    OpenHub();
    Check("consent_popup");
}

TEST_P(HubScreenshots, PauseScreenAndItsReplayQuestion) {
    OpenPauseScreen();
    Check("pause_screen");
    PauseScreen::instance->onClickReplayButton();
    Check("pause_replay_question");
}

// With an offer to show, the pause panel grows to hold it under its buttons.
TEST_P(HubScreenshots, PauseScreenWithItsOffer) {
    promo::OfferPack offer;
    offer.offerName = "Spring offer";
    offer.isActive = 1;
    offer.price = 2.99f;
    offer.rewards = {{promo::IapRewardType::Coin, 500}, {promo::IapRewardType::Diamond, 10}};
    offer.sku = "com.quilloran.pmk.offers3";
    promo::OfferPackSource::SetPacks(std::vector<promo::OfferPack>{offer});
    PauseScreenPromotionSeqHandler::ResetForTests();
    PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(
        R"({"promotionSeq":[1],"crossPromo":{"promodataCollection":[]},)"
        R"("itemPromo":{"promodataCollection":[{"id":"com.quilloran.pmk.offers3"}]}})");
    OpenPauseScreen();
    ASSERT_FALSE(PauseScreenOffer::instance->m_specialOfferContent->Children().empty());
    Check("pause_screen_offer");
    promo::OfferPackSource::SetPacks(std::nullopt);
    PauseScreenPromotionSeqHandler::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(Languages, HubScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
