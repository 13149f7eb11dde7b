// The dressed model: which of its own layers show under which worn items, the hijab rules,
// placement from the outfit layout, reset, skin tone, tint, fades and worn-item checks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameManager.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "styling/CharacterModel.h"
#include "styling/InGameScript.h"

using MyGame::Category;

namespace {

// Puts made-up items on a model and reads back which layers are on, what they hold and where they
// sit. The fixture builds one model from a template and installs a styling screen, where hijab
// dressing leaves its record. Some tests apply items directly, through Wear or the pose lambda.
// Others have the model fetch its own pictures through pieceSource, which answers at once with a
// named sprite. The screen pointer, pieceSource and the game manager's look outlive a test, so
// TearDown clears them.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    // A 4 x 4 picture is enough: the rules look at presence and names, not pixels.
    static const std::shared_ptr<engine::Texture> tex = [] {
        // Made on first use and then shared by every sprite; only the sprite names differ.
        engine::PixelImage img(4, 4);
        return engine::Texture::FromPixels(img, "test");
    }();
    return std::make_shared<engine::Sprite>(tex, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f},
                                            engine::SpriteBorder{}, name);
}

// The item has a placement for brd_a alone: position 12, -30 and scale 0.8. The layer number
// becomes its drawing order in the ordinary form.
OutfitInfo Entry(const std::string& id, int layer) {
    OutfitInfo info(id, layer, "bundle");
    info.AddorUpdateCordinates("brd_a", 12, -30, 0.8f);
    return info;
}

class CharacterModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("ModelTest", [](engine::Scene& s) { s.CreateObject("Root"); });
        engine::Scene* scene = engine::SceneManager::LoadSceneNow("ModelTest");
        ASSERT_NE(scene, nullptr);
        // The scene owns this object and the model beneath it; the fixture only keeps plain
        // pointers to them.
        root = scene->Roots().front();
        model = CharacterModel::CreateFromTemplate(*root, "brd_a", true);
        ASSERT_NE(model, nullptr);
        // The same id that Entry gives coordinates for, so items worn in these tests find their
        // placement.
        model->modelId = "brd_a";
        model->LoadModelSkin("brd_a");
        InGameScript::instance = &screen;
    }
    void TearDown() override {
        // The static points at a member of this fixture, so it has to be cleared before the
        // fixture is destroyed.
        InGameScript::instance = nullptr;
        // Tests install lambdas that capture their own locals by reference; one left in place
        // would refer to variables that are gone.
        CharacterModel::pieceSource = nullptr;
        QLN::GameManager::Instance().currentPlayerEvent = EventInfo();
        QLN::GameManager::Instance().ItemCategory.clear();
    }
    // Callers that pass kHijabLayer turn a dress or an accessory into a hijab; the layer number,
    // not the item's name, decides it.
    void Wear(Category c, const std::string& id, int layer = 30) {
        const OutfitInfo e = Entry(id, layer);
        model->ApplyModelDress(c, id, Picture(id), &e);
    }
    engine::Harness harness{{.tempDataDir = true}};
    InGameScript screen;
    engine::GameObject* root = nullptr;
    CharacterModel* model = nullptr;
};

TEST_F(CharacterModelTest, WornItemsHideTheModelsOwnLayersAndResetShowsThemAgain) {
    struct Case {
        Category category;
        // Member pointers let the table name layers without a model at hand; they are applied to
        // the fixture's model in the loop below.
        std::vector<ImageLayer CharacterModel::*> hidden;
    };
    const std::vector<Case> cases = {
        {Category::Dress, {&CharacterModel::undergarmentTop, &CharacterModel::undergarmentBottom}},
        {Category::Top, {&CharacterModel::undergarmentTop}},
        {Category::Bottom, {&CharacterModel::undergarmentBottom}},
        {Category::Shoes, {&CharacterModel::defaultShoe}},
        {Category::Hair, {&CharacterModel::defaultHair}},
        {Category::Eyes, {&CharacterModel::defaultEyes}},
        {Category::Lips, {&CharacterModel::defaultLips}},
    };
    // All cases share one model, so each has to put back what it hid, or the next would start from
    // a changed state.
    for (const auto& c : cases) {
        SCOPED_TRACE(MyGame::GameVariables::EnumName(c.category));
        // Builds ids in the layout's form: Dress gives "dress_2".
        const std::string id = MyGame::GameVariables::GetCategoryName(c.category) + "_2";
        Wear(c.category, id);
        for (auto layer : c.hidden) EXPECT_FALSE((model->*layer).On());
        EXPECT_TRUE(model->IsOutfitWorn(id));
        EXPECT_TRUE(model->CategoryLayer(c.category)->HasImage());
        model->ResetModelDress(c.category, false);
        for (auto layer : c.hidden) EXPECT_TRUE((model->*layer).On());
        EXPECT_FALSE(model->IsOutfitWorn(id));
        EXPECT_FALSE(model->CategoryLayer(c.category)->HasImage());
    }
}

