// Unlocking a locked item with rewarded videos on the styling screen's lock panel, through the
// scripted ad client: the counters, each paid video counted once, the unlock at the level's
// count, and the unlock kept on disk when the game is stopped without its closing save.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "core/ContentContext.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Prefs.h"
#include "engine/ui/Label.h"
#include "styling/LockedItemPanel.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Text and Shown append a relative path to this, so the trailing slash must stay. It starts with
// the scene name and the Canvas object that AfterBoot sets up; renaming either breaks the lookups
// in this fixture.
constexpr const char* kPanel = "Lock/Canvas/LockedItemPanel/Panel/";

// Puts a real lock panel in its own scene and stands in for the styling screen around it.
// AfterBoot builds the panel, Wire supplies the answers it asks its screen for, and the tests then
// tap buttons or raise ad events and read the result back through Text, Shown and the item tables.
class ItemVideo : public AdsFixture {
protected:
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        // The builder must be registered before the load that runs it. It also fills panel, which
        // is null until then, so nothing may use the panel before the scene is loaded and stepped.
        engine::SceneManager::Register(
            "Lock", [this](engine::Scene& s) { panel = &LockedItemPanel::Create(s.CreateObject("Canvas")); });
        engine::SceneManager::LoadScene("Lock", engine::LoadSceneMode::Additive);
        harness.Step(2);
        SetMode(MyGame::GameMode::SinglePlayer);
        if (GameDatas::instance) GameDatas::instance->contestId = 0;
        // The last test leaves this switch at 0, so setup turns it on instead of relying on what
        // ran before.
        C::HandleOutfitUnlockByViedo(1);
        ads.videoReady = true;
    }
    // The mode is held in two places. Both are written together so that code reading either one
    // sees the same mode; the second is skipped while there is no GameDatas instance.
    static void SetMode(MyGame::GameMode mode) {
        ContentContext::gameMode = mode;
        if (GameDatas::instance) GameDatas::instance->gameMode = mode;
    }
    // The first dress the player does not own yet.
    static std::string LockedDress() {
        // Rows without a label are passed over because the label is the key used for every later
        // lookup. With no table or no locked dress the result is an empty string, which the first
        // test rejects before going on.
        if (auto* list = ItemTables::GetTableByCategory("dress", false))
            for (const Table& t : *list)
                if (!t.IsUnlocked() && !t.label.empty()) return t.label;
        return "";
    }
    // The lock panel as the styling screen wires it, for the item tried on.
    void Wire(const LockedItemCategory& item) {
        tried = item;
        auto& s = panel->ingameVideo.screen;
        s.sessionRunning = [] { return true; };
        s.lockedItem = [this] { return std::optional<LockedItemCategory>(tried); };
        // Looks the record up on each call, so a count raised by a video is seen by the panel's
        // next refresh. A missing record counts as 0 videos.
        s.watchedCount = [this] {
            const Table* t = ItemTables::GetTable(Category::Dress, tried.itemName);
            return t ? t->videoCount : 0;
        };
        s.categoryName = [] { return std::string("dress"); };
        s.itemType = [] { return std::string("locked"); };
        // Counting the calls lets a test tell one unlock from a repeated one, which the item's
        // owned state alone would not show. The refresh comes after the count.
        s.onUnlocked = [this] {
            ++unlocked;
            panel->HandleUI();
        };
        panel->category = Category::Dress;
    }
    std::string Text(const std::string& path) const {
        auto* go = harness.Find(kPanel + path);
        auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<none>";
    }
    // An object under an inactive parent counts as hidden, and so does one that is not found. A
    // false result alone therefore does not prove that the path exists.
    bool Shown(const std::string& path) const {
        auto* go = harness.Find(kPanel + path);
        return go && go->ActiveInHierarchy();
    }
    LockedItemPanel* panel = nullptr;
    LockedItemCategory tried;
    int unlocked = 0;
};

