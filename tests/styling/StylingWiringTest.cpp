// The styling screen with its components in place, headless and without bundles: a tap on a
// priced thumbnail opens the lock panel and buying leaves the item on, owned; the submit and
// preview buttons submit the look once and open the result; the pause button is on screen.
#include <gtest/gtest.h>

#include "platform/LocalShare.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundleAPI.h"
#include "content/BundleFixtures.h"
#include "content/BundleLocations.h"
#include "core/DataServices.h"
#include "core/GameDataManager.h"
#include "core/Installed.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "core/NetworkStatus.h"
#include "core/EventInfo.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "events/CanvasIconSO.h"
#include "events/LevelInfoPanel.h"
#include "engine/Paths.h"
#include "styling/CanvasOptions.h"
#include <map>
#include "events/SpecialEventHandler.h"
#include "support/SpecialEventStandIn.h"
#include "styling/PreviewScoreCard.h"
#include "shell/BackButtonScript.h"
#include "shell/GameplayLoading.h"
#include "shell/InstallServices.h"
#include "ui/LevelLoader.h"
#include "shell/PauseScreen.h"
#include "shell/SoundManager.h"
#include "core/Strings.h"
#include "core/ScoreCalculator.h"
#include "styling/InGameScript.h"
#include "styling/CharacterModel.h"
#include "styling/IngameScene.h"
#include "styling/LockedItemPanel.h"
#include "styling/PreviewIncompleteStyling.h"
#include "styling/StylingHint.h"
#include "styling/PreviewSubmission.h"
#include "styling/LookPicture.h"
#include "support/FakeGameplayShell.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"
#include "ui/ToastMessageUI.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"

using MyGame::Category;

namespace {

// GoogleTest builds a new fixture object for each test, so the harness, the pointers and the load
// counters start afresh. What a test writes to statics (game mode, coin balance, item source,
// language) does not live in the fixture, so TearDown or the test itself has to put it back.
class StylingWiring : public ::testing::Test {
protected:
    // The order matters: GameDatas must exist before the game mode is written to it, and the
    // scenes must be registered before the styling scene is loaded. A fatal assertion here ends
    // SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
        ASSERT_NE(GameDatas::instance, nullptr);
        harness.Step(3);
        GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
        InstallServices();  // as the game's start does
        engine::SceneManager::Register(Strings::SCENE_IN_GAME, BuildIngameScene);
        // The score, compare and no-internet scenes are registered with builders that put nothing
        // in them and count the load. A test can then tell where the screen went, and how often,
        // without building the real destination.
        engine::SceneManager::Register(Strings::SCENE_SCORE_SCENE, [this](engine::Scene&) { ++scoreSceneLoads; });
        engine::SceneManager::Register(Strings::SCENE_COMPARE_SCREEN, [this](engine::Scene&) { ++compareLoads; });
        engine::SceneManager::Register(Strings::SCENE_NO_INTERNET, [this](engine::Scene&) { ++noInternetLoads; });
        engine::SceneManager::LoadScene(Strings::SCENE_IN_GAME);
        // The screen announces itself through its static instance, so the load counts as done once
        // that pointer is set. The steps after it give the new screen a few frames before its
        // panels are looked up.
        ASSERT_TRUE(harness.StepUntil([] { return InGameScript::instance != nullptr; }, 60));
        harness.Step(3);
        // A plain pointer to an object the scene owns. It goes stale as soon as the styling scene
        // is loaded again, so a test that reopens the screen must read the instance anew, and must
        // not go on using the lock panel found below.
        screen = InGameScript::instance;
        engine::GameObject* panel = screen->gameObject().Find(LockedItemPanel::kPanelName);
        ASSERT_NE(panel, nullptr);
        lock = panel->GetComponent<LockedItemPanel>();
        ASSERT_NE(lock, nullptr);
        // Thumbnails get no picture, at once.
        ThumbnailScript::thumbSource = [](ThumbnailScript&, Category, const std::string&,
                                          std::function<void(std::shared_ptr<engine::Sprite>)> done) { done(nullptr); };
    }
    // These are statics that outlive the fixture. The thumbnail source goes back to none, the
    // network override is lifted and the mandatory state returns to 0, so a test that marked the
    // empty categories does not pass its marks on to the next one.
    void TearDown() override {
        ThumbnailScript::thumbSource = nullptr;
        NetworkStatus::SetOverrideForTests(std::nullopt);
        InGameScript::mandatoryState = 0;
        // A purchase changed the shared item tables: later tests read them fresh.
        ItemTables::Unload();
    }

    // A thumbnail of dress_9 (priced in coins in the shipped price list), tapped.
    ThumbnailScript& TapLockedDress() {
        // Every call adds one more child named Thumb to the screen, so the returned reference is
        // the reliable way to reach the thumbnail just tapped; a search by name could meet an
        // earlier one.
        auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
        Table t("dress_9");
        // The lock state is set on this local row alone. The shared item tables keep their own
        // record of dress_9, and the tests read that one to see whether a purchase really unlocked
        // it.
        t.lockState = kItemLocked;
        thumb.initObject(t, 0, false);
        thumb.OnTap();
        return thumb;
    }
    // Shows the preview as its button does.
    void OpenPreview() {
        // Switches the two preview buttons by hand, so the preview can be opened even when the
        // look lacks mandatory categories. What the screen itself decides about the buttons is
        // therefore not under test wherever this helper is used.
        screen->parts.PreviewButton->SetActive(true);
        screen->parts.PreviewButtonGrey->SetActive(false);
        // The tap lands by position, and the button may have been switched on just now, so the
        // layouts are brought up to date first. The same call stands before many taps below for
        // the same reason.
        engine::UpdateAllLayouts();
        ASSERT_TRUE(harness.Tap(screen->parts.PreviewButton))
            << (engine::Input::LastClickTarget() ? engine::Input::LastClickTarget()->name : std::string("nothing"));
        // A fatal assertion in a helper returns from the helper, not from the test that called it.
        // The caller goes on with its next line, so a missing preview can show up as further
        // failures there.
        ASSERT_TRUE(screen->IsPreviewShowing());
        harness.Step(2);
        engine::UpdateAllLayouts();
    }

    // Declared ahead of the other members, the harness is constructed first and destroyed last
    // among them. A derived fixture can therefore hand it to its own members, which are gone again
    // before it is.
    engine::Harness harness{{.tempDataDir = true}};
    InGameScript* screen = nullptr;
    LockedItemPanel* lock = nullptr;
    int scoreSceneLoads = 0, compareLoads = 0, noInternetLoads = 0;
};

// Follows one purchase through four places that must agree: the lock panel's result, the coin
// balance, the shared item record and the worn look.
TEST_F(StylingWiring, ALockedTapOpensTheLockPanelAndBuyingLeavesTheItemOnOwned) {
    QLNPlayerState::CoinBalance(5000);
    // ItemCategory returns a reference to the level's category list, so this assignment replaces
    // it. CurrentLook is read in the same order, which is why entry 0 is the dress in the checks
    // below.
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    // Starts from a value other than the expected one, so finding sd_ingame after the tap proves
    // that the tap wrote it.
    QLNGameConstants::BotLookAccessed = "sd_end";
    ASSERT_EQ(TapLockedDress().State(), ThumbDisplayState::PricedInCoins);
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_EQ(QLNGameConstants::BotLookAccessed, "sd_ingame");
    EXPECT_FALSE(lock->event_notEnoughOpen);
    EXPECT_TRUE(lock->CurrentView().showBuyButton);
    EXPECT_EQ(lock->event_itemName, "dress_9");
    // The tap puts the dress on before anything is paid, and the look marks it as tried on. After
    // the purchase the same flag must be false while the item is still worn.
    EXPECT_TRUE(screen->CurrentLook()[0].triedOn);

    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/BuyNow")));
    EXPECT_EQ(lock->lastBuyResult, BuyResult::Bought);
    EXPECT_FALSE(lock->IsOpen());
    // The price is read from the game's own list instead of being written here, so a changed price
    // does not break the test. With a cost of 1200, for example, the balance would have to be
    // 3800.
    const auto price = GameDataManager::GetItemCost(Category::Dress, "dress_9");
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 5000 - price->currencyValue);
    // This looks up the shared record, not the local row the thumbnail was made from, so the
    // unlock is seen where other code reading the tables would find it.
    const Table* record = ItemTables::GetTable(Category::Dress, "dress_9");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsUnlocked());
    // Still worn, now part of the look.
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 9);
    // The flag has flipped although the dress never left the model: the same number, 9 for
    // dress_9, now counts as part of the look instead of as something tried on.
    EXPECT_FALSE(screen->CurrentLook()[0].triedOn);
}

// The same tap as in the purchase test with 100 coins instead of 5000. The panel still opens, but
// in its not-enough view, which offers no buy button.
TEST_F(StylingWiring, ALockedTapWithoutTheCoinsOpensTheNotEnoughPanelAndClosingKeepsItTriedOn) {
    QLNPlayerState::CoinBalance(100);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    TapLockedDress();
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_TRUE(lock->event_notEnoughOpen);
    EXPECT_FALSE(lock->CurrentView().showBuyButton);
    // Closed without buying: nothing paid, the item still on and the preview grey.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/Close")));
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 100);
    // NoItem is the result the panel reports when no purchase has gone through, so together with
    // the untouched balance it shows that closing is not treated as an attempt to buy.
    EXPECT_EQ(lock->lastBuyResult, BuyResult::NoItem);
    // The two preview buttons are a pair, one shown while the other is hidden. Both are checked,
    // because a screen showing both at once or neither would pass a check of a single one.
    EXPECT_TRUE(screen->parts.PreviewButtonGrey->ActiveSelf());
    EXPECT_FALSE(screen->parts.PreviewButton->ActiveSelf());
}

// Tried on, its panel closed, then a free dress put on over it: building the lower tabs takes
// nothing off, the free dress stays in the look.
TEST_F(StylingWiring, AFreeItemPutOnAfterAClosedLockPanelStaysOnWhenTheTabsAreBuilt) {
    QLNPlayerState::CoinBalance(100);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    TapLockedDress();
    ASSERT_TRUE(lock->IsOpen());
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/Close")));
    ASSERT_FALSE(lock->IsOpen());
    // A second thumbnail, unlocked this time, replaces the tried-on dress in the same category.
    // What matters is that the state left by the closed lock panel does not catch up with it
    // later.
    auto& free = screen->gameObject().CreateChild("FreeThumb").AddComponent<ThumbnailScript>();
    Table t("dress_1");
    t.lockState = kItemUnlocked;
    free.initObject(t, 1, false);
    free.OnTap();
    harness.Step(2);
    const int worn = InGameScript::myEvent().getDressIndex(Category::Dress);
    // Without this the last comparison could pass for the wrong reason: an empty look before and
    // after the tabs are built would be equal too.
    ASSERT_GT(worn, 0);
    screen->addLowerButton(MyGame::SubCategory::Casualindo);
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), worn) << "the free dress left the look";
}

