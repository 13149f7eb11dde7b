// The profile screen on fixture data folders: its statistics, the galleries' pages, the
// preview with share and replay, the back key's order, and the closet's batches.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/Permissions.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileLooks.h"
#include "profile/ProfileScene.h"
#include "profile/ProfileScreen.h"
#include "services/Pellucan.h"
#include "services/ServiceToast.h"
#include "services/StoragePermission.h"
#include "styling/LookPicture.h"
#include "support/SpecialEventStandIn.h"
#include "core/TextAsset.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "support/HostilePicture.h"
#include "support/ReadableInEveryLanguage.h"
#include "support/TempDir.h"
#include "ProfileFixture.h"

namespace {

using MyGame::GameMode;
namespace fs = std::filesystem;

// The tests put looks, scores and purchases in place, open the screen over a loading overlay as
// the game does, and then act through the scene: toggles, cells and the back key. Open() gives the
// first gallery page a second to load, and later actions need frames stepped before their results
// are read. Galleries are checked by the names of their cells, the closet by its static list of
// rows. Shares go into a temporary pictures folder, where the tests read the written files back.
class ProfileScreenTest : public ProfileFixture {
protected:
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_PROFILE, BuildProfileScene);
        // One object is enough for the overlay: the tests ask whether its scene is open, not what
        // it shows.
        engine::SceneManager::Register(Strings::SCENE_LOADING, [](engine::Scene& s) { s.CreateObject("Overlay"); });
    }
    void BeforeFirstBoot() override {
        // Shares are written below this folder, which is how the tests can inspect them and count
        // what was written.
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        platform::Permissions::Reset();
        ServiceToast::ClearShown();
    }
    void AfterLastShutdown() override {
        unsetenv("XDG_PICTURES_DIR");
        platform::Permissions::Reset();
    }
    // Opens the profile as the loading overlay does, and lets its first page load.
    ProfileScreen& Open() {
        // The overlay goes first so that it is already there when the profile opens, since taking
        // it away is the profile's task.
        LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROFILE, "");
        harness.Step(3);
        EXPECT_NE(ProfileScreen::Instance, nullptr);
        harness.StepSeconds(1.0f);
        return *ProfileScreen::Instance;
    }
    // A style-diary look saved (level 3, score 7), the profile opened and that look's preview shown.
    ProfileScreen& OpenOnASavedLook() {
        SaveLook(GameMode::SinglePlayer, 3, 7);
        ProfileScreen& screen = Open();
        // A gallery cell is named after its look's level, so the 3 at the end of the path is the
        // level saved above.
        Find("Profile/Canvas/Tabs/Looks/StyleDiary/Viewport/Content/3")
            ->GetComponent<MyLooksStylePrefab>()
            ->OnClickLooksButton();
        return screen;
    }
    std::vector<std::string> CellNames(const char* gallery) {
        std::vector<std::string> names;
        engine::GameObject* content = Find("Profile/Canvas/Tabs/Looks/" + std::string(gallery) + "/Viewport/Content");
        // A gallery that is not in the scene gives an empty list. Cells that exist but are
        // switched off are left out below, so the result is what a player would see.
        if (!content) return names;
        for (engine::GameObject* c : content->Children())
            if (c->ActiveSelf()) names.push_back(c->name);
        return names;
    }
    std::string Stat(const char* name) { return TextOf("Profile/Canvas/GameDetails/" + std::string(name) + "/Value"); }
    MyLooksPreviewPanel& Preview() { return *ProfileScreen::Instance->m_myLooksPreviewPanel; }
    ProfileScreenMyClosetsPanelUI& Closet() { return *ProfileScreen::Instance->m_myClosetsPanelUI; }
    void ShowTab(const char* toggle) {
        // Setting the toggle on stands for the player's tap, and the frame after it lets the tab's
        // content change before the caller looks.
        Find(std::string("Profile/Canvas/Tabs/MainBar/") + toggle)->GetComponent<engine::Toggle>()->SetIsOn(true);
        harness.Step(1);
    }
    // Closet rows placed, as the model has them.
    static std::vector<size_t> Rows() {
        // One number per row, top row first, so nine items read as 4, 4, 1. The list is static and
        // describes the rows even when their scene objects have gone back to the pool.
        std::vector<size_t> rows;
        for (const auto& r : ProfileScreenMyClosetsPanelUI::myclosetScrollItemList) rows.push_back(r.size());
        return rows;
    }
    testing_support::TempDir pictures;
};

