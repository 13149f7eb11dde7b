// The coin and diamond fly effect: how many icons a run sends, what the counting header
// shows as they land, that it never touches a balance, and that a run completes exactly
// once, also when the amount is 0 or less and when an icon lands before the next is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataObjectHolder.h"
#include "core/QLNPlayerState.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "support/TempDir.h"
#include "ui/CurrecnyAnimObject.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/ScreenKit.h"

namespace {

using namespace engine;

// Builds a one-canvas scene with a start point, an end point, a header number and the effect, then
// records what the effect reports. Two channels are kept apart: the shared static events fill
// m_starts, m_landings and m_completions, while callbacks handed to a single run fill m_onStart,
// m_partEnds and m_allEnds.
class CurrencyFly : public testing::Test {
protected:
    void SetUp() override {
        DataObjectHolder::ResetForTests();
        m_holder = std::make_unique<DataObjectHolder>();
        ASSERT_TRUE(m_holder->Awake());
        m_holder->Start();
        QLNPlayerState::CoinBalance(700);
        QLNPlayerState::DiamondBalance(30);
        // The builder fills the pointers when LoadSceneNow runs it, so nothing may use m_fly,
        // m_number or the points before that call.
        SceneManager::Register("FlyTest", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            m_from = &ui::Place(canvas, "Reward", {440, 800, 200, 200});
            m_to = &ui::Place(canvas, "Counter", {700, 1700, 300, 100});
            m_number = &ui::Text(canvas, "Number", {700, 1800, 300, 100}, "?");
            // One label serves both currencies, so a test reads the same number whichever it
            // sends.
            m_header.m_coinValueText = m_number;
            m_header.m_diamondValueText = m_number;
            GameObject& fx = ui::Fill(canvas, "CoinFly");
            m_fly = &fx.AddComponent<CurrencyTransactionAnim>();
            m_fly->m_headerCoinHandler = &m_header;
            m_fly->m_startPoint = m_from;
            m_fly->m_endPoint = m_to;
        });
        SceneManager::LoadSceneNow("FlyTest");
        m_listeners = {CurrencyTransactionAnim::OnStartAnimation.AddListener([this](int i) {
                           m_starts.push_back(i);
                           m_startFrames.push_back(Time::frameCount());
                       }),
                       CurrencyTransactionAnim::OnEndAnimation.AddListener([this] {
                           ++m_landings;
                           // Copies the text at the moment of landing, so the header must already
                           // be updated when OnEndAnimation fires.
                           m_shown.push_back(m_number->text);
                       }),
                       CurrencyTransactionAnim::OnAnimationComplete.AddListener([this] {
                           ++m_completions;
                           m_landingsAtCompletion = m_landings;
                       })};
    }
    void TearDown() override {
        // The events are static and outlive the fixture, whose address the listeners capture; left
        // registered, they would be called on a destroyed object in a later test. The indexes
        // follow the order of registration in SetUp.
        CurrencyTransactionAnim::OnStartAnimation.RemoveListener(m_listeners[0]);
        CurrencyTransactionAnim::OnEndAnimation.RemoveListener(m_listeners[1]);
        CurrencyTransactionAnim::OnAnimationComplete.RemoveListener(m_listeners[2]);
        m_h.App().Shutdown();
        m_holder.reset();
        DataObjectHolder::ResetForTests();
    }
    // Starts a first-flavour run recording its per-call callbacks.
    void StartSpawning(CurrencyType type, int amount) {
        m_fly->StartAnimation(
            type, amount, nullptr, nullptr, [this](int i) { m_onStart.push_back(i); },
            [this](bool all) {
                // The callback gets false for each landed icon and true once for the whole run.
                // The trailing void() gives the return expression type void, in agreement with the
                // path that falls off the end.
                if (!all) return ++m_partEnds, void();
                ++m_allEnds;
                m_landingsAtCompletion = m_landings;
            });
    }
    // Counts icon children whether they are flying or waiting in the pool, so it gives the number
    // ever created, not the number in the air.
    int Icons() const {
        int n = 0;
        for (GameObject* child : m_fly->gameObject().Children())
            if (child->GetComponent<CurrecnyAnimObject>()) ++n;
        return n;
    }

    // Declared first and so destroyed last: members go in reverse order, and the data folder
    // outlives the holder and the harness.
    testing_support::TempDataDir m_dir;
    std::unique_ptr<DataObjectHolder> m_holder;
    Harness m_h;
    HeaderCoinHandler m_header;
    GameObject *m_from = nullptr, *m_to = nullptr;
    Label* m_number = nullptr;
    CurrencyTransactionAnim* m_fly = nullptr;
    std::vector<int> m_listeners;
    std::vector<int> m_starts, m_onStart;
    std::vector<long> m_startFrames;
    std::vector<std::string> m_shown;
    // The -1 separates "never completed" from "completed with no landings".
    int m_landings = 0, m_completions = 0, m_partEnds = 0, m_allEnds = 0, m_landingsAtCompletion = -1;
};

