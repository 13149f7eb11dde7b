// Widgets in a headless harness: clicks, press feedback, hit testing through masks,
// groups and inactive objects, toggles, sliders, labels and drawing order.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// An object at canvas rect (x, y, w, h) under parent (a full-canvas root if null).
GameObject& Box(Scene& scene, GameObject* parent, const char* name, Rect r) {
    // The new object belongs to the scene or to its parent; callers keep only references and
    // pointers to it, which stay useful while the scene is loaded.
    GameObject& go = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    auto& rt = go.Rect();
    // Anchor and pivot both sit at the lower left corner, so anchoredPosition is simply the offset
    // between the two lower left corners and sizeDelta is the plain width and height.
    rt.SetAnchor({0, 0});
    rt.pivot = {0, 0};
    if (parent) {
        // Children are given in canvas coordinates too, so the parent's corner is taken off. A
        // check mark at x 120 inside a toggle at x 100 gets an anchored x of 20. The parent must
        // already be placed, because its world rect is read here, once.
        Rect p = parent->Rect().WorldRect();
        rt.anchoredPosition = {r.x - p.x, r.y - p.y};
    } else {
        rt.anchoredPosition = {r.x, r.y};
    }
    rt.sizeDelta = {r.w, r.h};
    return go;
}

// Each test gets a new fixture and so a new harness, while the scene registry is static and has to
// be emptied by hand.
class WidgetTest : public ::testing::Test {
protected:
    // Nearly all the tests register their scene under the same name, so an entry left by an
    // earlier test must not survive into the next one.
    void SetUp() override { SceneManager::ClearRegistry(); }
    // Registers and loads a scene built by build (additively after the first).
    Scene& Load(const std::string& name, std::function<void(Scene&)> build, bool additive = false) {
        // Registration comes first because loading looks the scene up by name. The builder runs
        // inside the load call, so the pointers a test captures by reference are filled in once
        // Load returns.
        SceneManager::Register(name, std::move(build));
        Scene* s = SceneManager::LoadSceneNow(name, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    Harness harness;
};

// Follows one running click count through three states: enabled, switched off by its own flag, and
// switched off by the group above. The count must end at 3, one for each tap or press made while
// both flags allow it.
TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndShowsPressFeedback) {
    Button* button = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Load("S", [&](Scene& s) {
        GameObject& panel = Box(s, nullptr, "Panel", {0, 0, 1080, 1920});
        group = &panel.AddComponent<CanvasGroup>();
        GameObject& b = Box(s, &panel, "Button", {100, 100, 300, 120});
        image = &b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
    });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(harness.Tap("S/Panel/Button"));
    EXPECT_EQ(clicks, 1);

    // Held down: tinted by the pressed colour; released: back to normal.
    Input::InjectPointerDown({250, 160});
    // Injected input takes effect in a Step, so press and release get one each; otherwise the held
    // state could not be seen. The point is the button's centre: 100 + 300/2 = 250 and 100 + 120/2
    // = 160.
    harness.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->pressedColor);
    Input::InjectPointerUp({250, 160});
    harness.Step();
    EXPECT_EQ(image->stateTint, button->normalColor);
    // A press and a release over the same button make a click, just as Tap does.
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    harness.Tap("S/Panel/Button");
    // The tint is compared only after another Step, which gives the button a frame to show its new
    // state.
    harness.Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image->stateTint, button->disabledColor);

    button->interactable = true;
    // The button's own flag is back on by now, so the group alone can be what holds this click
    // back.
    group->interactable = false;  // a group above switches it off too
    harness.Tap("S/Panel/Button");
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    harness.Tap("S/Panel/Button");
    EXPECT_EQ(clicks, 3);
}

