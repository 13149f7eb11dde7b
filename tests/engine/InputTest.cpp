// Pointer input: hit testing in draw order, dispatch to the nearest handler, click versus
// drag, the back key, and the screen-to-canvas mapping.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// The tests build small scenes, push pointer or key events in through Harness and Input, and
// compare the object hit or the calls received with a written expectation. Target makes an object
// hittable, while Clicks and Drags are handlers, so a scene can separate the object under the
// pointer from the one that reacts. Handlers in a Dispatch test append to one shared log, which
// turns the order of calls across objects into a single string. Injected events take effect when
// the harness steps a frame. The screen mapping and the root area are static, so tests that change
// them put them back.
struct Target : Component {
    bool IsRaycastTarget() const override { return true; }
};
// Not hittable itself: a point inside the mask but on no child falls through to whatever is drawn
// behind.
struct Mask : Component {
    bool ClipsChildren() const override { return true; }
};
struct Clicks : Component {
    std::vector<std::string>* log = nullptr;
    explicit Clicks(std::vector<std::string>* l) : log(l) {}
    // The name before the dot is the object whose handler ran, the one in parentheses the object
    // under the pointer. "Button.down(Label)" is a press on Label handled by Button. Without a hit
    // the parentheses are left out.
    void Note(const char* what, PointerEvent& e) {
        log->push_back(gameObject().name + "." + what + (e.hit ? "(" + e.hit->name + ")" : ""));
    }
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
};
struct Drags : Component {
    std::vector<std::string>* log = nullptr;
    Vec2 total;
    explicit Drags(std::vector<std::string>* l) : log(l) {}
    void OnBeginDrag(PointerEvent&) override { log->push_back(gameObject().name + ".begin"); }
    void OnDrag(PointerEvent& e) override {
        // Summed so that a test can compare the reported steps with the whole distance travelled.
        total += e.delta;
        log->push_back(gameObject().name + ".drag");
    }
    void OnEndDrag(PointerEvent&) override { log->push_back(gameObject().name + ".end"); }
};

// Places go's rect at canvas rect r (bottom-left anchored), parent's origin at parentOrigin.
GameObject& Place(GameObject& go, Rect r, Vec2 parentOrigin = {0, 0}) {
    // With anchor and pivot both at the bottom-left corner, anchoredPosition is the offset between
    // the two corners and sizeDelta is the plain size. PanelChild at canvas (150, 150) in a panel
    // at (100, 100) gets position (50, 50).
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {r.x - parentOrigin.x, r.y - parentOrigin.y};
    go.Rect().sizeDelta = {r.w, r.h};
    return go;
}

class HitTesting : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Hits", [](Scene& s) {
            Place(s.CreateObject("Lifted"), {600, 1200, 200, 200}).AddComponent<Target>();
            // The index relies on Lifted being created first; an object created before it would be
            // raised instead.
            s.Roots()[0]->sortingOrder = 5;  // first root, but drawn over everything
            Place(s.CreateObject("Back"), {0, 0, 1080, 1920}).AddComponent<Target>();
            auto& panel = Place(s.CreateObject("Panel"), {100, 100, 400, 400});
            panel.AddComponent<Target>();
            Place(panel.CreateChild("PanelChild"), {150, 150, 100, 100}, {100, 100}).AddComponent<Target>();
            Place(s.CreateObject("Overlap"), {300, 300, 400, 400}).AddComponent<Target>();
            auto& masked = Place(s.CreateObject("Masked"), {100, 1000, 200, 200});
            masked.AddComponent<Mask>();
            // Spill spans x 100 to 500 but its mask ends at 300, so the probe at x 150 hits it and
            // the one at x 400 reaches Back.
            Place(masked.CreateChild("Spill"), {100, 1000, 400, 200}, {100, 1000}).AddComponent<Target>();
            // Only the component is disabled here; the object stays active. The probe at (50,
            // 1600) lies inside it and must still find Back.
            Place(s.CreateObject("Disabled"), {0, 1500, 1080, 420}).AddComponent<Target>().SetEnabled(false);
            // Covers the canvas and comes last, so it would win nearly every probe if inactive
            // objects counted.
            auto& hidden = Place(s.CreateObject("Hidden"), {0, 0, 1080, 1920});
            hidden.AddComponent<Target>();
            hidden.SetActive(false);
            // A sub-scene loaded later draws over earlier scenes.
        });
        SceneManager::LoadSceneNow("Hits");
    }
    Harness h;
};

struct Probe {
    Vec2 p;
    const char* expected;  // nullptr: nothing hit
};

TEST_F(HitTesting, TopmostActiveTargetWins) {
    // Each point separates two candidates: (120, 120) is in Panel but short of its child at 150,
    // and (350, 350) is in both Panel and Overlap, where the later root wins. The corner (1080,
    // 1920) shows that the far edges still count as inside.
    const Probe probes[] = {
        {{50, 50}, "Back"},      {{120, 120}, "Panel"},  {{160, 160}, "PanelChild"}, {{350, 350}, "Overlap"},
        {{650, 1250}, "Lifted"}, {{50, 1600}, "Back"},   {{150, 1100}, "Spill"},     {{400, 1100}, "Back"},
        {{-10, -10}, nullptr},   {{1080, 1920}, "Back"},
    };
    for (const auto& pr : probes) {
        GameObject* hit = Input::HitTest(pr.p);
        std::string got = hit ? hit->name : "(none)";
        EXPECT_EQ(got, pr.expected ? pr.expected : "(none)") << "at " << pr.p.x << "," << pr.p.y;
    }
}

