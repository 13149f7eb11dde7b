// Object hierarchy: parenting, sibling order, lookups, and deferred destruction.
#include <gtest/gtest.h>

#include "ComponentRecorder.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// Checks how game objects are parented, ordered, looked up and destroyed, through small trees
// built in each test. The harness member exists before SetUp runs; SetUp then registers an empty
// scene builder and loads it at once, so `scene` is ready when a test body starts. Tests compare
// object addresses, or the joined names that Names returns when order matters. Work left for the
// end of a frame takes effect only after h.Step().
class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("H", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("H");
    }
    Harness h;
    Scene* scene = nullptr;
};

// Joins in vector order, so one string comparison checks membership and order together; an empty
// list gives "".
std::string Names(const std::vector<GameObject*>& v) {
    std::string s;
    for (auto* g : v) s += (s.empty() ? "" : ",") + g->name;
    return s;
}

// Two distinct empty types, so a typed query has something to find and something to pass over.
struct Marker : Component {};
struct OtherMarker : Component {};

TEST_F(Hierarchy, SiblingOrderCanBeChanged) {
    auto& root = scene->CreateObject("root");
    auto& a = root.CreateChild("a");
    root.CreateChild("b");
    auto& c = root.CreateChild("c");
    EXPECT_EQ(c.SiblingIndex(), 2);
    a.SetAsLastSibling();
    EXPECT_EQ(Names(root.Children()), "b,c,a");
    c.SetSiblingIndex(0);
    EXPECT_EQ(Names(root.Children()), "c,b,a");
    // From "c,b,a", an index past the end puts c last and leaves b before a.
    c.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(Names(root.Children()), "b,a,c");
    // A negative index acts as 0, so c returns to the front.
    c.SetSiblingIndex(-5);
    EXPECT_EQ(Names(root.Children()), "c,b,a");
    // Roots are ordered too.
    auto& second = scene->CreateObject("second");
    second.SetSiblingIndex(0);
    EXPECT_EQ(Names(scene->Roots()), "second,root");
}

TEST_F(Hierarchy, ReparentingMovesBetweenParentsAndRoots) {
    auto& a = scene->CreateObject("a");
    auto& b = scene->CreateObject("b");
    auto& child = a.CreateChild("child");
    child.SetParent(&b);
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_TRUE(a.Children().empty());
    EXPECT_EQ(Names(b.Children()), "child");
    // A null parent makes the child a root of the same scene, placed after the existing roots.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(Names(scene->Roots()), "a,b,child");
    EXPECT_EQ(child.GetScene(), scene);
}

TEST_F(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
    LogCapture log;
    auto& a = scene->CreateObject("a");
    auto& b = a.CreateChild("b");
    auto& c = b.CreateChild("c");
    // c is a's grandchild, so accepting this would close the loop a, b, c, a and cut all three off
    // from the roots.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);
    // One error for each refused call; the capture is created before the calls so that it sees
    // both.
    EXPECT_EQ(log.Count("QLN_ERROR"), 2);
}

TEST_F(Hierarchy, WorldPositionStaysKeepsCanvasPlacement) {
    auto& a = scene->CreateObject("a");
    a.Rect().anchoredPosition = {100, 200};
    a.Rect().localScale = {2, 2};
    auto& b = scene->CreateObject("b");
    b.Rect().anchoredPosition = {-300, 50};
    b.Rect().localRotation = 90;
    auto& child = a.CreateChild("child");
    child.Rect().anchoredPosition = {10, 20};
    Vec2 before = child.Rect().WorldPosition();
    // To stay put, the child's local values must be rewritten: b is turned by 90 degrees, so a
    // world rotation of 0 needs a local one of -90.
    child.SetParent(&b, true);
    Vec2 after = child.Rect().WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(child.Rect().WorldScale().x, 2, 1e-5);
    EXPECT_NEAR(child.Rect().WorldRotation(), 0, 1e-4);
    // Without it the local values are kept and the canvas position changes.
    child.SetParent(&a, false);
    // The local values worked out for b are now read in a's space, so the child lands elsewhere.
    EXPECT_NE(child.Rect().WorldPosition(), before);
}