// The card has no graphic of its own, so its tint has to go to the picture and title below it, but
// not into the nested button, which has a state of its own.
TEST_F(WidgetTest, AButtonDrawnOnlyByWhatIsBelowItShowsThePressThere) {
    Button* card = nullptr;
    Image *picture = nullptr, *nested = nullptr;
    Label* title = nullptr;
    Button* inner = nullptr;
    Load("S", [&](Scene& s) {
        GameObject& c = Box(s, nullptr, "Card", {100, 100, 600, 400});
        card = &c.AddComponent<Button>();
        // These are canvas coordinates, not offsets in the card: the picture spans 0..600 by
        // 0..300 while the card starts at (100, 100), which makes its anchored position (-100,
        // -100).
        picture = &Box(s, &c, "Picture", {0, 0, 600, 300}).AddComponent<Image>();
        title = &Box(s, &c, "Title", {0, 300, 600, 100}).AddComponent<Label>();
        title->text = "Title";
        GameObject& b = Box(s, &c, "Inner", {500, 0, 100, 100});
        nested = &b.AddComponent<Image>();
        inner = &b.AddComponent<Button>();
    });
    // (300, 200) lies on the picture, below the title (from y 300 up) and left of the inner button
    // (from x 500 on), so the press can only be the card's.
    Input::InjectPointerDown({300, 200});
    harness.Step();
    // Fatal on failure, since the tints below mean nothing unless the press reached the card.
    ASSERT_TRUE(card->IsPressed());
    EXPECT_EQ(picture->stateTint, card->pressedColor);
    EXPECT_EQ(title->stateTint, card->pressedColor);
    Input::InjectPointerUp({300, 200});
    harness.Step();
    EXPECT_EQ(picture->stateTint, card->normalColor);
    EXPECT_EQ(title->stateTint, card->normalColor);
    // A button inside keeps its own state; a card that may not be pressed shows nothing.
    inner->interactable = false;
    harness.Step();
    EXPECT_EQ(nested->stateTint, inner->disabledColor);
    // Unlike the inner button, which has an image of its own and turns to its disabled colour, the
    // card leaves the picture at the normal colour, even while the pointer is down on it.
    card->interactable = false;
    Input::InjectPointerDown({300, 200});
    harness.Step();
    EXPECT_EQ(picture->stateTint, card->normalColor);
    Input::InjectPointerUp({300, 200});
    harness.Step();
}

TEST_F(WidgetTest, ScaleFeedbackShrinksWhileHeldAndRestores) {
    Button* button = nullptr;
    Load("S", [&](Scene& s) {
        GameObject& b = Box(s, nullptr, "Button", {100, 100, 300, 120});
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->transition = Selectable::Transition::Scale;
    });
    Input::InjectPointerDown({250, 160});
    harness.Step();
    // The whole change is expected after a single Step, so the scale is set at once and not eased
    // over several frames.
    EXPECT_FLOAT_EQ(button->rectTransform().localScale.x, button->pressedScale);
    Input::InjectPointerUp({250, 160});
    harness.Step();
    EXPECT_FLOAT_EQ(button->rectTransform().localScale.x, 1.0f);
}

// Hit testing: what a tap at a point reaches, for each way an object can be passed over.
struct HitCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // Run on the loaded scene just before the tap; null leaves the layout as built.
    std::function<void(Scene&, GameObject& front, GameObject& mask)> change;
    Vec2 tap;
    const char* expected;  // object that receives the click, "" for none
};

// WidgetTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class HitTable : public WidgetTest, public ::testing::WithParamInterface<HitCase> {};

// Three points tell the cases apart: (400, 400) is on Front inside the mask, (600, 600) is on
// Front but outside the mask, and (900, 900) is on Back alone.
TEST_P(HitTable, TapReachesTheRightObject) {
    const auto& c = GetParam();
    GameObject *front = nullptr, *mask = nullptr;
    Load("S", [&](Scene& s) {
        // Back: a full-canvas button. Mask 0..500 x 0..500 holding Front at 300..700 (half outside).
        GameObject& back = Box(s, nullptr, "Back", {0, 0, 1080, 1920});
        back.AddComponent<Image>();
        back.AddComponent<Button>();
        mask = &Box(s, nullptr, "Mask", {0, 0, 500, 500});
        mask->AddComponent<RectMask>();
        front = &Box(s, mask, "Front", {300, 300, 400, 400});
        front->AddComponent<Image>();
        front->AddComponent<Button>();
    });
    if (c.change) c.change(*SceneManager::GetSceneByName("S"), *front, *mask);
    harness.TapAt(c.tap);
    // No target at all is turned into an empty name, so the case where nothing is hit compares
    // like the others.
    GameObject* got = Input::LastClickTarget();
    EXPECT_EQ(got ? got->name : std::string(), std::string(c.expected));
}

