// What a player sees of the event-set screen and an event's level list in English, Arabic,
// Hindi and Thai (reference pictures beside this file; LOOKDUEL_WRITE_REFERENCES=1 writes
// them afresh), and that every card and row text fits its label.
#include <filesystem>

#include "engine/HarnessDraw.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Label.h"
#include "events/SeSetFixture.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 2500;

class SpecialEventScreenPictures : public SeSetFixture {
protected:
    void Check(const engine::PixelImage& got, const std::string& name) {
        const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" / (name + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    // Every active label under root shows a text that fits its height and no bare key.
    static void ExpectTextsFit(engine::GameObject& root) {
        for (engine::Label* label : root.GetComponentsInChildren<engine::Label>(false)) {
            const std::string shown = label->FinalText();
            SCOPED_TRACE(label->gameObject().name + ": " + shown);
            EXPECT_EQ(shown.find("se_"), std::string::npos);
            EXPECT_EQ(shown.find("_specialevents"), std::string::npos);
            EXPECT_LE(label->LineCount() * label->UsedFontSize() * 1.2f,
                      label->gameObject().Rect().LocalRect().h + 1.0f);
        }
    }
};

TEST_F(SpecialEventScreenPictures, TheEventSetAndALevelListLookRightInEachScript) {
    engine::HarnessDraw draw(harness, kWidth, kHeight);
    struct Lang {
        const char* name;
        MyGame::Languages code;
    };
    for (const Lang l : {Lang{"English", MyGame::Languages::English}, Lang{"Arabic", MyGame::Languages::Arabic},
                         Lang{"Hindi", MyGame::Languages::Hindi}, Lang{"Thai", MyGame::Languages::Thai}}) {
        SCOPED_TRACE(l.name);
        TextLocalization::SelectLanguage(l.name);
        QLNPlayerState::CurrentLanguage(l.code);
        LoadLevels(0);
        Played(0, 3, {12, 9, 7});
        Played(1, 4, {10, 10, 10, 10});
        ClaimSuperPrize(1);
        Progress(0).claimReward(0);  // the first milestone is paid: the list shows without its popup
        EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 0).levelComplete(12);
        EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 1).levelComplete(9);

        SpecialEventsListUIHandler& screen = OpenSet();
        harness.Step(10);
        ExpectTextsFit(screen.gameObject());
        Check(draw.CaptureFrame(), std::string("event_set_") + l.name);

        SpecialEventsListManager& list = OpenList(0);
        harness.Step(150);  // the header's count-up and the scroll settle
        ExpectTextsFit(*list.scrollContent->gameObject().Parent());
        // The time left moves with the clock; the picture shows a fixed one.
        if (engine::GameObject* timer = harness.Find("specialEventsLists/Canvas/StarHeader/EventDetails/Timer"))
            if (auto* label = timer->GetComponent<engine::Label>()) label->text = " 03d:05h:00m:00s";
        Check(draw.CaptureFrame(), std::string("level_list_") + l.name);
    }
}

}  // namespace
