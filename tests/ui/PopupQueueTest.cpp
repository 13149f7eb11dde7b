// The popup queue: a popup that opens by itself waits until no popup, panel or screen is up
// over the screen it opens over, then opens after a short settling time, one at a time in
// the order asked; one the player opened is never covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/PopupQueue.h"
#include "ui/ScreenKit.h"
#include "ui/UpdateManager.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class PopupQueueTest : public testing::Test {
protected:
    void SetUp() override {
        PopupQueue::Reset();
        UpdateManager::ResetForTests();
        for (const char* name : {"Hub", "Other"})
            SceneManager::Register(name, [](engine::Scene& s) { s.CreateObject("Canvas").Rect().StretchToParent(); });
        SceneManager::Register("Store", [](engine::Scene& s) { s.CreateObject("Canvas"); });
        auto& loop = SceneManager::PersistentScene().CreateObject("UpdateManager");
        GameObject::DontDestroyOnLoad(&loop);
        loop.AddComponent<UpdateManager>();
        ASSERT_NE(SceneManager::LoadSceneNow("Hub"), nullptr);
        harness.Step(2);
    }
    void TearDown() override { PopupQueue::Reset(); }

    // A panel built with the screen kit's dimmer, as every popup panel is.
    GameObject& Panel(const std::string& name) {
        GameObject& root = ui::Fill(*SceneManager::GetActiveScene()->Find("Canvas"), name);
        ui::Dimmer(root);
        return root;
    }
    static bool OnHub() {
        const auto* s = SceneManager::GetActiveScene();
        return s && s->name() == "Hub";
    }
    // Asks for an automatic popup that shows a dimmed panel and records its opening.
    void Ask(const std::string& name) {
        PopupQueue::Open(name, OnHub, [this, name] {
            opened.push_back(name);
            shown.push_back(&Panel(name));
        });
    }

    engine::Harness harness{{.tempDataDir = true}};
    std::vector<std::string> opened;
    std::vector<GameObject*> shown;
};

TEST_F(PopupQueueTest, OpensAtOnceOverTheBareScreen) {
    Ask("Offer");
    EXPECT_EQ(opened, std::vector<std::string>{"Offer"});
    EXPECT_EQ(PopupQueue::QueuedCount(), 0);
    EXPECT_TRUE(PopupQueue::AnythingUp()) << "its dimmer counts as up";
}

// Settings, the gift box or achievements the player opened: the offer waits until it is
// closed and the screen has settled, and never covers it.
TEST_F(PopupQueueTest, WaitsForAPanelThePlayerOpenedAndSettlesBeforeOpening) {
    GameObject& settings = Panel("Settings");
    Ask("Offer");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(PopupQueue::IsQueued("Offer"));
    harness.StepSeconds(5);
    EXPECT_TRUE(opened.empty()) << "opened over the player's panel";
    settings.SetActive(false);
    harness.Step(3);
    EXPECT_TRUE(opened.empty()) << "opened the moment the panel went";
    harness.StepSeconds(PopupQueue::kSettleSeconds + 0.1f);
    EXPECT_EQ(opened, std::vector<std::string>{"Offer"});
}

TEST_F(PopupQueueTest, AScreenLoadedOverTheHubHoldsItBack) {
    SceneManager::LoadScene("Store", engine::LoadSceneMode::Additive);
    Ask("Offer");
    EXPECT_TRUE(opened.empty()) << "a scene on its way counts as up";
    harness.StepSeconds(3);
    EXPECT_TRUE(opened.empty()) << "opened over the store";
    SceneManager::UnloadScene("Store");
    harness.StepSeconds(1);
    EXPECT_EQ(opened, std::vector<std::string>{"Offer"});
}

// The offer and the daily reward: one after the other in the order asked, never both.
TEST_F(PopupQueueTest, TwoAutomaticPopupsOpenOneAfterTheOther) {
    GameObject& consent = Panel("Consent");
    Ask("Offer");
    Ask("DailyReward");
    consent.SetActive(false);
    for (int frame = 0; frame < 120; ++frame) {
        harness.Step();
        ASSERT_LE(opened.size(), 1u) << "both open at once";
    }
    ASSERT_EQ(opened, std::vector<std::string>{"Offer"});
    harness.StepSeconds(3);
    EXPECT_EQ(opened.size(), 1u) << "the second covered the first";
    shown.at(0)->SetActive(false);
    harness.StepSeconds(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"Offer", "DailyReward"}));
}

TEST_F(PopupQueueTest, WaitsForTheScreenItOpensOverAndOthersMayGoFirst) {
    SceneManager::LoadScene("Other");
    harness.StepSeconds(1);
    Ask("Offer");
    PopupQueue::Open(
        "Notice", [] { return true; }, [this] { opened.push_back("Notice"); });
    EXPECT_EQ(opened, std::vector<std::string>{"Notice"}) << "one that fits goes ahead of one that waits";
    harness.StepSeconds(3);
    EXPECT_EQ(opened, std::vector<std::string>{"Notice"}) << "opened over a screen it does not name";
    SceneManager::LoadScene("Hub");
    harness.StepSeconds(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"Notice", "Offer"}));
}

TEST_F(PopupQueueTest, AskingAgainKeepsOnePlaceAndCancelDropsIt) {
    GameObject& settings = Panel("Settings");
    int first = 0, second = 0;
    PopupQueue::Open("Offer", nullptr, [&] { ++first; });
    PopupQueue::Open("Offer", nullptr, [&] { ++second; });
    PopupQueue::Open("Reward", nullptr, [] {});
    EXPECT_EQ(PopupQueue::QueuedCount(), 2);
    PopupQueue::Cancel("Reward");
    EXPECT_FALSE(PopupQueue::IsQueued("Reward"));
    settings.SetActive(false);
    harness.StepSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(PopupQueue::QueuedCount(), 0);
}

}  // namespace