TEST_F(ProfileScreenTest, OpeningShowsTheStatisticsTakesTheOverlayAwayAndCreatesNoRecord) {
    // Scores 7 and 8 average 7.5, which is shown as 8. The contest's 12 belongs to another
    // category: it does not raise the levels played above 2, and it shows as a rating of 10, the
    // top of the scale.
    Score(EventCategory::StyleDiary, 0, 7);
    Score(EventCategory::StyleDiary, 1, 8);
    Score(EventCategory::OnlineContest, 0, 12);
    QLNGameConstants::TotalMultiplayerWin(3);
    QLNGameConstants::MultiPlayerLevelsPlayed(8);
    // Taken once the scores are in, so that a record created by merely reading statistics would
    // show up as a difference.
    const size_t records = LookRecords();
    Open();
    EXPECT_FALSE(IsOpen(Strings::SCENE_LOADING));
    EXPECT_EQ(Stat("AverageScore"), "8");
    EXPECT_EQ(Stat("LevelsPlayed"), "2");
    EXPECT_EQ(Stat("AverageRating"), "10");
    EXPECT_EQ(Stat("TotalWins"), "3/8");
    EXPECT_EQ(Stat("ClosetValue"), "0");
    EXPECT_EQ(LookRecords(), records);
    EXPECT_EQ(Events("ftue_profile").size(), 1u);
    // The first visit is reported once.
    ProfileScreen::Instance->OnClickBackButton();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROFILE));
    // The events of the first visit are still in the list, so a size of 1 after this opening means
    // the second visit added none.
    Open();
    EXPECT_EQ(Events("ftue_profile").size(), 1u);
}

// Each statistic's caption stays readable in every language: on one line, fitted to its cell
// without shrinking far below the size it asks for (the longest, in Dutch and Russian, take
// about half of it).
TEST_F(ProfileScreenTest, TheStatisticCaptionsStayOnOneLineAndReadableInEveryLanguage) {
    Open();
    std::vector<std::pair<engine::Label*, std::string>> captions;
    for (const char* stat : {"AverageScore", "LevelsPlayed", "CoinsEarned", "DiamondsEarned", "AverageRating",
                             "TotalWins", "ClosetValue", "DiamondClosetValue"}) {
        auto* caption =
            Find("Profile/Canvas/GameDetails/" + std::string(stat) + "/Label")->GetComponent<engine::Label>();
        // The localization key goes along with the label, because the caption's text differs by
        // language while its key does not.
        captions.push_back({caption, caption->gameObject().GetComponent<TextLocalize>()->key});
    }
    // The floor of 0.45 lies just under the half that the longest captions take, so these pass and
    // a caption that shrinks much further fails.
    testing_support::ExpectReadableInEveryLanguage(captions, 0.45f);
}

