// Screen layout adapts to the display: phone or tablet by the diagonal, tall screens by
// height over width, placements and positions chosen from that, full-screen anchors.
// The metrics come from the same --screen WxH and --dpi N texts the game binary takes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/DisplayMetrics.h"
#include "ui/UpdateManager.h"
#include "ui/AspectRatioHelper.h"
#include "ui/Devices.h"
#include "ui/ObjectHandler.h"
#include "ui/SetCanvasBounds.h"
#include "ui/iOSResolutionHandler.h"

namespace {

using namespace engine;

// Tall takes precedence over the other two: a tall phone (1080x2340 at 400) and a tall screen that
// is no phone (260x600 at 100) both expect it.
enum class Placement { Phone, Tablet, Tall };

// One display and what is expected of it. The tall and phone flags are independent: 250x600 at 100
// dpi has a diagonal of 650 px, 6.5 in, and is both; ten pixels more width makes it 6.54 in, and
// only phone changes.
struct Screen {
    const char* what;
    const char* screen;  // --screen
    const char* dpi;     // --dpi ("" = the default density)
    bool tall;
    bool phone;
    // Needs less height than tall does: 1600x2560 (1.6) is still false, 1200x2040 (1.7) is true,
    // so 1080x1920 (1.78) has the higher aspect without being tall.
    bool higherAspect;    // AspectRatioHelper takes its higher-aspect position
    Placement placement;  // iOSResolutionHandler with a tall-screen scale
};

const Screen kScreens[] = {
    {"tall phone, 6.44 in", "1080x2340", "400", true, true, true, Placement::Tall},
    {"phone, 4.6 in", "1080x1920", "480", false, true, true, Placement::Phone},
    {"phone at exactly 6.5 in", "250x600", "100", true, true, true, Placement::Tall},
    {"just past 6.5 in", "260x600", "100", true, false, true, Placement::Tall},
    {"10 in tablet", "1600x2560", "300", false, false, false, Placement::Tablet},
    {"1200 x 2280 is just below 1.9", "1200x2280", "240", false, false, true, Placement::Tablet},
    {"1200 x 2040 is 1.7 exactly", "1200x2040", "400", false, true, true, Placement::Phone},
    {"default headless target", "1080x1920", "", false, false, true, Placement::Tablet},
    {"landscape desktop window", "1920x1080", "96", false, false, false, Placement::Tablet},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen; without it a failure would print the struct's raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.what; }

class ScreenLayout : public testing::TestWithParam<Screen> {};

TEST_P(ScreenLayout, DevicesPlacementsAndAnchorsFollowTheDisplay) {
    const Screen& s = GetParam();
    std::string error;
    auto size = ParseScreenSize(s.screen, error);
    ASSERT_TRUE(size) << error;
    float dpi = kDefaultDpi;
    // An empty text never reaches ParseDpi; the row then runs at kDefaultDpi, which is how the
    // default headless target is covered.
    if (*s.dpi) {
        auto parsed = ParseDpi(s.dpi, error);
        ASSERT_TRUE(parsed) << error;
        dpi = *parsed;
    }
    Harness h;
    HarnessDraw draw(h, size->first, size->second, dpi);
    // Devices keeps its measurements in statics that outlive a row, so it is reset once this row's
    // display is in place; otherwise the checks below could see the size of the row before.
    Devices::Reset();

    EXPECT_EQ(Devices::IsIPhoneX(), s.tall);
    EXPECT_EQ(Devices::IsPhone(), s.phone) << Devices::devSize << " in";
    EXPECT_NEAR(Devices::devSize, Devices::Metrics().DiagonalInches(), 0.01);

    SceneManager::Register("Layout", [](Scene& scene) {
        scene.CreateObject("Frames").AddComponent<UpdateManager>();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.Rect().StretchToParent();

        GameObject& header = canvas.CreateChild("Header");
        auto& placed = header.AddComponent<iOSResolutionHandler>();
        // Each variant is built from one number n, 1 for phone, 2 for tablet and 3 for tall:
        // position n, size 10n, scale 1 + n/10 and list size 100n. One expected number then checks
        // all four, and a field taken from the wrong variant shows up.
        placed.position_iPhone = {1, 1};
        placed.position_iPad = {2, 2};
        placed.position_x = {3, 3};
        placed.deltaSize_iPhone = {10, 10};
        placed.deltaSize_iPad = {20, 20};
        placed.deltaSize_x = {30, 30};
        placed.scale_iPhone = {1.1f, 1.1f};
        placed.scale_iPad = {1.2f, 1.2f};
        placed.scale_x = {1.3f, 1.3f};
        GameObject& list = canvas.CreateChild("List");
        placed.scrollViewRect = &list.Rect();
        placed.scrollViewDelta_iPhone = {100, 100};
        placed.scrollViewDelta_iPad = {200, 200};
        placed.scrollViewDelta_x = {300, 300};

        // A tall-screen placement left without a scale falls back to phone or tablet.
        canvas.CreateChild("Unscaled").AddComponent<iOSResolutionHandler>().position_iPad = {2, 2};

        auto& aspect = canvas.CreateChild("Badge").AddComponent<AspectRatioHelper>();
        aspect.targetPositionForLowerAspect = {0, -50};
        aspect.targetPositionForHigherAspect = {0, 50};

        GameObject& bounds = canvas.CreateChild("Bounds");
        // The start anchors are all different and none is 0 or 1, so the full-screen anchors
        // expected at the end have to come from SetCanvasBounds.
        bounds.Rect().anchorMin = {0.2f, 0.3f};
        bounds.Rect().anchorMax = {0.4f, 0.5f};
        bounds.Rect().pivot = {0.5f, 0.25f};
        bounds.Rect().sizeDelta = {-20, -40};
        bounds.Rect().anchoredPosition = {5, 12};
        bounds.AddComponent<SetCanvasBounds>();
    });
    SceneManager::LoadScene("Layout");
    h.Step(2);

    const GameObject* header = h.Find("Canvas/Header");
    ASSERT_NE(header, nullptr);
    // For the tall phone this is 3: position 3, size 30, scale 1.3 and list size 300.
    const float want = s.placement == Placement::Phone ? 1 : s.placement == Placement::Tablet ? 2 : 3;
    EXPECT_FLOAT_EQ(header->Rect().anchoredPosition.x, want);
    EXPECT_FLOAT_EQ(header->Rect().sizeDelta.x, want * 10);
    EXPECT_FLOAT_EQ(header->Rect().localScale.x, 1.0f + want / 10);
    EXPECT_FLOAT_EQ(h.Find("Canvas/List")->Rect().sizeDelta.x, want * 100);
    const float unscaled = h.Find("Canvas/Unscaled")->Rect().anchoredPosition.x;
    // Unscaled follows the diagonal even on a tall screen: 1080x2340 at 6.44 in takes the phone
    // position, which was left unset and is expected to be 0, while 260x600 at 6.54 in takes the
    // tablet's 2.
    EXPECT_FLOAT_EQ(unscaled, s.phone ? 0 : 2);

    EXPECT_FLOAT_EQ(h.Find("Canvas/Badge")->Rect().anchoredPosition.y, s.higherAspect ? 50 : -50);

    GameObject* bounds = h.Find("Canvas/Bounds");
    EXPECT_FLOAT_EQ(bounds->Rect().anchorMin.x, 0);
    EXPECT_FLOAT_EQ(bounds->Rect().anchorMin.y, 0);
    EXPECT_FLOAT_EQ(bounds->Rect().anchorMax.x, 1);
    EXPECT_FLOAT_EQ(bounds->Rect().anchorMax.y, 1);
    EXPECT_EQ(bounds->GetComponent<SetCanvasBounds>()->lastSafeArea.w, static_cast<float>(size->first));
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenLayout, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // GoogleTest wants unique names, and 1080x1920 occurs twice, so the
                             // dpi is part of the name: 1080x1920_at_480 and 1080x1920_at_default.
                             std::string name = std::string(info.param.screen) + "_at_" +
                                                (*info.param.dpi ? info.param.dpi : "default");
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ScreenLayoutBounds, DisabledElementKeepsItsAnchorsAndGetsItsEdgesBack) {
    Harness h;
    HarnessDraw draw(h, 540, 960);
    SceneManager::Register("Bounds", [](Scene& scene) {
        scene.CreateObject("Frames").AddComponent<UpdateManager>();
        GameObject& canvas = scene.CreateObject("Canvas");
        GameObject& panel = canvas.CreateChild("Panel");
        panel.Rect().pivot = {0.5f, 0.25f};
        panel.Rect().sizeDelta = {-20, -40};
        panel.Rect().anchoredPosition = {5, 12};
        panel.AddComponent<SetCanvasBounds>();
    });
    SceneManager::LoadScene("Bounds");
    h.Step(2);
    GameObject* panel = h.Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    RectTransform& rt = panel->Rect();
    // The edges follow from position, size and pivot, relative to the anchors. They are read after
    // the two frames, so they are what the running component left.
    const float bottom = rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y;
    const float top = rt.anchoredPosition.y + rt.sizeDelta.y * (1 - rt.pivot.y);
    // Someone moves the edges while the element is up; disabling puts them back.
    rt.sizeDelta.y = 300;
    // With the pivot at a quarter of the height, this puts the bottom edge at 90 - 300 * 0.25 = 15
    // and the top at 90 + 300 * 0.75 = 315. The x of 7 differs from the design's 5 to show that it
    // is not restored.
    rt.anchoredPosition = {7, 90};
    panel->GetComponent<SetCanvasBounds>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y, bottom);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y + rt.sizeDelta.y * (1 - rt.pivot.y), top);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 7) << "horizontal offsets stay";
    EXPECT_FLOAT_EQ(rt.anchorMax.x, 1) << "anchors stay";
    // Unregistered: anchors moved now are not put back on the next frame.
    rt.anchorMax = {0.5f, 0.5f};
    h.Step(2);
    EXPECT_FLOAT_EQ(rt.anchorMax.x, 0.5f);
}

TEST(ScreenLayoutObjects, PlatformObjectsMoveToTheTopLevelAndShow) {
    Harness h;
    SceneManager::Register("Handler", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        GameObject& ours = canvas.CreateChild("Ours");
        ours.SetActive(false);
        GameObject& theirs = canvas.CreateChild("Theirs");
        theirs.SetActive(false);
        // Objects in the first list move to the scene's top level and are activated; the one in
        // the second stays a child and inactive. The null entry checks that an empty slot does no
        // harm.
        canvas.AddComponent<ObjectHandler>(std::vector<GameObject*>{&ours, nullptr}, std::vector<GameObject*>{&theirs});
    });
    Scene* scene = SceneManager::LoadSceneNow("Handler");
    ASSERT_NE(scene, nullptr);
    GameObject* ours = scene->Find("Ours");
    ASSERT_NE(ours, nullptr) << "a root of its scene now";
    EXPECT_EQ(ours->Parent(), nullptr);
    EXPECT_TRUE(ours->ActiveInHierarchy());
    GameObject* theirs = scene->Find("Canvas/Theirs");
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(theirs->ActiveSelf());
    EXPECT_FALSE(iOSResolutionHandler::iPhone13());
}

}  // namespace
