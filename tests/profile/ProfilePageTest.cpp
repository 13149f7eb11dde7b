// The profile page: its statistics by the profile screen's rules, galleries of cards
// newest name first in pages of four, the card keys, the closet cards, the look viewer's
// buttons and share, and its back handling.
#include <gtest/gtest.h>

#include "analytics/GAHelper.h"
#include "core/DataObjectHolder.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "ui/ScreenKit.h"
#include "ui/LevelLoader.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Permissions.h"
#include "profile/ProfilePage.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "profile/ProfileWidgets.h"
#include "core/GameManager.h"
#include "engine/render/Sprite.h"
#include <set>
#include "services/Pellucan.h"
#include "services/ServiceToast.h"
#include "services/StoragePermission.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"
#include "ui/Devices.h"
#include "ProfileFixture.h"

namespace {

using MyGame::GameMode;
namespace fs = std::filesystem;

// The tests lay saved looks, scores and purchases down first, open the page through Open(), then
// call the page's own methods and read its public widgets. Galleries fill over several frames, so
// a test steps the harness until Loading() is false before it reads cards. The page, its current
// mode, the device settings and the pending designs request are static, which is why the hooks and
// tests set and clear them by hand. The last test checks two small widgets on a harness of its
// own, without the shared run.
class ProfilePageTest : public ProfileFixture {
protected:
    // The designs scene is a callback that counts its loads, so a test can see that the page asked
    // for it without building that screen. It captures this and so counts on the fixture object
    // that registered it.
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_PROFILE, BuildProfilePageScene);
        engine::SceneManager::Register(Strings::SCENE_MORE_DESIGNS, [this](engine::Scene&) { ++designsOpened; });
    }
    void BeforeFirstBoot() override {
        // Shared pictures then land in this fixture's temporary folder. The last argument replaces
        // a value already set in the environment, so a developer's own pictures folder is not
        // used.
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        platform::Permissions::Reset();
        ServiceToast::ClearShown();
        Devices::devSize = 6.0;  // a phone
        Devices::IsIPhoneX(false);
    }
    void AfterLastShutdown() override {
        // The environment, the permission state and the device settings belong to the whole
        // process, so what was set for this run would otherwise reach tests that run later.
        unsetenv("XDG_PICTURES_DIR");
        platform::Permissions::Reset();
        Devices::Reset();
    }
    // The scene is loaded on top of the running ones. The wait reads the static instance again on
    // each frame instead of holding a pointer, and one last step lets the finished load reach the
    // widgets. The reference returned is good until the page closes.
    ProfilePage& Open() {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROFILE, "");
        harness.Step(2);
        EXPECT_NE(ProfilePage::instance, nullptr);
        harness.StepUntil([] { return ProfilePage::instance && !ProfilePage::instance->Loading(); });
        harness.Step(1);
        return *ProfilePage::instance;
    }
    static std::vector<std::string> Names(const std::vector<CreationScripts*>& cards) {
        std::vector<std::string> out;
        for (auto* c : cards) out.push_back(c->gameObject().name);
        return out;
    }
    // A frame runs before the wait so that Loading() is first asked after the page has had a
    // chance to start on the request.
    void NextPage(ProfilePage& page) {
        page.LoadMoreEvents();
        harness.Step(1);
        harness.StepUntil([&] { return !page.Loading(); });
    }
    testing_support::TempDir pictures;
    int designsOpened = 0;
};