TEST_F(StylingWiring, SubmittingASinglePlayerLevelFromThePreviewOpensTheResultOnceWhateverIsTapped) {
    // The level count is compared by difference, since it is a stored value that the test neither
    // resets nor assumes to start at zero.
    const int played = QLNGameConstants::LevelsPlayed();
    OpenPreview();
    ASSERT_TRUE(screen->parts.submitButton->ActiveInHierarchy());
    // A single-player level uses the plain submit button and keeps the online one hidden. The
    // bot-match tests below find it the other way round and tap the online button.
    EXPECT_FALSE(screen->parts.submitButtonOnline->ActiveSelf());
    EXPECT_TRUE(harness.Tap(screen->parts.submitButton));
    harness.Step(2);
    // The result of this tap and the next is ignored on purpose: it does not matter whether the
    // buttons still take a tap, as long as nothing more comes of it. The direct call after them
    // reaches the handler even if both buttons are blocked.
    harness.Tap(screen->parts.submitButton);  // inside the submission's wait
    harness.Tap(screen->parts.btnRestyle);    // restyle cannot undo a submission under way
    screen->onClickSendToClient();
    // Long enough for the delayed submission to run, and for a second one to show itself if any of
    // the extra requests had been queued.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(scoreSceneLoads, 1);
    EXPECT_EQ(compareLoads, 0);
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), played + 1);
    // The screen's score calculator scored the look (without it the look scored 0): an
    // empty look's exact 0 scores 1.
    EXPECT_EQ(GameDatas::instance->myCurrentScore, 1.0f);
}

TEST_F(StylingWiring, ThePreviewShowsTheCardRowsOverTheWholeFigureAndRestyleReturnsToStyling) {
    // Hair stands between two scored categories, so the expected rows dress, shoes, bag show both
    // that it is skipped and that the rest keep their order.
    InGameScript::ItemCategory() = {Category::Dress, Category::Hair, Category::Shoes, Category::Bag};
    InGameScript::myEvent().SetCatValue(Category::Dress, 1);  // dress_1, owned from the start
    QLNGameConstants::ShowScoreInScoreCard(0);
    // The camera is put on the face first. Otherwise the scale would be 1 from the start and the
    // check for the whole figure would prove nothing; after the restyle the scale must be above 1
    // again.
    screen->isZoomedCamera = true;
    screen->SetZoomCamera(screen->zoomInCamFOV, {0, 500});
    OpenPreview();
    EXPECT_FALSE(screen->parts.uiPanel->ActiveSelf());
    EXPECT_FALSE(screen->parts.zoomButton->ActiveSelf());
    // The whole figure, whatever the face camera showed.
    EXPECT_FLOAT_EQ(screen->parts.modelArea->Rect().localScale.x, 1.0f);
    InGameScoreReport* card = screen->parts.inGameScoreReport;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->gameObject().ActiveInHierarchy());
    // One row per scored category (Hair has none), in the level's order.
    std::vector<std::string> rows;
    for (ScoreReportPrefab* r : card->scoreReportPrefabPool) rows.push_back(r->gameObject().name);
    EXPECT_EQ(rows, (std::vector<std::string>{"dress", "shoes", "bag"}));
    // Only the dress has a number in this look, so its row shows the applied icon, the shoes row
    // shows the other one, and the count of added items is 1 out of three rows.
    EXPECT_TRUE(card->GetScoreReport(Category::Dress).m_appliedIcon->ActiveSelf());
    EXPECT_TRUE(card->GetScoreReport(Category::Shoes).m_notAppliedIcon->ActiveSelf());
    EXPECT_EQ(card->m_ItemAdded, 1);
    // Without a display the look cannot be drawn: sharing says nothing and the preview returns.
    ASSERT_TRUE(harness.Tap(screen->parts.btnShare));
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(screen->parts.sharePanel->Find("Panel/ShareNow")));
    // The share runs half a second after the tap, so 0.7 seconds takes the test past it. The toast
    // must exist but stay hidden, because there was no picture to share.
    harness.StepSeconds(0.7f);
    ASSERT_NE(screen->parts.submission->toast, nullptr);
    EXPECT_FALSE(screen->parts.submission->toast->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->IsPreviewShowing());

    // Restyle has to undo everything the preview changed: the styling panel returns, play is
    // active again and the zoom from before the preview is restored.
    ASSERT_TRUE(harness.Tap(screen->parts.btnRestyle));
    EXPECT_FALSE(screen->IsPreviewShowing());
    EXPECT_TRUE(screen->parts.uiPanel->ActiveSelf());
    EXPECT_TRUE(screen->isGamePlayActive);
    EXPECT_GT(screen->parts.modelArea->Rect().localScale.x, 1.0f) << "the face camera is back";
}

TEST_F(StylingWiring, ACardRowLeavesThePreviewWithItsCategoryOpen) {
    // The level's own category list is used here, unlike in most tests, so the test first makes
    // sure that it holds bags. Without them the card would have no such row to tap.
    const std::vector<Category> level = InGameScript::ItemCategory();
    ASSERT_NE(std::find(level.begin(), level.end(), Category::Bag), level.end()) << "the first level has bags";
    OpenPreview();
    // The tap is aimed at the row's position, so it has to wait until the card has stopped moving.
    harness.StepSeconds(2.5f);  // the card slides into place
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(&screen->parts.inGameScoreReport->GetScoreReport(Category::Bag).gameObject()));
    EXPECT_FALSE(screen->IsPreviewShowing());
    // The open category is kept in two places, the side selection and the event's current
    // category. Both must follow the tapped row, or the tabs and the wardrobe would disagree.
    EXPECT_EQ(screen->SelectedSideCategory(), Category::Bag);
    EXPECT_EQ(InGameScript::myEvent().currentCat, Category::Bag);
}

// Covers the grey button with nothing tried on: it explains itself with the small bubble and must
// leave both the preview and the lock panel closed.
TEST_F(StylingWiring, TheGreyPreviewButtonMarksTheEmptyCategoriesAndShowsWhyThePreviewWaits) {
    QLNGameConstants::PreviewGreyButtonActive(1);
    // The mandatory list names top and bottom as well, although this level has only dress and
    // shoes. The two categories the level does have are both empty, which keeps the preview grey.
    QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
    InGameScript::ItemCategory() = {Category::Dress, Category::Shoes};
    InGameScript::myEvent().currentCat = Category::Dress;
    // The test changed the category list behind the screen's back. Raising the event makes the
    // screen work out again which of the two preview buttons to show.
    InGameScript::OnUpdateMandatoryItem.Raise(false, 0);
    ASSERT_TRUE(screen->parts.PreviewButtonGrey->ActiveSelf());
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(screen->parts.PreviewButtonGrey));
    EXPECT_EQ(InGameScript::mandatoryState, 1);
    TogglePreviewLockedPopup* hint = screen->parts.togglePreviewLockPopup;
    ASSERT_TRUE(hint->gameObject().ActiveSelf());
    // The hint has two forms, a bubble at the button and a message over the wardrobe. With nothing
    // tried on it is the bubble; the next test reaches the other form.
    EXPECT_TRUE(hint->m_messageAnchor->ActiveSelf()) << "the bubble at the grey button";
    EXPECT_FALSE(hint->PopUp->ActiveSelf());
    EXPECT_FALSE(screen->IsPreviewShowing());
    EXPECT_FALSE(lock->IsOpen());
    // This setting is static, so the test switches it back off for the tests that follow.
    QLNGameConstants::PreviewGreyButtonActive(0);
}

// The grey button may write a remembered item back into the look, and the danger is writing it
// into the wrong category. The test presses the button twice, first with shoes open and then with
// dress.
TEST_F(StylingWiring, TheGreyPreviewButtonPutsATriedOnItemBackOnlyInItsOwnCategory) {
    QLNGameConstants::PreviewGreyButtonActive(1);
    QLNGameConstants::MandatoryItem("dress,shoes");
    QLNPlayerState::CoinBalance(100);
    InGameScript::ItemCategory() = {Category::Dress, Category::Shoes};
    InGameScript::myEvent().currentCat = Category::Dress;
    TapLockedDress();
    ASSERT_TRUE(lock->IsOpen());
    // Closes the panel by its method instead of by a tap. The dress remains tried on but has no
    // number in the look, which is the state the grey button has to deal with.
    lock->hideLockScreen();
    // Both numbers are recorded after the panel has closed, so the first press can be checked for
    // changing neither of them, whichever value stands for empty. Zero or less means that nothing
    // is worn.
    const int emptyDress = InGameScript::myEvent().getDressIndex(Category::Dress);
    const int emptyShoes = InGameScript::myEvent().getDressIndex(Category::Shoes);
    ASSERT_LE(emptyDress, 0) << "tried on, out of the look";

    // Another category is open: nothing is written and the lock panel stays shut.
    InGameScript::myEvent().currentCat = Category::Shoes;
    screen->onClickPreviewGrey();
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), emptyDress);
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Shoes), emptyShoes);
    EXPECT_FALSE(lock->IsOpen());
    // Takes down the hint left by the first press, so the message found after the second press
    // must have been opened by that press.
    screen->parts.togglePreviewLockPopup->forcedDisable();

    // Its own category: back in the look, with the not-enough panel open again.
    InGameScript::myEvent().currentCat = Category::Dress;
    screen->onClickPreviewGrey();
    // The 9 of dress_9 is back in the look. With 100 coins the panel that returns is again the one
    // that says the balance is too small.
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 9);
    EXPECT_TRUE(lock->IsOpen());
    EXPECT_TRUE(lock->event_notEnoughOpen);
    EXPECT_TRUE(screen->parts.togglePreviewLockPopup->PopUp->ActiveSelf()) << "the message over the wardrobe";
    QLNGameConstants::PreviewGreyButtonActive(0);
}

// A priced item tried on and its lock panel closed with the cross: the item stays drawn but
// unpaid, so the preview is grey even with the rest of the look complete, and a submission
// takes it off the model before the look is scored and drawn. Nothing is charged.
struct UnpaidTryOn {
    // One kind of priced item to try on. The category and the item's name have to match, since the
    // test uses the category for the level's list and the name for the row and the price.
    Category category;
    const char* item;  // priced in coins in the shipped price list
};

// Joins the ready styling screen with a test parameter, so SetUp runs afresh for each item and no
// state of one item reaches the other.
class UnpaidTriedOnItem : public StylingWiring, public ::testing::WithParamInterface<UnpaidTryOn> {};

