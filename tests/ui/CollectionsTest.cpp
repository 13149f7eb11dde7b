// The general collection helpers: shuffles, scene-tree searches, list and string
// routines, the typed list view and the printing tuples.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ui/BetterList.h"
#include "ui/CastedList.h"
#include "ui/ExtensionsUtility.h"
#include "ui/Tuple.h"

namespace {

// A small tree with the Name, Children and GetComponent members that the templated searches are
// run against. Each node owns its children through unique_ptr, so pointers returned by Add stay
// valid when the kids vector grows.
struct Node {
    explicit Node(std::string n) : name(std::move(n)) {}
    Node* Add(const std::string& n) {
        kids.push_back(std::make_unique<Node>(n));
        return kids.back().get();
    }
    const std::string& Name() const { return name; }
    std::vector<Node*> Children() const {
        std::vector<Node*> out;
        for (const auto& k : kids) out.push_back(k.get());
        return out;
    }
    template <class C>
    C* GetComponent() {
        // Only a request for int finds a component. The cast is there because the expression must
        // compile for every C; when C is int it changes nothing.
        return std::is_same_v<C, int> ? reinterpret_cast<C*>(&component) : nullptr;
    }
    std::string name;
    std::vector<std::unique_ptr<Node>> kids;
    int component = 42;
};

// Two elements have one order that moves both, {2, 1}. Three have two: {2, 3, 1} and {3, 1, 2};
// the swap {2, 1, 3}, for instance, leaves 3 where it was. Lists of zero or one element cannot
// meet the rule and come back as they were.
TEST(Collections, BetterListShuffleNeverKeepsAnElementInPlace) {
    std::vector<int> empty, one = {7};
    BetterList::Shuffle(empty);
    BetterList::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    std::set<std::vector<int>> seen;
    for (int run = 0; run < 200; ++run) {
        std::vector<int> two = {1, 2}, three = {1, 2, 3};
        EXPECT_EQ(BetterList::Shuffle(two), (std::vector<int>{2, 1}));
        BetterList::Shuffle(three);
        EXPECT_TRUE(three == std::vector<int>({2, 3, 1}) || three == std::vector<int>({3, 1, 2})) << three[0];
        seen.insert(three);
        std::vector<int> five = {0, 1, 2, 3, 4};
        BetterList::Shuffle(five);
        for (int i = 0; i < 5; ++i) EXPECT_NE(five[static_cast<size_t>(i)], i);
    }
    // Both permitted orders of three must turn up within the 200 runs, so a shuffle that merely
    // rotates one way fails.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Collections, ListShuffleKeepsTheElements) {
    std::vector<int> empty, one = {7}, many = {1, 2, 3, 4, 5, 6};
    ListShuffle::Shuffle(empty);
    ListShuffle::Shuffle(one);
    ListShuffle::Shuffle(many);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    // Sorting discards the order, so this checks that nothing is lost or duplicated and says
    // nothing about positions.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Collections, SceneTreeSearches) {
    Node root("Canvas");
    Node* panel = root.Add("Panel");
    Node* button = panel->Add("Button");
    // Added after Panel and sharing the nested button's name: a breadth-first search would return
    // this one, a depth-first search reaches panel's child first.
    root.Add("Button");
    // Paths begin below the given root, so "Canvas" is not part of them; Search, in contrast, also
    // considers the root itself.
    EXPECT_EQ(BetterList::FindNested(root, "Panel/Button"), button);
    EXPECT_EQ(BetterList::FindNested(root, "Nope/Button"), nullptr);
    EXPECT_EQ(BetterList::FindNested(root, "Panel/Nope"), nullptr);
    EXPECT_EQ(BetterList::Search(root, "Button"), button);  // depth first
    EXPECT_EQ(BetterList::Search(root, "Canvas"), &root);
    // Two, not three: the button inside Panel is a grandchild and is not counted.
    EXPECT_EQ(BetterList::FindChildren(root).size(), 2u);
    std::vector<Node*> roots = {&root};
    EXPECT_EQ(BetterList::FindSceneObjectsOfName<Node>(roots, "Button").size(), 2u);
    ASSERT_NE(BetterList::GetComponentNested<int>(root, "Panel/Button"), nullptr);
    EXPECT_EQ(*BetterList::GetComponentNested<int>(root, "Panel/Button"), 42);
    EXPECT_EQ(BetterList::GetComponentNested<int>(root, "Missing"), nullptr);
}

TEST(Collections, ListStringAndMapRoutines) {
    EXPECT_EQ(BetterList::Print(std::vector<int>{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(BetterList::Print(std::vector<int>{}), "");
    EXPECT_EQ(BetterList::Print(std::map<std::string, int>{{"a", 1}}), "\nKey :: a Value :: 1");
    // Every listed word must occur in the text, in any order, so an empty list is satisfied by
    // anything.
    EXPECT_TRUE(BetterList::Contains("dress_top", {}));
    EXPECT_TRUE(BetterList::Contains("dress_top", {"top", "dress"}));
    EXPECT_FALSE(BetterList::Contains("dress_top", {"top", "bag"}));
    EXPECT_EQ(BetterList::Remove("a-b-c", "-"), "abc");
    std::vector<int> list = {1, 2};
    // The result tells whether the list changed: 2 is already present and is refused, 3 is
    // appended, 1 is removed once and then is no longer there, leaving {2, 3}.
    EXPECT_FALSE(BetterList::AddSafely(list, 2));
    EXPECT_TRUE(BetterList::AddSafely(list, 3));
    EXPECT_TRUE(BetterList::RemoveSafely(list, 1));
    EXPECT_FALSE(BetterList::RemoveSafely(list, 1));
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
    // The former contents are replaced, not extended. InitNested takes the outer size first: two
    // lists of three ones.
    BetterList::Init(list, 3, 0);
    EXPECT_EQ(list, (std::vector<int>{0, 0, 0}));
    std::vector<std::vector<int>> nested = {{9}};
    BetterList::InitNested(nested, 2, 3, 1);
    EXPECT_EQ(nested, (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1}}));
    std::map<std::string, int> scores;
    // The outer call works on what the inner one returns; the 5 arriving in scores shows that this
    // is the same map.
    BetterList::AddOrUpdate(BetterList::AddOrUpdate(scores, std::string("dress"), 1), std::string("dress"), 5);
    EXPECT_EQ(scores["dress"], 5);
    const int array[] = {4, 5};
    EXPECT_EQ(BetterList::ToList(array), (std::vector<int>{4, 5}));
    EXPECT_EQ(BetterList::Transparent(), (BetterList::Rgba{1, 1, 1, 0}));
    EXPECT_TRUE(BetterList::IsGenericList(list));
    EXPECT_FALSE(BetterList::IsGenericList(5));
    EXPECT_TRUE(BetterList::IsAnEnum(MyGame::Category::Dress));
    EXPECT_THROW(BetterList::CheckIsEnum<int>(false), std::invalid_argument);
    // Passing true asks for more than being an enum: Category is one, as IsAnEnum confirms, yet it
    // is refused while ItemCanvas is accepted.
    EXPECT_THROW(BetterList::CheckIsEnum<MyGame::Category>(true), std::invalid_argument);
    EXPECT_NO_THROW(BetterList::CheckIsEnum<MyGame::ItemCanvas>(true));
    bool fired = false;
    BetterList::FireAndUnsubAllActions(std::function<void()>([&] { fired = true; }));
    // An empty std::function has to be skipped, because calling it would throw
    // std::bad_function_call.
    BetterList::FireAndUnsubAllActions(std::function<void()>());
    EXPECT_TRUE(fired);
}

struct Base {
    // The virtual destructor makes Base polymorphic, which a checked downcast from Base* needs.
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(Collections, CastedListConvertsBothWaysAndRefusesMisfits) {
    Derived d1, d2;
    Other o;
    // The null entry is legal and reads back as null; only an object of the wrong class counts as
    // a misfit.
    std::vector<Base*> stored = {&d1, nullptr};
    auto view = ListExtensions::CastList<Derived*>(stored);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view[0], &d1);
    EXPECT_EQ(view[1], nullptr);
    view.Add(&d2);
    // The view writes through to the vector it was made from, so later changes to stored are
    // visible through the view as well.
    EXPECT_EQ(stored.back(), &d2);
    EXPECT_EQ(view.IndexOf(&d2), 2);
    EXPECT_TRUE(view.Remove(&d2));
    stored.push_back(&o);
    EXPECT_THROW(view.Get(2), std::bad_cast);
    // The Other object is taken out again so that the loop meets just d1 and the null entry, of
    // which one counts.
    stored.pop_back();
    int seen = 0;
    for (Derived* d : view) seen += d ? 1 : 0;
    EXPECT_EQ(seen, 1);
}

TEST(Collections, TuplesPrintAsJson) {
    auto t = Tuple<int, std::string>::Create(5, "x");
    EXPECT_EQ(t.ToString(), R"({"arg1":5,"arg2":"x"})");
    // Tuple positions count from 1, matching the arg1 and arg2 keys.
    EXPECT_EQ(t.arg<2>(), "x");
}

TEST(Collections, ChainingSettersChangeOneComponent) {
    struct V {
        float x = 1, y = 2;
    };
    struct C {
        float r = 0.5f, g = 0.5f, b = 0.5f, a = 1;
    };
    struct Thing {
        V anchoredPosition, localPosition, localEulerAngles;
        C color;
    } thing;
    // Each setter returns the object it changed, so the outer call sets y on the same thing whose
    // x has just become 9.
    ExtensionsUtility::AnchoredPositionY(ExtensionsUtility::AnchoredPositionX(thing, 9), 8);
    ExtensionsUtility::ChangeColorAlpha(thing, 0.25f);
    EXPECT_FLOAT_EQ(thing.anchoredPosition.x, 9);
    EXPECT_FLOAT_EQ(thing.anchoredPosition.y, 8);
    // 2 is the y that V starts with, so setting x must leave it alone.
    EXPECT_FLOAT_EQ(ExtensionsUtility::LocalPositionX(thing, 3).localPosition.y, 2);
    EXPECT_FLOAT_EQ(thing.color.a, 0.25f);
    EXPECT_FLOAT_EQ(thing.color.r, 0.5f);
}

}  // namespace