// Note the difference between the cases at (400, 400): an object that is inactive, not blocking or
// no raycast target lets the tap through to Back, while a button that is merely not interactable
// still takes it, so nothing behind it reacts.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTable,
    ::testing::Values(
        HitCase{"InsideMaskHitsFront", nullptr, {400, 400}, "Front"},
        HitCase{"OutsideMaskFallsThrough", nullptr, {600, 600}, "Back"},
        HitCase{"DisabledMaskLetsItThrough",
                [](Scene&, GameObject&, GameObject& m) { m.GetComponent<RectMask>()->SetEnabled(false); },
                {600, 600},
                "Front"},
        HitCase{"InactiveFrontIsSkipped",
                [](Scene&, GameObject& f, GameObject&) { f.SetActive(false); },
                {400, 400},
                "Back"},
        HitCase{"InactiveParentHidesChild",
                [](Scene&, GameObject&, GameObject& m) { m.SetActive(false); },
                {400, 400},
                "Back"},
        HitCase{"NonBlockingGroupPassesThrough",
                [](Scene&, GameObject& f, GameObject&) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; },
                {400, 400},
                "Back"},
        HitCase{"RaycastTargetOffPassesThrough",
                [](Scene&, GameObject& f, GameObject&) { f.GetComponent<Image>()->raycastTarget = false; },
                {400, 400},
                "Back"},
        HitCase{"NonInteractableStillBlocks",
                [](Scene&, GameObject& f, GameObject&) { f.GetComponent<Button>()->interactable = false; },
                {400, 400},
                "Front"},
        HitCase{"SortingOrderRaisesTheBack",
                [](Scene& s, GameObject&, GameObject&) { s.Find("Back")->sortingOrder = 5; },
                {400, 400},
                "Back"},
        HitCase{"OutsideEverything",
                [](Scene& s, GameObject&, GameObject&) { s.Find("Back")->SetActive(false); },
                {900, 900},
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the group's rule and also the order in which the toggles report their changes.
TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
    std::vector<Toggle*> toggles;
    ToggleGroup* group = nullptr;
    Load("S", [&](Scene& s) {
        GameObject& root = Box(s, nullptr, "Root", {0, 0, 1080, 1920});
        group = &root.AddComponent<ToggleGroup>();
        // The toggles stand side by side without overlap, at x 100..300, 400..600 and 700..900,
        // each with its check mark 20 units in.
        for (int i = 0; i < 3; ++i) {
            std::string name = std::string("T") + std::to_string(i);
            GameObject& t = Box(s, &root, name.c_str(), {100.0f + 300 * i, 100, 200, 200});
            t.AddComponent<Image>();
            GameObject& check = Box(s, &t, "Check", {120.0f + 300 * i, 120, 50, 50});
            check.AddComponent<Image>();
            auto& toggle = t.AddComponent<Toggle>();
            // The object to show while the toggle is on; the test reads the state back through its
            // active flag.
            toggle.graphic = &check;
            toggle.SetGroup(group);
            toggles.push_back(&toggle);
        }
    });
    std::vector<std::pair<int, bool>> heard;
    // The index is captured by value because the listeners run long after the loop has ended; the
    // list is shared by reference.
    for (int i = 0; i < 3; ++i) toggles[i]->onValueChanged.AddListener([&, i](bool on) { heard.push_back({i, on}); });
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(harness.Tap("S/Root/T1"));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(harness.Find("S/Root/T1/Check")->ActiveSelf());
    EXPECT_FALSE(harness.Find("S/Root/T0/Check")->ActiveSelf());
    // Tapping the one that is on does not switch it off.
    harness.Tap("S/Root/T1");
    EXPECT_TRUE(toggles[1]->IsOn());
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    // The toggle being replaced reports off before the new one reports on, and the second tap on
    // T1 reports nothing. The extra parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}), heard);
    // With switching off allowed, it goes off and none is on.
    group->allowSwitchOff = true;
    harness.Tap("S/Root/T1");
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle leaving the group is independent again.
    toggles[2]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    // T2 is outside the group by now, so turning it on must leave T0 alone.
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
}