TEST_F(ProfilePageTest, StatisticsFollowTheScreensRulesAndTheClosetValueIsNotStoredAsZero) {
    // Scores 6 and 7 average 6.5, which separates the two rounding rules: half up gives 7, half to
    // even gives 6. The two scored looks are also the 2 expected as levels played.
    Score(EventCategory::StyleDiary, 0, 6);
    Score(EventCategory::StyleDiary, 1, 7);
    // More wins than levels played, on purpose: 5 wins over 3 levels must be shown as 3/3.
    QLNGameConstants::TotalMultiplayerWin(5);
    QLNGameConstants::MultiPlayerLevelsPlayed(3);
    // A value the closet could not arrive at here, since this test buys nothing. Finding 0 after
    // openCloset() shows that the computed value replaced it.
    DataObjectHolder::Current().PlayerStateScriptObj.CostCalc = 777;
    // Counted after the two Score calls, so records they made are already in the number and a
    // later difference comes from opening the page. Showing statistics must not add records.
    const size_t records = LookRecords();
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        NetworkStatus::SetForcedOffline(offline);
        ProfilePage& page = Open();
        EXPECT_EQ(page.averageScore->text, "7") << "the page rounds 6.5 up (the screen to the even 6)";
        EXPECT_EQ(page.levelsPlayed->text, "2");
        EXPECT_EQ(page.eventParticipated->text, "3/3") << "never more wins than levels played";
        EXPECT_EQ(page.closetValue->text, "0");
        page.openCloset();
        EXPECT_EQ(DataObjectHolder::Current().PlayerStateScriptObj.CostCalc, 0) << "the computed value, nothing else";
        page.goBack();
        harness.Step(2);
    }
    NetworkStatus::SetForcedOffline(false);
    EXPECT_EQ(LookRecords(), records);
}

