// The hub's special-event tile: running (locked or open), ended, or no event; the lock
// text; the unlock analytics once ever; English titles in title case.
#include "HubFixture.h"

#include "content/ServerTimeManager.h"
#include "core/EventInfoFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "ui/StartUpArt.h"

namespace {

// One event (id 1) in an available set, unlocked after 5 levels, with its two banners.
void GiveEvent(SpecialEventHandler& handler) {
    auto set = std::make_shared<SpecialEventSet>();
    SpecialEvent& event = set->specialEvents.emplace_back();
    event.config.eventId = 1;
    event.specialEventBanner = "banners/event_SpringSeason";
    event.nextEventBanner = "banners/event_Festive";
    handler.SetEventSet(set);
    handler.configSet.specialEventSet = 1;
    handler.configSet.SetUnlocksAfterLevel(5);
    SpecialEventHandler::isLoadedConfigration = true;
    SpecialEventHandler::instance = &handler;
}

class SpecialEventTile : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        GiveEvent(handler);
    }
    // The first event's progression, ending in that many ms from now (-1: never).
    void EventEndingIn(int64_t ms) {
        auto& set = C::SpecialEventSetProgression();
        set.eventSetsProgression.clear();
        SpecialEventProgression p;
        p.eventID = 1;
        p.eventEndTime = ms < 0 ? -1 : ServerTimeManager::NOW() + ms;
        set.eventSetsProgression.push_back(p);
    }
    static constexpr const char* kTile = "MainMenu/Canvas/MainMenuPanel/SpecialEventTile";
    SpecialEventHandler handler;
};

TEST_F(SpecialEventTile, TheLockTextCountsTheLevelsStillToPlay) {
    struct Case {
        int played;
        const char* key;
        int remaining;
    };
    for (const Case c :
         {Case{0, "se_playXlevels", 5}, Case{3, "se_playXmorelevels", 2}, Case{4, "se_play1morelevel", 1}}) {
        const auto lock = MainMenuScript::SpecialEventLockText(5, c.played);
        EXPECT_EQ(lock.key, c.key);
        EXPECT_EQ(lock.remaining, c.remaining);
    }
    EXPECT_EQ(MainMenuScript::ToTitleCase("spring gala night"), "Spring Gala Night");
}

TEST_F(SpecialEventTile, ARunningEventIsLockedUntilEnoughLevelsAndUnlocksOnceEver) {
    EventEndingIn(3LL * 24 * 3600 * 1000);
    C::LevelsPlayed(3);
    OpenHub();
    EXPECT_TRUE(Showing(kTile));
    EXPECT_TRUE(Showing(std::string(kTile) + "/Locked"));
    EXPECT_FALSE(Showing(std::string(kTile) + "/PlayNow"));
    EXPECT_EQ(TextOf(std::string(kTile) + "/Locked/UnlocksAt"), "Play 2 more levels to unlock");
    EXPECT_TRUE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_NE(Hub().specialEventBg->sprite, nullptr);
    EXPECT_FALSE(Hub().specialEventModel->gameObject().ActiveSelf());  // no model picture
    EXPECT_EQ(TextOf(std::string(kTile) + "/TitleStrip/Title"), "Spring Gala");
    EXPECT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -200);
    // Locked: tapping opens the locked popup, even online.
    loads.clear();
    Hub().onClickSpecialEvent();
    harness.Step(2);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_LOCKED_SPECIAL_EVENT);

    C::MultiPlayerLevelsPlayed(2);  // 5 in all
    OpenHub();
    OpenHub();
    EXPECT_FALSE(Showing(std::string(kTile) + "/Locked"));
    EXPECT_TRUE(Showing(std::string(kTile) + "/PlayNow"));
    EXPECT_EQ(sink.Count("unlock_chapter_SE"), 1);
    EXPECT_EQ(C::TriggeredUnlockSpecialEvent(), 1);
    loads.clear();
    Hub().onClickSpecialEvent();
    harness.Step(2);
    EXPECT_TRUE(Loaded(Strings::SCENE_SPECIAL_EVENTS));
}

// Opening the style diary counts its first two levels as played before the player plays
// them; the lock text counts only the levels really played (unlock after 5 here).
TEST_F(SpecialEventTile, TheLockTextLeavesOutLevelsTheListOpenedButNobodyPlayed) {
    EventEndingIn(3LL * 24 * 3600 * 1000);
    C::LevelsPlayed(2);
    struct Case {
        float firstScore, secondScore;
        const char* text;
    };
    for (const Case c : {Case{0, 0, "Play 5 levels to unlock"}, Case{30, 0, "Play 4 more levels to unlock"},
                         Case{30, 25, "Play 3 more levels to unlock"}}) {
        SCOPED_TRACE(c.text);
        for (auto [id, score] : {std::pair{0, c.firstScore}, std::pair{1, c.secondScore}}) {
            EventInfo& look = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, id);
            look.isCracked = true;
            look.score = score;
        }
        OpenHub();
        EXPECT_TRUE(Showing(std::string(kTile) + "/Locked"));
        EXPECT_EQ(TextOf(std::string(kTile) + "/Locked/UnlocksAt"), c.text);
        EXPECT_EQ(SpecialEventHandler::UnlockLevelRemain(), 5 - SpecialEventHandler::LevelsPlayedTowardsUnlock())
            << "the locked popup counts alike";
    }
}