TEST_F(ProfileScreenTest, TheStyleDiaryShowsPagesOfFourInTextOrder) {
    // The remainder keeps scores to one digit: level 10 is saved with score 0.
    for (int level = 1; level <= 10; ++level) SaveLook(GameMode::SinglePlayer, level, level % 10);
    Open();
    // The order is that of the file names, not of the numbers. After ZELM_1 the name for level 10
    // goes on with 0 and the one for level 1 with an underscore, and 0 sorts before the
    // underscore, so 10 comes first.
    EXPECT_EQ(CellNames("StyleDiary"), (std::vector<std::string>{"10", "1", "2", "3"}));
    EXPECT_TRUE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary/ShowMore"));
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary/NoLooks"));
    auto& diary = *ProfileScreen::Instance->m_myLooksPanelUI->m_styleDiaryPanel;
    diary.OnClickShowModeButton();
    harness.StepSeconds(0.6f);
    // The second page is added to the first, giving 4 + 4 cells. The third brings the remaining
    // two and hides the button.
    EXPECT_EQ(CellNames("StyleDiary").size(), 8u);
    diary.OnClickShowModeButton();
    harness.StepSeconds(0.6f);
    const auto names = CellNames("StyleDiary");
    EXPECT_EQ(names, (std::vector<std::string>{"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary/ShowMore"));
    // Two rows of four and one of two, with their spacing.
    const auto* grid = diary.m_gridLayoutGroup;
    // The content's height is what lets the gallery scroll to its end. Ten cells in rows of four
    // need three rows, with two gaps between them and none after the last.
    EXPECT_FLOAT_EQ(diary.m_contentRectTransform->Rect().sizeDelta.y, 2 * grid->spacing.y + 3 * grid->cellSize.y);
    EXPECT_EQ(Events("profile_more").size(), 2u);
}

TEST_F(ProfileScreenTest, EmptyGalleriesShowTheirAlertAndStrayPicturesAreSkipped) {
    Open();
    EXPECT_TRUE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary/NoLooks"));
    // Going to the closet and back hides and shows the looks tab once, after which its own bar
    // must still be able to change galleries.
    ShowTab("MyCloset_Toggle");
    ShowTab("MyLook_Toggle");
    Find("Profile/Canvas/Tabs/Looks/LooksBar/StyleEvent_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(Showing("Profile/Canvas/Tabs/Looks/StyleEvent/NoLooks"));
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary"));
    // The screen is closed so that the pictures saved next are found by a fresh opening.
    ProfileScreen::Instance->OnClickBackButton();
    harness.Step(2);

    SaveLook(GameMode::SinglePlayer, 3, 7);
    SaveLook(GameMode::SinglePlayer, 4, 6, /*broken=*/true);
    // Neither this file nor the broken level 4 is a picture, yet level 4 gets a cell and this one
    // does not. The difference is the x in the place of the level: a cell needs a readable level
    // in the name.
    engine::WriteFileAtomic(profile_data::LooksFolder(GameMode::SinglePlayer) / "ZELM_x_5_SC.png.bytes", "x");
    Open();
    // The undecodable picture keeps its cell (without a picture); the stray name has none.
    EXPECT_EQ(CellNames("StyleDiary"), (std::vector<std::string>{"3", "4"}));
}

TEST_F(ProfileScreenTest, APreviewOffersReplayForDiaryLooksAndTheBackKeyClosesPromptThenPreviewThenTheScreen) {
    SaveLook(GameMode::SinglePlayer, 3, 7);
    SaveLook(GameMode::Multiplayer, 2, 9);
    ProfileScreen& screen = Open();
    auto* cell = Find("Profile/Canvas/Tabs/Looks/StyleDiary/Viewport/Content/3")->GetComponent<MyLooksStylePrefab>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_scoreText->text, "Score 7");
    cell->OnClickLooksButton();
    EXPECT_TRUE(Preview().gameObject().ActiveSelf());
    EXPECT_TRUE(Preview().m_replayButton->ActiveSelf());
    // The same score is written in two ways, Score 7 on the cell and 7 / 10 in the preview.
    EXPECT_EQ(Preview().m_scoreText->text, "7 / 10");
    EXPECT_EQ(Events("profile_my_looks").back().parameters.size(), 4u);

    // Storage refused: the prompt comes first off the back key.
    platform::Permissions::SetStorageMode(platform::StoragePermissionMode::Denied);
    // A refused permission makes the share return nothing and leaves its prompt open above the
    // preview. The back key then has three things to close, and the order has to be prompt,
    // preview, screen.
    EXPECT_FALSE(screen.ShareMyLooks(Preview().m_file));
    ASSERT_TRUE(screen.m_storagePermission->IsStoragePanelActive());
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(screen.m_storagePermission->IsStoragePanelActive());
    EXPECT_TRUE(Preview().gameObject().ActiveSelf());
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(Preview().gameObject().ActiveSelf());
    EXPECT_TRUE(IsOpen(Strings::SCENE_PROFILE));
    harness.PressBack();
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROFILE));

    // A style-event look: no replay.
    ProfileScreen& again = Open();
    Find("Profile/Canvas/Tabs/Looks/LooksBar/StyleEvent_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.StepSeconds(1.0f);
    Find("Profile/Canvas/Tabs/Looks/StyleEvent/Viewport/Content/2")
        ->GetComponent<MyLooksStylePrefab>()
        ->OnClickLooksButton();
    EXPECT_FALSE(Preview().m_replayButton->ActiveSelf());
    // With no replay button beside it, the score is anchored to the middle of its parent.
    EXPECT_EQ(Preview().m_scoreText->gameObject().Rect().anchorMin, (engine::Vec2{0.5f, 0.5f}));
    (void)again;
}

