// Tweens of transforms and widgets, ticked by the frame loop, and tied to their objects' lives.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// Registers a scene whose setup adds nothing and loads it at once. The tests here create their
// Harness before calling this.
Scene& EmptyScene() {
    SceneManager::Register("Tweening", [](Scene&) {});
    return *SceneManager::LoadSceneNow("Tweening");
}

// One row per shortcut. The start function returns the tween so that the test can set the ease and
// callback itself. Single numbers such as an angle or an alpha are read into x, with y fixed at 0,
// so one comparison serves all rows.
struct ShortcutCase {
    const char* name;
    std::function<Tween&(GameObject&)> start;  // starts a 1 s tween to the end values below
    std::function<Vec2(GameObject&)> read;
    Vec2 half, end;
};

// The half values are the midpoints under a linear ease. DOMove starts at world position (540,
// 960), so halfway to (640, 1060) is (590, 1010). Scale starts at 1, so halfway to 3 is 2. Alpha
// starts at 1, so halfway to 0.4 is 0.7.
const ShortcutCase kShortcuts[] = {
    {"DOLocalMove",
     [](GameObject& g) -> Tween& {
         return DOLocalMove(g.Rect(), {100, -40}, 1.0f);
     },
     [](GameObject& g) { return g.Rect().anchoredPosition; },
     {50, -20},
     {100, -40}},
    {"DOMove",
     [](GameObject& g) -> Tween& {
         return DOMove(g.Rect(), {640, 1060}, 1.0f);
     },
     [](GameObject& g) { return g.Rect().WorldPosition(); },
     {590, 1010},
     {640, 1060}},
    {"DOScale",
     [](GameObject& g) -> Tween& { return DOScale(g.Rect(), 3.0f, 1.0f); },
     [](GameObject& g) { return g.Rect().localScale; },
     {2, 2},
     {3, 3}},
    {"DOScaleVec",
     [](GameObject& g) -> Tween& {
         return DOScale(g.Rect(), Vec2{0, 2}, 1.0f);
     },
     [](GameObject& g) { return g.Rect().localScale; },
     {0.5f, 1.5f},
     {0, 2}},
    {"DORotate",
     [](GameObject& g) -> Tween& { return DORotate(g.Rect(), 90.0f, 1.0f); },
     [](GameObject& g) {
         return Vec2{g.Rect().localRotation, 0};
     },
     {45, 0},
     {90, 0}},
    {"DOFadeImage",
     [](GameObject& g) -> Tween& { return DOFade(*g.GetComponent<Image>(), 0.0f, 1.0f); },
     [](GameObject& g) {
         return Vec2{g.GetComponent<Image>()->color.a, 0};
     },
     {0.5f, 0},
     {0, 0}},
    {"DOFadeLabel",
     [](GameObject& g) -> Tween& { return DOFade(*g.GetComponentInChildren<Label>(), 0.4f, 1.0f); },
     [](GameObject& g) {
         return Vec2{g.GetComponentInChildren<Label>()->color.a, 0};
     },
     {0.7f, 0},
     {0.4f, 0}},
    {"DOFadeCanvasGroup",
     [](GameObject& g) -> Tween& { return DOFade(*g.GetComponent<CanvasGroup>(), 0.2f, 1.0f); },
     [](GameObject& g) {
         return Vec2{g.GetComponent<CanvasGroup>()->alpha, 0};
     },
     {0.6f, 0},
     {0.2f, 0}},
};

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, RunOnTheFrameLoopAndLandOnTheirTarget) {
    Harness h;
    // One object serves every row, so it carries all the components that the table's lambdas look
    // up. They use the results without a null check; the label sits on a child, where
    // GetComponentInChildren finds it.
    GameObject& go = EmptyScene().CreateObject("thing");
    go.AddComponent<Image>();
    go.CreateChild("text").AddComponent<Label>();
    go.AddComponent<CanvasGroup>();
    go.Rect().anchoredPosition = {0, 0};  // the pivot at the canvas centre (540, 960)
    int done = 0;
    GetParam().start(go).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Thirty frames of 1/60 s are half of the one-second tween.
    h.Step(30);
    EXPECT_NEAR(GetParam().read(go).x, GetParam().half.x, 1e-3);
    EXPECT_NEAR(GetParam().read(go).y, GetParam().half.y, 1e-3);
    h.Step(30);
    EXPECT_NEAR(GetParam().read(go).x, GetParam().end.x, 1e-3);
    EXPECT_NEAR(GetParam().read(go).y, GetParam().end.y, 1e-3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Each, Shortcuts, ::testing::ValuesIn(kShortcuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenObjects, AnchoredMoveEndsExactlyOnTheTarget) {
    Harness h;
    GameObject& go = EmptyScene().CreateObject("thing");
    // The tween lasts 0.35 * 60 = 21 frames, so 30 are enough. OutBack overshoots before it
    // settles, and the comparison is exact: the last write has to be the target itself, not a
    // rounded blend.
    DOLocalMove(go.Rect(), {0.3f, 141.7f}, 0.35f).SetEase(Ease::OutBack);
    h.Step(30);
    EXPECT_EQ(go.Rect().anchoredPosition, (Vec2{0.3f, 141.7f}));
}

TEST(TweenObjects, UnscaledTweensRunWhileTheGameIsPaused) {
    Harness h;
    Scene& scene = EmptyScene();
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    Time::SetTimeScale(0.0f);
    DOLocalMove(a.Rect(), {100, 0}, 0.5f).SetEase(Ease::Linear);
    DOLocalMove(b.Rect(), {100, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    h.Step(30);
    // With a time scale of 0 the tween on a gets no time, while b counts real time and ends its
    // half second in the same 30 frames.
    EXPECT_EQ(a.Rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(b.Rect().anchoredPosition.x, 100.0f);
    // Time flows again, and a now completes: the pause held it without ending it.
    Time::SetTimeScale(1.0f);
    h.Step(30);
    EXPECT_EQ(a.Rect().anchoredPosition.x, 100.0f);
}

TEST(TweenObjects, KillByTransformTarget) {
    Harness h;
    GameObject& go = EmptyScene().CreateObject("thing");
    bool done = false;
    DOScale(go.Rect(), 2.0f, 1.0f).OnComplete([&] { done = true; });
    DORotate(go.Rect(), 30.0f, 1.0f);
    h.Step(10);
    // Neither tween was given a target by hand; the shortcuts use the transform itself, so its
    // address finds both.
    EXPECT_EQ(Tweens::Kill(&go.Rect()), 2);
    const Vec2 scale = go.Rect().localScale;
    // Sixty frames are more than the 50 the tweens had left, so a survivor would have finished and
    // called back.
    h.Step(60);
    EXPECT_EQ(go.Rect().localScale, scale);
    EXPECT_FALSE(done);
}

TEST(TweenObjects, DestroyingTheObjectOrComponentKillsItsTweensSilently) {
    struct Case {
        const char* name;
        bool componentOnly;
    };
    // Destroying only the image must end the fade on it, while destroying the object must also end
    // the move on its transform. That second tween is therefore made only in the object case.
    for (const Case& c : {Case{"object", false}, Case{"component", true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        Scene& scene = EmptyScene();
        GameObject& go = scene.CreateObject("doomed");
        Image& image = go.AddComponent<Image>();
        int callbacks = 0;
        DOFade(image, 0.0f, 1.0f).OnComplete([&] { ++callbacks; });
        if (!c.componentOnly) DOLocalMove(go.Rect(), {5, 5}, 1.0f).OnComplete([&] { ++callbacks; });
        h.Step(10);
        if (c.componentOnly) GameObject::Destroy(&image);
        else GameObject::Destroy(&go);
        // With the 10 frames before, this passes the full second, so a tween still alive would
        // have completed and raised the count.
        h.Step(70);  // freed at the end of the frame; later frames must not touch it
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST(TweenObjects, CompletingTheTweensOfAGoneObjectTouchesNothing) {
    Harness h;
    GameObject& go = EmptyScene().CreateObject("doomed");
    int callbacks = 0;
    DOScale(go.Rect(), 2.0f, 1.0f).SetId("pulse").OnComplete([&] { ++callbacks; });
    bool destroy = false;
    // Pre-update hooks run after the tweens: the object goes after they moved this frame.
    h.App().AddPreUpdateHook([&](float, float) {
        // The flag makes the hook destroy the object once, in the single step that follows its
        // setting.
        if (destroy) GameObject::Destroy(&go);
        destroy = false;
    });
    h.Step(5);
    destroy = true;
    h.Step();  // freed at the end of this frame; the tween has not been advanced since
    // The tween is still listed and counts as killed, but completing it must neither write to the
    // freed transform nor call back.
    EXPECT_EQ(Tweens::Kill("pulse", true), 1);
    Tweens::KillAll(true);
    EXPECT_EQ(callbacks, 0);
}

TEST(TweenObjects, ATweenThatThrowsEndsAloneAndIsLogged) {
    Harness h;
    LogCapture log;
    float ok = 0.0f;
    // Made before the healthy tween, to show that the update carries on past the exception. Both
    // last 6 frames, within the 10 stepped.
    Tweens::DOValue(0, 1, 0.1f, [](float) { throw std::runtime_error("bad setter"); });
    Tweens::DOValue(0, 1, 0.1f, [&](float v) { ok = v; });
    h.Step(10);
    EXPECT_TRUE(log.Contains("[Tweens:] a tween threw: bad setter"));
    EXPECT_EQ(ok, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenObjects, ASecondTickInTheSameFrameIsIgnored) {
    Harness h;
    LogCapture log;
    // The hook ticks all tweens a second time in each frame, with the same time steps.
    h.App().AddPreUpdateHook([](float dt, float unscaledDt) { Tweens::Update(dt, unscaledDt); });
    GameObject& go = EmptyScene().CreateObject("thing");
    DOLocalMove(go.Rect(), {60, 0}, 1.0f).SetEase(Ease::Linear);
    h.Step(30);
    // Half a second of a linear move to 60 is 30; counting both ticks would have reached 60.
    EXPECT_NEAR(go.Rect().anchoredPosition.x, 30.0f, 1e-3);
    // Thirty frames repeat the tick, yet the message appears once.
    EXPECT_EQ(log.Count("advanced twice in one frame"), 1);
}

TEST(TweenObjects, ANewApplicationAdvancesTweensOnItsFirstFrame) {
    // Two applications one after the other (often at the same address): the second one's
    // first frame is not mistaken for a repeat of the first one's.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Destroyed at the end of each pass, so the second application starts after the first is
        // gone.
        Harness h;
        float x = 0.0f;
        Tweens::DOValue(0, 1, 1.0f, [&](float v) { x = v; }).SetEase(Ease::Linear);
        h.Step();
        EXPECT_NEAR(x, 1.0f / 60.0f, 1e-6);
    }
}

TEST(TweenObjects, ShuttingTheApplicationDownEndsEveryTween) {
    int calls = 0;
    {
        Harness h;
        Tweens::DOValue(0, 1, 5.0f, [&](float) { ++calls; });
        h.Step(2);
    }
    // A five-second tween is far from done after two frames, so only the shutdown can have ended
    // it. The manual tick afterwards would raise the count if the setter were still held.
    const int seen = calls;
    Tweens::Update(1.0f, 1.0f);
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
