// The more-designs view: each design dressed on the model with its layer rules, every
// layer cleared between designs, arrows bounded by the designs there are, and the buy
// button handing the design to buy-these-items.
#include <gtest/gtest.h>

#include "core/GameDatas.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "styling/CharacterModel.h"
#include "ProfileFixture.h"

namespace {

using MyGame::Category;

// Drives the more-designs view through its own handlers and reads the result from the model's
// layers, the arrows and the opened scenes. The fixture replaces the piece loader with one that
// answers at once with a named blank sprite, and the purchase scene with a counter. Most tests
// open the view for a level, then swap in their own designs with Show, so the checks don't depend
// on the level's data. Layers can be read straight after a click because no loading lies in
// between.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    static const std::shared_ptr<engine::Texture> tex = engine::Texture::FromPixels(engine::PixelImage(4, 4), "test");
    return std::make_shared<engine::Sprite>(tex, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f},
                                            engine::SpriteBorder{}, name);
}

class MoreDesigns : public ProfileFixture {
protected:
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_MORE_DESIGNS, BuildMoreDesignsScene);
        // Opening the purchase scene only raises the counter, so a test can tell whether it was
        // opened without building it.
        engine::SceneManager::Register(Strings::SCENE_ASSET_PURCHASE, [this](engine::Scene&) { ++purchaseOpened; });
    }
    void AfterBoot() override {
        // The callback runs inside the call and a picture exists for any id, so labels such as
        // dress_9 need no artwork.
        CharacterModel::pieceSource = [](CharacterModel&, Category, const std::string& id,
                                         CharacterModel::SpriteCallback done) { done(Picture(id)); };
    }
    // The piece source is static and would otherwise stay in place for models built after this
    // test.
    void BeforeShutdown() override { CharacterModel::pieceSource = nullptr; }
    ProfilePageMoreDesigns& Open(int level = 0) {
        ProfilePageMoreDesigns::Open({level, MyGame::GameMode::SinglePlayer, "Festive Look"});
        harness.Step(3);
        EXPECT_NE(ProfilePageMoreDesigns::instance, nullptr);
        return *ProfilePageMoreDesigns::instance;
    }
    // Shows these designs in place of the level's.
    static void Show(ProfilePageMoreDesigns& view, const std::vector<std::vector<std::string>>& designs) {
        // The view reads its designs from bestOutFits, so the list is replaced first and the click
        // handler then redraws from it. The handler runs even for an empty list, which is how the
        // no-designs state is reached.
        view.bestOutFits.clear();
        for (const auto& d : designs) {
            std::vector<Table> items;
            for (const auto& label : d) items.emplace_back(label);
            view.bestOutFits.push_back(std::move(items));
        }
        view.onClickSeeMoreOutfits(0);
    }
    int purchaseOpened = 0;
};

TEST_F(MoreDesigns, TheLevelsDesignsAreDrawnOnItsModelWithItsName) {
    auto& view = Open(0);
    const auto designs = GameDataManager::EventsContest(MyGame::GameMode::SinglePlayer).BestScoreList(0, 2);
    ASSERT_FALSE(designs.empty());
    EXPECT_EQ(view.bestOutFits.size(), designs.size());
    ASSERT_NE(view.model, nullptr);
    EXPECT_TRUE(view.model->dress.HasImage());
    // The first label of the level's first design is expected to be its dress.
    EXPECT_EQ(view.model->dress.itemName, designs[0][0]);
    EXPECT_EQ(TextOf("MoreDesigns/Canvas/Header/EventName"), "Festive Look");
    EXPECT_NE(view.inGameBG->sprite, nullptr);
}