TEST_F(WidgetTest, SliderFollowsThePointerAndClampsItsValue) {
    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    Load("S", [&](Scene& s) {
        GameObject& bar = Box(s, nullptr, "Bar", {100, 100, 800, 60});
        bar.AddComponent<Image>();
        // Made without Box because the slider sizes it: its width is checked below without ever
        // being set here.
        fill = &bar.CreateChild("Fill");
        fill->AddComponent<Image>();
        slider = &bar.AddComponent<Slider>();
        slider->fillRect = fill;
        slider->minValue = 0;
        slider->maxValue = 10;
    });
    std::vector<float> heard;
    // Added after the load, so nothing from building the scene is counted.
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The bar spans x 100..900, so (700 - 100) / 800 = 0.75. On a range of 0..10 that is 7.5, and
    // the fill is 0.75 * 800 = 600 wide.
    Input::InjectPointerDown({700, 130});  // 75% along
    harness.Step();
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-4);
    EXPECT_NEAR(fill->Rect().WorldRect().w, 600, 0.01);
    Input::InjectPointerMove({2000, 130});  // dragged past the end
    harness.Step();
    // Letting go at the same place must not report the value a second time.
    Input::InjectPointerUp({2000, 130});
    harness.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    slider->wholeNumbers = true;
    // Rounded to the nearest whole number, 3.4 becomes 3; the -5 below is then held at the
    // minimum, 0.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    slider->SetValue(0);  // unchanged: no call
    // The four calls are 7.5, 10, 3 and 0.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(WidgetTest, SliderStartsInsideARangeSetBeforeItWakes) {
    Slider* slider = nullptr;
    Load("S", [&](Scene& s) {
        slider = &Box(s, nullptr, "Bar", {100, 100, 800, 60}).AddComponent<Slider>();
        // The range arrives after the component exists, so the starting value can be fitted to it
        // only later. By the end of the first Step it stands at the minimum, 2, which is (2 - 2) /
        // (4 - 2) = 0 of the way along.
        slider->minValue = 2;
        slider->maxValue = 4;
    });
    harness.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
}