TEST_P(UnpaidTriedOnItem, GreysThePreviewAndNeverReachesTheSubmission) {
    const UnpaidTryOn c = GetParam();
    QLNGameConstants::PreviewGreyButtonActive(1);
    // The dress is the one mandatory category and it is filled below, so the look is complete
    // before the priced item comes in. A preview that turns grey after the tap can then be due to
    // that item alone.
    QLNGameConstants::MandatoryItem("dress");
    QLNPlayerState::CoinBalance(5000);
    // The order fixes the indexes used later: entry 0 of the look is the owned dress, entry 1 the
    // item under test.
    InGameScript::ItemCategory() = {Category::Dress, c.category};
    InGameScript::myEvent().SetCatValue(Category::Dress, 1);  // dress_1, owned from the start
    InGameScript::myEvent().currentCat = c.category;
    // The look was set directly and not by taps, so the event is raised to make the screen look at
    // it again. The coloured button must be showing before the tap, or its disappearance would say
    // nothing.
    InGameScript::OnUpdateMandatoryItem.Raise(false, 0);
    ASSERT_TRUE(screen->parts.PreviewButton->ActiveSelf()) << "the look is complete";

    auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
    Table t(c.item);
    t.lockState = kItemLocked;
    thumb.initObject(t, 0, false);
    thumb.OnTap();
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_FALSE(screen->parts.PreviewButton->ActiveSelf());
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/Close")));
    EXPECT_FALSE(lock->IsOpen());
    // Closing the panel must not bring the coloured button back: the item is still drawn on the
    // model and still unpaid.
    EXPECT_FALSE(screen->parts.PreviewButton->ActiveSelf());
    EXPECT_TRUE(screen->parts.PreviewButtonGrey->ActiveSelf());
    ASSERT_TRUE(screen->CurrentLook()[1].triedOn) << "still worn for trying on";

    // Submitted all the same: the item leaves the model before the score and the picture.
    SubmitContext& context = screen->parts.submission->context;
    // One running list of what was taken off, and a copy of it from the moment of scoring and of
    // drawing. The copies show the order of the steps, which the final state of the model could
    // not.
    std::vector<Category> takenOff, takenOffWhenScored, takenOffWhenDrawn;
    // The wrapper keeps the function it replaces. The capture copies the old function before the
    // assignment stores the new one, so the call inside reaches the real step and not the wrapper
    // itself.
    context.TakeOffModel = [takeOff = context.TakeOffModel, &takenOff](Category x) {
        takenOff.push_back(x);
        takeOff(x);
    };
    context.CalculateScore_V2 = [score = context.CalculateScore_V2, &takenOff, &takenOffWhenScored](bool bot) {
        // The scorer is told whether it scores the bot. Only the player's call is recorded, so
        // scoring a bot cannot overwrite the copy.
        if (!bot) takenOffWhenScored = takenOff;
        return score(bot);
    };
    // The picture step is wrapped in the same way: it notes what had been taken off by then and
    // passes the requested size on unchanged.
    context.drawLook = [draw = context.drawLook, &takenOff, &takenOffWhenDrawn](int w, int h) {
        takenOffWhenDrawn = takenOff;
        return draw(w, h);
    };
    // Called directly because the grey preview leaves no submit button to tap. The submission has
    // to keep the unpaid item out on its own, without relying on the button.
    screen->onClickSendToClient();
    harness.StepSeconds(1.5f);
    EXPECT_EQ(scoreSceneLoads, 1);
    // For hair_9 both copies must be exactly one Hair entry. An empty copy would mean that the
    // step ran while the item was still worn, and two entries would mean that it was taken off
    // twice.
    EXPECT_EQ(takenOffWhenScored, std::vector<Category>{c.category});
    EXPECT_EQ(takenOffWhenDrawn, std::vector<Category>{c.category});
    // The player could afford the item, so an unchanged 5000 and a record that is still locked
    // show that the submission neither charged for it nor gave it away.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 5000);
    const Table* record = ItemTables::GetTable(c.category, c.item);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsUnlocked());
    QLNGameConstants::PreviewGreyButtonActive(0);
}

// Hair and a bag stand for two kinds of layer on the model. The parameter's item name becomes the
// end of the test's name.
INSTANTIATE_TEST_SUITE_P(HairOrGarment, UnpaidTriedOnItem,
                         ::testing::Values(UnpaidTryOn{Category::Hair, "hair_9"}, UnpaidTryOn{Category::Bag, "bag_9"}),
                         [](const ::testing::TestParamInfo<UnpaidTryOn>& info) {
                             // GoogleTest accepts letters, digits and underscores in such a name
                             // and needs the names to be unique; hair_9 and bag_9 meet both rules.
                             return std::string(info.param.item);
                         });

// In a single-player level an item of another theme than the level's asks whether to keep
// it: the prompt says so in every language.
TEST_F(StylingWiring, TheOtherThemePromptSaysWhatItAsks) {
    ASSERT_FALSE(InGameScript::isMultiPlayerGameplay());
    InGameScript::myEvent().currentCat = Category::Dress;
    auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
    Table t("dress_1");
    t.lockState = kItemUnlocked;
    // Adding to the level's own theme gives a name that is sure to differ from it, whichever theme
    // the level has.
    t.category = screen->eventCategory + "Other";
    thumb.initObject(t, 0, false);
    thumb.OnTap();
    engine::GameObject* prompt = screen->parts.otherCategoryPanel;
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->ActiveSelf());
    engine::GameObject* text = prompt->Find("Text");
    ASSERT_NE(text, nullptr);
    auto* label = text->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    // One text per language, in the order of AvailableLanguages, so text i belongs to language i.
    // The sizes are compared before the loop because a shorter list would be read past its end.
    const auto texts = TextLocalization::GetAll("other_theme_text");
    ASSERT_TRUE(texts);
    const auto& languages = TextLocalization::AvailableLanguages();
    ASSERT_EQ(texts->size(), languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
        SCOPED_TRACE(languages[i]);
        // The prompt stays open while the language changes, so the label must follow each switch
        // by itself. Opening the prompt again for each language would not test that.
        ASSERT_TRUE(TextLocalization::SelectLanguage(languages[i]));
        EXPECT_FALSE(label->text.empty());
        EXPECT_EQ(label->text, (*texts)[i]);
    }
    // The language is a global choice, so it is set to English before the test goes on.
    TextLocalization::SelectLanguage("English");
    engine::UpdateAllLayouts();
    // Keep answers the question, and the prompt must close on that one tap.
    ASSERT_TRUE(harness.Tap(prompt->Find("Keep")));
    EXPECT_FALSE(prompt->ActiveSelf());
}

// A bot match may not be sent with a mandatory category empty, and the check has to happen at
// submission, because OpenPreview gets past the grey button here.
TEST_F(StylingWiring, ABotLevelWithAnEmptyMandatoryCategoryShowsTheIncompletePopupInsteadOfSubmitting) {
    GameDatas::instance->gameMode = MyGame::GameMode::Multiplayer;
    QLNGameConstants::MandatoryItem("dress,shoes");
    // Three categories but two mandatory ones: the popup must list dress and shoes and leave out
    // the bag, which is empty too.
    InGameScript::ItemCategory() = {Category::Dress, Category::Shoes, Category::Bag};
    InGameScript::myEvent().SetCatValue(Category::Dress, 1);
    OpenPreview();
    screen->onClickSendToClient();
    InCompleteStylingPopup* popup = screen->parts.inCompleteStylingPopup;
    ASSERT_TRUE(popup->gameObject().ActiveInHierarchy());
    // A fatal check, since the next two lines index the list. The first entry is worn and shows
    // the tick; the second is empty and shows the blip.
    ASSERT_EQ(popup->m_allStylingItemList.size(), 2u);
    EXPECT_TRUE(popup->m_allStylingItemList[0]->m_tickIcon->ActiveSelf()) << "dress";
    EXPECT_TRUE(popup->m_allStylingItemList[1]->m_blipIcon->ActiveSelf()) << "shoes";
    // The normal submission waits before it loads anything, so the test lets that time pass. A
    // match sent despite the popup would be counted by now.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(compareLoads, 0);
    EXPECT_FALSE(screen->IsSubmitting());
    // Its okay button marks the empty categories and returns to styling.
    popup->OnClickOkayButton();
    // The same mandatory state that the grey preview button sets, so the player returns to styling
    // with the empty categories marked.
    EXPECT_EQ(InGameScript::mandatoryState, 1);
    EXPECT_FALSE(screen->IsPreviewShowing());
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
}

// The device key shows or hides the shell's pause screen by the paused flag (nothing without
// one), and leaving the level asks the shell for the loading screen on the way to the diary.
TEST_F(StylingWiring, TheBackKeyTogglesTheShellsPauseScreenAndLeavingGoesThroughItsLoadingScreen) {
    // Records the calls it gets as text instead of opening anything. It is declared before the
    // scoped install, so it is destroyed after the install has ended and is never left installed
    // when it is gone.
    FakeGameplayShell shell;
    Installed<GameplayShell>::Scoped install(shell);
    using Calls = std::vector<std::string>;
    // The table covers the four combinations of the two flags. With a pause screen present, the
    // call carries the opposite of the paused flag; with none present, the list of calls is empty.
    const struct {
        bool present, paused;
        Calls calls;
    } cases[] = {
        {true, false, {"ShowPauseScreen(on)"}},
        {true, true, {"ShowPauseScreen(off)"}},
        {false, false, {}},
        {false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.present ? "pause screen" : "none") + (c.paused ? ", paused" : ""));
        // The calls are cleared for each row, so every expected list holds only what that one key
        // press caused.
        shell.calls.clear();
        shell.pauseScreenPresent = c.present;
        QLNGameConstants::isPaused = c.paused;
        screen->OnBackButtonHandler(true);
        EXPECT_EQ(shell.calls, c.calls);
    }
    QLNGameConstants::isPaused = false;
    shell.calls.clear();
    screen->OnClickYesButtonEventFromSinglePlayer();
    // The fake writes a load as the target scene, an arrow and the scene it comes from, so this
    // single string checks both names and that nothing else was asked of the shell.
    EXPECT_EQ(shell.calls, Calls{"Load(" + std::string(Strings::SCENE_OFFLINE_EVENTS_LISTS) + "<-" +
                                 Strings::SCENE_MAIN_MENU + ")"});
    EXPECT_FALSE(shell.lastDone) << "the diary needs nothing done once it is up";
}

