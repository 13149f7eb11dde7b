// What a player sees of the two lists and the level info popup, in English, Arabic, Hindi
// and Thai (reference pictures beside this file; LOOKDUEL_WRITE_REFERENCES=1 writes them
// afresh).
#include <filesystem>

#include "ListsFixture.h"
#include "engine/HarnessDraw.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/PixelImage.h"
#include "support/ReferencePicture.h"

namespace {

// Draws the real screens at a fixed size and compares the frames with stored pictures, one set for
// each language. The fixture finds the picture by name and switches the language; the first test
// walks through the screens in a set order, because each frame depends on the state left by the
// step before. The second test compares layout rectangles and needs no pictures.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// Out of 540 * 960 = 518400 pixels this allows just under half a percent to differ by more than
// the channel tolerance.
constexpr long kMaxDifferingPixels = 2500;

class ListScreens : public ListsFixture {
protected:
    // The path is built from this source file's own location, so the check does not depend on the
    // working directory.
    void Check(const engine::PixelImage& got, const std::string& name) {
        const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" / (name + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    // The text lookup and the player state each hold the language, so both are set together to
    // keep them in agreement.
    void UseLanguage(const std::string& language, MyGame::Languages code) {
        TextLocalization::SelectLanguage(language);
        QLNPlayerState::CurrentLanguage(code);
    }
};

TEST_F(ListScreens, BothListsAndTheLevelInfoPopupLookRightInEachScript) {
    engine::HarnessDraw draw(harness, kWidth, kHeight);
    struct Lang {
        const char* name;
        MyGame::Languages code;
    };
    for (const Lang l : {Lang{"English", MyGame::Languages::English}, Lang{"Arabic", MyGame::Languages::Arabic},
                         Lang{"Hindi", MyGame::Languages::Hindi}, Lang{"Thai", MyGame::Languages::Thai}}) {
        SCOPED_TRACE(l.name);
        UseLanguage(l.name, l.code);
        // A returning player at level 3 of the diary with two levels scored.
        ReturningPlayer();
        OfflineEventsListsManager::FirstTimeOpening = true;
        // Two levels completed make position 2, the third level, the next one to play.
        QLNGameConstants::LevelsPlayed(2);
        QLNGameConstants::MultiPlayerLevelsPlayed(0);
        // GetLevelOrder turns a position in the diary into the event's index, so the scores land
        // on the first two levels as the player sees them.
        EventInfoFile::GetEventInfo(EventCategory::StyleDiary,
                                    GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 0))
            .levelComplete(8.5f);
        EventInfoFile::GetEventInfo(EventCategory::StyleDiary,
                                    GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 1))
            .levelComplete(6.0f);
        auto& diary = Diary();
        // A fixed offset followed by 30 steps gives the frame the same resting position in each
        // run.
        diary.SetScrollOffsetY(710);
        harness.Step(30);
        Check(draw.CaptureFrame(), std::string("style_diary_") + l.name);

        QLNPlayerState::SelectedEventID = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 2);
        LevelInfoPopup::CreateInfoPopup("", [] {});
        harness.Step(2);
        Check(draw.CaptureFrame(), std::string("level_info_") + l.name);
        LevelInfoPopup::Instance->showAppRater();
        harness.Step(2);
        Check(draw.CaptureFrame(), std::string("level_info_rate_us_") + l.name);
        // The popup lies over the list, so it is closed before the oops panel is captured.
        LevelInfoPopup::Instance->CloseButtonHandler("test");
        harness.Step(2);

        diary.DisplayOopsPanel();
        harness.Step(2);
        Check(draw.CaptureFrame(), std::string("oops_panel_") + l.name);

        QLNGameConstants::MultiPlayerLevelsPlayed(1);
        Events();
        harness.Step(2);
        Check(draw.CaptureFrame(), std::string("style_events_") + l.name);
    }
}

// The style diary's page buttons lie in a strip of their own: no card of the list is under them.
TEST_F(ListScreens, ThePageButtonsLieOutsideTheList) {
    ReturningPlayer();
    Diary();
    harness.Step(5);
    // Layout positions are brought up to date before the rectangles are read, since stale ones
    // would make the overlap check meaningless.
    engine::UpdateAllLayouts();
    engine::GameObject* viewport = harness.Find("OfflineEventsLists/Canvas/Viewport");
    ASSERT_NE(viewport, nullptr);
    for (const char* button : {"PrevPage", "NextPage"}) {
        engine::GameObject* go = harness.Find(std::string("OfflineEventsLists/Canvas/") + button);
        ASSERT_NE(go, nullptr) << button;
        EXPECT_FALSE(go->Rect().WorldRect().Overlaps(viewport->Rect().WorldRect())) << button << " lies on the list";
    }
}

}  // namespace
