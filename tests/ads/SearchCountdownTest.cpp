// The searching-for-ads countdown: what it shows, when time is up, that a disabled popup
// stops its countdown and search, and that a video found meanwhile pays the caller's
// stored reward once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdsFixture.h"
#include "ads/TimerUpdate.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/Installed.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "scoring/CompareScreen.h"
#include "shell/ShellScreens.h"
#include "styling/InGameScript.h"

namespace {

// Builds a small popup around TimerUpdate and records what it tells the screens. The tests start a
// search by activating the popup, move time on with the harness, and compare the label, the shown
// videos and the recorded calls.
class SearchCountdown : public AdsFixture {
protected:
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        // The search asks for a video under this stored placement, which is why the found video is
        // later expected as rv_rewards_video.
        QLNFireBaseEvents::AD_PLACEMENT = "rv_rewards_video";
        m_watching.emplace(screens);
        engine::SceneManager::Register("Search", [this](engine::Scene& s) {
            auto& popup = s.CreateObject("Popup");
            // Inactive before the component is added, so the countdown cannot start until Open,
            // when its time, popups and label are all set.
            popup.SetActive(false);
            auto& searching = popup.CreateChild("Searching");
            auto& timeUp = popup.CreateChild("TimeUp");
            timeUp.SetActive(false);
            timer = &popup.AddComponent<TimerUpdate>();
            timer->m_MaxTime = 30;
            timer->m_TimerPopup = &searching;
            timer->m_TimerEndPopup = &timeUp;
            timer->m_TimerText = &searching.AddComponent<engine::Label>();
        });
        engine::SceneManager::LoadScene("Search", engine::LoadSceneMode::Additive);
        harness.Step(2);
    }
    // Takes the recorder out while the game is still up, so that shutdown does not run with it
    // installed.
    void BeforeShutdown() override { m_watching.reset(); }
    // What the countdown tells the screens above it, in order.
    struct WatchedScreens : ShellScreens {
        // Kept as one ordered list rather than counters, because the tests check the sequence of
        // calls as well as their number.
        std::vector<std::string> told;
        void CloseNoInternetAlert() override { told.push_back("close alert"); }
        void MarkSearchingAdsRetry() override { told.push_back("retry"); }
        void PauseCompareTimer(bool paused) override { told.push_back(paused ? "pause compare" : "resume compare"); }
    } screens;
    std::optional<Installed<Screens>::Scoped> m_watching;
    int Closes() const { return static_cast<int>(std::count(screens.told.begin(), screens.told.end(), "close alert")); }
    // Activating the object is the only start the tests use; there is no separate call to begin
    // the countdown.
    void Open() { timer->gameObject().SetActive(true); }
    std::string Shown() const { return timer->m_TimerText->text; }
    bool TimeUp() const { return timer->m_TimerEndPopup->ActiveInHierarchy(); }
    TimerUpdate* timer = nullptr;
};