TEST_F(StylingWiring, AStylingTuneLoopsFromTheScreensStartAndStartsAgainWhenTheLookIsSubmitted) {
    // The sound object goes into the persistent scene because the styling scene is loaded again
    // below, and the music source has to survive that.
    engine::GameObject& sound = engine::SceneManager::PersistentScene().CreateObject(SoundManager::kObjectName);
    sound.AddComponent<SoundManager>();
    ASSERT_NE(SoundManager::source01, nullptr);
    // Puts other music on the source first, so a styling tune found afterwards must have been
    // started by the new screen.
    SoundManager::PlayTitleMusic();  // as the hub leaves it
    InGameScript* before = screen;
    engine::SceneManager::LoadScene(Strings::SCENE_IN_GAME);
    // The old screen may still be the instance for a while and there may be none in between, so
    // the wait ends only when there is an instance other than the old one.
    ASSERT_TRUE(harness.StepUntil([before] { return InGameScript::instance && InGameScript::instance != before; }, 60));
    harness.Step(3);
    screen = InGameScript::instance;
    // The name is read from the source at each call, so the checks before and after the submission
    // see what is set at that moment. Either of two tunes may be chosen, so both are accepted.
    auto tune = [] { return SoundManager::source01->clip.filename().string(); };
    EXPECT_TRUE(tune() == "ingame1.ogg" || tune() == "ingame2.ogg") << tune();
    EXPECT_TRUE(SoundManager::source01->loop);
    // The number of starts is what shows a restart. The submission may pick the same tune again,
    // and then the file name alone would look unchanged.
    const int plays = SoundManager::source01->plays;

    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().SetCatValue(Category::Dress, 1);
    OpenPreview();
    ASSERT_TRUE(screen->parts.submitButton->ActiveInHierarchy());
    ASSERT_TRUE(harness.Tap(screen->parts.submitButton));
    EXPECT_EQ(SoundManager::source01->plays, plays) << "not before the submission runs";
    harness.StepSeconds(1.0f);
    EXPECT_EQ(scoreSceneLoads, 1);
    EXPECT_EQ(SoundManager::source01->plays, plays + 1);
    EXPECT_TRUE(tune() == "ingame1.ogg" || tune() == "ingame2.ogg") << tune();
    EXPECT_TRUE(SoundManager::source01->loop);
    // The persistent scene is not cleared by loading another one, so the test removes the sound
    // object itself.
    engine::GameObject::Destroy(&sound);
    harness.Step(1);
}

// The parameter chooses the way out of the preview after the failed submission: true for the
// device's back key, false for the restyle button. Both must end in the same usable screen.
class FailedBotSubmission : public StylingWiring, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedBotSubmission, ThenBackOrRestyleLeavesAUsableScreenThatSubmitsAgain) {
    const bool byBackKey = GetParam();
    GameDatas::instance->gameMode = MyGame::GameMode::Multiplayer;
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().SetCatValue(Category::Dress, 1);
    // The network is gone before the submission starts, so the match must not load and the
    // no-internet scene opens once instead.
    NetworkStatus::SetOverrideForTests(NetworkStatus::NotReachable);
    OpenPreview();
    ASSERT_TRUE(screen->parts.submitButtonOnline->ActiveInHierarchy());
    ASSERT_TRUE(harness.Tap(screen->parts.submitButtonOnline));
    harness.StepSeconds(1.0f);
    EXPECT_EQ(compareLoads, 0);
    EXPECT_EQ(noInternetLoads, 1);
    // The submitting flag has to be released on failure. If it stayed set, a later submission
    // would be taken for a repeated tap and ignored.
    EXPECT_FALSE(screen->IsSubmitting()) << "no longer submitting";
    EXPECT_FALSE(screen->isGamePlayActive) << "on the preview until restyle or back";
    EXPECT_TRUE(screen->IsPreviewShowing());

    if (byBackKey) {
        QLNGameConstants::FTUE(4);
        BackButtonScript().backButtonPressed();
        // The pause state is put back and a pause screen, if there is one, is closed, so the
        // checks after both branches look at the styling screen alone.
        QLNGameConstants::isPaused = false;
        if (PauseScreen::instance) PauseScreen::instance->SetActivatePauseScreen(false);
    } else {
        ASSERT_TRUE(harness.Tap(screen->parts.btnRestyle));
    }
    EXPECT_FALSE(screen->IsPreviewShowing());
    EXPECT_TRUE(screen->isGamePlayActive);
    EXPECT_TRUE(screen->parts.uiPanel->ActiveSelf());

    // Styling again works, and so does the next submission once the network is back.
    screen->RefreshThumbnails();
    // The network returns, and the same button on the same screen must now reach the compare
    // scene. The count of 1 also shows that the failed attempt did not go through late.
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    OpenPreview();
    ASSERT_TRUE(harness.Tap(screen->parts.submitButtonOnline));
    harness.StepSeconds(1.0f);
    EXPECT_EQ(compareLoads, 1);
}

// Runs the test twice, with true for the back key and false for restyle.
INSTANTIATE_TEST_SUITE_P(BackKeyOrRestyle, FailedBotSubmission, ::testing::Values(true, false));

// A priced item of another theme asks only its price: the lock panel opens alone, and after
// the purchase no other-theme prompt is left waiting under it.
TEST_F(StylingWiring, APricedItemOfAnotherThemeAsksOnlyItsPrice) {
    // Enough coins for the purchase at the end, so the lock panel opens in its buying view.
    QLNPlayerState::CoinBalance(5000);
    ASSERT_FALSE(InGameScript::isMultiPlayerGameplay());
    InGameScript::myEvent().currentCat = Category::Dress;
    auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
    Table t("dress_9");
    t.lockState = kItemLocked;
    // The row now has two reasons to ask something: it is locked, and its theme differs from the
    // level's. The price must win, and the theme must not be asked about at all.
    t.category = screen->eventCategory + "Other";
    thumb.initObject(t, 0, false);
    thumb.OnTap();
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_FALSE(screen->parts.otherCategoryPanel->ActiveSelf()) << "two questions at once";
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/BuyNow")));
    EXPECT_EQ(lock->lastBuyResult, BuyResult::Bought);
    EXPECT_FALSE(lock->IsOpen());
    // Checked again after buying, since a prompt that was merely held back while the lock panel
    // was open would appear at this point.
    EXPECT_FALSE(screen->parts.otherCategoryPanel->ActiveSelf()) << "a prompt still waiting after the purchase";
}

// Three layers are opened together and then closed with one press each. After each press the test
// looks at the layer that should have gone and, where there is one, at the next that should still
// be there.
TEST_F(StylingWiring, TheBackKeyClosesOneLayerAtATimeInTheScreensOrder) {
    QLNPlayerState::CoinBalance(5000);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    // Level info over a lock panel over the other-category prompt.
    screen->parts.otherCategoryPanel->SetActive(true);
    TapLockedDress();
    ASSERT_TRUE(lock->IsOpen());
    screen->OnClickShowTip();
    LevelInfoPanel* info = screen->parts.m_levelInfoPanel;
    ASSERT_TRUE(info->IsActive());

    screen->onBackPressed();
    // The level info takes a moment to close, so its state is read after half a second. The lock
    // panel must have survived that same press.
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(info->IsActive());
    EXPECT_TRUE(lock->IsOpen());
    screen->onBackPressed();
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_TRUE(screen->parts.otherCategoryPanel->ActiveSelf());
    screen->onBackPressed();
    EXPECT_FALSE(screen->parts.otherCategoryPanel->ActiveSelf());
    // The press that closes the last layer must not also ask about leaving; that takes a press of
    // its own.
    EXPECT_FALSE(screen->parts.backPopup->ActiveSelf());
    // Nothing left open: the on-screen back button asks about leaving the level.
    screen->onBackPressed();
    ASSERT_TRUE(screen->parts.backPopup->ActiveSelf());
    // A static counter that other tests may have raised, so the load is recognised by an increase
    // of one.
    const int loads = GameplayLoading::loadRequests;
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(screen->parts.backPopup->Find("Panel/YesButton")));
    EXPECT_EQ(GameplayLoading::loadRequests, loads + 1);
    EXPECT_EQ(GameplayLoading::lastScene, Strings::SCENE_OFFLINE_EVENTS_LISTS);
    EXPECT_EQ(GameplayLoading::lastPreviousScene, Strings::SCENE_MAIN_MENU);
    EXPECT_TRUE(QLN::GameManager::Instance().doOpenStyleDiary);
    // Leaving with an unpaid dress on must not carry it along: the level's look has no dress
    // number any more.
    EXPECT_LE(InGameScript::myEvent().getDressIndex(Category::Dress), 0) << "the tried-on item left the look";
}

TEST_F(StylingWiring, TheDeviceBackKeyOpensAndClosesThePauseScreenOverStyling) {
    QLNGameConstants::FTUE(4);
    ASSERT_NE(PauseScreen::instance, nullptr);
    // Goes through the device key's own handler, which leads to the pause screen, whereas the
    // screen's onBackPressed leads to the question about leaving.
    BackButtonScript().backButtonPressed();
    EXPECT_TRUE(PauseScreen::instance->IsActive()) << BackButtonScript::lastAction;
    EXPECT_FALSE(screen->parts.backPopup->ActiveSelf()) << "the pause screen asks about leaving";
    BackButtonScript().backButtonPressed();
    EXPECT_FALSE(PauseScreen::instance->IsActive());
    // The paused flag is static, so it is cleared for the tests that follow.
    QLNGameConstants::isPaused = false;
}

TEST_F(StylingWiring, TheClosetHintShowsOnTheFirstClosetPageWithItemsOnlyAndHidesForTheShop) {
    // The hint counts how often it was shown and stops after the first time, so the count is set
    // to zero for the test to see it at all.
    QLNGameConstants::ClosetAlertCount(0);
    auto* rows = ThumbnailContentHolderHandler::Instance;
    ASSERT_NE(rows, nullptr);
    ToggleClosetPopup* hint = screen->parts.toggleClosetPopup;
    // The arguments are the category, whether the shop is shown, and the number of items. Hair
    // does not use up the one showing, as the shoes on the next call still get theirs.
    rows->ToggleClosetPopup(Category::Hair, false, 3);  // not for hair
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
    rows->ToggleClosetPopup(Category::Shoes, false, 3);
    ASSERT_TRUE(hint->gameObject().ActiveSelf());
    EXPECT_TRUE(hint->PopUpSmall->ActiveSelf()) << "the small hint over the shoes";
    rows->ToggleClosetPopup(Category::Shoes, true, 3);
    EXPECT_FALSE(hint->gameObject().ActiveSelf()) << "hidden for the shop";
    // The same kind of call that worked for the shoes now does nothing, because the hint has
    // already been shown once.
    rows->ToggleClosetPopup(Category::Dress, false, 3);
    EXPECT_FALSE(hint->gameObject().ActiveSelf()) << "once per install";
    // The preview closes a shown hint.
    hint->TogglePopup(true);
    // The hint was switched on by hand just before, as it would not come up by itself again, so
    // that the preview has something to close.
    OpenPreview();
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
}

TEST_F(StylingWiring, TheNoInternetHintIsForWardrobesOtherThanHairAndSkinTone) {
    ToggleNoInternetPopup* hint = screen->parts.toggleNoInternetPopup;
    ASSERT_NE(hint, nullptr);
    // The same call is made twice with only the open category changed, so the difference in the
    // hint comes from the category.
    InGameScript::myEvent().currentCat = Category::Hair;
    screen->showToggleNoInternetPopup();
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
    InGameScript::myEvent().currentCat = Category::Dress;
    screen->showToggleNoInternetPopup();
    EXPECT_TRUE(hint->gameObject().ActiveSelf());
    EXPECT_TRUE(hint->PopUp->ActiveSelf());
}