TEST_F(WidgetTest, BestFitShrinksLongTextIntoItsBoxAndFinalTextDropsMarkup) {
    Label *fit = nullptr, *plain = nullptr;
    Load("S", [&](Scene& s) {
        fit = &Box(s, nullptr, "Fit", {0, 0, 300, 80}).AddComponent<Label>();
        fit->text = "A rather long sentence that cannot fit at forty points";
        fit->bestFit = true;
        fit->bestFitMinSize = 10;
        fit->bestFitMaxSize = 40;
        fit->fontSize = 40;
        plain = &Box(s, nullptr, "Plain", {0, 200, 1000, 200}).AddComponent<Label>();
        plain->text = "Win <color=#ff0000>100</color> <b>coins</b>";
    });
    HarnessDraw draw(harness, 1080, 1920);  // one pixel per canvas unit
    harness.Step();
    // The size must land between the two limits, and the text may also wrap to fit, hence more
    // than one line.
    EXPECT_LT(fit->UsedFontSize(), 40.0f);
    EXPECT_GE(fit->UsedFontSize(), 10.0f);
    EXPECT_GT(fit->LineCount(), 1);
    // Drawn inside its box: ink in the bottom 80 rows, none in the rows above.
    PixelImage frame = draw.CaptureFrame();
    // Counts the pixels in columns 0..299 whose first channel is above 64, in rows y0 up to but
    // not including y1. Row 0 is the top of the frame, so the box at canvas y 0..80 is rows
    // 1840..1919.
    auto inkIn = [&](int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 300; ++x) ink += frame.At(x, y)[0] > 64;
        return ink;
    };
    EXPECT_GT(inkIn(1840, 1920), 50);
    // Stops two rows short of the box, so a soft edge on the top line of text does not count as
    // ink outside it.
    EXPECT_EQ(inkIn(1740, 1838), 0);
    // A short text keeps the largest size.
    fit->text = "Hi";
    // Read with no Step after the change, so the size has to be worked out when asked for and not
    // left over from the last draw.
    EXPECT_FLOAT_EQ(fit->UsedFontSize(), 40.0f);
    EXPECT_EQ(draw.LabelText("S/Plain"), "Win 100 coins");
    // Must exist before the failing lookup to catch its message; the lookup itself gives back an
    // empty text.
    LogCapture log;
    EXPECT_EQ(draw.LabelText("S/Nowhere"), "");
    EXPECT_TRUE(log.Contains("no label at S/Nowhere"));
}

TEST_F(WidgetTest, UnchangedLabelsAreNotRenderedAgain) {
    Label* label = nullptr;
    Load("S", [&](Scene& s) {
        label = &Box(s, nullptr, "L", {0, 0, 600, 100}).AddComponent<Label>();
        label->text = "Steady";
        // The texts differ, so none of these labels can share a picture with another and hide a
        // needless build.
        for (int i = 0; i < 5; ++i)
            Box(s, nullptr, "More", {0, 200.0f + i * 100, 600, 100}).AddComponent<Label>().text =
                "Line " + std::to_string(i);
    });
    HarnessDraw draw(harness, 108, 192);
    // Without drawing in every frame the ten Steps below might draw nothing, and a steady count
    // would prove nothing.
    harness.App().SetDrawEveryFrame(true);
    harness.Step();
    // The counter is static and runs on across tests, so only differences from a reading taken
    // here are compared.
    long builds = Label::TextureBuilds();
    harness.Step(10);
    EXPECT_EQ(Label::TextureBuilds(), builds);
    label->text = "Changed";
    harness.Step();
    // One of six labels changed, so exactly one picture is built.
    EXPECT_EQ(Label::TextureBuilds(), builds + 1);
}

}  // namespace

namespace {

TEST(ImageAspect, PreservedAspectFitsInsideAndCentres) {
    Harness harness;
    // There is no fixture here, so the registry is cleared by hand.
    SceneManager::ClearRegistry();
    Image* image = nullptr;
    SceneManager::Register("S", [&](Scene& s) {
        image = &Box(s, nullptr, "I", {100, 100, 400, 800}).AddComponent<Image>();
        image->sprite = std::make_shared<Sprite>(Texture::FromPixels(PixelImage(200, 100, 0xFFFFFFFF), "wide"),
                                                 Rect{0, 0, 200, 100});
    });
    SceneManager::LoadSceneNow("S");
    EXPECT_EQ(image->DrawRect(), (Rect{100, 100, 400, 800}));  // stretched by default
    image->preserveAspect = true;
    // The 200 by 100 sprite is scaled by the smaller of 400/200 = 2 and 800/100 = 8, giving 400 by
    // 200. The spare height is split evenly: y = 100 + (800 - 200) / 2 = 400.
    EXPECT_EQ(image->DrawRect(), (Rect{100, 400, 400, 200}));  // 2:1 across the width, centred
    image->rectTransform().sizeDelta = {1000, 100};
    // Now the smaller scale is 100/100 = 1, so the picture is 200 by 100 and x = 100 + (1000 -
    // 200) / 2 = 500.
    EXPECT_EQ(image->DrawRect(), (Rect{500, 100, 200, 100}));  // limited by the height instead
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().Size(), (Vec2{200, 100}));
}

}  // namespace