TEST_F(ProfilePageTest, TheTabsClosetStoreAndGivenLooksButtons) {
    // A bare canvas takes the store's place, enough for the test to see that the scene was opened.
    engine::SceneManager::Register(Strings::SCENE_STORE, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    ProfilePage& page = Open();
    // The opening draws the looks tab selected and the closet tab not.
    EXPECT_EQ(page.myLookButton->sprite, ui::UiSprite(ProfilePage::kTabSelected));
    EXPECT_EQ(page.myClosetButton->sprite, ui::UiSprite(ProfilePage::kTabUnselected));
    page.openCloset();
    EXPECT_EQ(page.myClosetButton->sprite, ui::UiSprite(ProfilePage::kTabSelected));
    EXPECT_EQ(page.myLookButton->sprite, ui::UiSprite(ProfilePage::kTabUnselected));
    // The argument is the state to set, not a yes to disabling: false leaves the looks tab's
    // button not interactable. After openPageCloset() the closet tab's button is interactable and
    // its scroller shows.
    page.disableButtons(false);
    EXPECT_FALSE(page.myLookButton->gameObject().GetComponent<engine::Button>()->interactable);
    page.openPageCloset();
    EXPECT_TRUE(page.myClosetButton->gameObject().GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(page.closetScroller->ActiveSelf());
    EXPECT_EQ(ProfilePage::currentMode, "closet");
    // Closet load-more: reported at once, and the opening runs again (back on the looks).
    page.LoadMoreItems();
    harness.Step(3);
    EXPECT_EQ(Events("profile_more").back().Param("closet"), "tap");
    EXPECT_EQ(page.myLookButton->sprite, ui::UiSprite(ProfilePage::kTabSelected));
    harness.StepUntil([&] { return !page.Loading(); });
    page.DisplayMultiplayer();
    harness.StepUntil([&] { return !page.Loading(); });
    EXPECT_EQ(ProfilePage::currentMode, ProfilePage::ONLINE);
    // A style-event card from given values: a picture of more than 8 x 8 pixels only.
    const fs::path big = SaveLook(GameMode::Multiplayer, 2, 9);
    // Exactly 8 x 8, the largest size that still gives no card, so the limit itself is tested.
    const fs::path tiny = profile_data::LooksFolder(GameMode::Multiplayer) / "tiny.png.bytes";
    engine::WriteFileAtomic(tiny, engine::EncodePng(engine::PixelImage(8, 8, 0xffffffffu)));
    // Both pictures are written after the gallery has loaded, so neither is counted here and the
    // checks below compare against this number.
    const size_t cards = page.Cards(false).size();
    page.addmyLooks(tiny.string(), "Gala", "9", "", "true");
    EXPECT_EQ(page.Cards(false).size(), cards);
    // The folder and file name match the end of the background's address, bg/gala.png. The card
    // has its background right after addmyLooks, with no frame in between, so it comes from this
    // file and not from a download.
    engine::WriteFileAtomic(engine::Paths::PersistentData() / "online_images" / "bg" / "gala.png",
                            engine::EncodePng(engine::PixelImage(20, 20, 0xff0000ffu)));
    page.addmyLooks(big.string(), "Gala", "9 / 10", "https://cdn.example/bg/gala.png", "TRUE");
    ASSERT_EQ(page.Cards(false).size(), cards + 1);
    const CreationScripts& card = *page.Cards(false).back();
    // A name handed in goes to the multiplayer label and the ordinary name label is hidden, so the
    // two are not drawn together.
    EXPECT_EQ(card.eventNameTextMultiplayer->text, "Gala");
    EXPECT_TRUE(card.eventNameTextMultiplayer->gameObject().ActiveSelf());
    EXPECT_FALSE(card.eventNameText->gameObject().ActiveSelf());
    EXPECT_EQ(card.scoreText->text, "9 / 10");
    EXPECT_TRUE(card.crownImage->gameObject().ActiveSelf());
    EXPECT_NE(card.bgImage->sprite, nullptr);
    // A missing file gives a null sprite, which callers have to expect.
    EXPECT_EQ(CreationScripts::LoadPNG((engine::Paths::PersistentData() / "none.png").string()), nullptr);
    // The picture's tap is reported, not sent; the store opens from the page.
    page.profilePicClick();
    EXPECT_TRUE(Events("profile_image_tap").empty());
    page.openStore();
    harness.Step(2);
    EXPECT_TRUE(IsOpen(Strings::SCENE_STORE));
    EXPECT_EQ(QLNGameConstants::storeAccessed, "profile");
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
    harness.Step(2);
}

TEST_F(ProfilePageTest, GalleriesShowTheNewestNameFirstInPagesOfFour) {
    // Nine looks make pages of 4, 4 and 1, so the button has to stay after the second page and go
    // with the short last one. Levels stay below 10, where text order and number order agree.
    for (int level = 1; level <= 9; ++level) SaveLook(GameMode::SinglePlayer, level, 5);
    ProfilePage& page = Open();
    EXPECT_EQ(Names(page.Cards(true)), (std::vector<std::string>{"9", "8", "7", "6"}));
    EXPECT_TRUE(page.btnLoadMore->ActiveSelf());
    NextPage(page);
    EXPECT_EQ(page.Cards(true).size(), 8u);
    EXPECT_TRUE(page.btnLoadMore->ActiveSelf());
    NextPage(page);
    EXPECT_EQ(Names(page.Cards(true)), (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(page.btnLoadMore->ActiveSelf());
}

TEST_F(ProfilePageTest, AnUndecodablePictureGivesNoCardAndTheNextPageStartsAfterIt) {
    // Newest first: 8, 7, 6 (broken), 5 on the first page.
    for (int level = 1; level <= 8; ++level) SaveLook(GameMode::SinglePlayer, level, 5, level == 6);
    ProfilePage& page = Open();
    EXPECT_EQ(Names(page.Cards(true)), (std::vector<std::string>{"8", "7", "5"}));
    // The counter moves by files read, not by cards made. Four files (8, 7, 6, 5) gave three
    // cards, and the next page starts at the fifth file, level 4. Counting cards would start it at
    // the fourth file and show level 5 twice.
    EXPECT_EQ(page.styleDiaryViewStartCounter, 4);
    NextPage(page);
    EXPECT_EQ(Names(page.Cards(true)), (std::vector<std::string>{"8", "7", "5", "4", "3", "2", "1"}));
}

TEST_F(ProfilePageTest, CardsAreKeyedByTheLevelOrderAndOfferReplayOnlyForDiaryLooksWithALevel) {
    // Both modes get the same level and score, so differences between the two cards below come
    // from the mode alone.
    SaveLook(GameMode::SinglePlayer, 12, 8);
    SaveLook(GameMode::Multiplayer, 12, 8);
    ProfilePage& page = Open();
    ASSERT_EQ(page.Cards(true).size(), 1u);
    CreationScripts& diary = *page.Cards(true)[0];
    const std::string spKey = profile_data::EventNameKey(GameMode::SinglePlayer, 12);
    EXPECT_EQ(diary.eventNameText->text, TextLocalization::GetText(spKey));
    EXPECT_EQ(diary.scoreText->text, "Score 8");
    diary.openFullScreenView();
    EXPECT_TRUE(page.sharePanel->ActiveSelf());
    EXPECT_EQ(page.styleDiarySharePanelScore->text, "8/10");
    EXPECT_EQ(page.singlePlayerLevelToReplay, 12);
    EXPECT_TRUE(page.btnReplay->ActiveSelf());
    // With the replay button showing, share sits 60 to the side; without it, as for the style
    // event below, it moves to 0. The height stays 149 in both.
    EXPECT_EQ(page.btnShare->Rect().anchoredPosition, (engine::Vec2{60, 149}));
    EXPECT_TRUE(page.btnDesigns->ActiveSelf());
    page.MoreDesigns();
    harness.Step(2);
    EXPECT_EQ(designsOpened, 1);
    // MoreDesigns() leaves the level and mode in this static request for the designs scene to
    // read. It is reset after the checks so that the second call below cannot pass on what the
    // first one left.
    ASSERT_TRUE(ProfilePageMoreDesigns::request);
    EXPECT_EQ(ProfilePageMoreDesigns::request->level, 12);
    EXPECT_EQ(ProfilePageMoreDesigns::request->mode, GameMode::SinglePlayer);
    ProfilePageMoreDesigns::request.reset();
    page.closeSharePanel();

    page.openStyleEvent();
    // Waits for a card as well as for the load to end, because the next line takes the first card.
    harness.StepUntil([&] { return !page.Loading() && !page.Cards(false).empty(); });
    CreationScripts& event = *page.Cards(false)[0];
    EXPECT_EQ(event.eventNameText->text,
              TextLocalization::GetText(profile_data::EventNameKey(GameMode::Multiplayer, 12)));
    event.openFullScreenView();
    EXPECT_EQ(page.singlePlayerLevelToReplay, -1);
    EXPECT_FALSE(page.btnReplay->ActiveSelf());
    EXPECT_EQ(page.btnShare->Rect().anchoredPosition, (engine::Vec2{0, 149}));
    page.MoreDesigns();
    EXPECT_EQ(ProfilePageMoreDesigns::request->mode, GameMode::Multiplayer);
    ProfilePageMoreDesigns::request.reset();
    page.closeSharePanel();

    // A card whose name holds no level: no texts, no replay, no designs.
    event.initObject((profile_data::LooksFolder(GameMode::Multiplayer) / "ZELM_x_3_SC.png.bytes").string(), "", "", "",
                     "TRUE");
    // The name has x where the level belongs, which gives -1. The same card object is filled again
    // here, so its earlier event name has to be cleared as well.
    EXPECT_EQ(event.m_level, -1);
    EXPECT_TRUE(event.eventNameText->text.empty());
    EXPECT_TRUE(event.crownImage->gameObject().ActiveSelf());
    // Style-event looks never offer replay, so the mode is set back to the diary's. The button
    // missing below is then due to the missing level.
    ProfilePage::currentMode = ProfilePage::OFFLINE;
    event.openFullScreenView();
    EXPECT_FALSE(page.btnReplay->ActiveSelf());
    EXPECT_FALSE(page.btnDesigns->ActiveSelf());
    EXPECT_FALSE(page.ReplayStyleDiary());
}

TEST_F(ProfilePageTest, TheViewerSharesTheLooksOwnPictureAndTheBackKeyClosesPromptViewerThenPage) {
    SaveLook(GameMode::SinglePlayer, 3, 7);
    ProfilePage& page = Open();
    page.Cards(true)[0]->openFullScreenView();
    page.ShowNativeShare();
    // Checked before a frame runs: the button is hidden at once by the call and is back within the
    // three steps that follow.
    EXPECT_FALSE(page.closeButton->ActiveSelf()) << "hidden for the capture";
    harness.Step(3);
    EXPECT_TRUE(page.closeButton->ActiveSelf());
    ASSERT_TRUE(page.uni->LastShared());
    const auto image = engine::LoadPng(*page.uni->LastShared());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40) << "the saved picture itself, no screen pixels";
    EXPECT_TRUE(fs::exists(fs::path(*page.uni->LastShared()).replace_extension(".txt")));

    // With storage refused, the next share opens the prompt over the viewer. That puts two layers
    // above the page, and each back press must take away just the topmost.
    platform::Permissions::SetStorageMode(platform::StoragePermissionMode::Denied);
    page.ShowNativeShare();
    ASSERT_TRUE(page.storagePermission->IsStoragePanelActive());
    page.OnBackButtonPressed();
    EXPECT_FALSE(page.storagePermission->IsStoragePanelActive());
    EXPECT_TRUE(page.sharePanel->ActiveSelf());
    page.OnBackButtonPressed();
    EXPECT_FALSE(page.sharePanel->ActiveSelf());
    page.OnBackButtonPressed();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROFILE));
}

TEST_F(ProfilePageTest, TheSocialButtonsReportTheirNetworkAndMakeThePictureReadyWithoutSharing) {
    SaveLook(GameMode::SinglePlayer, 3, 7);
    SaveLook(GameMode::Multiplayer, 2, 9);
    ProfilePage& page = Open();
    // Collected into a set because the checks ask whether a name is pending, not how often or in
    // which order.
    auto pending = [] {
        const auto names = GAHelper::PendingEventNames();
        return std::set<std::string>(names.begin(), names.end());
    };
    page.Cards(true)[0]->openFullScreenView();
    // Cleared after the viewer has opened, so that a picture held from the opening cannot pass for
    // the one the button makes ready.
    page.screenShot.reset();
    page.SocialShareFacebook();
    ASSERT_TRUE(page.GetShareTexture2D());
    EXPECT_EQ(engine::PictureHeaderSize(*page.GetShareTexture2D()), (std::pair{40, 71})) << "the look's own picture";
    EXPECT_FALSE(page.uni->LastShared()) << "nothing is shared by these";
    // Diary looks report share_sd and style-event looks share_se. The names differ, so the diary's
    // event still pending cannot satisfy the second check.
    EXPECT_TRUE(pending().count("share_sd"));
    page.closeSharePanel();
    page.openStyleEvent();
    harness.StepUntil([&] { return !page.Loading(); });
    page.Cards(false)[0]->openFullScreenView();
    page.ShareInstagram();
    EXPECT_TRUE(pending().count("share_se"));
    EXPECT_FALSE(page.uni->LastShared());
}

// The look on view is shared as the file it was saved as, nothing decoded or encoded again
// (an RGB PNG, which a decode and encode would turn into RGBA); a hostile picture in its place
// is refused from its header and one damaged past it from its check sums: neither is shared.
TEST_F(ProfilePageTest, TheLookOnViewIsSharedAsItsSavedFileAndAHostileOrDamagedOneIsRefused) {
    const auto cases = SavedLooksToShare(false);
    // An empty encoding would make the valid case and the half-length case the same, and the
    // comparisons would prove nothing.
    ASSERT_FALSE(cases.front().bytes.empty());
    SaveLook(GameMode::SinglePlayer, 3, 7);
    ProfilePage& page = Open();
    for (const SavedLookToShare& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the viewer comes first because viewFile names the look on view. The file is then
        // replaced underneath it, so the share has to judge the bytes on disk at that moment.
        page.Cards(true)[0]->openFullScreenView();
        ASSERT_TRUE(engine::WriteFileAtomic(page.viewFile, c.bytes));
        engine::LogCapture log;
        const long memoryBefore = testing_support::PeakMemoryMB();
        page.ShowNativeShare();
        harness.Step(3);
        // A 20000 x 20000 picture at four bytes a pixel takes 1.6 billion bytes, so decoding it
        // would go far past this limit. The header has to be refused before pixels are allocated.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        EXPECT_EQ(page.GetShareTexture2D().has_value(), c.logged == nullptr);
        const auto shared = page.uni->LastShared();
        const auto sharedBytes = shared ? engine::ReadFileBytes(*shared) : std::nullopt;
        if (!c.logged) {
            EXPECT_EQ(sharedBytes, c.bytes) << "the saved file, byte for byte";
        } else {
            // LastShared() may still name the file from the valid case, so a refusal is checked by
            // content instead of by expecting no file.
            EXPECT_NE(sharedBytes, c.bytes);
            EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
        }
        page.closeSharePanel();
    }
}

TEST_F(ProfilePageTest, TheClosetHasOneCardPerItemWithItsThumbnail) {
    // Items whose bundles are on disk, so the thumbnails can load without a network.
    const auto items = ShippedItems(3);
    for (const auto& id : items) BuyWithCoins(id);
    BuyWithCoins(items[0]);
    ProfilePage& page = Open();
    page.openCloset();
    ASSERT_EQ(page.unlockItemContent->Children().size(), 3u);
    // The cards exist as soon as the closet opens but their pictures arrive over later frames, so
    // the sprites are read after the last card reports done.
    harness.StepUntil([&] {
        for (auto* c : page.unlockItemContent->Children())
            if (!c->GetComponent<UnlockOutfitScript>()->m_done) return false;
        return true;
    });
    for (auto* c : page.unlockItemContent->Children())
        EXPECT_NE(c->GetComponent<UnlockOutfitScript>()->itemImage->sprite, nullptr);
    EXPECT_FALSE(page.itemAlert->ActiveSelf());
}

TEST(ProfileWidgets, TheLoadingCaptionPicksAnewEachShowingAndThePictureFollowsWhileShown) {
    engine::Harness harness;
    engine::SceneManager::Register("W", [](engine::Scene& s) {
        auto& caption = s.CreateObject("Caption");
        caption.AddComponent<engine::Label>();
        caption.AddComponent<ProfileLoadingText>();
        auto& picture = s.CreateObject("Picture");
        picture.AddComponent<engine::Image>();
        picture.AddComponent<ProfileImageHandler>();
    });
    engine::SceneManager::LoadSceneNow("W");
    harness.Step(1);
    auto* caption = harness.Find("W/Caption");
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Switching the object off and on is what counts as a new showing. The pick is kept in a
        // static index, which tells the test which text to expect.
        caption->SetActive(false);
        caption->SetActive(true);
        seen.insert(ProfileLoadingText::m_index);
        EXPECT_EQ(caption->GetComponent<engine::Label>()->text,
                  TextLocalization::GetText(
                      ProfileLoadingText::localizedTexts[static_cast<size_t>(ProfileLoadingText::m_index)]));
    }
    // If picks are even and independent, the chance that 40 showings miss one of three captions is
    // about 3 x (2/3)^40, well under one in a million.
    EXPECT_EQ(seen.size(), 3u);

    auto* picture = harness.Find("W/Picture");
    auto& gm = QLN::GameManager::Instance();
    auto image = picture->GetComponent<engine::Image>();
    picture->SetActive(false);
    // The sprite needs no texture, since the checks compare pointers and nothing is drawn. It is
    // set while the picture is hidden, which must leave the image alone until it is shown and
    // catches up.
    gm.SetProfileImage(std::make_shared<engine::Sprite>(nullptr, engine::Rect{0, 0, 1, 1}));
    EXPECT_NE(image->sprite, gm.GetProfileSprite()) << "not while hidden";
    picture->SetActive(true);
    EXPECT_EQ(image->sprite, gm.GetProfileSprite());
    // While shown, the image follows at once, and after null it must still match whatever sprite
    // the manager then gives.
    gm.SetProfileImage(nullptr);
    EXPECT_EQ(image->sprite, gm.GetProfileSprite());
    // The registry is shared by the process, so the scene W would otherwise stay registered for
    // later tests.
    engine::SceneManager::ClearRegistry();
}

}  // namespace
