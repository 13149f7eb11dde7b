// The mandatory-item rule of the preview and the incomplete-styling popup: which
// categories count, the first empty one named, ticks and blips, and the okay button.
#include <memory>

#include "StylingFixture.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/LevelInfoPanel.h"
#include "styling/PreviewIncompleteStyling.h"

using MyGame::Category;

namespace {

// Checks the mandatory-item rule twice: first as plain functions over a look and a level's
// category list, then through the popup that shows the result. The fixture sets the mandatory list
// and empties the look before each test, so both tests start from the same level and differ in
// what they put on. The popup test builds a small scene of its own and reads the recorded events
// for the report.
class IncompleteStylingTest : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        // Top and bottom are mandatory here but absent from the level, so they must not be asked
        // for. The order also differs from the level's: dress comes first here, yet Shoes is the
        // first one named.
        QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
        look.setBackToDefault();
    }
    EventInfo look;
    const std::vector<Category> level{Category::Bag, Category::Shoes, Category::Dress, Category::Hair};
};

TEST_F(IncompleteStylingTest, TheRuleNamesTheFirstEmptyMandatoryCategoryInLevelOrder) {
    EXPECT_EQ(MandatoryCategories(level), (std::vector<Category>{Category::Shoes, Category::Dress}));
    std::string missing;
    EXPECT_FALSE(AllOutfitApplied(look, level, missing));
    EXPECT_EQ(missing, "Shoes");
    look.SetCatValue(Category::Shoes, 1);
    look.SetCatValue(Category::Dress, 0);  // 0 means nothing worn
    EXPECT_FALSE(AllOutfitApplied(look, level, missing));
    EXPECT_EQ(missing, "Dress");
    look.SetCatValue(Category::Dress, 3);
    // The string still holds "Dress" from the failed call; emptied, it shows that a passing check
    // writes no name.
    missing.clear();
    EXPECT_TRUE(AllOutfitApplied(look, level, missing));  // the bag is not mandatory
    EXPECT_TRUE(missing.empty());
}

TEST_F(IncompleteStylingTest, ThePopupTicksFilledCategoriesAndItsButtonGoesBackToStyling) {
    engine::Harness harness;
    InCompleteStylingPopup* popup = nullptr;
    engine::SceneManager::Register("Incomplete", [&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        popup = &InCompleteStylingPopup::Create(canvas);
    });
    engine::SceneManager::LoadScene("Incomplete");
    harness.Step(2);
    int backToStyling = 0;
    popup->onOkay = [&] { ++backToStyling; };
    look.SetCatValue(Category::Dress, 2);
    popup->InitItems(level, look);
    ASSERT_EQ(popup->m_allStylingItemList.size(), 2u);
    // Index 0 is shoes and 1 is dress because the list follows the level's order; bag and hair get
    // no entry.
    EXPECT_TRUE(popup->m_allStylingItemList[0]->m_blipIcon->ActiveSelf());  // shoes: empty
    EXPECT_TRUE(popup->m_allStylingItemList[1]->m_tickIcon->ActiveSelf());  // dress: worn
    bool reported = false;
    for (const auto& e : sink.events)
        reported = reported || (e.name == "display_items_mandatory_popup" && e.Param("selected") == "Dress" &&
                                e.Param("unselected") == "Shoes");
    EXPECT_TRUE(reported);
    popup->InitItems(level, look);  // already showing: nothing added
    EXPECT_EQ(popup->m_allStylingItemList.size(), 2u);

    ASSERT_TRUE(harness.Tap("Incomplete/Canvas/InCompleteStylingPopup/Panel/Okay"));
    EXPECT_EQ(backToStyling, 1);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_TRUE(popup->m_allStylingItemList.empty());
}

}  // namespace