TEST_F(CurrencyFly, LargeAmountsAreCappedAtAHundredIconsAndSmallOnesSendOneEach) {
    struct Case {
        int amount;
        int icons;
    };
    for (Case c : {Case{250, 100}, Case{100, 100}, Case{10, 10}, Case{3, 3}, Case{1, 1}}) {
        m_starts.clear(), m_onStart.clear(), m_startFrames.clear();
        m_landings = m_partEnds = m_allEnds = 0;
        StartSpawning(CurrencyType::Coin, c.amount);
        EXPECT_TRUE(m_fly->IsStarted());
        // The limit is 900 frames. A hundred icons have 99 gaps of at most 7 frames, 693 in all,
        // which leaves room for the last flight.
        ASSERT_TRUE(m_h.StepUntil([&] { return m_allEnds > 0; }, 60 * 15)) << c.amount;
        // The extra second would expose a surplus icon or a second completion.
        m_h.StepSeconds(1);
        EXPECT_EQ(static_cast<int>(m_starts.size()), c.icons) << c.amount;
        EXPECT_EQ(m_onStart, m_starts);
        for (int i = 0; i < c.icons; ++i) EXPECT_EQ(m_starts[i], i);
        for (size_t i = 1; i < m_startFrames.size(); ++i) {  // 0.1 s apart, to the next frame
            // At 60 frames a second 0.1 s is 6 frames; 7 allows for a timer that passes its limit
            // one frame late.
            EXPECT_GE(m_startFrames[i] - m_startFrames[i - 1], 6);
            EXPECT_LE(m_startFrames[i] - m_startFrames[i - 1], 7);
        }
        EXPECT_EQ(m_partEnds, c.icons);
        EXPECT_EQ(m_allEnds, 1);
        EXPECT_EQ(m_landingsAtCompletion, c.icons) << "completion after the last landing";
        EXPECT_TRUE(m_fly->IsFinisehd());
    }
    // Landed icons wait in the pool for the next run: no more icons than ever flew at once.
    EXPECT_EQ(static_cast<int>(m_fly->m_pooledObject.size()), Icons());
    EXPECT_LT(Icons(), 100);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 700) << "the effect changes no balance";
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), 30);
}