TEST_F(StylingWiring, ThePauseButtonOpensThePauseScreenOverTheStylingScreen) {
    ASSERT_NE(PauseScreen::instance, nullptr);
    engine::UpdateAllLayouts();
    // Both fields are static and may hold a value from an earlier opening. Cleared first, they
    // show what this tap wrote.
    QLNGameConstants::FeedbackSource.clear();
    QLNGameConstants::SettingSource.clear();
    ASSERT_TRUE(harness.Tap(&PauseScreen::instance->pauseButton->gameObject()));
    EXPECT_TRUE(PauseScreen::instance->IsActive());
    // What the pause screen's feedback and settings report it was opened from.
    EXPECT_EQ(QLNGameConstants::FeedbackSource, "pause_setting");
    EXPECT_EQ(QLNGameConstants::SettingSource, "pausescreen");
    QLNGameConstants::isPaused = false;
}

// Pausing the level opens the pause screen, except over the preview or the brief or during
// an in-game purchase; the purchase mark is cleared either way.
TEST_F(StylingWiring, PausingTheLevelWaitsForThePreviewTheBriefAndAPurchase) {
    ASSERT_NE(PauseScreen::instance, nullptr);
    // A case names what is in the way and whether the level should then pause. Each of the three
    // obstacles appears alone, so a failure points at the one that was ignored.
    struct Case {
        const char* name;
        bool preview, brief, purchasing;
        bool pauses;
    };
    for (const Case c : {Case{"styling", false, false, false, true}, Case{"preview", true, false, false, false},
                         Case{"brief", false, true, false, false}, Case{"purchase", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Every case starts with the pause screen closed and the flag off, since the first case
        // leaves both on.
        PauseScreen::instance->SetActivatePauseScreen(false);
        QLNGameConstants::isPaused = false;
        if (c.preview) OpenPreview();
        if (c.brief) screen->parts.m_levelInfoPanel->ShowTipPanel(true, false);
        QLNGameConstants::isPurchasingIapFromIngameIap = c.purchasing;
        screen->PauseGame("test");
        // The pause screen and the global flag have to agree. A set flag without a visible screen
        // would leave the game paused with nothing to resume it from.
        EXPECT_EQ(PauseScreen::instance->IsActive(), c.pauses);
        EXPECT_EQ(QLNGameConstants::isPaused, c.pauses);
        EXPECT_FALSE(QLNGameConstants::isPurchasingIapFromIngameIap);
        // Removes this case's obstacle again, so the next one meets plain styling. The brief gets
        // half a second more because it does not close at once.
        if (c.preview) screen->hidePreviewPanel();
        if (c.brief) {
            screen->parts.m_levelInfoPanel->HideTipPanel();
            harness.StepSeconds(0.5f);
        }
    }
    PauseScreen::instance->SetActivatePauseScreen(false);
    QLNGameConstants::isPaused = false;
}

// The make-up footer fades to 0.7 as the face zooms in and out again as it zooms out.
TEST_F(StylingWiring, TheMakeUpFooterFadesWithTheZoom) {
    auto* footer = screen->parts.makeUpFooter->GetComponent<engine::Image>();
    ASSERT_NE(footer, nullptr);
    // Two toggles cover both directions whichever way the camera stands at the start; the
    // direction is worked out afresh on each round.
    for (int toggle = 0; toggle < 2; ++toggle) {
        // The camera counts as zoomed in when its field of view is more than 1 below the
        // zoomed-out value. The margin keeps a view that has not quite reached its end from being
        // misread.
        const bool zoomingOut = screen->ZoomFieldOfView() < screen->zoomOutCamFOV - 1;
        const float alpha = zoomingOut ? 0.0f : InGameScript::kFooterZoomedAlpha;
        SCOPED_TRACE(zoomingOut ? "zooming out" : "zooming in");
        screen->ToggleZoom();
        harness.StepSeconds(0.7f);
        // The alpha is reached by a gradual fade, so it is compared with a small tolerance after
        // the time given to the fade.
        EXPECT_NEAR(footer->color.a, alpha, 0.01f);
    }
}

TEST_F(StylingWiring, TheColourChoiceCloses) {
    // The screen gets a panel made for this test, so the closing can be seen without going through
    // the choice of a colour.
    auto& panel = screen->gameObject().CreateChild("MultiColorPanel");
    screen->parts.multiColorPanel = &panel;
    screen->hideMultiColorPanel();
    EXPECT_FALSE(panel.ActiveSelf());
    // With no panel set the call must simply return; reaching the end of the test without a crash
    // is the check.
    screen->parts.multiColorPanel = nullptr;
    screen->hideMultiColorPanel();  // a screen without one
}

// A popup opened over the styling screen covers the pause button: its dimmer draws above it
// and takes a tap on it. The pause popup, opened last, is on top of such a popup in turn.
TEST_F(StylingWiring, PopupsOverTheStylingScreenCoverThePauseButton) {
    ASSERT_NE(PauseScreen::instance, nullptr);
    engine::GameObject* pause = &PauseScreen::instance->pauseButton->gameObject();
    QLNPlayerState::CoinBalance(5000);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    // A case opens its popup through the screen's own route and returns the root object, so the
    // loop can treat both popups alike.
    struct Case {
        const char* what;
        std::function<engine::GameObject*()> open;  // returns the popup's root
    };
    const Case cases[] = {
        {"the question about leaving",
         [&] {
             screen->onBackPressed();
             return screen->parts.backPopup;
         }},
        {"the lock panel",
         [&] {
             TapLockedDress();
             return screen->gameObject().Find(LockedItemPanel::kPanelName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* popup = c.open();
        ASSERT_NE(popup, nullptr);
        harness.Step(30);
        ASSERT_TRUE(popup->ActiveInHierarchy());
        engine::UpdateAllLayouts();
        // The hit test asks which object would take a tap at the middle of the pause button. The
        // answer must be the popup or something inside it, which holds for a dimmer that is a
        // child of the popup.
        const engine::Vec2 onPause = pause->Rect().WorldRect().Center();
        engine::GameObject* hit = engine::Input::HitTest(onPause);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == popup || hit->IsDescendantOf(popup)) << "a tap on the pause button reaches " << hit->Path();
        // The pause screen opened now draws over the popup.
        PauseScreen::instance->SetActivatePauseScreen(true);
        // The pause screen is opened while the popup is still up. An object of the pause popup
        // must now win the hit test, which shows that the order follows the opening and is not
        // fixed.
        harness.Step(30);
        engine::UpdateAllLayouts();
        hit = engine::Input::HitTest(engine::Vec2{540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->IsDescendantOf(PauseScreen::instance->pausePopup)) << hit->Path();
        PauseScreen::instance->SetActivatePauseScreen(false);
        QLNGameConstants::isPaused = false;
        // Switches the popup off directly, so the second case does not find the first one still
        // covering the button.
        popup->SetActive(false);
        harness.Step(2);
    }
}

}  // namespace

namespace {

// The preview's pictures with a display, so the look can be drawn off screen.
class StylingPictures : public StylingWiring {
protected:
    // The pictures folder is set in the environment before the base fixture starts the game, so
    // whatever reads the variable from then on gets the temporary folder and not the user's own.
    void SetUp() override {
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        StylingWiring::SetUp();
        // Counts popup scene loads in the same way the base fixture counts the others, so opening
        // the brand showcase can be checked without building it.
        engine::SceneManager::Register(Strings::SCENE_POPUP, [this](engine::Scene&) { ++popupLoads; });
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it is removed before later tests run.
        unsetenv("XDG_PICTURES_DIR");
        StylingWiring::TearDown();
    }
    // Shared pictures: the PNGs (each has its text beside it).
    static size_t PngsIn(const std::filesystem::path& folder) {
        size_t files = 0;
        // The folder may not exist before the first share, and a directory iterator throws on a
        // missing path, so that case is answered with zero. Subfolders are not searched.
        if (!std::filesystem::exists(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.path().extension() == ".png" ? 1 : 0;
        return files;
    }
    static size_t FilesIn(const std::filesystem::path& folder) {
        size_t files = 0;
        if (!std::filesystem::exists(folder)) return files;
        // Unlike the count of PNGs, this one goes into subfolders and takes any regular file, so a
        // picture is found wherever it was put below the folder. Directories themselves are not
        // counted.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            files += entry.is_regular_file() ? 1 : 0;
        return files;
    }
    // The object must carry a Button; there is no check for one here.
    bool Interactable(engine::GameObject* go) const { return go->GetComponent<engine::Button>()->interactable; }

    testing_support::TempDir pictures;
    // Needs the harness of the base fixture, which is already constructed at this point and
    // outlives this member.
    engine::HarnessDraw draw{harness, 540, 960};
    int popupLoads = 0;
};

TEST_F(StylingPictures, TheCameraFlashesThenOffersThePerfectSnapWhoseShareWritesThePictureOnce) {
    OpenPreview();
    engine::GameObject* snap = screen->parts.perfectSnapPanel;
    engine::Image* flash = screen->parts.cameraEffect;
    ASSERT_TRUE(snap && flash);
    // The counter is a stored value, so it is read before the tap and compared by difference.
    const int saved = QLNGameConstants::SaveImageCounter();
    ASSERT_TRUE(harness.Tap(screen->parts.btnScreenshot));
    EXPECT_EQ(FilesIn(pictures.Path()), 1u) << "the picture is in the pictures folder at once";
    EXPECT_EQ(QLNGameConstants::SaveImageCounter(), saved + 1);
    EXPECT_FALSE(Interactable(screen->parts.btnScreenshot));
    // The button is already disabled, so the handler is called directly. It has to refuse by
    // itself while a picture is being taken, and the counter shows that it did.
    screen->onclickCameraBtn();  // a second tap while the picture is taken
    EXPECT_EQ(QLNGameConstants::SaveImageCounter(), saved + 1);
    EXPECT_FALSE(flash->gameObject().ActiveSelf());

    harness.StepSeconds(0.6f);  // the flash
    EXPECT_TRUE(flash->gameObject().ActiveSelf());
    EXPECT_FALSE(snap->ActiveInHierarchy());
    harness.StepSeconds(0.5f);  // then the perfect snap, over the preview
    EXPECT_FALSE(flash->gameObject().ActiveSelf());
    EXPECT_TRUE(snap->ActiveInHierarchy());
    EXPECT_TRUE(screen->IsPreviewShowing());
    EXPECT_TRUE(Interactable(screen->parts.btnScreenshot));
    EXPECT_FALSE(screen->IsTakingPicture());

    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(snap->Find("ShareNow")));
    EXPECT_FALSE(snap->ActiveSelf());
    // The panel has closed, yet the handler can still be reached. The single PNG counted after the
    // wait shows that the second request was dropped and not queued.
    screen->onClickPerfectSnapBtn();  // again inside the wait: one share
    harness.StepSeconds(0.7f);
    EXPECT_EQ(PngsIn(platform::LocalShare::ShareFolder()), 1u);
    EXPECT_TRUE(screen->parts.submission->toast->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->IsPreviewShowing());

    // Opening the preview again starts without the perfect snap.
    screen->parts.perfectSnapPanel->SetActive(true);
    // The panel was just switched on by hand as if left over. Closing and reopening the preview
    // must clear it, or the new preview would begin under an old offer.
    screen->hidePreviewPanel();
    screen->onClickPreviewButton();
    EXPECT_FALSE(snap->ActiveSelf());
}

TEST_F(StylingPictures, TheCameraClicksOnTheGameSoundSourceThenAStylingTuneLoopsAgain) {
    engine::GameObject& sound = engine::SceneManager::PersistentScene().CreateObject(SoundManager::kObjectName);
    sound.AddComponent<SoundManager>();
    ASSERT_NE(SoundManager::source01, nullptr);
    OpenPreview();
    // Opening the preview may have started sounds of its own, so counting begins here. The click
    // must then add one start and the returning music a second.
    const int plays = SoundManager::source01->plays;
    ASSERT_TRUE(harness.Tap(screen->parts.btnScreenshot));
    harness.StepSeconds(0.6f);  // the flash, with the click
    EXPECT_EQ(SoundManager::source01->clip.filename(), "camera.ogg");
    // The click plays once on the same source that loops the music, so looping has to be off for
    // it and on again for the tune.
    EXPECT_FALSE(SoundManager::source01->loop);
    EXPECT_EQ(SoundManager::source01->plays, plays + 1);
    harness.StepSeconds(0.5f);  // the perfect snap, and the music back
    const std::string tune = SoundManager::source01->clip.filename().string();
    EXPECT_TRUE(tune == "ingame1.ogg" || tune == "ingame2.ogg") << tune;
    EXPECT_TRUE(SoundManager::source01->loop);
    EXPECT_EQ(SoundManager::source01->plays, plays + 2);
    // Removed by hand because the persistent scene outlives the test.
    engine::GameObject::Destroy(&sound);
    harness.Step(1);
}

TEST_F(StylingPictures, LeavingThePreviewDuringTheFlashPutsNoPerfectSnapOverStyling) {
    OpenPreview();
    ASSERT_TRUE(harness.Tap(screen->parts.btnScreenshot));
    // Leaves the preview right after the tap, while the steps of the flash are still to come.
    ASSERT_TRUE(harness.Tap(screen->parts.btnRestyle));
    // An undisturbed run would have shown the perfect snap by 1.1 seconds, so after 1.2 its
    // absence means that the run was stopped. The camera button must be usable again all the same.
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(screen->IsPreviewShowing());
    EXPECT_FALSE(screen->parts.perfectSnapPanel->ActiveInHierarchy());
    EXPECT_FALSE(screen->parts.cameraEffect->gameObject().ActiveSelf());
    EXPECT_TRUE(Interactable(screen->parts.btnScreenshot));
}

TEST_F(StylingPictures, TheSharePanelSharesOnceReturnsToThePreviewAndOpensTheBrandShowcase) {
    OpenPreview();
    engine::GameObject* share = screen->parts.sharePanel;
    ASSERT_NE(share, nullptr);
    // Over the hidden preview; its close and the back key return to the preview.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close");
        ASSERT_TRUE(harness.Tap(screen->parts.btnShare));
        EXPECT_TRUE(share->ActiveSelf());
        // The share panel takes the preview's place, so the preview is hidden until the panel is
        // closed again.
        EXPECT_FALSE(screen->IsPreviewShowing());
        engine::UpdateAllLayouts();
        if (byBackKey) screen->onBackPressed();
        else ASSERT_TRUE(harness.Tap(share->Find("Panel/Close")));
        EXPECT_FALSE(share->ActiveSelf());
        EXPECT_TRUE(screen->IsPreviewShowing());
        // The back key must use up its press on the share panel and not also bring up the question
        // about leaving.
        EXPECT_FALSE(screen->parts.backPopup->ActiveSelf());
    }

    ASSERT_TRUE(harness.Tap(screen->parts.btnShare));
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(share->Find("Panel/ShowcaseBrand")));
    // The showcase opens as a popup scene over the styling screen, and the share panel stays where
    // it is, so the next tap can still reach its share button.
    harness.Step(3);
    EXPECT_EQ(popupLoads, 1);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_SHOWCASE_BRAND);

    ASSERT_TRUE(harness.Tap(share->Find("Panel/ShareNow")));
    // The first tap has started the half-second wait, so the folder is still empty right after
    // this call, and one picture, not two, must be there when the wait is over.
    screen->ShareScreenShotClicked();  // a second tap inside the wait
    EXPECT_EQ(PngsIn(platform::LocalShare::ShareFolder()), 0u) << "shared after half a second";
    harness.StepSeconds(0.7f);
    EXPECT_EQ(PngsIn(platform::LocalShare::ShareFolder()), 1u);
    EXPECT_TRUE(screen->parts.submission->toast->gameObject().ActiveSelf());
    EXPECT_FALSE(share->ActiveSelf());
    EXPECT_TRUE(screen->IsPreviewShowing());
}

}  // namespace

namespace {

// The server clock moving with the harness's fixed steps from a set epoch; every other
// service is the game's.
class StepClock final : public DataServices {
public:
    // The service in use is looked up at construction, so a StepClock must be created before it is
    // installed in that service's place. Created afterwards it could end up forwarding the calls
    // to itself.
    explicit StepClock(std::int64_t epochMs)
        : m_epoch(epochMs), m_start(engine::Time::realtimeSinceStartup()), m_real(Installed<DataServices>::Get()) {}
    int64_t ServerNow() override {
        // The engine's time is in seconds and the server's in milliseconds. At 0.4 seconds after
        // construction this gives the epoch plus 400, so the server time moves with the harness
        // and not with the machine's clock.
        return m_epoch + static_cast<std::int64_t>((engine::Time::realtimeSinceStartup() - m_start) * 1000.0);
    }
    // Texts, languages and bundle paths pass straight through, so replacing the clock does not
    // change what the screen shows or loads.
    std::string Text(const std::string& key) override { return m_real.Text(key); }
    std::optional<std::filesystem::path> PersistentBundlePath(const std::string& name) override {
        return m_real.PersistentBundlePath(name);
    }
    void SelectLanguage(const std::string& language) override { m_real.SelectLanguage(language); }
    std::string CurrentLanguage() override { return m_real.CurrentLanguage(); }

private:
    std::int64_t m_epoch;
    double m_start;
    // A reference and not an owner: the service found at construction must live as long as this
    // object.
    DataServices& m_real;
};

}  // namespace

TEST_F(StylingWiring, ALimitedTimeItemThatExpiresDuringTheLevelLeavesTheLookAtTheNextStep) {
    constexpr std::int64_t kEpoch = 1'800'000'000'000;
    // Made first and installed second, for the sake of the service it forwards to. The scope puts
    // the earlier service back when the test ends, before the clock is destroyed.
    StepClock clock(kEpoch);
    Installed<DataServices>::Scoped fixedClock(clock);
    QLNGameConstants::MandatoryItem("dress");
    InGameScript::ItemCategory() = {Category::Dress, Category::Shoes};
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    // An entry stores when the unlock began, and its end is that moment plus this duration.
    // Starting the dress at the epoch plus 500 minus the duration therefore puts its end at the
    // epoch plus 500, while the shoes keep the full duration.
    const std::int64_t duration = static_cast<std::int64_t>(QLNGameConstants::FreeVideoOwnSeconds()) * 1000;
    // The dress's unlock ends half a second from now; the shoes' runs on.
    freeVideo.freeVideoDatas = {{"dress_2", true, kEpoch + 500 - duration, 1}, {"shoes_2", true, kEpoch, 1}};
    ASSERT_NE(screen->m_playerCharacter, nullptr);
    // A small picture of one colour is enough, since the test asks whether an outfit is worn and
    // not how it looks.
    auto picture = [](const std::string& name) {
        auto texture = engine::Texture::FromPixels(engine::PixelImage(4, 4, 0xff00ffffu), name);
        return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f},
                                                engine::SpriteBorder{}, name);
    };
    screen->m_playerCharacter->ApplyModelDress(Category::Dress, "dress_2", picture("dress_2"), nullptr);
    screen->m_playerCharacter->ApplyModelDress(Category::Shoes, "shoes_2", picture("shoes_2"), nullptr);
    ASSERT_TRUE(screen->m_playerCharacter->IsOutfitWorn("dress_2"));
    // The worn picture, the number in the look and the list of limited items are three separate
    // records. The test fills each of them, because expiry must change the last two and leave the
    // first alone.
    InGameScript::myEvent().SetCatValue(Category::Dress, 2);
    InGameScript::myEvent().SetCatValue(Category::Shoes, 2);
    screen->AddUnlockedLimitedTimeItem("dress_2");
    screen->AddUnlockedLimitedTimeItem("shoes_2");
    std::vector<std::pair<bool, int>> raised;
    // Notes each raise of the event with its arguments. The listener refers to a local list, so it
    // is removed before the test ends.
    const int listener = InGameScript::OnUpdateMandatoryItem.Add([&](bool r, int s) { raised.emplace_back(r, s); });

    // 0.4 seconds stays short of the dress's end at 0.5 and nothing may have changed. The 0.2
    // seconds that follow carry the clock past it to 0.6.
    harness.StepSeconds(0.4f);
    EXPECT_EQ(InGameScript::myEvent().Dress, 2) << "still within its unlock";
    EXPECT_EQ(screen->UnlockedLimitedTimeItems.size(), 2u);
    EXPECT_TRUE(raised.empty());
    harness.StepSeconds(0.2f);
    EXPECT_EQ(InGameScript::myEvent().Dress, -1) << "expired while worn: out of the look";
    EXPECT_EQ(InGameScript::myEvent().Shoes, 2);
    EXPECT_EQ(screen->UnlockedLimitedTimeItems, std::vector<std::string>{"shoes_2"});
    EXPECT_TRUE(screen->m_playerCharacter->IsOutfitWorn("dress_2")) << "the picture stays drawn";
    // Exactly one raise: the expiry is reported when it is found and not again on the steps after
    // it. The index below also needs the list not to be empty.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(false, 0));
    // The dress was the mandatory item, so losing it makes the look incomplete.
    EXPECT_FALSE(screen->AllMandatoryItemApplied());
    InGameScript::OnUpdateMandatoryItem.Remove(listener);
    // The configuration belongs to the game manager, which outlives the test, so the made-up
    // entries are removed.
    freeVideo.freeVideoDatas.clear();
}