TEST_F(SpecialEventTile, AnEndedEventShowsTheNextBannerAndCannotBeTapped) {
    EventEndingIn(0);
    auto& set = C::SpecialEventSetProgression();
    set.eventSetsProgression[0].eventEndTime = 1000;  // long past
    OpenHub();
    EXPECT_TRUE(Showing(kTile));
    EXPECT_TRUE(Showing(std::string(kTile) + "/NextEvent"));
    EXPECT_FALSE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_FALSE(Hub().specialEventButton->interactable);
    EXPECT_NE(Hub().specialEventBg->sprite, nullptr);

    // Banners that arrive later change the pictures only.
    handler.getEventSet()->specialEvents[0].specialEventModel = "banners/event_Party";
    for (auto& raise : SpecialEventHandler::onDownloadedSpecialEventBanners) raise();
    EXPECT_TRUE(Hub().specialEventModel->gameObject().ActiveSelf());
    EXPECT_TRUE(Showing(std::string(kTile) + "/NextEvent"));
}

TEST_F(SpecialEventTile, TheTimeLeftCountsDownWhileTheHubIsUpAndTheEndShowsTheNextEvent) {
    EventEndingIn(3LL * 24 * 3600 * 1000);
    C::LevelsPlayed(6);
    OpenHub();
    const std::string timer = std::string(kTile) + "/TitleStrip/TimerBox/Timer";
    const std::string first = TextOf(timer);
    ASSERT_FALSE(first.empty());
    // An hour and a second go by (the end moves nearer by as much).
    C::SpecialEventSetProgression().eventSetsProgression[0].eventEndTime -= 3601 * 1000;
    harness.StepSeconds(1.2f);
    const std::string later = TextOf(timer);
    EXPECT_NE(later, first) << "the shown time left follows the clock";
    EXPECT_EQ(later, C::SpecialEventSetProgression().eventSetsProgression[0].getRemainingTime1());
    // The event ends while the hub is up: the tile turns to the next event.
    C::SpecialEventSetProgression().eventSetsProgression[0].eventEndTime = 1000;
    harness.StepSeconds(1.2f);
    EXPECT_TRUE(Showing(std::string(kTile) + "/NextEvent"));
    EXPECT_FALSE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_FALSE(Hub().specialEventButton->interactable);
}

// An event whose configuration says it never ends has no time left: the tile shows it
// running with no timer pill, rather than an empty pill or a countdown at zero.
TEST_F(SpecialEventTile, AnEventThatNeverEndsShowsNoTimerPill) {
    EventEndingIn(-1);
    C::LevelsPlayed(6);
    OpenHub();
    EXPECT_TRUE(Showing(std::string(kTile) + "/PlayNow"));
    EXPECT_TRUE(Hub().specialEventButton->interactable);
    EXPECT_FALSE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    harness.StepSeconds(1.2f);  // the tile's second-by-second update keeps it so
    EXPECT_FALSE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_TRUE(Showing(std::string(kTile) + "/PlayNow"));
}

// The hub opens before the remote configuration and the set are in (a first start, before
// the first level tap); the set's arrival lays the tile out on the hub already open.
TEST_F(SpecialEventTile, ASetArrivingAfterTheHubOpenedShowsItsTile) {
    EventEndingIn(3LL * 24 * 3600 * 1000);
    C::LevelsPlayed(6);
    C::FTUETapLevel(0);
    auto set = std::make_shared<SpecialEventSet>(*handler.getEventSet());
    handler.ClearEventSet();
    SpecialEventHandler::isLoadedConfigration = false;
    OpenHub();
    ASSERT_FALSE(Showing(kTile));
    ASSERT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -70);
    MainMenuScript* hub = &Hub();

    handler.SetEventSet(set);
    SpecialEventHandler::isLoadedConfigration = true;
    for (auto& raise : SpecialEventHandler::specialEventAssetInitilizeComplete) raise();
    harness.Step(2);
    ASSERT_EQ(&Hub(), hub) << "the same hub, not a new visit";
    EXPECT_TRUE(Showing(kTile));
    EXPECT_TRUE(Showing(std::string(kTile) + "/PlayNow"));
    EXPECT_TRUE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_EQ(TextOf(std::string(kTile) + "/TitleStrip/Title"), "Spring Gala");
    EXPECT_TRUE(Hub().specialEventButton->interactable);
    EXPECT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -200);
    EXPECT_FALSE(Loaded(Strings::SCENE_SPECIAL_EVENTS)) << "the arrival enters nothing";
}

TEST_F(SpecialEventTile, WithoutAnEventBeforeTheConfigurationTheTileIsHidden) {
    handler.configSet.specialEventSet = 0;
    SpecialEventHandler::isLoadedConfigration = false;
    OpenHub();
    EXPECT_FALSE(Showing(kTile));
    EXPECT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -70);
    loads.clear();
    Hub().onClickSpecialEvent();
    harness.Step(2);
    EXPECT_TRUE(loads.empty());
}

}  // namespace