TEST_F(HitTesting, LaterScenesAndNestedSortingOrders) {
    SceneManager::Register("Popup", [](Scene& s) {
        Place(s.CreateObject("Popup"), {0, 0, 200, 200}).AddComponent<Target>();
    });
    // Additive keeps Hits loaded, so Back and Popup both contain the point and scene order
    // decides.
    SceneManager::LoadSceneNow("Popup", LoadSceneMode::Additive);
    EXPECT_EQ(Input::HitTest({50, 50})->name, "Popup");
    // A child's own sortingOrder lifts it over its parent's later siblings.
    GameObject* child = h.Find("Hits/Panel/PanelChild");
    // The child now spans 150 to 450 and contains (350, 350), yet Overlap still wins as a later
    // root, until the child gets an order of its own.
    child->Rect().sizeDelta = {300, 300};
    EXPECT_EQ(Input::HitTest({350, 350})->name, "Overlap");
    child->sortingOrder = 1;
    EXPECT_EQ(Input::HitTest({350, 350})->name, "PanelChild");
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures the fixture because the handlers keep a pointer to its log.
        SceneManager::Register("D", [this](Scene& s) {
            auto& scroll = Place(s.CreateObject("Scroll"), {0, 0, 1080, 1000});
            scroll.AddComponent<Target>();
            scroll.AddComponent<Drags>(&log);
            auto& button = Place(scroll.CreateChild("Button"), {100, 100, 300, 100});
            button.AddComponent<Target>();
            button.AddComponent<Clicks>(&log);
            // Hittable but without a handler, so events that land here have to climb to Button.
            Place(button.CreateChild("Label"), {150, 120, 100, 50}, {100, 100}).AddComponent<Target>();
            Place(s.CreateObject("Other"), {600, 100, 300, 100}).AddComponent<Clicks>(&log);
            // Root 1 is Other: Button and Label are children and do not count among the roots.
            s.Roots()[1]->AddComponent<Target>();
        });
        SceneManager::LoadSceneNow("D");
    }
    std::string Log() {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    // Declared before the harness so that it is destroyed after it: the handlers' pointers stay
    // valid while the harness is torn down.
    std::vector<std::string> log;
    Harness h;
};

TEST_F(Dispatch, TapOnAChildWithoutHandlerReachesTheButton) {
    EXPECT_TRUE(h.Tap("D/Scroll/Button/Label"));
    EXPECT_EQ(Log(), "Button.down(Label) Button.up(Label) Button.click(Label)");
}

TEST_F(Dispatch, SmallMovementStillClicks) {
    // The start is on Button but right of Label, which ends at x 250. A move of about 6 units
    // stays under the drag threshold, so Scroll hears nothing.
    h.Drag({350, 150}, {355, 153}, 2);
    EXPECT_EQ(Log(), "Button.down(Button) Button.up(Button) Button.click(Button)");
}

TEST_F(Dispatch, DragGoesToTheNearestDragHandlerAndCancelsTheClick) {
    // Three moves of 100 each give one begin and three drags. The release is above Button, whose
    // top is at y 200, yet the up still goes to Button because it took the press.
    h.Drag({350, 150}, {350, 450}, 3);
    EXPECT_EQ(Log(),
              "Button.down(Button) Scroll.begin Scroll.drag Scroll.drag Scroll.drag Button.up(Button) Scroll.end");
    auto* drags = h.Find("D/Scroll")->GetComponent<Drags>();
    // The full 300 must arrive: the distance used to recognise the drag is not lost from the
    // deltas.
    EXPECT_NEAR(drags->total.y, 300, 1e-3);
}

TEST_F(Dispatch, ReleaseOverAnotherObjectDoesNotClick) {
    Input::InjectPointerDown({350, 150});
    // Other lies under the release point but gets nothing, since the up belongs to the object that
    // was pressed.
    Input::InjectPointerUp({700, 150});  // no drag handler in between: no drag, just elsewhere
    h.Step();
    EXPECT_EQ(Log(), "Button.down(Button) Button.up(Button)");
}

TEST_F(Dispatch, InactiveOrDisabledHandlersGetNothing) {
    // Button keeps its Target, so it can still be hit, but no enabled click handler is left on it
    // or above it, and Tap reports false.
    h.Find("D/Scroll/Button")->GetComponent<Clicks>()->SetEnabled(false);
    EXPECT_FALSE(h.Tap("D/Scroll/Button"));
    h.Find("D/Other")->SetActive(false);
    EXPECT_FALSE(h.Tap("D/Other"));
    EXPECT_EQ(Log(), "");
}