TEST_F(Hierarchy, PathLookups) {
    auto& root = scene->CreateObject("Canvas");
    auto& panel = root.CreateChild("Panel");
    auto& hidden = panel.CreateChild("Hidden");
    hidden.SetActive(false);
    auto& deep = hidden.CreateChild("Button");
    auto& twinA = root.CreateChild("Twin");
    auto& twinB = root.CreateChild("Twin");
    auto& inB = twinB.CreateChild("OnlyInB");

    EXPECT_EQ(root.Find("Panel/Hidden/Button"), &deep);  // relative finds see inactive objects
    EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    // Among siblings of the same name the first one wins.
    EXPECT_EQ(root.Find("Twin"), &twinA);
    EXPECT_EQ(root.Find("Twin/OnlyInB"), &inB);  // tries each same-named sibling
    EXPECT_EQ(root.FindDeep("Button"), &deep);
    EXPECT_EQ(scene->Find("Canvas/Panel"), &panel);

    EXPECT_EQ(GameObject::FindByPath("Canvas/Panel"), &panel);
    EXPECT_EQ(GameObject::FindByPath("Canvas/Panel/Hidden/Button"), nullptr);  // global finds: active only
    // Button's own flag is still on; it is passed over because its parent Hidden is off. Turning
    // Hidden on is enough to make it findable.
    EXPECT_EQ(GameObject::FindByName("Button"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(GameObject::FindByName("Button"), &deep);
    EXPECT_EQ(deep.Path(), "Canvas/Panel/Hidden/Button");
}

TEST_F(Hierarchy, DestroyHidesAtOnceAndFreesAtFrameEnd) {
    auto& root = scene->CreateObject("root");
    auto& doomed = root.CreateChild("doomed");
    doomed.CreateChild("inner").AddComponent<Marker>();
    GameObject::Destroy(&doomed);
    EXPECT_EQ(root.Find("doomed"), nullptr);
    EXPECT_EQ(root.FindDeep("inner"), nullptr);
    EXPECT_EQ(GameObject::FindByName("inner"), nullptr);
    // Passing true admits inactive objects, so the null here shows that pending destruction is
    // excluded separately from being inactive.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root.Children().size(), 1u);  // still there until the frame ends
    GameObject::Destroy(&doomed);           // twice is harmless
    // After this step `doomed` refers to a freed object and must not be used.
    h.Step();
    EXPECT_TRUE(root.Children().empty());
}

TEST_F(Hierarchy, DestroyingParentAndChildInOneFrameIsSafe) {
    auto& root = scene->CreateObject("root");
    auto& child = root.CreateChild("child");
    // The child is queued before its parent, so both are pending at the same frame end, and
    // freeing the parent's subtree must not free the child a second time.
    GameObject::Destroy(&child);
    GameObject::Destroy(&root);
    h.Step();
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(Hierarchy, ComponentQueries) {
    auto& root = scene->CreateObject("root");
    auto& a = root.CreateChild("a");
    auto& b = root.CreateChild("b");
    b.SetActive(false);
    auto& ma = a.AddComponent<Marker>();
    auto& mb = b.AddComponent<Marker>();
    a.AddComponent<OtherMarker>();
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(a.GetComponent<Marker>(), &ma);
    // A query by base type matches components of derived types.
    EXPECT_NE(a.GetComponent<Component>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &ma);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(false).size(), 1u);
    auto all = root.GetComponentsInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 2u);
    // Results follow sibling order: a's marker first, then b's.
    EXPECT_EQ(all[1], &mb);
    // The flag applies to the starting object too: b itself is inactive, so its own marker is left
    // out.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(false), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true), &mb);
    // The upward search begins at the object itself, not at its parent.
    EXPECT_EQ(a.GetComponentInParent<Marker>(), &ma);
    // Destroying a single component also hides it from queries at once, with no frame step.
    GameObject::Destroy(&ma);
    EXPECT_EQ(a.GetComponent<Marker>(), nullptr);
}

TEST_F(Hierarchy, ActiveInHierarchyFollowsParents) {
    auto& a = scene->CreateObject("a");
    auto& b = a.CreateChild("b");
    auto& c = b.CreateChild("c");
    b.SetActive(false);
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_FALSE(c.ActiveInHierarchy());
    // c's own flag never changed; leaving the inactive b for the active a is what makes it active
    // again.
    c.SetParent(&a);
    EXPECT_TRUE(c.ActiveInHierarchy());
    b.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
}

}  // namespace
