// Thumbnail rows: panels of 12 (one panel for shoes, props and backgrounds), the grid
// shape, rows kept per tab and view, and the shop's hot and perfect items first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/QLNGameConstants.h"
#include "core/Table.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

using MyGame::Category;
using MyGame::SubCategory;

namespace {

// Labels start at 1, so Items("dress", 3) gives dress_1 to dress_3, and an index into the list is
// one less than the number in the label.
std::vector<Table> Items(const std::string& category, int count) {
    std::vector<Table> out;
    for (int i = 1; i <= count; ++i) {
        Table t(category + "_" + std::to_string(i));
        t.lockState = kItemLocked;
        out.push_back(t);
    }
    return out;
}

// The handler is driven through replaceable sources: one for the item list, one for thumbnail
// pictures and one for building a thumbnail. Tests set count, ask for a row and look at the panels
// of the shown row.
class ThumbnailRows : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("Rows", [this](engine::Scene& s) {
            auto& go = s.CreateObject("Rows");
            rows = &go.AddComponent<ThumbnailContentHolderHandler>();
            rows->m_parentThumbPanel = &go.CreateChild("Content");
            rows->m_lowerThumbPrefab = [this](engine::GameObject& panel, const std::string& name) -> ThumbnailScript& {
                // Counting in the factory is how a test can tell a row that was shown again from
                // one that was built again.
                ++built;
                auto& go = panel.CreateChild(name);
                auto& thumb = go.AddComponent<ThumbnailScript>();
                thumb.image = &go.AddComponent<engine::Image>();
                return thumb;
            };
        });
        // Loads at once, so rows is set when SetUp returns and the tests need no harness steps.
        engine::SceneManager::LoadSceneNow("Rows");
        // Calls done immediately with a one-pixel sprite, so no picture file is read and no
        // thumbnail is left waiting.
        ThumbnailScript::thumbSource = [](ThumbnailScript&, Category, const std::string& id, auto done) {
            done(std::make_shared<engine::Sprite>(Texture(), engine::Rect{0, 0, 1, 1}, engine::Vec2{0.5f, 0.5f},
                                                  engine::SpriteBorder{}, id));
        };
        // count is read when a row is requested, not here, so a test can change it between
        // requests.
        ThumbnailContentHolderHandler::itemSource = [this](Category c, SubCategory, bool) {
            return Items(MyGame::GameVariables::GetCategoryName(c), count);
        };
    }
    void TearDown() override {
        // Both sources are static, and this one captures the fixture, so it must not outlive the
        // test.
        ThumbnailContentHolderHandler::itemSource = nullptr;
        ThumbnailScript::thumbSource = nullptr;
    }
    static std::shared_ptr<engine::Texture> Texture() {
        static auto tex = engine::Texture::FromPixels(engine::PixelImage(1, 1), "thumb");
        return tex;
    }
    std::vector<size_t> PanelSizes() const {
        std::vector<size_t> out;
        for (auto* p : rows->ShownRow().thumbnailContentPanelList) out.push_back(p->Children().size());
        return out;
    }
    engine::Harness harness{{.tempDataDir = true}};
    ThumbnailContentHolderHandler* rows = nullptr;
    // Twenty-five makes two full panels of 12 and one left over, so a partly filled last panel is
    // covered by default.
    int count = 25;
    int built = 0;
};

TEST_F(ThumbnailRows, DressesComeTwelveToAPanelAndShoesInOne) {
    rows->CreateThumbnailHolder(Category::Dress, SubCategory::Party, true, "brd_a");
    EXPECT_EQ(PanelSizes(), (std::vector<size_t>{12, 12, 1}));
    EXPECT_EQ(rows->ShownRow().thumbnailContentPanelList[0]->name, "THUMBS_CONTAINER_Dress_0");
    rows->CreateThumbnailHolder(Category::Shoes, SubCategory::Party, true, "brd_a");
    EXPECT_EQ(PanelSizes(), (std::vector<size_t>{25}));
}