TEST_F(CurrencyFly, CountingRunsShowTheStartBalancePlusEachIconsTallyEndingOnTheAmount) {
    struct Case {
        CurrencyType type;
        int amount;
        std::vector<int> tallies;
    };
    // Each list opens with an extra 1. After it, amounts up to ten count unit by unit, and larger
    // ones go in ten steps that equal tenths rounded up: 250 gives 25, 50 and so on, 11 gives 1.1
    // as 2, 2.2 as 3, up to 11. Landings are therefore min(amount, 10) + 1.
    const Case cases[] = {
        {CurrencyType::Coin, 5, {1, 1, 2, 3, 4, 5}},
        {CurrencyType::Diamond, 3, {1, 1, 2, 3}},
        {CurrencyType::Coin, 10, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {CurrencyType::Coin, 250, {1, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}},
        {CurrencyType::Diamond, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        m_shown.clear();
        m_landings = m_completions = 0;
        const int start = QLNPlayerState::GetCurrencyBalance(c.type);
        m_fly->StartAnimationV2(c.type, c.amount, 2.0f, nullptr, nullptr);
        ASSERT_TRUE(m_h.StepUntil([&] { return m_completions > 0; }, 600)) << c.amount;
        m_h.StepSeconds(1);
        std::vector<std::string> want;
        // The header shows balance plus tally: 5 coins on 700 read 701, 701, 702, 703, 704, 705.
        // Since the balance itself stays put, every case starts from the same figure.
        for (int t : c.tallies) want.push_back(std::to_string(start + t));
        EXPECT_EQ(m_shown, want) << c.amount;
        EXPECT_EQ(m_number->text, std::to_string(start + c.amount)) << "the last landing shows the new total";
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(m_landingsAtCompletion, static_cast<int>(c.tallies.size()));
        EXPECT_EQ(QLNPlayerState::GetCurrencyBalance(c.type), start) << "the effect changes no balance";
    }
    // Without header counting the number is left alone.
    m_number->text = "untouched";
    m_completions = 0;
    m_fly->StartCoinAnimationV2(CurrencyType::Coin, 4, 1.0f, nullptr, nullptr);
    ASSERT_TRUE(m_h.StepUntil([&] { return m_completions > 0; }, 600));
    EXPECT_EQ(m_number->text, "untouched");
}

TEST_F(CurrencyFly, AnAmountOfZeroOrLessSendsNothingAndStillCompletesOnce) {
    for (int amount : {0, -5}) {
        m_allEnds = m_completions = 0;
        StartSpawning(CurrencyType::Coin, amount);
        // Checked before any frame is stepped: with nothing to send, completion has to arrive
        // inside the start call itself.
        EXPECT_EQ(m_allEnds, 1) << amount;
        EXPECT_TRUE(m_fly->IsFinisehd());
        m_fly->StartAnimationV2(CurrencyType::Diamond, amount, 1.0f, nullptr, nullptr);
        // Still 1 after both runs, because the first kind of run reports its end through its own
        // callback and not through OnAnimationComplete.
        EXPECT_EQ(m_completions, 1) << amount;
        m_h.StepSeconds(1);
        EXPECT_EQ(m_allEnds, 1);
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(Icons(), 0);
        EXPECT_EQ(m_number->text, "?");
    }
}

TEST_F(CurrencyFly, FlightsShorterThanTheGapBetweenIconsStillCompleteOnceAtTheEnd) {
    // Between two icons nothing is in the air although some are still to be sent. A run that ended
    // as soon as no icon was flying would complete after the first landing.
    m_fly->m_moveSpeed = 0.02f;  // lands before the next icon leaves
    StartSpawning(CurrencyType::Coin, 5);
    m_h.StepSeconds(2);
    EXPECT_EQ(m_allEnds, 1);
    EXPECT_EQ(m_landingsAtCompletion, 5);
    EXPECT_EQ(Icons(), 1) << "one icon, reused for every flight";

    // The count must restart here, as m_landingsAtCompletion is a copy of it; the 6 expected below
    // is five tallies plus the opening one.
    m_landings = 0;
    m_fly->StartAnimationV2(CurrencyType::Coin, 5, 1.0f, nullptr, nullptr);
    m_h.StepSeconds(2);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(m_landingsAtCompletion, 6);
    EXPECT_EQ(m_number->text, "705");
}

TEST_F(CurrencyFly, DisablingStopsSendingButIconsInFlightLandAndTheRunCompletes) {
    StartSpawning(CurrencyType::Coin, 50);
    // Icons leave 6 to 7 frames apart, so the third is out by frame 13 and the fourth is not due
    // before frame 18.
    m_h.Step(13);  // three icons sent
    m_fly->SetEnabled(false);
    m_h.StepSeconds(2);
    EXPECT_EQ(m_starts.size(), 3u);
    EXPECT_EQ(m_partEnds, 3);
    // The run ends on the three icons actually sent, not on the fifty asked for.
    EXPECT_EQ(m_allEnds, 1);
}

TEST_F(CurrencyFly, PointsOrHeaderNumberGoneMidRunAreSkippedAndTheRunStillCompletes) {
    StartSpawning(CurrencyType::Coin, 4);
    // After 8 frames two of the four icons have left, so the other two must start without a start
    // point.
    m_h.Step(8);
    GameObject::Destroy(m_from);  // the reward panel closes while coins still leave
    m_h.StepSeconds(2);
    EXPECT_EQ(m_allEnds, 1);
    EXPECT_EQ(m_starts.size(), 4u);
    // The icon pooled last is the one that landed last, and it keeps its final position in the
    // pool.
    EXPECT_EQ(m_fly->m_pooledObject.back()->gameObject().Rect().WorldPosition().x, m_to->Rect().WorldPosition().x)
        << "the last icon still lands on the counter";

    // m_to is given as both ends because m_from, still set as the effect's start point, has been
    // destroyed.
    m_fly->StartAnimationV2(CurrencyType::Coin, 5, 1.0f, m_to, m_to);
    m_h.Step(5);
    GameObject::Destroy(&m_number->gameObject());
    // The landing listener reads m_number->text every time, so it needs a live label. m_header is
    // left referring to the destroyed one, which is the case being tested.
    m_number = &ui::Text(*m_fly->gameObject().Parent(), "Elsewhere", {0, 0, 100, 100}, "?");  // for the listener
    m_h.StepSeconds(2);
    EXPECT_EQ(m_completions, 1);
    // Four landings from the first run, then five tallies plus the opening one from the second.
    EXPECT_EQ(m_landings, 4 + 6);
}

TEST_F(CurrencyFly, AListenerHearsEveryEffectAndMayRemoveItselfWhenCalled) {
    GameObject& other = ui::Fill(*m_fly->gameObject().Parent(), "DiamondFly");
    auto& second = other.AddComponent<CurrencyTransactionAnim>();
    int heard = 0;
    int id = -1;
    // id is captured by reference because AddListener returns it only after the lambda exists; it
    // is read when the event fires, by which time it is set.
    id = CurrencyTransactionAnim::OnAnimationComplete.AddListener([&] {
        ++heard;
        // Removal happens while the event is still calling its listeners, so the event must
        // tolerate its list changing in mid-call.
        CurrencyTransactionAnim::OnAnimationComplete.RemoveListener(id);
    });
    m_fly->StartCoinAnimationV2(CurrencyType::Coin, 2, 1.0f, nullptr, nullptr);
    // This effect was given no points of its own, so they are passed in. Both effects raise the
    // same static event, which is why the fixture's listener counts two completions.
    second.StartCoinAnimationV2(CurrencyType::Diamond, 8, 1.0f, m_from, m_to);
    m_h.StepSeconds(3);
    EXPECT_EQ(heard, 1) << "the first effect to finish, then it stopped listening";
    EXPECT_EQ(m_completions, 2) << "a listener that stays hears both";
}

}  // namespace
