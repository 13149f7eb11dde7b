// The searching-for-ads countdown: what it shows, when time is up, that a disabled popup
// stops its countdown and search, and that a video found meanwhile pays the caller's
// stored reward once.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/TimerUpdate.h"
#include "analytics/QLNFireBaseEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace {

class SearchCountdown : public AdsFixture {
protected:
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        QLNFireBaseEvents::AD_PLACEMENT = "rv_rewards_video";
        m_savedHooks = TimerUpdate::hooks;
        TimerUpdate::hooks.closeAlert = [this] { ++closes; };
        engine::SceneManager::Register("Search", [this](engine::Scene& s) {
            auto& popup = s.CreateObject("Popup");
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
    void BeforeShutdown() override { TimerUpdate::hooks = m_savedHooks; }
    TimerUpdate::Hooks m_savedHooks;
    void Open() { timer->gameObject().SetActive(true); }
    std::string Shown() const { return timer->m_TimerText->text; }
    bool TimeUp() const { return timer->m_TimerEndPopup->ActiveInHierarchy(); }
    TimerUpdate* timer = nullptr;
    int closes = 0;
};

TEST_F(SearchCountdown, ThirtySecondsShow29FirstAndTimeIsUpAfter29) {
    Open();
    EXPECT_EQ(Shown(), "29");
    harness.StepSeconds(28.5f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(TimeUp());
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(TimeUp());
    EXPECT_FALSE(timer->m_TimerPopup->ActiveInHierarchy());
    EXPECT_EQ(timer->CurrentTimer(), 30);
    // Time up stops the search: a video arriving now is not played.
    ads.videoReady = true;
    harness.StepSeconds(3);
    EXPECT_TRUE(ads.shownVideos.empty());
    // Yes searches again from the top.
    timer->OnClickYes();
    EXPECT_EQ(Shown(), "29");
    EXPECT_FALSE(TimeUp());
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
}

TEST_F(SearchCountdown, ADisabledPopupStopsItsCountdownAndAShowingRunsOneCountdown) {
    Open();
    harness.StepSeconds(5.5f);
    EXPECT_EQ(Shown(), "24");
    timer->gameObject().SetActive(false);
    harness.StepSeconds(40);
    EXPECT_EQ(Shown(), "24");
    EXPECT_FALSE(TimeUp());
    Open();
    EXPECT_EQ(Shown(), "29");
    harness.StepSeconds(1.05f);
    EXPECT_EQ(Shown(), "28");   // one tick a second, not two
}

TEST_F(SearchCountdown, AVideoFoundDuringTheSearchPaysTheStoredRewardOnce) {
    int paid = 0;
    GameDatas::instance->OnRewardVideoWatched = [&paid] { ++paid; };
    Open();
    harness.StepSeconds(2.5f);
    EXPECT_TRUE(ads.shownVideos.empty());
    ads.videoReady = true;
    harness.StepSeconds(1.1f);
    ASSERT_EQ(ads.shownVideos, std::vector<std::string>{"rv_rewards_video"});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closes, 1);
    harness.StepSeconds(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
    GameDatas::instance->OnRewardVideoWatched = nullptr;
}

TEST_F(SearchCountdown, ALostNetworkOpensTheNoInternetPanel) {
    Open();
    Online(false);
    harness.StepSeconds(1.1f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(LevelLoader::activePanel2, Strings::POPUP_NO_INTERNET_PANEL);
    Online(true);
}

}  // namespace
