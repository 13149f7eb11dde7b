// The hub's special-event tile: running (locked or open), ended, or no event; the lock
// text; the unlock analytics once ever; English titles in title case.
#include "HubFixture.h"

#include "content/ServerTimeManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/SpecialEventProgression.h"

namespace {

// Checks the hub's special-event tile against a handler filled in by hand instead of by a
// downloaded configuration. SetUp boots the hub fixture and installs the handler; each test then
// sets the event's end time and the levels played, and opens the hub, which draws the tile from
// them. Results are read from the tile's child objects, the hub script's fields, the analytics
// sink and the recorded loads. The handler and the progress must be set before OpenHub, since the
// tile's state is checked right after it.
class SpecialEventTile : public HubFixture {
protected:
    void SetUp() override {
        // First, because it resets the localization that is initialized next.
        HubFixture::SetUp();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        handler.specialEventAvailable = true;
        handler.isLoadedConfigration = true;
        handler.firstEventId = 1;
        handler.specialEventUnlockLevel = 5;
        handler.banner = ArtSprite("banners/event_SpringSeason");
        handler.nextBanner = ArtSprite("banners/event_Festive");
        // A plain pointer to a member of this fixture; the base TearDown sets it back to null.
        SpecialEventHandler::instance = &handler;
    }
    // The first event's progression, ending in that many ms from now (-1: never).
    void EventEndingIn(int64_t ms) {
        // Refers to the stored set itself, so later changes reach the game. It is left with one
        // entry, whose id 1 matches the handler's firstEventId.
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
    // With 5 levels needed, 0 played leaves 5 and uses the key without "more", 3 played leaves 2,
    // and 4 played leaves 1, which has a singular key of its own.
    struct Case { int played; const char* key; int remaining; };
    for (const Case c : {Case{0, "se_playXlevels", 5}, Case{3, "se_playXmorelevels", 2},
                         Case{4, "se_play1morelevel", 1}})
    {
        const auto lock = MainMenuScript::SpecialEventLockText(5, c.played);
        EXPECT_EQ(lock.key, c.key);
        EXPECT_EQ(lock.remaining, c.remaining);
    }
    EXPECT_EQ(MainMenuScript::ToTitleCase("spring gala night"), "Spring Gala Night");
}

TEST_F(SpecialEventTile, ARunningEventIsLockedUntilEnoughLevelsAndUnlocksOnceEver) {
    // Three days in milliseconds, 259,200,000, so the event is still running during the test.
    EventEndingIn(3LL * 24 * 3600 * 1000);
    C::LevelsPlayed(3);
    OpenHub();
    EXPECT_TRUE(Showing(kTile));
    EXPECT_TRUE(Showing(std::string(kTile) + "/Locked"));
    EXPECT_FALSE(Showing(std::string(kTile) + "/PlayNow"));
    EXPECT_EQ(TextOf(std::string(kTile) + "/Locked/UnlocksAt"), "Play 2 more levels to unlock");
    EXPECT_TRUE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_EQ(Hub().specialEventBg->sprite, handler.banner);
    EXPECT_FALSE(Hub().specialEventModel->gameObject().ActiveSelf());   // no model picture
    EXPECT_EQ(TextOf(std::string(kTile) + "/TitleStrip/Title"), "Spring Gala");
    // The upsell sits at -200 while the tile shows and at -70 when it is hidden, as the last test
    // checks.
    EXPECT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -200);
    // Locked: tapping opens the locked popup, even online.
    loads.clear();
    Hub().onClickSpecialEvent();
    harness.Step(2);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_LOCKED_SPECIAL_EVENT);

    // 3 + 2 reaches the 5 required: multiplayer levels count too, and an exact match is enough.
    C::MultiPlayerLevelsPlayed(2);   // 5 in all
    // Opened twice on purpose: the second opening finds the event unlocked already and must not
    // send the analytics event again.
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

TEST_F(SpecialEventTile, AnEndedEventShowsTheNextBannerAndCannotBeTapped) {
    // Creates the entry that is indexed below; its end time is then overwritten with a fixed one.
    EventEndingIn(0);
    handler.firstEventId = 1;
    auto& set = C::SpecialEventSetProgression();
    set.eventSetsProgression[0].eventEndTime = 1000;   // long past
    OpenHub();
    EXPECT_TRUE(Showing(kTile));
    EXPECT_TRUE(Showing(std::string(kTile) + "/NextEvent"));
    EXPECT_FALSE(Showing(std::string(kTile) + "/TitleStrip/TimerBox"));
    EXPECT_FALSE(Hub().specialEventButton->interactable);
    EXPECT_EQ(Hub().specialEventBg->sprite, handler.nextBanner);

    // Banners that arrive later change the pictures only.
    handler.model = ArtSprite("banners/event_Party");
    SpecialEventHandler::onDownloadedSpecialEventBanners.Invoke();
    EXPECT_TRUE(Hub().specialEventModel->gameObject().ActiveSelf());
    EXPECT_TRUE(Showing(std::string(kTile) + "/NextEvent"));
}

TEST_F(SpecialEventTile, WithoutAnEventBeforeTheConfigurationTheTileIsHidden) {
    handler.specialEventAvailable = false;
    handler.isLoadedConfigration = false;
    OpenHub();
    EXPECT_FALSE(Showing(kTile));
    EXPECT_EQ(Hub().IAPUpsellPAVU->Rect().anchoredPosition.y, -70);
    // Drops the hub's own load, so that an empty list afterwards means the tap loaded nothing.
    loads.clear();
    // Called directly, as a hidden tile cannot be tapped: the handler itself has to ignore the
    // call when there is no event.
    Hub().onClickSpecialEvent();
    harness.Step(2);
    EXPECT_TRUE(loads.empty());
}

}  // namespace