// In a bot match the brief's badge waits in black until the match's screen has loaded; then
// it goes and takes its own colour back. A lone level's badge keeps its colour.
TEST_F(StylingWiring, ABotMatchsBadgeWaitsInBlackUntilTheMatchsScreenHasLoaded) {
    for (const auto mode : {MyGame::GameMode::SinglePlayer, MyGame::GameMode::Multiplayer}) {
        const bool botMatch = mode == MyGame::GameMode::Multiplayer;
        SCOPED_TRACE(botMatch ? "bot match" : "lone level");
        GameDatas::instance->gameMode = mode;
        InGameScript* before = InGameScript::instance;
        engine::SceneManager::LoadScene(Strings::SCENE_IN_GAME);
        ASSERT_TRUE(harness.StepUntil(
            [before] { return InGameScript::instance != nullptr && InGameScript::instance != before; }, 60));
        harness.Step(2);
        LevelInfoPanel* info = InGameScript::instance->parts.m_levelInfoPanel;
        ASSERT_NE(info, nullptr);
        auto* badge = info->m_tipBachPatch->GetComponent<engine::Image>();
        ASSERT_NE(badge, nullptr);
        // Comparing the two truth values covers both modes in one line: black is required in the
        // bot match and forbidden in the lone level.
        EXPECT_EQ(badge->color == engine::Color::Black(), botMatch);
        if (!botMatch) continue;
        // The panel keeps the badge's real colour aside while it is black. It must not be black
        // itself, or the check that it comes back would prove nothing.
        const engine::Color own = info->m_tempTipBatchColor;
        EXPECT_FALSE(own == engine::Color::Black());
        // Stands for the moment when the match's screen has loaded. The badge is then hidden and
        // gets its colour back in the same call.
        InGameScript::instance->StartOnlineTimer();
        EXPECT_FALSE(info->m_tipBachPatch->ActiveSelf());
        EXPECT_TRUE(badge->color == own);
    }
    GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
}