TEST_F(Dispatch, ObjectDestroyedMidPressIsForgotten) {
    Input::InjectPointerDown({350, 150});
    h.Step();
    GameObject::Destroy(h.Find("D/Scroll/Button"));
    h.Step();
    // The release comes a frame after Destroy, when the pressed object is gone, so neither an up
    // nor a click may follow the logged down.
    Input::InjectPointerUp({350, 150});
    h.Step();
    EXPECT_EQ(Log(), "Button.down(Button)");
}

TEST_F(Dispatch, EventsWaitForTheNextFrame) {
    Input::InjectPointerDown({700, 150});
    EXPECT_EQ(Log(), "");
    h.Step();
    EXPECT_EQ(Log(), "Other.down(Other)");
}

TEST_F(Dispatch, ScreenPixelsAreMappedToCanvas) {
    // Doubling turns pixel (350, 75) into canvas (700, 150), which is inside Other. Unmapped, the
    // point would land on Scroll.
    Input::SetScreenToCanvas([](Vec2 px) { return Vec2{px.x * 2, px.y * 2}; });
    Input::QueueScreenPointerDown({350, 75});
    Input::QueueScreenPointerUp({350, 75});
    h.Step();
    // The mapping outlives the test, so it has to be cleared; with none set, ScreenToCanvas
    // returns its input unchanged.
    Input::SetScreenToCanvas(nullptr);
    EXPECT_EQ(Log(), "Other.down(Other) Other.up(Other) Other.click(Other)");
    EXPECT_EQ(Input::ScreenToCanvas({3, 4}), Vec2(3, 4));
}

TEST(BackKey, DownForExactlyOneFrame) {
    Harness h;
    SceneManager::Register("K", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("K");
    struct Poll : Component {
        std::vector<long> frames;
        void Update() override {
            // Polled from Update because a press is visible there for a single frame; the recorded
            // numbers show which one.
            if (Input::GetKeyDown(Key::Escape)) frames.push_back(Time::frameCount());
        }
    };
    auto& poll = s->CreateObject("poll").AddComponent<Poll>();
    h.Step();
    // PressBack runs a frame itself: Step makes frame 1, the press falls in frame 2, and Step(2)
    // covers 3 and 4. The next key down is therefore seen in frame 5.
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(poll.frames, std::vector<long>({2}));
    Input::InjectKeyDown(Key::Escape);
    h.Step();
    // GetKey stays true for as long as the key is held, unlike GetKeyDown.
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::InjectKeyDown(Key::Escape);  // a repeat while held is not a new press
    h.Step();
    Input::InjectKeyUp(Key::Escape);
    h.Step();
    // In the frame of the release GetKeyUp is true and GetKey is already false.
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_EQ(poll.frames, std::vector<long>({2, 5}));
}

}  // namespace

// A strip kept at the top of the canvas (the ad banner's): the scenes' roots are fitted into
// the space below it, so what was drawn at the top now lies under the strip's edge, and hit
// testing finds objects where they are drawn; a root that fills the whole screen stays.
TEST(RootArea, RootsAreFittedBelowAKeptStripAndHitTestsFollow) {
    Harness h;
    SceneManager::Register("Strip", [](Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        Place(canvas.CreateChild("TopBar"), {0, 1780, 1080, 140}).AddComponent<Target>();
        auto& banner = s.CreateObject("Banner");
        banner.fillsWholeScreen = true;
        banner.Rect().StretchToParent();
        Place(banner.CreateChild("Strip"), {0, 1760, 1080, 160}).AddComponent<Target>();
    });
    SceneManager::LoadSceneNow("Strip");
    GameObject* bar = GameObject::FindByPath("Canvas/TopBar");
    // An assert rather than an expect, since the lines below dereference bar.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Input::HitTest({540, 1850})->name, "Strip");  // the banner covers the bar

    RectTransform::SetRootArea({0, 0, kCanvasWidth, 1760});
    const Rect r = bar->Rect().WorldRect();
    EXPECT_LE(r.yMax(), 1760.5f) << "the top bar reaches into the strip";
    // The height shrinks from 1920 to 1760 and the width follows in proportion: 1080 becomes 990.
    EXPECT_NEAR(r.w, 1080 * 1760.0f / 1920, 0.5f);
    EXPECT_EQ(Input::HitTest(r.Center())->name, "TopBar");
    EXPECT_EQ(Input::HitTest({540, 1850})->name, "Strip");
    // Placing a root by its world position keeps to the fitted space.
    GameObject* canvas = GameObject::FindByPath("Canvas");
    const Vec2 before = canvas->Rect().WorldPosition();
    // The step of 10 is in canvas units. Applied unconverted in the shrunken space it would move
    // the root by only about 9.2, which the tolerance of 0.01 catches.
    canvas->Rect().SetWorldPosition(before + Vec2{10, 0});
    EXPECT_NEAR(canvas->Rect().WorldPosition().x, before.x + 10, 0.01f);

    // The root area is shared by all scenes, so the full canvas is restored for later tests; the
    // bar regains its width without a reload.
    RectTransform::SetRootArea({0, 0, kCanvasWidth, kCanvasHeight});
    EXPECT_NEAR(bar->Rect().WorldRect().w, 1080, 0.01f);
}