// The first tick comes at once, so 30 shows as 29. After 28.5 seconds 28 more ticks have passed
// and 1 is left; the tick at 29 seconds, inside the 29.1 stepped in all, ends it.
TEST_F(SearchCountdown, ThirtySecondsShow29FirstAndTimeIsUpAfter29) {
    Open();
    EXPECT_EQ(Shown(), "29");
    harness.StepSeconds(28.5f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(TimeUp());
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(TimeUp());
    EXPECT_FALSE(timer->m_TimerPopup->ActiveInHierarchy());
    // The counter is already back at its full 30 when time is up, ready for a new search.
    EXPECT_EQ(timer->CurrentTimer(), 30);
    // Time up stops the search: a video arriving now is not played.
    ads.videoReady = true;
    harness.StepSeconds(3);
    EXPECT_TRUE(ads.shownVideos.empty());
    // Yes searches again from the top.
    timer->OnClickYes();
    EXPECT_EQ(Shown(), "29");
    EXPECT_FALSE(TimeUp());
    // Just past one second, to reach the first tick after the restart, where the video that has
    // been ready since before is picked up.
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
}

TEST_F(SearchCountdown, ADisabledPopupStopsItsCountdownAndAShowingRunsOneCountdown) {
    Open();
    harness.StepSeconds(5.5f);
    // Five whole ticks in 5.5 seconds: 29 - 5 = 24.
    EXPECT_EQ(Shown(), "24");
    timer->gameObject().SetActive(false);
    // Longer than a whole countdown, so one still running behind the hidden popup would have
    // changed the label or opened the time-up panel.
    harness.StepSeconds(40);
    EXPECT_EQ(Shown(), "24");
    EXPECT_FALSE(TimeUp());
    Open();
    EXPECT_EQ(Shown(), "29");
    // A leftover countdown running beside the new one would take off two and show 27.
    harness.StepSeconds(1.05f);
    EXPECT_EQ(Shown(), "28");  // one tick a second, not two
}

TEST_F(SearchCountdown, AVideoFoundDuringTheSearchPaysTheStoredRewardOnce) {
    int paid = 0;
    // The callback holds a reference to a local variable, so it is cleared at the end of the test
    // before that variable goes away.
    GameDatas::instance->OnRewardVideoWatched = [&paid] { ++paid; };
    Open();
    harness.StepSeconds(2.5f);
    EXPECT_TRUE(ads.shownVideos.empty());
    ads.videoReady = true;
    // The search looks once a second: 2.5 + 1.1 = 3.6 seconds passes the tick at 3, the first one
    // after the video became ready.
    harness.StepSeconds(1.1f);
    ASSERT_EQ(ads.shownVideos, std::vector<std::string>{"rv_rewards_video"});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Closes(), 1);
    // Three more ticks with a video still ready must neither show another nor pay again.
    harness.StepSeconds(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
    GameDatas::instance->OnRewardVideoWatched = nullptr;
}

TEST_F(SearchCountdown, ALostNetworkOpensTheNoInternetPanel) {
    Open();
    Online(false);
    // The lost network is noticed at the next tick, not at once. The search popup is closed and
    // the no-internet panel takes its place.
    harness.StepSeconds(1.1f);
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(LevelLoader::activePanel2, Strings::POPUP_NO_INTERNET_PANEL);
    Online(true);
}

// While the popup shows, the compare screen's timer waits; its yes marks the styling screen's
// retry before it searches again, its no closes the alert.
TEST_F(SearchCountdown, ThePopupPausesTheCompareTimerWhileShownAndPassesItsAnswersOn) {
    Open();
    EXPECT_EQ(screens.told, std::vector<std::string>{"pause compare"});
    harness.StepSeconds(29.1f);
    ASSERT_TRUE(TimeUp());
    timer->OnClickYes();
    // No second pause is recorded: yes restarts the search while the popup stays active, and the
    // pause goes with the popup being enabled.
    EXPECT_EQ(screens.told, (std::vector<std::string>{"pause compare", "retry"}));
    timer->OnClickNo();
    timer->gameObject().SetActive(false);
    // The resume comes from disabling the popup, not from the no answer, so hiding it in some
    // other way also lets the compare timer run again.
    EXPECT_EQ(screens.told, (std::vector<std::string>{"pause compare", "retry", "close alert", "resume compare"}));
}

// The shell's answers reach the screens through their own operations.
TEST(SearchCountdownScreens, TheRetryAndTheCompareTimerPauseReachTheScreensThatAreUp) {
    // Runs without the fixture: bare screen objects are put in the static instance pointers, and
    // the old pointers are kept for the end.
    auto* stylingScreen = new InGameScript;
    auto* compareScreen = new CompareScreen;
    ShellScreens shell;
    InGameScript* const savedStyling = std::exchange(InGameScript::instance, stylingScreen);
    CompareScreen* const savedCompare = std::exchange(CompareScreen::instance, compareScreen);
    shell.MarkSearchingAdsRetry();
    shell.PauseCompareTimer(true);
    EXPECT_TRUE(stylingScreen->SearchingAdsRetryMarked());
    EXPECT_TRUE(compareScreen->TimerPaused());
    shell.PauseCompareTimer(false);
    EXPECT_FALSE(compareScreen->TimerPaused());
    // With neither screen up the calls change nothing.
    InGameScript::instance = nullptr;
    CompareScreen::instance = nullptr;
    shell.MarkSearchingAdsRetry();
    shell.PauseCompareTimer(true);
    // The object is still alive though no longer the instance, so it can show that the pause did
    // not reach it.
    EXPECT_FALSE(compareScreen->TimerPaused());
    // Restored before the deletes, so the static pointers never refer to freed screens.
    InGameScript::instance = savedStyling;
    CompareScreen::instance = savedCompare;
    delete stylingScreen;
    delete compareScreen;
}

}  // namespace