namespace {
// Opens the styling screen afresh (the fixture's one goes) and returns it.
InGameScript* ReopenStyling(engine::Harness& harness) {
    // The old pointer is kept only to be compared with the new one. After this call the fixture's
    // screen and lock still point at the old screen, so callers have to use the returned pointer.
    InGameScript* before = InGameScript::instance;
    engine::SceneManager::LoadScene(Strings::SCENE_IN_GAME);
    // A null result means that no new screen came up in time; callers assert on it before they use
    // it.
    if (!harness.StepUntil([before] { return InGameScript::instance && InGameScript::instance != before; }, 60))
        return nullptr;
    harness.Step(2);
    return InGameScript::instance;
}
}  // namespace

// Each level starts from a clean slate: the last level's prompts, bought time, video count
// and planned next level are forgotten.
TEST_F(StylingWiring, EachStylingScreenForgetsTheLastLevelsPromptsTimeAndVideos) {
    // Every value is set to something other than its cleared state, so each check below can
    // succeed only if opening the screen reset it.
    QLNGameConstants::AppRatorShown = QLNGameConstants::PNSPopupShown = true;
    QLNGameConstants::showTimeUpLoseScreen = true;
    QLNGameConstants::purchasedTime = 60;
    QLNGameConstants::nextLevelToStart = 4;
    QLN::GameManager::Instance().currentRewardedVideoCount = 3;
    ASSERT_NE(ReopenStyling(harness), nullptr);
    EXPECT_FALSE(QLNGameConstants::AppRatorShown);
    EXPECT_FALSE(QLNGameConstants::PNSPopupShown);
    EXPECT_FALSE(QLNGameConstants::showTimeUpLoseScreen);
    EXPECT_EQ(QLNGameConstants::purchasedTime, 0);
    EXPECT_EQ(QLNGameConstants::nextLevelToStart, 0);
    EXPECT_EQ(QLN::GameManager::Instance().currentRewardedVideoCount, 0);
}

// The guided first level hides the back button and points the hand at the brief, once.
TEST_F(StylingWiring, TheGuidedFirstLevelHidesTheBackButtonAndPointsAtTheBriefOnce) {
    struct Case {
        const char* name;
        bool flowOn;
        int ftue;
        bool guided;
    };
    // The hand needs both conditions, the flow switched on and the level value at 1. The other two
    // cases each break one of them.
    for (const Case c : {Case{"guided flow, first level", true, 1, true}, Case{"guided flow, later", true, 2, false},
                         Case{"no guided flow", false, 1, false}}) {
        SCOPED_TRACE(c.name);
        // Both settings are written before the screen is opened, because the screen decides what
        // to show while it starts.
        QLNGameConstants::IsFtueGameFlowOn(c.flowOn);
        QLNGameConstants::FTUE(c.ftue);
        InGameScript* styling = ReopenStyling(harness);
        ASSERT_NE(styling, nullptr);
        EXPECT_EQ(styling->parts.m_BackButton->ActiveSelf(), !c.guided);
        EXPECT_EQ(styling->parts.m_levelInfoPanel->m_ButtonAnimation->ActiveSelf(), c.guided);
        // The guided opening moves the value from 1 to 2, which is what limits it to one time: the
        // second case starts at 2 and gets no hand. In the cases that are not guided the value
        // must stay as it was.
        EXPECT_EQ(QLNGameConstants::FTUE(), c.guided ? 2 : c.ftue);
    }
    QLNGameConstants::IsFtueGameFlowOn(false);
}

// New content is offered only with a network; without one the no-internet panel says why.
TEST_F(StylingWiring, NewContentIsOfferedWithANetworkAndTheNoInternetPanelShowsWithout) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        NetworkStatus::SetOverrideForTests(online ? 2 : 0);
        // The active panel is static and would still name the panel of an earlier opening, so it
        // is emptied before each round.
        LevelLoader::activePanel.clear();
        const int noInternetBefore = noInternetLoads;
        screen->downloadAll();
        harness.Step(3);
        // Each line compares two truth values, so it also checks that the wrong panel stays away:
        // no offer without a network, and no warning with one.
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_NEW_CONTENT, online);
        EXPECT_EQ(noInternetLoads > noInternetBefore, !online);
    }
}

TEST_F(StylingWiring, UnloadingTheBundlesLetsTheLoaderDropWhatItHasAFewFramesLater) {
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    ASSERT_NE(api, nullptr);
    // Set by hand so that the loader's reset can be seen. The flag has to survive the call itself
    // and be cleared within the next ten frames.
    api->IsPreCachingDone = true;
    screen->UnloadBundles();
    EXPECT_TRUE(api->IsPreCachingDone) << "not on this frame";
    harness.Step(10);
    EXPECT_FALSE(api->IsPreCachingDone);
    EXPECT_TRUE(api->CachedBundles.empty());
}

// A special-event level dresses the event's own model.
TEST_F(StylingWiring, ASpecialEventLevelDressesTheEventsOwnModel) {
    // The handler lives in the persistent scene and may remain from an earlier test, so one is
    // added only when none is there.
    if (!SpecialEventHandler::instance)
        engine::SceneManager::PersistentScene().CreateObject("SpecialEventHandler").AddComponent<SpecialEventHandler>();
    SpecialEventHandler& handler = *SpecialEventHandler::instance;
    SpecialEventLevelsData& data = testing_support::GiveLevelsData(handler, 6, 1);
    // Marks the selected event as one made of levels, the type for which the screen is expected to
    // use the event's own level data.
    handler.getEventSet()
        ->specialEvents[static_cast<std::size_t>(handler.selectedSpecialEventId)]
        .config.specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
    EventData level;
    level.id = 0;
    level.type = "Party";
    level.model = "brd_b";
    level.canvas = {"dress", "shoes"};
    data.m_specialEventsContest.InitOutfitInfo({level});
    const std::string modelBefore = QLNGameConstants::CurrentModelName;
    // The current model differs from the level's brd_b, so finding brd_b after the screen has
    // opened shows that the level's entry was applied.
    QLNGameConstants::CurrentModelName = "brd_a";
    GameDatas::instance->gameMode = MyGame::GameMode::SpecialEvents;
    // Event, contest and selected level all point at entry 0, the one level that was just given to
    // the data.
    GameDatas::instance->SpecialEventID = GameDatas::instance->contestId = 0;
    QLNPlayerState::SelectedEventID = 0;
    InGameScript* styling = ReopenStyling(harness);
    ASSERT_NE(styling, nullptr);
    EXPECT_EQ(QLNGameConstants::CurrentModelName, "brd_b");
    ASSERT_NE(styling->m_playerCharacter, nullptr);
    EXPECT_EQ(styling->m_playerCharacter->modelId, "brd_b");
    // The mode, the event set and the model name are shared with other tests, so they are put
    // back. The model name was saved before it was overwritten.
    GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
    handler.ClearEventSet();
    QLNGameConstants::CurrentModelName = modelBefore;
}

namespace {

// The closet may hold items of bundles the level never loaded: opening it loads each of its
// bundles once for the category's canvas, and without a network the hint says why.
TEST_F(StylingWiring, OpeningTheClosetLoadsTheBundlesOfItsItemsOnceEach) {
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    ASSERT_NE(api, nullptr);
    auto* rows = ThumbnailContentHolderHandler::Instance;
    ASSERT_NE(rows, nullptr);
    // Both bundles on the device (the level loaded neither for the closet's canvas).
    const std::vector<std::string> bundles = {"festive_bms_a_dress_pack1", "modern_brd_a_dress_pack1"};
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), bundles);
    for (const auto& name : bundles) AssetBundleAPIBehaviour::AddBundleInList(name);
    // The canvas list may hold bundles that the level itself loaded. It is emptied so that the
    // names found later come from opening the closet.
    if (auto* list = api->CanvasList(MyGame::ItemCanvas::Dress)) list->clear();
    // Supplies four closet items while two bundles are on the device, so a load per item would
    // show up as repeated names in the list.
    ThumbnailContentHolderHandler::itemSource = [](Category, MyGame::SubCategory, bool) {
        std::vector<Table> items;
        for (const char* label : {"dress_1", "dress_2", "dress_8", "dress_9"}) items.emplace_back(label);
        return items;
    };
    rows->CreateThumbnailHolder(Category::Dress, MyGame::SubCategory::Party, false, "brd_a");
    // Building the row must not wait for the bundles; their loading goes on in the frames after
    // this.
    EXPECT_EQ(rows->ShownRow().thumbnailScriptList.size(), 4u) << "the row is built at once";
    ASSERT_TRUE(harness.StepUntil([api] { return api->m_myClosetBundleLoading.empty(); }, 120));
    harness.Step(2);
    std::vector<std::string> names;
    ASSERT_NE(api->CanvasList(MyGame::ItemCanvas::Dress), nullptr);
    for (const auto& record : *api->CanvasList(MyGame::ItemCanvas::Dress)) names.push_back(record.Name);
    // The loads may finish in any order, so the names are sorted. The expected list is already in
    // alphabetical order, and equality also rules out duplicates.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, bundles);

    // Hair rows never take the closet route; the shop neither.
    const size_t before = api->CanvasList(MyGame::ItemCanvas::Dress)->size();
    if (auto* list = api->CanvasList(MyGame::ItemCanvas::Dress)) list->clear();
    // The same category is opened as the shop, with the list emptied just before, so any record
    // found after these steps would have come through the closet route.
    rows->CreateThumbnailHolder(Category::Dress, MyGame::SubCategory::Shop, true, "brd_a");
    harness.Step(3);
    const auto* after = api->CanvasList(MyGame::ItemCanvas::Dress);
    EXPECT_TRUE(!after || after->empty()) << before;
    ThumbnailContentHolderHandler::itemSource = nullptr;
    // The bundle list is static, so the two names added for this test are taken out again.
    for (const auto& name : bundles) std::erase(AssetBundleAPIBehaviour::localBudle, name);
}