// The two sizes show both layouts but do not fix the exact switching point, which lies above 3 and
// at or below 10.
TEST_F(ThumbnailRows, SmallClosetsUseFiveColumnsAndLargerOnesTwoRows) {
    struct Case {
        int items;
        engine::GridConstraint constraint;
        int constraintCount;
    };
    for (const Case c :
         {Case{3, engine::GridConstraint::FixedColumnCount, 5}, Case{10, engine::GridConstraint::FixedRowCount, 2}}) {
        count = c.items;
        // Rows are kept per tab, so each size asks for its own sub-category and the ten-item
        // request does not meet the row made for three items.
        const auto sub = c.items == 3 ? SubCategory::Party : SubCategory::Wedding;
        rows->CreateThumbnailHolder(Category::Dress, sub, false, "brd_a");
        auto* grid = rows->ShownRow().thumbnailContentPanelList[0]->GetComponent<engine::GridLayoutGroup>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->constraint, c.constraint);
        EXPECT_EQ(grid->constraintCount, c.constraintCount);
    }
}

TEST_F(ThumbnailRows, ReopeningACompleteTabShowsTheSameThumbnailsWithoutBuildingNewOnes) {
    rows->CreateThumbnailHolder(Category::Dress, SubCategory::Party, true, "brd_a");
    // This is a copy of the list, so it still holds the original thumbnails when the shown row
    // changes. Comparing it later checks that the very same objects return, not merely equal ones.
    const auto first = rows->ShownRow().thumbnailScriptList;
    rows->CreateThumbnailHolder(Category::Top, SubCategory::Party, true, "brd_a");
    const int builtBefore = built;
    rows->CreateThumbnailHolder(Category::Dress, SubCategory::Party, true, "brd_a");
    EXPECT_EQ(built, builtBefore);
    EXPECT_EQ(rows->ShownRow().thumbnailScriptList, first);
    EXPECT_TRUE(first.front()->gameObject().ActiveInHierarchy());
}

// Covers both states of the message pointer. With null, an empty list must pass without a message
// and leave the row not initialised. With a label set, the hidden message must become active with
// its localised text.
TEST_F(ThumbnailRows, AnEmptyListShowsTheEmptyClosetMessage) {
    count = 0;
    rows->m_noItemText = nullptr;
    rows->CreateThumbnailHolder(Category::Bag, SubCategory::Party, false, "brd_a");
    EXPECT_FALSE(rows->ShownRow().isInit);

    // The message as the styling screen builds it: hidden until a row has nothing to show.
    TextLocalization::Init();
    TextLocalization::SelectLanguage("English");
    engine::Label& message =
        ui::Label(rows->gameObject(), "NoItemText", {0, 0, 800, 100}, ThumbnailContentHolderHandler::kNoItemKey, {40});
    message.gameObject().SetActive(false);
    rows->m_noItemText = &message;
    // Capture begins after the label is built, so the check below concerns what the row request
    // itself logs.
    engine::LogCapture log;
    rows->CreateThumbnailHolder(Category::Shoes, SubCategory::Party, false, "brd_a");
    EXPECT_TRUE(message.gameObject().ActiveInHierarchy());
    EXPECT_EQ(message.text, TextLocalization::Get(ThumbnailContentHolderHandler::kNoItemKey));
    EXPECT_FALSE(log.Contains("[TextLocalize:]")) << "the message found its label";
}

// Moving thumbnails to the front of the category's first panel, one place after another,
// without changing how many each panel holds.
TEST_F(ThumbnailRows, RearrangedThumbnailsFillTheFirstPanelsFrontAndPanelsKeepTheirSizes) {
    rows->CreateThumbnailHolder(Category::Dress, SubCategory::Party, true, "brd_a");
    const auto& panels = rows->ShownRow().thumbnailContentPanelList;
    ASSERT_EQ(PanelSizes(), (std::vector<size_t>{12, 12, 1}));
    // The objects are picked before anything moves, because every move shifts the sibling indexes.
    // The one from the second panel is the 17th thumbnail of the row: 12 in the first panel, then
    // index 4.
    engine::GameObject* first = panels[0];
    engine::GameObject* lastOfFirst = first->Children().back();
    engine::GameObject* fromSecond = panels[1]->Children()[4];
    engine::GameObject* inFirst = first->Children()[7];
    EXPECT_EQ(rows->_hotAndPerfectCount, 0) << "a row request starts the count again";

    fromSecond->GetComponent<ThumbnailScript>()->Rearrange(*fromSecond);
    EXPECT_EQ(fromSecond->Parent(), first);
    EXPECT_EQ(fromSecond->SiblingIndex(), 0);
    EXPECT_EQ(lastOfFirst->Parent(), panels[1]) << "the first panel's last takes its place";
    // The target index is the running count, now 1. This thumbnail already belongs to the first
    // panel, so it moves within it and nothing crosses to another panel.
    inFirst->GetComponent<ThumbnailScript>()->Rearrange(*inFirst);
    EXPECT_EQ(inFirst->Parent(), first);
    EXPECT_EQ(inFirst->SiblingIndex(), 1);
    EXPECT_EQ(rows->_hotAndPerfectCount, 2);
    EXPECT_EQ(PanelSizes(), (std::vector<size_t>{12, 12, 1}));
}