TEST_F(ItemVideo, TwoPaidVideosUnlockTheItemAndItIsStillOwnedAfterTheGameIsStopped) {
    // Three diamonds: three videos at full price, two at the first level's rate.
    const std::string dress = LockedDress();
    ASSERT_FALSE(dress.empty());
    const LockedItemCategory item(dress, CurrencyType::Diamond, 3);
    Wire(item);
    // Taken before the first video, to be compared after the unlock: the diamond price must not be
    // charged as well.
    const int diamonds = QLNPlayerState::DiamondBalance();
    panel->displayLockedScreen(item, "locked");
    harness.Step(1);
    ASSERT_TRUE(Shown("WatchVideo"));
    EXPECT_TRUE(Shown("BuyNow"));
    // The count is the discounted 2, and Before holds the full 3. The percentage is the saving: (3
    // - 2) / 3 is shown as 33%.
    EXPECT_EQ(Text("WatchVideo/VideoCount/Count"), "x 2");
    EXPECT_TRUE(Shown("WatchVideo/Discount"));
    EXPECT_EQ(Text("WatchVideo/Discount/Before"), "x 3");
    EXPECT_EQ(Text("WatchVideo/Discount/Percent"), "33%");

    // A skipped video counts nothing.
    ads.autoComplete = false;
    // With autoComplete off the test raises the ad events itself. Opened and closed with no reward
    // between them is what a skipped video looks like, so the count must stay at 0.
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "WatchVideo"));
    ads.events.rvOpened();
    ads.events.rvClosed();
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, dress)->videoCount, 0);
    // Back on before the next tap, since the two paid videos below raise no events by hand.
    ads.autoComplete = true;

    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "WatchVideo"));
    harness.Step(1);
    EXPECT_EQ(ads.shownVideos.back(), "rv_assets_ingame_sp_diamonds");
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, dress)->videoCount, 1);
    // The label shows the videos still to watch: 2 needed less 1 watched leaves 1. The item must
    // stay locked and onUnlocked silent at this point.
    EXPECT_EQ(Text("WatchVideo/VideoCount/Count"), "x 1");
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, dress)->IsUnlocked());
    EXPECT_EQ(unlocked, 0);

    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "WatchVideo"));
    harness.Step(1);
    // The second paid video brings the count to the 2 asked for, so this is the first moment the
    // item may be owned.
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, dress)->IsUnlocked());
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds);  // videos, not diamonds, paid for it

    // Stopped without the closing save: what the unlock wrote is all there is.
    Shutdown();
    Fresh();
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
    Boot();
    const Table* record = ItemTables::GetTable(Category::Dress, dress);
    // An assert rather than an expect, because the lines below dereference the record.
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsUnlocked());
    EXPECT_EQ(record->videoCount, 2);
    EXPECT_EQ(record->videoCount_Rewarded, 2);
}

// A panel closed with its scene while the video plays: the video's late reward is dropped.
TEST_F(ItemVideo, AVideoThatPaysAfterItsPanelIsGoneCountsNothing) {
    const std::string dress = LockedDress();
    ads.autoComplete = false;
    {
        // The inner block ends this object's life while its video is still open. The reward and
        // the close are raised after that, so a callback that still reached for the object would
        // touch destroyed memory.
        IngameVideo gone;
        gone.m_lockedItemCategory = LockedItemCategory(dress, CurrencyType::Coin, 2000);
        gone.screen.categoryName = [] { return std::string("dress"); };
        gone.WatchVideoToUnlockOutfit("rv_assets_ingame_sp_coins", false);
        ads.events.rvOpened();
    }
    ads.events.rvRewarded("rv_assets_ingame_sp_coins");
    ads.events.rvClosed();
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, dress)->videoCount, 0);
}