TEST_F(ProfileScreenTest, ASpecialEventLookShowsInTheSpecialEventsGalleryBehindItsOwnTab) {
    // The event played: its levels in play order and its own names, loaded under its id.
    SpecialEventHandler handler;
    // The event has id 102 and four levels in plain order. The id has to match the one the names
    // are loaded under below, or the look would have no name to show.
    testing_support::GiveLevelsData(handler, 102, 4).specialeventLevelOrder = {0, 1, 2, 3};
    // The handler is a local object, so the earlier pointer is kept and put back at the end.
    // Otherwise the static instance would point to an object that no longer exists.
    SpecialEventHandler* const before = SpecialEventHandler::instance;
    SpecialEventHandler::instance = &handler;
    // Builds a table of one row: a header with KEY and the languages, and the same name under each
    // language. The check of the name then holds whichever language is current. The comma joins
    // both appends into the loop's body, keeping the columns in step.
    std::string names = "KEY", row = "\nse_eventname_1";
    for (const std::string& language : TextLocalization::AvailableLanguages())
        names += "," + language, row += ",Own Look 2";
    ASSERT_TRUE(TextLocalization::LoadCSV(TextAsset{"se_102", names + row + "\n"}, 102));
    // The picture the styling screen saves when a special-event look is submitted.
    ASSERT_TRUE(LookPicture::Save(GameMode::SpecialEvents, 1, 8.4f,
                                  [](int w, int h) { return engine::PixelImage(w, h, 0xffd0c0e0u); }));
    // A diary look is saved beside the event's so that a gallery showing the other one's look
    // would be noticed.
    SaveLook(GameMode::SinglePlayer, 3, 7);
    Open();
    EXPECT_EQ(CellNames("StyleDiary"), std::vector<std::string>{"3"});
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/SpecialEvents"));
    Find("Profile/Canvas/Tabs/Looks/LooksBar/SpecialEvents_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/StyleDiary"));
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/StyleEvent"));
    EXPECT_EQ(CellNames("SpecialEvents"), std::vector<std::string>{"1"});
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/SpecialEvents/NoLooks"));
    auto* cell = Find("Profile/Canvas/Tabs/Looks/SpecialEvents/Viewport/Content/1")->GetComponent<MyLooksStylePrefab>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_gameMode, GameMode::SpecialEvents);
    // The look was submitted with 8.4 and is shown as a whole number, here and in the preview
    // below.
    EXPECT_EQ(cell->m_scoreText->text, "Score 8");
    EXPECT_NE(cell->m_looksImage->sprite, nullptr);
    // The event's name, never its bare key.
    EXPECT_FALSE(cell->m_eventNameText->text.empty());
    // The look's level 1 leads to the key se_eventname_1, and its text counts from one, hence the
    // 2 in the name.
    EXPECT_EQ(cell->m_eventNameText->text, "Own Look 2");
    // Its preview: the score centred and no replay.
    cell->OnClickLooksButton();
    EXPECT_TRUE(Preview().gameObject().ActiveSelf());
    EXPECT_FALSE(Preview().m_replayButton->ActiveSelf());
    EXPECT_EQ(Preview().m_scoreText->text, "8 / 10");
    Preview().OnClickCloseButton();
    harness.StepSeconds(1.0f);
    // The report names the gallery that the look came from.
    EXPECT_EQ(Events("profile_my_looks").back().Param("content_name"), "specialevent");
    // Back to the diary: the special events' gallery hides again.
    Find("Profile/Canvas/Tabs/Looks/LooksBar/StyleDiary_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Looks/SpecialEvents"));
    EXPECT_EQ(CellNames("StyleDiary"), std::vector<std::string>{"3"});
    SpecialEventHandler::instance = before;
}