TEST_F(StylingWiring, AClosetBundleThatMustBeFetchedWithoutANetworkShowsTheNoInternetHint) {
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    ASSERT_NE(api, nullptr);
    ToggleNoInternetPopup* hint = screen->parts.toggleNoInternetPopup;
    ASSERT_NE(hint, nullptr);
    // Starts with the hint hidden, as the first half of the test expects it to stay that way.
    hint->TogglePopup(false);
    NetworkStatus::SetOverrideForTests(0);
    InGameScript::myEvent().currentCat = Category::Dress;
    // One bundle is written to the device and listed while the network is off. Loading it needs no
    // fetch, so it must not bring up the hint.
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), {"festive_bms_a_dress_pack1"});
    AssetBundleAPIBehaviour::AddBundleInList("festive_bms_a_dress_pack1");
    // On the device: no hint.
    engine::RoutineHandle present =
        api->StartRoutine(api->LoadMyClosetBundle(MyGame::ItemCanvas::Dress, "festive_bms_a_dress_pack1"));
    // The fetch runs on a worker: wait by the clock, not by a count of frames, so a loaded
    // machine gives it the same time.
    const auto finishes = [&](const engine::RoutineHandle& routine) {
        // An upper limit of 20 seconds keeps a load that never ends from hanging the test run; the
        // helper then returns false and the assertion fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (routine.IsRunning() && std::chrono::steady_clock::now() < until) harness.Step();
        return !routine.IsRunning();
    };
    ASSERT_TRUE(finishes(present));
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
    // Not on the device: the fetch cannot work, and the hint says so.
    engine::RoutineHandle missing =
        api->StartRoutine(api->LoadMyClosetBundle(MyGame::ItemCanvas::Dress, "nowhere_dress_pack9"));
    ASSERT_TRUE(finishes(missing));
    EXPECT_TRUE(hint->gameObject().ActiveSelf());
    std::erase(AssetBundleAPIBehaviour::localBudle, std::string("festive_bms_a_dress_pack1"));
}

// A casual-theme level shows the beach dress and accessory icons on its tiles; other
// categories and other themes keep the plain ones.
TEST_F(StylingWiring, ACasualThemeLevelShowsItsOwnDressAndAccessoryIcons) {
    if (!SpecialEventHandler::instance)
        engine::SceneManager::PersistentScene().CreateObject("SpecialEventHandler").AddComponent<SpecialEventHandler>();
    SpecialEventHandler& handler = *SpecialEventHandler::instance;
    SpecialEventLevelsData& data = testing_support::GiveLevelsData(handler, 6, 1);
    handler.getEventSet()
        ->specialEvents[static_cast<std::size_t>(handler.selectedSpecialEventId)]
        .config.specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
    // The same level is built under two themes. The second round must show the plain icons, so art
    // from the casual round that stayed behind would be noticed.
    for (const char* theme : {"Casualglobal", "Party"}) {
        SCOPED_TRACE(theme);
        const bool casual = std::string(theme) == "Casualglobal";
        EventData level;
        level.id = 0;
        level.type = theme;
        level.model = "brd_a";
        level.canvas = {"dress", "accessory", "shoes"};
        data.m_specialEventsContest.InitOutfitInfo({level});
        GameDatas::instance->gameMode = MyGame::GameMode::SpecialEvents;
        GameDatas::instance->SpecialEventID = GameDatas::instance->contestId = 0;
        QLNPlayerState::SelectedEventID = 0;
        InGameScript* styling = ReopenStyling(harness);
        ASSERT_NE(styling, nullptr);
        // The tiles are not looked for under the styling object alone: the search climbs to the
        // top of the hierarchy and collects them from there, keyed by category.
        std::map<Category, std::string> icons;
        engine::GameObject* top = &styling->gameObject();
        while (top->Parent()) top = top->Parent();
        for (CanvasOptions* tile : top->GetComponentsInChildren<CanvasOptions>(true))
            if (tile->selIcon && tile->selIcon->sprite) icons[tile->myCat] = tile->selIcon->sprite->Name();
        // All three entries must exist first, because reading a missing key from the map would
        // quietly add an empty name.
        ASSERT_TRUE(icons.count(Category::Dress) && icons.count(Category::Accessory) && icons.count(Category::Shoes));
        // The plain name is also the beginning of the casual one, so this search alone would
        // accept icon_cat_dress1 in the plain theme. The next line closes that gap by requiring
        // the longer name exactly when the theme is casual.
        EXPECT_NE(icons[Category::Dress].find(casual ? "icon_cat_dress1" : "icon_cat_dress"), std::string::npos);
        EXPECT_EQ(icons[Category::Dress].find("icon_cat_dress1") != std::string::npos, casual);
        EXPECT_EQ(icons[Category::Accessory].find("icon_cat_accessory1") != std::string::npos, casual);
        EXPECT_NE(icons[Category::Shoes].find("icon_cat_shoes"), std::string::npos);
    }
    // Returns to the single-player mode and drops the event data, since both outlive the screen.
    GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
    handler.ClearEventSet();
}

// Needs no screen: the icon follows from the category and the theme alone, so the function is
// called directly.
TEST(CategoryIcons, OnlyTheCasualThemeChangesTheDressAndAccessoryIcons) {
    using MyGame::SubCategory;
    // Besides the two casual icons the table holds the near misses: another casual theme, another
    // category under the right theme, a category that has the beach icon under any theme tried
    // here, and None, which falls back to the plain dress.
    const struct {
        Category category;
        SubCategory theme;
        const char* icon;
    } cases[] = {
        {Category::Dress, SubCategory::Casualglobal, "icon_cat_dress1"},
        {Category::Accessory, SubCategory::Casualglobal, "icon_cat_accessory1"},
        {Category::Dress, SubCategory::Casualindo, "icon_cat_dress"},
        {Category::Accessory, SubCategory::Party, "icon_cat_accessory"},
        {Category::Shoes, SubCategory::Casualglobal, "icon_cat_shoes"},
        {Category::Skintone, SubCategory::Festive, "icon_cat_skintone"},
        {Category::Beach, SubCategory::Festive, "icon_cat_dress1"},
        {Category::None, SubCategory::Casualglobal, "icon_cat_dress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // The same name is also looked up among the art files below, so a misspelt icon fails even
        // if the table and the code agree on it.
        EXPECT_EQ(CanvasIconSO::GetIcon(c.category, c.theme), c.icon);
        // Every icon named is drawn art of the game.
        EXPECT_TRUE(std::filesystem::exists(engine::Paths::Art() / "ui" / (std::string(c.icon) + ".png")));
    }
}

}  // namespace

namespace {

// The thumbnails are asked for before the panels exist (they are made with the screen's
// lower strip): the request waits for them a frame at a time and is kept, not dropped.
TEST_F(StylingWiring, AThumbnailRequestWaitsForThePanelsThenBuildsTheRow) {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    ASSERT_NE(rows, nullptr);
    int requests = 0;
    // Counts how often items are asked for, which happens when a row is really built. A waiting
    // request leaves the count at zero.
    ThumbnailContentHolderHandler::itemSource = [&requests](Category, MyGame::SubCategory, bool) {
        ++requests;
        return std::vector<Table>{Table("dress_1"), Table("dress_2")};
    };
    // Hides the panels by clearing the static pointer; the object itself lives on and is put back
    // later, as if it had just been made.
    ThumbnailContentHolderHandler::Instance = nullptr;
    screen->LoadMyThumbNails();
    screen->LoadMyThumbNails();  // a second request replaces the waiting one
    // Three frames without the panels must neither build anything nor give the request up.
    harness.Step(3);
    EXPECT_EQ(requests, 0);
    ThumbnailContentHolderHandler::Instance = rows;
    harness.Step(2);
    // Two requests were made but one row is built, so the second took the place of the first
    // instead of queueing behind it.
    EXPECT_EQ(requests, 1);
    ThumbnailContentHolderHandler::itemSource = nullptr;
}

}  // namespace

namespace {

// A colour variant's thumbnail shows its tint and puts the item on in that tint.
TEST_F(StylingWiring, AColourVariantThumbnailPutsTheItemOnInItsTint) {
    ASSERT_NE(screen->m_playerCharacter, nullptr);
    // Any colour other than white would do. White is what the plain item is expected to have at
    // the end, so it could not show that a tint was applied.
    const engine::Color rose{0.9f, 0.3f, 0.5f, 1};
    auto& go = screen->gameObject().CreateChild("ColourThumb");
    auto& thumb = go.AddComponent<ThumbnailScript>();
    // The image has to be in place before initObject, which puts the tint on it.
    thumb.image = &go.AddComponent<engine::Image>();
    Table t("top_1");
    t.lockState = kItemUnlocked;
    // The overload with a colour makes this a variant's thumbnail. The tint has to reach two
    // places: the thumbnail's own image now and the model's layer after the tap.
    thumb.initObject(t, rose, 0, false);
    EXPECT_EQ(thumb.image->color, rose);
    thumb.OnTap();
    const ImageLayer* layer = screen->m_playerCharacter->CategoryLayer(Category::Top);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->image, nullptr);
    EXPECT_EQ(layer->image->color, rose);
    // The plain thumbnail of the same item puts it on untinted.
    auto& plainGo = screen->gameObject().CreateChild("PlainThumb");
    // Made from the same row but without a colour. Putting it on must set the layer back to white,
    // or the rose of the variant would stay on the plain item.
    auto& plain = plainGo.AddComponent<ThumbnailScript>();
    plain.image = &plainGo.AddComponent<engine::Image>();
    plain.initObject(t, 0, false);
    plain.OnTap();
    EXPECT_EQ(layer->image->color, engine::Color::White());
}

}  // namespace