// The buttons' places and the video each asks for, by price, button side and use-once offer.
TEST_F(ItemVideo, ButtonsArePlacedAndAskForTheirPlacementByPriceAndMode) {
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    // A copy, because the loop edits the list inside the shared GameManager. It is put back at the
    // end so that later tests see the original records.
    const auto savedRecords = freeVideo.freeVideoDatas;
    const std::string dress = LockedDress();
    // Each row gives the price type, layout and mode, then the expected x positions and
    // placements. Side 1 puts buy-now at -150 and the video at 150. Side 0 swaps them, and that
    // row also has the use-once button, with the outer two at 250 and -250.
    const struct Case {
        const char* name;
        CurrencyType type;
        int buttonSide;      // WatchVideoButtonPos
        bool freeVideoItem;  // offers the use-once button
        MyGame::GameMode mode;
        float buyX, videoX;
        const char* watchPlacement;
        const char* useOncePlacement;
    } cases[] = {
        {"coins, video right", CurrencyType::Coin, 1, false, MyGame::GameMode::SinglePlayer, -150, 150,
         "rv_assets_ingame_sp_coins", "rv_rent_assets_sp_coins"},
        {"diamonds, video left, use-once", CurrencyType::Diamond, 0, true, MyGame::GameMode::Multiplayer, 250, -250,
         "rv_assets_ingame_mp_diamonds", "rv_rent_assets_mp_diamonds"},
        {"video price: centred alone", CurrencyType::Video, 1, false, MyGame::GameMode::SinglePlayer, 0, 0,
         "rv_assets_ingame_sp_freevideo", "rv_assets_ingame_sp_freevideo"},
        {"special event coins", CurrencyType::Coin, 1, false, MyGame::GameMode::SpecialEvents, -150, 150,
         "rv_assets_ingame_se_coins", "rv_rent_video_coins_se"},
        {"coins, no mode", CurrencyType::Coin, 1, false, MyGame::GameMode::NONE, -150, 150, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C::WatchVideoButtonPos(c.buttonSide);
        SetMode(c.mode);
        freeVideo.freeVideoDatas.clear();
        // One record naming the dress is what makes the panel offer use-once; with the list empty
        // the button must stay hidden.
        if (c.freeVideoItem) freeVideo.freeVideoDatas.push_back({dress, false, 0, 0});
        const LockedItemCategory item(dress, c.type, c.type == CurrencyType::Coin ? 500 : 2);
        Wire(item);
        panel->displayLockedScreen(item, "locked");
        harness.Step(1);
        EXPECT_TRUE(Shown("WatchVideo"));
        EXPECT_EQ(Shown("UseOnce"), c.freeVideoItem);
        EXPECT_EQ(Shown("BuyNow"), c.type != CurrencyType::Video);
        EXPECT_EQ(harness.Find(std::string(kPanel) + "WatchVideo")->Rect().anchoredPosition.x, c.videoX);
        // A video-priced item has no buy-now button on show, so the buyX of that row is not
        // checked.
        if (c.type != CurrencyType::Video) {
            EXPECT_EQ(harness.Find(std::string(kPanel) + "BuyNow")->Rect().anchoredPosition.x, c.buyX);
        }
        EXPECT_EQ(panel->ingameVideo.WatchVideoPlacement(), c.watchPlacement);
        EXPECT_EQ(panel->ingameVideo.UseOncePlacement(), c.useOncePlacement);
        // Closes the panel so that the next row opens it afresh with its own side, mode and price.
        panel->hideLockScreen();
    }
    // Unlocking by video switched off: no video buttons, buy-now centred.
    C::HandleOutfitUnlockByViedo(0);
    const LockedItemCategory coins(dress, CurrencyType::Coin, 500);
    Wire(coins);
    panel->displayLockedScreen(coins, "locked");
    harness.Step(1);
    EXPECT_FALSE(Shown("WatchVideo"));
    EXPECT_FALSE(Shown("UseOnce"));
    EXPECT_EQ(harness.Find(std::string(kPanel) + "BuyNow")->Rect().anchoredPosition.x, 0);
    freeVideo.freeVideoDatas = savedRecords;
    C::WatchVideoButtonPos(1);
}

}  // namespace