TEST_F(MoreDesigns, LayerRulesForDressesBottomsAndProps) {
    auto& view = Open();
    CharacterModel& m = *view.model;
    // A dress and a top may be worn together: neither removes the other, and both undergarment
    // layers go off.
    Show(view, {{"dress_1", "top_2"}});
    EXPECT_TRUE(m.dress.HasImage());
    EXPECT_TRUE(m.top.HasImage());
    EXPECT_FALSE(m.undergarmentTop.On());
    EXPECT_FALSE(m.undergarmentBottom.On());

    // A bottom drawn as "bottom" is trousers; any other layer name is a skirt.
    auto& bottoms = const_cast<OutfitDatas&>(GameDataManager::GetOutfitData(Category::Bottom));
    // This changes the shared outfit table, not a copy, so the layer name is put back to "bottom"
    // further down. Until then bottom_1 is drawn as trousers and bottom_2 as a skirt.
    bottoms.Update("bottom_2", std::string("skirt"));
    Show(view, {{"bottom_1"}, {"bottom_2"}});
    EXPECT_TRUE(m.pant.HasImage() && m.pant.On());
    EXPECT_FALSE(m.pantSkirt.On());
    view.onClickRightArrow();
    EXPECT_TRUE(m.pantSkirt.HasImage() && m.pantSkirt.On());
    // Switching the layer off is not enough: its image has to go too, or the trousers could return
    // with a later design.
    EXPECT_FALSE(m.pant.On());
    EXPECT_FALSE(m.pant.HasImage()) << "the trousers of the design before are gone";
    EXPECT_FALSE(m.undergarmentBottom.On());
    bottoms.Update("bottom_2", std::string("bottom"));

    // Prop 0 draws nothing; eyes, lips and props go with their design.
    Show(view, {{"prop_0", "lips_2", "eyes_3"}, {"prop_2"}});
    // The label prop_0 is in the design, yet the layer must stay empty.
    EXPECT_FALSE(m.prop.HasImage());
    EXPECT_TRUE(m.lips.HasImage());
    EXPECT_FALSE(m.defaultLips.On());
    view.onClickRightArrow();
    EXPECT_TRUE(m.prop.HasImage());
    EXPECT_FALSE(m.lips.HasImage());
    EXPECT_FALSE(m.eyes.HasImage());
    // The second design holds only prop_2. With no lips of its own the default lips come back, and
    // with no dress or top the upper undergarment does too.
    EXPECT_TRUE(m.defaultLips.On());
    EXPECT_TRUE(m.undergarmentTop.On());
}

TEST_F(MoreDesigns, ArrowsAreBoundedByTheDesignsThereAre) {
    auto& view = Open();
    Show(view, {{"dress_1"}, {"dress_2"}, {"dress_3"}});
    EXPECT_FALSE(Showing("MoreDesigns/Canvas/LeftArrow"));
    EXPECT_TRUE(Showing("MoreDesigns/Canvas/RightArrow"));
    view.onClickRightArrow();
    EXPECT_TRUE(Showing("MoreDesigns/Canvas/LeftArrow"));
    view.onClickRightArrow();
    // Three designs have the indices 0 to 2, so two steps right reach the last one and the right
    // arrow disappears.
    EXPECT_EQ(view.currentBest, 2);
    EXPECT_FALSE(Showing("MoreDesigns/Canvas/RightArrow"));
    // The handler is called directly although its arrow is hidden, so the bound has to be kept by
    // the handler itself.
    view.onClickRightArrow();
    EXPECT_EQ(view.currentBest, 2) << "no step past the last design";
    EXPECT_EQ(view.model->dress.itemName, "dress_3");
    view.onClickLeftArrow();
    EXPECT_EQ(view.model->dress.itemName, "dress_2");

    // No designs: the bare model, no arrows, and the notice.
    Show(view, {});
    EXPECT_FALSE(Showing("MoreDesigns/Canvas/LeftArrow"));
    EXPECT_FALSE(Showing("MoreDesigns/Canvas/RightArrow"));
    EXPECT_TRUE(Showing("MoreDesigns/Canvas/NoDesigns"));
    EXPECT_FALSE(view.model->dress.HasImage());
    // With an empty list there is no design at any index, so both handlers have to cope without
    // one.
    view.onClickRightArrow();
    view.buyOpponentAssets();
    EXPECT_EQ(purchaseOpened, 0);
}

TEST_F(MoreDesigns, BuyingOpensBuyTheseItemsForTheDesignOnView) {
    auto& view = Open();
    Show(view, {{"dress_1"}, {"dress_9", "shoes_10"}});
    // Moving to the second design first shows that the purchase takes the design on view, not the
    // first in the list.
    view.onClickRightArrow();
    view.buyOpponentAssets();
    harness.Step(2);
    EXPECT_EQ(purchaseOpened, 1);
    // Only the design on view is handed over, as one list with all its labels in order.
    ASSERT_EQ(GameDatas::instance->purchasableItems.size(), 1u);
    std::vector<std::string> labels;
    for (const auto& t : GameDatas::instance->purchasableItems[0]) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"dress_9", "shoes_10"}));
    EXPECT_EQ(QLNGameConstants::BotLookAccessed, "profile_sd");
    view.Back();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_MORE_DESIGNS));
}

TEST(MoreDesignsBackground, ThemesMapToTheirBackgrounds) {
    // Several themes can share one background, as Holi and GudiPadwa do, while Wedding maps to its
    // own name. An empty theme gives an empty name.
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("Holi"), "Festive");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("GudiPadwa"), "Festive");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("HoroscopePisces"), "Party");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("SpringSeason"), "Casualindo");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("WomensDay"), "Workindo");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor("Wedding"), "Wedding");
    EXPECT_EQ(ProfilePageMoreDesigns::BackgroundFor(""), "");
}

}  // namespace