TEST_F(ProfileScreenTest, SharingALookWritesItsPictureAndTextIntoThePicturesFolder) {
    ProfileScreen& screen = OpenOnASavedLook();
    const auto shared = screen.ShareMyLooks(Preview().m_file);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->parent_path(), pictures.Path() / "LookDuel");
    EXPECT_TRUE(fs::exists(fs::path(*shared).replace_extension(".txt")));
    const auto image = engine::LoadPng(*shared);
    ASSERT_TRUE(image);
    // SaveLook writes pictures 40 wide, so this width shows that the look's own picture was shared
    // and not a capture of the screen.
    EXPECT_EQ(image->width, 40);
    // A picture gone from disk refuses with a toast.
    fs::remove(Preview().m_file);
    EXPECT_FALSE(screen.ShareMyLooks(Preview().m_file));
    EXPECT_EQ(ServiceToast::Shown().back(), QLN::Pellucan::kNothingToShareToast);
}

// A saved look is shared as the file it was saved as, nothing decoded or encoded again (the
// valid picture is an RGB PNG, which a decode and encode would turn into RGBA); a hostile
// picture is refused from its header and one damaged past it from its check sums, with the
// toast and nothing written.
TEST_F(ProfileScreenTest, SharingALookSharesItsSavedFileAsItIsAndRefusesAHostileOrDamagedOne) {
    // With the flag set there is a fourth case, a picture of full length with one byte changed.
    // Its header and size look right, so it takes the check sums to find it.
    const auto cases = SavedLooksToShare(true);
    ASSERT_FALSE(cases.front().bytes.empty());
    ProfileScreen& screen = OpenOnASavedLook();
    harness.Step(2);
    for (const SavedLookToShare& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is replaced while its preview is open, so each share has to look at the bytes
        // now on disk and not rely on what the preview loaded earlier.
        ASSERT_TRUE(engine::WriteFileAtomic(Preview().m_file, c.bytes));
        // Toasts pile up over the cases. Comparing with the number before the share shows that
        // each case adds exactly one, whether it is shared or refused.
        const size_t toasts = ServiceToast::Shown().size();
        engine::LogCapture log;
        const long memoryBefore = testing_support::PeakMemoryMB();
        const auto shared = screen.ShareMyLooks(Preview().m_file);
        harness.Step(2);
        // The peak is a high-water mark that does not fall again, so the difference shows how far
        // this share pushed it up, even when the memory has been given back.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        ASSERT_EQ(ServiceToast::Shown().size(), toasts + 1);
        if (!c.logged) {
            ASSERT_TRUE(shared);
            EXPECT_EQ(engine::ReadFileBytes(*shared), c.bytes) << "the saved file, byte for byte";
            EXPECT_EQ(ServiceToast::Shown().back(), QLN::Pellucan::kSharedToast);
        } else {
            EXPECT_FALSE(shared);
            EXPECT_EQ(ServiceToast::Shown().back(), QLN::Pellucan::kNothingToShareToast);
            // The text looked for differs by case (the size, cut short, check sum), so the picture
            // must be refused for its own reason, and that reason logged once.
            EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
        }
    }
    // The valid case runs first and leaves two files. A refused case that wrote something under a
    // new name, even a partial file, would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures.Path() / "LookDuel"), fs::directory_iterator()), 2)
        << "one picture and its text, nothing of the refused ones";
}

TEST_F(ProfileScreenTest, AReplayChecksItsLevel) {
    ProfileScreen& screen = Open();
    // One level below the range and one far above it: both must be refused before a replay begins.
    EXPECT_FALSE(screen.ReplayLevel(-1, ""));
    EXPECT_FALSE(screen.ReplayLevel(100000, ""));
    // Read after the two refusals, so the one play added below belongs to level 2.
    const int plays = QLNGameConstants::GamePlayCount();
    EXPECT_TRUE(screen.ReplayLevel(2, ""));
    EXPECT_EQ(QLNGameConstants::GamePlayCount(), plays + 1);
    EXPECT_EQ(QLNPlayerState::SelectedEventID, 2);
    EXPECT_EQ(GameDatas::instance->gameMode, GameMode::SinglePlayer);
}