// For hair, eyes and lips the family prefix stays and the pose letter becomes a, so brd_c gives
// brd_a. A name outside the known families passes through unchanged, as does a dress model.
TEST(ThumbnailModelName, FaceWardrobesUseTheirFamilysBasePoseAndBackgroundsNone) {
    const struct {
        Category category;
        const char* model;
        const char* want;
    } cases[] = {
        {Category::Hair, "brd_c", "brd_a"},  {Category::Eyes, "bms_b", "bms_a"}, {Category::Lips, "fg_d", "fg_a"},
        {Category::Hair, "mob_b", "mob_a"},  {Category::Hair, "other", "other"}, {Category::BG, "brd_c", "none"},
        {Category::Dress, "brd_c", "brd_c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.want);
        EXPECT_EQ(ThumbnailContentHolderHandler::HandleModelName(c.category, c.model), c.want);
    }
    const auto items = Items("dress", 3);
    // Swap returns a new list and leaves items as it was, which is why the out-of-range call below
    // can use it again and still expect dress_1 in front.
    const auto swapped = ThumbnailContentHolderHandler::Swap(items, 0, 2);
    EXPECT_EQ(swapped[0].label, "dress_3");
    EXPECT_EQ(swapped[2].label, "dress_1");
    EXPECT_EQ(ThumbnailContentHolderHandler::Swap(items, 0, 7)[0].label, "dress_1") << "outside the list: unchanged";
}

// Two places are filled. dress_7 is in both tag lists but counts once, dress_3 joins it, top_2
// belongs to another category and dress_99 is not among the ten items.
TEST(HotAndPerfectSort, TheLevelsTaggedItemsOfTheCategoryFillTheFirstPlaces) {
    // A fixed seed makes random choices in the sort repeat from run to run.
    engine::Random::InitState(3);
    const std::vector<std::string> mustHave = {"dress_7", "top_2", "dress_99"};  // other category, missing item
    const std::vector<std::string> recommended = {"dress_3", "dress_7"};
    struct Case {
        int sortHAndP;
        bool sorted;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        QLNGameConstants::SortHAndP(c.sortHAndP);
        const auto items = Items("dress", 10);
        const auto out =
            ThumbnailContentHolderHandler::SortHotPerfectItems(items, Category::Dress, mustHave, recommended);
        ASSERT_EQ(out.size(), items.size());
        if (!c.sorted) {
            for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(out[i].label, items[i].label);
            continue;
        }
        // The two front items are sorted before comparing, since their order relative to each
        // other is not part of the rule.
        std::vector<std::string> front = {out[0].label, out[1].label};
        std::sort(front.begin(), front.end());
        EXPECT_EQ(front, (std::vector<std::string>{"dress_3", "dress_7"}));
        std::vector<std::string> all;
        for (const auto& t : out) all.push_back(t.label);
        std::sort(all.begin(), all.end());
        // unique finds neighbouring duplicates, so it needs the sorted list. Together with the
        // equal size checked above, ten different labels mean the reordering dropped nothing.
        EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "nothing lost or doubled";
    }
    // The last case left this shared setting at 0, so sorting is switched on again for whatever
    // runs next.
    QLNGameConstants::SortHAndP(1);
}

}  // namespace