namespace {

// The button has no image, so the label is the only thing a tap can land on.
TEST(TextButton, ALabelAloneIsEnoughToHitAButton) {
    Harness harness;
    SceneManager::ClearRegistry();
    int clicks = 0;
    SceneManager::Register("S", [&](Scene& s) {
        GameObject& b = Box(s, nullptr, "Link", {100, 100, 400, 80});
        b.AddComponent<Label>().text = "Privacy policy";
        b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    });
    SceneManager::LoadSceneNow("S");
    EXPECT_TRUE(harness.Tap("S/Link"));
    EXPECT_EQ(clicks, 1);
    // With the label no longer a target nothing is left to hit, so Tap itself reports failure, not
    // just a missing click.
    harness.Find("S/Link")->GetComponent<Label>()->raycastTarget = false;
    EXPECT_FALSE(harness.Tap("S/Link"));
    EXPECT_EQ(clicks, 1);
}

// Labels showing the same text share one picture; a text shown again after every label
// showing it changed is drawn as before (rendered again, not left blank).
TEST_F(WidgetTest, LabelsShowingTheSameTextShareOnePictureAndDrawItAgainAfterItWasGone) {
    Label *first = nullptr, *second = nullptr;
    Load("S", [&](Scene& s) {
        first = &Box(s, nullptr, "First", {0, 0, 600, 100}).AddComponent<Label>();
        second = &Box(s, nullptr, "Second", {0, 200, 600, 100}).AddComponent<Label>();
        first->text = second->text = "Twice shown";
        Box(s, nullptr, "Third", {0, 400, 600, 100}).AddComponent<Label>().text = "Once";
    });
    HarnessDraw draw(harness, 1080, 1920);  // one pixel per canvas unit
    harness.App().SetDrawEveryFrame(true);
    // Read before the first draw, so that the first builds are counted too.
    const long before = Label::TextureBuilds();
    harness.Step();
    // Three labels but two different texts, so two pictures.
    EXPECT_EQ(Label::TextureBuilds(), before + 2);
    // Rows of the frame (top down) where the label at canvas y..y+100 is drawn.
    const auto rows = [&](float y) {
        const PixelImage frame = draw.CaptureFrame();
        // The frame runs top down and the canvas bottom up: for y = 200 the copied rows are 1920 -
        // 200 - 100 = 1620 to 1719, four bytes a pixel.
        PixelImage out(600, 100);
        for (int row = 0; row < 100; ++row)
            for (int x = 0; x < 600; ++x)
                std::copy_n(frame.At(x, 1920 - static_cast<int>(y) - 100 + row), 4, out.At(x, row));
        return out;
    };
    const PixelImage shown = rows(0);
    int ink = 0;
    // Walks the alpha bytes and looks three back for the first channel of the same pixel. This
    // check comes first because two blank pictures would also compare as equal.
    for (std::size_t i = 3; i < shown.rgba.size(); i += 4) ink += shown.rgba[i] > 0 && shown.rgba[i - 3] > 64;
    EXPECT_GT(ink, 50) << "the text is not drawn";
    EXPECT_EQ(CompareImages(rows(200), shown, 0).differingPixels, 0);
    // Both change to another text and back: the first text is drawn as it was.
    first->text = second->text = "Elsewhere";
    // For these frames no label shows the first text, which gives its picture the chance to go
    // before it is wanted again.
    harness.Step(3);
    first->text = second->text = "Twice shown";
    harness.Step(3);
    // No tolerance is allowed: the text must come back pixel for pixel, in both places.
    EXPECT_EQ(CompareImages(rows(0), shown, 0).differingPixels, 0);
    EXPECT_EQ(CompareImages(rows(200), shown, 0).differingPixels, 0);
}

}  // namespace