TEST_F(CharacterModelTest, AnItemTakesItsLayoutOrderPositionAndScaleOnItsModel) {
    Wear(Category::Bag, "bag_3", 31);
    const ImageLayer& bag = model->bag;
    // The expected values come from Wear and Entry: order 31, position 12, -30 and the same 0.8
    // scale on both axes.
    EXPECT_EQ(bag.order, 31);
    EXPECT_FLOAT_EQ(bag.go->Rect().anchoredPosition.x, 12);
    EXPECT_FLOAT_EQ(bag.go->Rect().anchoredPosition.y, -30);
    EXPECT_FLOAT_EQ(bag.go->Rect().localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(bag.go->Rect().localScale.y, 0.8f);
    // Drawing order is sibling order: the bag sits above the dress (26), below the hair (45).
    EXPECT_GT(bag.go->SiblingIndex(), model->dress.go->SiblingIndex());
    EXPECT_LT(bag.go->SiblingIndex(), model->hair.go->SiblingIndex());
    // Without a placement for this model the layer keeps where it was.
    OutfitInfo elsewhere("bag_4", 31, "bundle");
    // The placement is for another model, so its 99, 99 and scale 2 must not be used. The bag
    // stays at 12 with scale 0.8 while the worn item changes to bag_4.
    elsewhere.AddorUpdateCordinates("fg_a", 99, 99, 2);
    model->ApplyModelDress(Category::Bag, "bag_4", Picture("bag_4"), &elsewhere);
    EXPECT_FLOAT_EQ(bag.go->Rect().anchoredPosition.x, 12);
    EXPECT_FLOAT_EQ(bag.go->Rect().localScale.x, 0.8f);
    EXPECT_TRUE(model->IsOutfitWorn("bag_4"));
    // A category layer holds one item, so putting on the second bag ends the wearing of the first.
    EXPECT_FALSE(model->IsOutfitWorn("bag_3"));
}

TEST_F(CharacterModelTest, AHijabDressHidesHairUntilTheLookIsDrawnAgainAfterItsRemoval) {
    // Real hair goes on first, so that there are two hair layers to hide: the worn one and the
    // model's own.
    Wear(Category::Hair, "hair_2", 45);
    screen.TappedLockedItem(nullptr, "dress_5", std::nullopt, "hot");  // as a thumbnail tap does
    Wear(Category::Dress, "dress_5", CharacterModel::kHijabLayer);
    EXPECT_TRUE(model->IsHijabDressApplied());
    EXPECT_TRUE(screen.IsHijabDressApplied());
    EXPECT_EQ(screen.HijabName(), "dress_5");
    // The type comes from the tap recorded before dressing; the outfit entry itself carries no
    // "hot".
    EXPECT_EQ(screen.HijabItemType(), "hot");
    EXPECT_FALSE(model->hair.On());
    EXPECT_FALSE(model->defaultHair.On());
    // Removing it decides the hair by the flags as they stood: hidden until the next draw.
    model->ResetModelDress(Category::Dress, false);
    EXPECT_FALSE(model->IsHijabDressApplied());
    EXPECT_FALSE(screen.IsHijabDressApplied());
    EXPECT_FALSE(model->hair.On());
    EXPECT_FALSE(model->defaultHair.On());
    // Drawing again brings back the worn hair_2. The model's own hair stays hidden because a hair
    // item is still on.
    model->ActualImageLoader();
    EXPECT_TRUE(model->hair.On());
    EXPECT_FALSE(model->defaultHair.On());
}

TEST_F(CharacterModelTest, AHijabAccessoryHidesHairAndJewelleryAndAnotherAccessoryClearsIt) {
    // Worn before the hijab, so the later check concerns jewellery that is really there.
    Wear(Category::Jewellery, "jewellery_1", 32);
    Wear(Category::Accessory, "accessory_4", CharacterModel::kHijabLayer);
    EXPECT_TRUE(model->IsHijabApplied());
    EXPECT_TRUE(screen.IsHijabApplied());
    EXPECT_FALSE(model->defaultHair.On());
    EXPECT_FALSE(model->hair.On());
    model->ActualImageLoader();
    EXPECT_FALSE(model->jewellery.On());
    // An ordinary accessory at layer 47 replaces the hijab and clears both flags. The model's own
    // hair returns at once here, whereas taking off a hijab dress leaves it hidden until a redraw.
    Wear(Category::Accessory, "accessory_2", 47);
    EXPECT_FALSE(model->IsHijabApplied());
    EXPECT_FALSE(screen.IsHijabApplied());
    EXPECT_TRUE(model->defaultHair.On());
    model->ActualImageLoader();
    EXPECT_TRUE(model->jewellery.On());
}

TEST_F(CharacterModelTest, AHijabDressClearsTheAccessoryLayersWhenTheLookIsDrawn) {
    // The accessory goes on before the dress, so what empties its layer can't be a refusal to put
    // it on.
    Wear(Category::Accessory, "accessory_2", 47);
    Wear(Category::Dress, "dress_5", CharacterModel::kHijabLayer);
    model->ActualImageLoader();
    EXPECT_FALSE(model->accessoryBody.HasImage());
}

TEST_F(CharacterModelTest, ASwimsuitOnlyHidesTheUndergarmentsWhileItsLayerIsOn) {
    // With its layer switched off, the swimsuit doesn't show, so hiding the undergarments would
    // leave the model bare.
    model->swimSuit.SetOn(false);
    Wear(Category::Beach, "swim_1", 25);
    EXPECT_TRUE(model->undergarmentTop.On());
    EXPECT_TRUE(model->undergarmentBottom.On());
    model->swimSuit.SetOn(true);
    // The same item is put on again because the layer's state is weighed when an item is applied.
    Wear(Category::Beach, "swim_1", 25);
    EXPECT_FALSE(model->undergarmentTop.On());
    EXPECT_FALSE(model->undergarmentBottom.On());
    model->ResetModelDress(Category::Beach, false);
    EXPECT_TRUE(model->undergarmentTop.On());
}

TEST_F(CharacterModelTest, SkinToneIsClearedOnlyWithTheSkinAndClearingReloadsTheModelsOwn) {
    Wear(Category::Skintone, "skintone_3", 1);
    EXPECT_EQ(model->body.ImageName(), "skintone_3");
    // With false the reset leaves the body picture alone; only the call with true further down
    // empties it.
    model->ResetModelDress(Category::Skintone, false);
    EXPECT_EQ(model->body.ImageName(), "skintone_3");
    // Set before clearing, since clearing the skin tone loads the model's own skin again and needs
    // to know whose.
    QLNGameConstants::CurrentModelName = "brd_a";
    model->ClearAccessory(Category::Skintone);
    EXPECT_TRUE(model->body.HasImage());
    EXPECT_NE(model->body.ImageName(), "skintone_3");
    model->ResetModelDress(Category::Skintone, true);
    EXPECT_FALSE(model->body.HasImage());
}

TEST_F(CharacterModelTest, TheLookDrawsEachWornCategoryAndSkipsItemsWithoutALayoutEntry) {
    // A reference, so the values set below go straight into the look that ActualImageLoader draws.
    EventInfo& look = QLN::GameManager::Instance().currentPlayerEvent;
    look = EventInfo();
    look.setValues(Category::Dress, 2);
    look.setValues(Category::Shoes, 999);  // no such item in the layout
    auto& context = QLN::GameManager::Instance();
    // Three categories, three outcomes: the dress has value 2 and becomes "dress_2", the shoes'
    // 999 has no layout entry, and the bag has no value set.
    context.ItemCategory = {Category::Dress, Category::Shoes, Category::Bag};
    std::vector<std::string> asked;
    CharacterModel::pieceSource = [&](CharacterModel&, Category, const std::string& id,
                                      CharacterModel::SpriteCallback done) {
        asked.push_back(id);
        done(Picture(id));
    };
    model->ActualImageLoader();
    // Only the dress reaches the picture source. The shoes are dropped before a picture is asked
    // for, so the model's own shoes stay visible.
    EXPECT_EQ(asked, std::vector<std::string>{"dress_2"});
    EXPECT_TRUE(model->IsOutfitWorn("dress_2"));
    EXPECT_TRUE(model->defaultShoe.On());
    EXPECT_FALSE(model->bag.HasImage());
}

TEST_F(CharacterModelTest, TintAndFadeReachTheOutfitLayersAndOnlyTheDressFadeCallsBack) {
    model->ChangeColor(Category::Top, {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(model->top.image->color.g, 0);
    int done = 0;
    // The shoes get a fade of their own to 0, then a fade of the whole outfit to 0.2 follows. The
    // later one wins, as the shoes end at 0.2.
    model->FadeOutfit(Category::Shoes, 0, 0.1f, 0, [&] { ++done; });
    model->FadeOutfit(0.2f, 0.25f, 0.25f, [&] { ++done; });
    // The outfit fade's two quarter seconds add up to 0.5, so 0.6 is enough for it to finish.
    harness.StepSeconds(0.6f);
    // Two callbacks were handed over and one ran: the fade of a single category other than the
    // dress doesn't call back.
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(model->dress.image->color.a, 0.2f, 1e-3);
    EXPECT_NEAR(model->shoes.image->color.a, 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(model->face.image->color.a, 1);  // not an outfit layer
}

// The pose form of putting an item on: what it does apart from the ordinary form.
TEST_F(CharacterModelTest, ThePoseFormKeepsTheHairOrderRecordsNoHijabAndKeepsHeadAccessoriesOffAHijabDress) {
    // The tint and hair colour arguments select the pose form; Wear passes neither and gets the
    // ordinary one. The layer name tells head accessories from body ones.
    auto pose = [this](Category c, const std::string& id, int layer, std::shared_ptr<engine::Sprite> hairColour = {},
                       const char* layerName = "") {
        OutfitInfo e = Entry(id, layer);
        e.layerName = layerName;
        model->ApplyModelDress(c, id, Picture(id), &e, engine::Color::White(), std::move(hairColour));
    };
    // A hijab dress: the flag, but no hijab record on the styling screen.
    pose(Category::Dress, "dress_5", CharacterModel::kHijabLayer);
    EXPECT_TRUE(model->IsHijabDressApplied());
    // The model knows about the hijab dress, but the styling screen isn't told; the last lines of
    // this test show the ordinary form telling it.
    EXPECT_TRUE(screen.HijabName().empty());
    EXPECT_EQ(model->hair.order, 44) << "the hair keeps its place over the dress";
    // Over a hijab dress a head accessory is not drawn; a body accessory is.
    pose(Category::Accessory, "accessory_3", 47, nullptr, "headaccessory");
    EXPECT_FALSE(model->accessoryBody.HasImage());
    pose(Category::Accessory, "accessory_2", 47, nullptr, "bodyaccessory");
    EXPECT_EQ(model->accessoryBody.ImageName(), "accessory_2");
    EXPECT_TRUE(model->jewellery.On()) << "no hijab: the jewellery shows";
    // Jewellery is hidden while the hijab dress is on.
    pose(Category::Jewellery, "jewellery_1", 32);
    // The picture is set although the layer is off: the item is put on but kept from view.
    EXPECT_TRUE(model->jewellery.HasImage());
    EXPECT_FALSE(model->jewellery.On());
    // A hair colour picture takes the place of the item's own.
    model->ResetModelDress(Category::Dress, false);
    pose(Category::Hair, "hair_2", 45, Picture("hair_2_colour"));
    EXPECT_EQ(model->hair.image->sprite->Name(), "hair_2_colour");
    EXPECT_FALSE(model->defaultHair.On());
    // The item asked for layer 45, but the pose form leaves the hair at 44.
    EXPECT_EQ(model->hair.order, 44);
    // The ordinary form records the hijab on the screen.
    Wear(Category::Dress, "dress_6", CharacterModel::kHijabLayer);
    EXPECT_FALSE(screen.HijabName().empty());
}

TEST_F(CharacterModelTest, LoadingAPoseDrawsTheSkinToneItemsPicture) {
    std::vector<std::string> asked;
    // Records the category with the id, so the check below also proves which kind of item was
    // asked for.
    CharacterModel::pieceSource = [&asked](CharacterModel&, Category c, const std::string& id,
                                           CharacterModel::SpriteCallback done) {
        asked.push_back(MyGame::GameVariables::GetCategoryName(c) + ":" + id);
        done(Picture(id));
    };
    model->LoadModelPose(3);
    // Stops here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(asked.size(), 1u);
    // The pose number 3 is used as the number of a skin tone item, and its picture lands on the
    // body layer.
    EXPECT_EQ(asked[0], "skintone:skintone_3");
    EXPECT_EQ(model->body.ImageName(), "skintone_3");
}

TEST(CharacterModelTemplate, AMissingModelTemplateIsLoggedAndMakesNoModel) {
    // This test stands outside the fixture, so it needs a harness and a scene of its own.
    engine::Harness harness{{.tempDataDir = true}};
    engine::SceneManager::Register("NoModel", [](engine::Scene& s) { s.CreateObject("Root"); });
    auto& root = *engine::SceneManager::LoadSceneNow("NoModel")->Roots().front();
    EXPECT_EQ(CharacterModel::CreateFromTemplate(root, "zz_q", true), nullptr);
    // brd_a is a template that exists, but the same name with a path in front gives no model.
    EXPECT_EQ(CharacterModel::CreateFromTemplate(root, "../brd_a", true), nullptr);
    // Neither failed attempt may leave a half-built object under the root.
    EXPECT_TRUE(root.Children().empty());
}

}  // namespace