TEST_F(ProfileScreenTest, TheClosetShowsEachItemOnceInBatchesOfTwelve) {
    struct Case {
        size_t items;
        // The sizes of all rows so far, not just the new ones. A batch of twelve fills three rows
        // of four, so 30 items end batches at 12, 24 and 30, and the last leaves eight rows with 2
        // in the final one.
        std::vector<std::vector<size_t>> rowsAfterEachBatch;
        // The row scrolled to is the first one of the newest batch: three rows per full batch give
        // 0, 3 and 6.
        std::vector<int> scrollRows;
    } cases[] = {
        {5, {{4, 1}}, {0}},
        {13, {{4, 4, 4}, {4, 4, 4, 1}}, {0, 3}},
        {30, {{4, 4, 4}, {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 2}}, {0, 3, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        // Asking for the background puts it at items[0], which the check of its cell's width
        // further down depends on.
        const auto items = ShippedItems(c.items, /*withBackground=*/true);
        ASSERT_EQ(items.size(), c.items);
        for (const auto& id : items) BuyWithCoins(id);
        BuyWithCoins(items[0]);  // bought twice, shown once
        Open();
        ShowTab("MyCloset_Toggle");
        for (size_t batch = 0; batch < c.rowsAfterEachBatch.size(); ++batch) {
            SCOPED_TRACE("batch " + std::to_string(batch + 1));
            if (batch > 0) {
                ASSERT_TRUE(Showing("Profile/Canvas/Tabs/Closet/ShowMore"));
                Closet().OnClickShowMore();
            }
            // The wait is limited to 600 steps, and the assertion ends the test there, so a batch
            // that never finishes cannot hang the run.
            ASSERT_TRUE(harness.StepUntil([&] { return !Closet().Loading(); }, 600));
            EXPECT_EQ(Rows(), c.rowsAfterEachBatch[batch]);
            EXPECT_EQ(Closet().ScrolledToRow(), c.scrollRows[batch]);
            if (c.items == 30 && batch == 1) {
                EXPECT_FLOAT_EQ(Closet().m_loadingYourImage->Value(), 0.5f) << "twelve of twenty-four";
            }
        }
        // All items are placed after the last batch, so nothing is left for the button to load.
        EXPECT_FALSE(Showing("Profile/Canvas/Tabs/Closet/ShowMore"));
        engine::GameObject* bg = Find("Profile/Canvas/Tabs/Closet/Viewport/Content/CLOSET_HORIZONTAL_1/" + items[0]);
        ASSERT_NE(bg, nullptr);
        EXPECT_FLOAT_EQ(bg->Rect().sizeDelta.x, 59.1f);
        ProfileScreen::Instance->OnClickBackButton();
        harness.Step(2);
        // The item tables are shared by the whole run. Locking the items again keeps one case's
        // purchases from counting as unlocked in the next, and in later tests.
        for (const auto& id : items)
            ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(id), id)->lockState = kItemLocked;
    }
}

TEST_F(ProfileScreenTest, ABatchStoppedByATabSwitchGoesOnWhenTheTabShowsAgain) {
    // Nine items fit into one batch of twelve, so a batch left unfinished below can only have been
    // stopped by the change of tab.
    const auto items = ShippedItems(9);
    for (const auto& id : items) BuyWithCoins(id);
    Open();
    ShowTab("MyCloset_Toggle");
    // Stops while the batch is under way: some items are placed, and the check below makes sure
    // that not all nine are.
    ASSERT_TRUE(harness.StepUntil([&] { return Closet().Placed() >= 2; }));
    ShowTab("MyLook_Toggle");
    EXPECT_TRUE(Closet().BatchPending());
    const int placed = Closet().Placed();
    EXPECT_LT(placed, 9);
    harness.StepSeconds(1.0f);
    EXPECT_EQ(Closet().Placed(), placed) << "nothing loads while the tab is away";
    ShowTab("MyCloset_Toggle");
    ASSERT_TRUE(harness.StepUntil([&] { return !Closet().Loading(); }, 600));
    // Exactly nine in rows of 4, 4 and 1 means the batch went on where it stopped. Starting over
    // would have placed the first items a second time.
    EXPECT_EQ(Closet().Placed(), 9);
    EXPECT_EQ(Rows(), (std::vector<size_t>{4, 4, 1}));
}

TEST_F(ProfileScreenTest, AWindowOfRowsKeepsOnlyItsRowsAndReloadsTheOnesItTakesBack) {
    const auto items = ShippedItems(12);
    ASSERT_EQ(items.size(), 12u);
    for (const auto& id : items) BuyWithCoins(id);
    Open();
    ShowTab("MyCloset_Toggle");
    ASSERT_TRUE(harness.StepUntil([&] { return !Closet().Loading(); }, 600));
    ASSERT_EQ(Rows(), (std::vector<size_t>{4, 4, 4}));
    // The order of the active rows depends on how they came out of the pool, so their indexes are
    // sorted before they are compared.
    auto activeRows = [&] {
        std::vector<int> rows;
        for (const MyClosetHorizontalLayout* r : Closet().m_activePoolObject) rows.push_back(r->currentIndex);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Only row 1 (and nothing past the last row) stays; rows 0 and 2 go back to the pool.
    Closet().LoadUnloadPoolObject(1, 1, 1);
    EXPECT_EQ(activeRows(), std::vector<int>{1});
    // Rows 0 to 9 asked for: 0 and 2 come back from the pool and their thumbnails are loaded again.
    Closet().LoadUnloadPoolObject(0, 0, 9);
    harness.StepSeconds(1.0f);
    EXPECT_EQ(activeRows(), (std::vector<int>{0, 1, 2}));
    for (const MyClosetHorizontalLayout* r : Closet().m_activePoolObject) {
        SCOPED_TRACE(r->currentIndex);
        // A pooled row may hold more thumbnails than its row in the model has items, so the loop
        // below goes by the model's count.
        ASSERT_GE(r->myClosetThumbList.size(), 4u);
        const auto& model = ProfileScreenMyClosetsPanelUI::myclosetScrollItemList[static_cast<size_t>(r->currentIndex)];
        for (size_t i = 0; i < model.size(); ++i) {
            // A row from the pool may have shown other items before. Both its names and its
            // pictures have to belong to the row it now stands for.
            EXPECT_EQ(r->myClosetThumbList[i]->gameObject().name, model[i].itemId);
            EXPECT_NE(r->myClosetThumbList[i]->m_thumbImage->sprite, nullptr);
        }
        // Rows are placed by index, downwards from the top: row 2 lies at minus two heights,
        // whichever pooled object is used for it.
        EXPECT_FLOAT_EQ(r->gameObject().Rect().anchoredPosition.y,
                        -MyClosetHorizontalLayout::Height * static_cast<float>(r->currentIndex));
    }
}

TEST(ClosetThumbNames, TheLastPartIsWrittenAgainAsAPlainNumber) {
    // The part after the last underscore is rewritten when it reads as a number: 007 becomes 7 and
    // +5 becomes 5, while 0 and -3 come out unchanged. A part that is no number is kept, and so
    // are a name without an underscore and an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"top_007", "top_7"},           {"top_+5", "top_5"}, {"bg_0", "bg_0"}, {"top_-3", "top_-3"}, {"top_x", "top_x"},
        {"dress_thumb", "dress_thumb"}, {"12", "12"},        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ProfileScreenMyClosetsPanelUI::ItemIdToThumbName(in), out) << in;
}

TEST_F(ProfileScreenTest, AnEmptyClosetShowsItsAlert) {
    Open();
    ShowTab("MyCloset_Toggle");
    harness.Step(3);
    EXPECT_TRUE(Showing("Profile/Canvas/Tabs/Closet/NoItems"));
    // The list of rows is static, so this also shows that no rows from an earlier opening are left
    // in it.
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
