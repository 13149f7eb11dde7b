// The styling screen with its components in place, headless and without bundles: a tap on a
// priced thumbnail opens the lock panel and buying leaves the item on, owned; the submit and
// preview buttons submit the look once and open the result; the pause button is on screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/EventInfo.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/PauseScreen.h"
#include "shell/Strings.h"
#include "scoring/ScoreCalculator.h"
#include "styling/InGameScript.h"
#include "styling/IngameScene.h"
#include "styling/LockedItemPanel.h"
#include "styling/ThumbnailScript.h"

using MyGame::Category;

namespace {

class StylingWiring : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
        ASSERT_NE(GameDatas::instance, nullptr);
        harness.Step(3);
        GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
        engine::SceneManager::Register(Strings::SCENE_IN_GAME, BuildIngameScene);
        engine::SceneManager::Register(Strings::SCENE_SCORE_SCENE, [this](engine::Scene&) { ++scoreSceneLoads; });
        engine::SceneManager::Register(Strings::SCENE_COMPARE_SCREEN, [this](engine::Scene&) { ++compareLoads; });
        engine::SceneManager::LoadScene(Strings::SCENE_IN_GAME);
        ASSERT_TRUE(harness.StepUntil([] { return InGameScript::instance != nullptr; }, 60));
        harness.Step(3);
        screen = InGameScript::instance;
        engine::GameObject* panel = screen->gameObject().Find(LockedItemPanel::kPanelName);
        ASSERT_NE(panel, nullptr);
        lock = panel->GetComponent<LockedItemPanel>();
        ASSERT_NE(lock, nullptr);
        // Thumbnails get no picture, at once.
        ThumbnailScript::thumbSource = [](ThumbnailScript&, Category, const std::string&,
                                          std::function<void(std::shared_ptr<engine::Sprite>)> done) { done(nullptr); };
    }
    void TearDown() override {
        ThumbnailScript::thumbSource = nullptr;
        // A purchase changed the shared item tables: later tests read them fresh.
        ItemTables::Unload();
    }

    engine::Harness harness{{.tempDataDir = true}};
    InGameScript* screen = nullptr;
    LockedItemPanel* lock = nullptr;
    int scoreSceneLoads = 0, compareLoads = 0;
};

TEST_F(StylingWiring, ALockedTapOpensTheLockPanelAndBuyingLeavesTheItemOnOwned) {
    QLNPlayerState::CoinBalance(5000);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
    Table t("dress_9");  // priced 2250 coins in the shipped price list
    t.lockState = kItemLocked;
    thumb.initObject(t, 0, false);
    ASSERT_EQ(thumb.State(), ThumbDisplayState::PricedInCoins);

    thumb.OnTap();
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_FALSE(lock->event_notEnoughOpen);
    EXPECT_TRUE(lock->CurrentView().showBuyButton);
    EXPECT_EQ(lock->event_itemName, "dress_9");
    EXPECT_TRUE(screen->CurrentLook()[0].triedOn);

    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/BuyNow")));
    EXPECT_EQ(lock->lastBuyResult, BuyResult::Bought);
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 5000 - 2250);
    const Table* record = ItemTables::GetTable(Category::Dress, "dress_9");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsUnlocked());
    // Still worn, now part of the look.
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 9);
    EXPECT_FALSE(screen->CurrentLook()[0].triedOn);
}

TEST_F(StylingWiring, ALockedTapWithoutTheCoinsOpensTheNotEnoughPanelAndClosingKeepsItTriedOn) {
    QLNPlayerState::CoinBalance(100);
    InGameScript::ItemCategory() = {Category::Dress};
    InGameScript::myEvent().currentCat = Category::Dress;
    auto& thumb = screen->gameObject().CreateChild("Thumb").AddComponent<ThumbnailScript>();
    Table t("dress_9");
    t.lockState = kItemLocked;
    thumb.initObject(t, 0, false);
    thumb.OnTap();
    ASSERT_TRUE(lock->IsOpen());
    EXPECT_TRUE(lock->event_notEnoughOpen);
    EXPECT_FALSE(lock->CurrentView().showBuyButton);
    // Closed without buying: nothing paid, the item still on and the preview grey.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(lock->gameObject().Find("Panel/Close")));
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 100);
    EXPECT_EQ(lock->lastBuyResult, BuyResult::NoItem);
    EXPECT_TRUE(screen->parts.PreviewButtonGrey->ActiveSelf());
    EXPECT_FALSE(screen->parts.PreviewButton->ActiveSelf());
}

TEST_F(StylingWiring, SubmittingASinglePlayerLevelOpensTheResultOnceWhateverIsTapped) {
    const int played = QLNGameConstants::LevelsPlayed();
    for (engine::GameObject* button : {screen->parts.submitButton, screen->parts.PreviewButton})
        button->SetActive(true);
    engine::UpdateAllLayouts();
    EXPECT_TRUE(harness.Tap(screen->parts.submitButton));
    harness.Step(2);
    harness.Tap(screen->parts.PreviewButton);  // inside the submission's wait
    screen->onClickSubmit();
    harness.StepSeconds(1.5f);
    EXPECT_EQ(scoreSceneLoads, 1);
    EXPECT_EQ(compareLoads, 0);
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), played + 1);
    // The screen's score calculator scored the look (without it the look scored 0): an
    // empty look's exact 0 scores 1.
    EXPECT_EQ(GameDatas::instance->myCurrentScore, 1.0f);
}

TEST_F(StylingWiring, ThePauseButtonOpensThePauseScreenOverTheStylingScreen) {
    ASSERT_NE(PauseScreen::instance, nullptr);
    engine::UpdateAllLayouts();
    ASSERT_TRUE(harness.Tap(&PauseScreen::instance->pauseButton->gameObject()));
    EXPECT_TRUE(PauseScreen::instance->IsActive());
    QLNGameConstants::isPaused = false;
}

}  // namespace
