/*
 * Builds a dressed model out of stacked pictures and keeps the stack consistent while items come
 * and go. LoadSprite turns a look's index into an item id, takes the picture from the layer or
 * asks the piece source, and hands it to ApplyDress, which fills the layer, switches the model's
 * own parts, sets the drawing order and sorts. ResetModelDress takes items off by category. The
 * two hijab flags are shared state: ApplyDress sets them from the layout's layer number, and the
 * hair and jewellery rules read them. Pictures may arrive late, so the hair rule runs again with
 * each one.
 */
#include "styling/CharacterModel.h"

#include <algorithm>
#include <filesystem>

#include "content/AssetBundleAPI.h"
#include "core/EventInfo.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "styling/InGameScript.h"
#include "ui/Devices.h"

using MyGame::Category;

namespace {

// The template: each layer's object name, picture of the model's own (empty: an item
// layer) and its template drawing order.
struct TemplateLayer {
    // A pointer to member lets one table both build the layers of a new model and list them later
    // in AllLayers.
    ImageLayer CharacterModel::*field;
    const char* name;
    const char* ownPicture;
    int order;
};
// The sequence of rows matters where orders are equal, because the sort is stable:
// undergarmentBottom stays under undergarmentTop, both at 10. For item layers the order is only a
// starting value, which ApplyDress replaces with the layout's number.
const TemplateLayer kTemplate[] = {
    {&CharacterModel::body, "body", "body", 1},
    {&CharacterModel::accessoryBelowBody, "accessoryBelowBody", "", 3},
    {&CharacterModel::jewelleryBack, "jewelleryBack", "", 5},
    {&CharacterModel::undergarmentBottom, "undergarmentBottom", "undergarment_bottom", 10},
    {&CharacterModel::undergarmentTop, "undergarmentTop", "undergarment_top", 10},
    {&CharacterModel::defaultShoe, "defaultShoe", "feet", 12},
    {&CharacterModel::pant, "pant", "", 20},
    {&CharacterModel::pantSkirt, "pantSkirt", "", 21},
    {&CharacterModel::shoes, "shoes", "", 22},
    {&CharacterModel::longShoes, "longShoes", "", 23},
    {&CharacterModel::top, "top", "", 24},
    {&CharacterModel::swimSuit, "swimSuit", "", 25},
    {&CharacterModel::dress, "dress", "", 26},
    {&CharacterModel::dressHijab, "dressHijab", "", 27},
    {&CharacterModel::bag, "bag", "", 30},
    {&CharacterModel::jewellery, "jewellery", "", 32},
    {&CharacterModel::prop, "prop", "", 34},
    {&CharacterModel::face, "face", "face", 36},
    {&CharacterModel::defaultEyes, "defaultEyes", "eyes", 40},
    {&CharacterModel::defaultLips, "defaultLips", "lips", 40},
    {&CharacterModel::eyes, "eyes", "", 41},
    {&CharacterModel::lips, "Lips", "", 41},
    {&CharacterModel::accessoryFace, "accessoryFace", "", 42},
    {&CharacterModel::defaultHair, "defaultHair", "hair", 44},
    {&CharacterModel::hair, "hair", "", 45},
    {&CharacterModel::accessoryBody, "accessoryBody", "", 47},
    {&CharacterModel::accessoryHijab, "accessoryHijab", "", 58},
};

std::filesystem::path ModelPicturePath(const std::string& modelName, const std::string& part) {
    return engine::Paths::Art() / "models" / modelName / (part + ".png");
}

// Full-size pictures from the bundle service, as a routine owned by the model.
void BundlePieceSource(CharacterModel& model, Category category, const std::string& itemId,
                       CharacterModel::SpriteCallback done) {
    // Without the service done is never called, so the layer keeps the picture it had.
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    if (!api) {
        engine::Log::Error(std::string(CharacterModel::kTag) + "no bundle service for " + itemId);
        return;
    }
    model.StartRoutine(
        api->GetContentPiece(MyGame::GameVariables::GetCanvasByCategory(category), itemId, std::move(done), true));
}

}  // namespace

// --- ImageLayer ---

bool ImageLayer::HasImage() const { return image && image->sprite; }
bool ImageLayer::On() const { return go && go->ActiveSelf(); }
void ImageLayer::SetOn(bool on) {
    if (go) go->SetActive(on);
}
// Two separate switches decide whether a layer is seen: SetOn works the object, this method works
// the Image component. Clearing a layer therefore leaves On() as it was, and a picture given to a
// layer that is off stays hidden until SetOn(true).
void ImageLayer::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->sprite = std::move(sprite);
    itemName = image->sprite ? image->sprite->Name() : std::string();
    image->SetEnabled(image->sprite != nullptr);  // an empty layer draws nothing
    if (image->sprite) image->SetNativeSize();
}
std::string ImageLayer::ImageName() const { return HasImage() ? itemName : std::string(); }

// --- creation ---

std::shared_ptr<engine::Sprite> CharacterModel::LoadPackagedPicture(const std::string& path) {
    // "All_Character/<model>" is the body picture of that model.
    const std::string prefix = kSkinPath;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (path.rfind(prefix, 0) != 0) return nullptr;
    const std::string modelName = path.substr(prefix.size());
    const auto file = ModelPicturePath(modelName, "body");
    if (!std::filesystem::exists(file)) return nullptr;
    return engine::Sprite::FromFile(file);
}

// The name becomes a folder in a path, so a slash or ".." is refused before the disk is asked. The
// face picture stands for the whole template; the other pictures are not checked here.
bool CharacterModel::HasTemplate(const std::string& modelName) {
    return !modelName.empty() && modelName.find('/') == std::string::npos &&
           modelName.find("..") == std::string::npos && std::filesystem::exists(ModelPicturePath(modelName, "face"));
}

// The new object is a child of parent. modelId, modelPosition and the name returned by ModelName()
// are left at their defaults, so the caller has to set modelId before items are placed, or their
// coordinates are looked up under an empty id.
CharacterModel* CharacterModel::CreateFromTemplate(engine::GameObject& parent, const std::string& modelName,
                                                   bool isPlayer) {
    if (!HasTemplate(modelName)) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: no model template " +
                           (isPlayer ? kTemplatePlayer : kTemplateOpponent) + modelName);
        return nullptr;
    }
    auto& root = parent.CreateChild(modelName);
    root.keepsDirection = true;  // the model stands as drawn in every language
    root.Rect().SetAnchor({0.5f, 0.5f});
    root.Rect().pivot = {0.5f, 0.5f};
    root.Rect().sizeDelta = {600, 1400};
    auto& model = root.AddComponent<CharacterModel>();
    model.IsPlayer = isPlayer;
    for (const auto& t : kTemplate) {
        ImageLayer& layer = model.*(t.field);
        auto& go = root.CreateChild(t.name);
        go.Rect().SetAnchor({0.5f, 0.5f});
        go.Rect().pivot = {0.5f, 0.5f};
        layer.go = &go;
        // Item layers get an Image too, so that SetImage can fill them later; without one it
        // returns at once.
        layer.image = &go.AddComponent<engine::Image>();
        layer.order = t.order;
        std::shared_ptr<engine::Sprite> sprite;
        if (*t.ownPicture) {
            sprite = engine::Sprite::FromFile(ModelPicturePath(modelName, t.ownPicture));
            if (!sprite) engine::Log::Error(std::string(kTag) + "missing picture " + t.ownPicture + " of " + modelName);
        }
        layer.SetImage(sprite);  // an item layer starts empty (and draws nothing)
    }
    model.SortLayers();
    return &model;
}

std::vector<ImageLayer*> CharacterModel::AllLayers() {
    std::vector<ImageLayer*> out;
    for (const auto& t : kTemplate) out.push_back(&(this->*(t.field)));
    return out;
}

// Has to run after a change to a layer's order, since the order alone moves nothing on screen.
// Only the comparison counts: orders 1, 3 and 5 become sibling indexes 0, 1 and 2.
void CharacterModel::SortLayers() {
    auto layers = AllLayers();
    // Layers without an object are dropped first, which keeps the indexes free of gaps and the
    // loop below free of null objects.
    std::erase_if(layers, [](ImageLayer* l) { return !l->go; });
    std::stable_sort(layers.begin(), layers.end(), [](ImageLayer* a, ImageLayer* b) { return a->order < b->order; });
    for (size_t i = 0; i < layers.size(); ++i) layers[i]->go->SetSiblingIndex(static_cast<int>(i));
}

void CharacterModel::OnDestroy() {
    engine::Tweens::Kill(this);
    // Fades are started on the layer images, not on the model, so each image needs its own kill.
    for (ImageLayer* l : AllLayers())
        if (l->image) engine::Tweens::Kill(l->image);
}

// --- flags ---

void CharacterModel::IsHijabDressApplied(bool value) {
    m_isHijabDressApplied = value;
    if (InGameScript::instance) InGameScript::instance->IsHijabDressApplied(value);
}

void CharacterModel::IsHijabApplied(bool value) {
    m_isHijabApplied = value;
    // The styling screen keeps its own copy of this flag, which ResetModelDress reads when a dress
    // comes off; a model that is not the player's leaves it alone.
    if (InGameScript::instance && IsPlayer) InGameScript::instance->IsHijabApplied(value);
}

engine::Image* CharacterModel::ThisBG() const {
    if (InGameScript::instance) return InGameScript::instance->bgsSprite();
    return nullptr;
}

// --- placement and skin ---

void CharacterModel::SetPosition() {
    auto& rect = gameObject().Rect();
    // The compare screen ignores modelPosition: the scale depends on the device and x on modelId,
    // which must be set by then. Elsewhere modelPosition is used as it is and only the scale
    // differs between phone and tablet.
    if (onCompareScreen) {
        const float scale = Devices::IsPhone() ? 5.9f : 5.7f;
        rect.localScale = {scale, scale};
        rect.anchoredPosition = {modelId == "bms_a" ? 1.5f : 0.0f, -0.5420815f};
        return;
    }
    const float scale = Devices::IsPhone() ? 1.0f : 0.9f;
    rect.localScale = {scale, scale};
    rect.anchoredPosition = modelPosition;
}

// Puts the model's own parts back to their template orders and replaces the body picture; item
// layers keep theirs. If the picture is missing the body layer ends up empty, because SetImage
// receives null.
void CharacterModel::LoadModelSkin(const std::string& modelName) {
    m_modelName = modelName;
    undergarmentTop.order = undergarmentBottom.order = 10;
    defaultEyes.order = defaultLips.order = 40;
    defaultHair.order = 44;
    defaultShoe.order = 12;
    body.SetImage(LoadPackagedPicture(std::string(kSkinPath) + modelName));
    SortLayers();
}

// --- drawing a look ---

void CharacterModel::ActualImageLoader() {
    if (IsPlayer) {
        auto& context = QLN::GameManager::Instance();
        const EventInfo& look = context.currentPlayerEvent;
        // The piece source may deliver after this loop has ended, so the rules below can run on
        // layers that are still empty. ApplyDress therefore repeats the hair rule for each picture
        // that arrives.
        for (Category c : context.ItemCategory) LoadSprite(look, c, nullptr);
    }
    ApplyLookRules();
}

void CharacterModel::ApplyLookRules() {
    if (m_isHijabApplied || m_isHijabDressApplied) {
        defaultHair.SetOn(false);
        hair.SetOn(false);
        jewellery.SetOn(false);
    } else {
        // The hair layer is switched on even when it is empty, as it then draws nothing; a hair
        // item that arrives later is visible without another call.
        hair.SetOn(true);
        if (jewellery.HasImage()) jewellery.SetOn(true);
        defaultHair.SetOn(!hair.HasImage());
    }
    if (m_isHijabDressApplied) {
        // These layers are emptied, not just switched off: IsOutfitWorn stops reporting the
        // accessory, and it does not come back when the dress is taken off.
        accessoryBody.Clear();
        accessoryBelowBody.Clear();
        accessoryFace.Clear();
        accessoryHijab.Clear();
    }
}

void CharacterModel::LoadSprite(const EventInfo& eventInfo, Category category, std::shared_ptr<engine::Sprite> sprite) {
    const int index = eventInfo.getDressIndex(category);
    if (index <= 0) return;
    // Index 3 gives the category's name followed by "_3"; the same id finds the layout entry, the
    // picture and, later, the layer that already shows it.
    const std::string id = MyGame::GameVariables::GetCategoryName(category) + "_" + std::to_string(index);
    const OutfitInfo* entry = GameDataManager::GetOutfitInfo(category, id);
    if (!entry) {
        engine::Log::Error(std::string(kTag) + "no outfit entry for " + id + "; not drawn");
        return;
    }
    if (!sprite) {
        // Already shown: the rules run again on the picture the layer has (no new load).
        if (const ImageLayer* layer = CategoryLayer(category); layer && layer->HasImage() && layer->itemName == id)
            sprite = layer->image->sprite;
    }
    if (sprite) {
        ApplyModelDress(category, id, std::move(sprite), entry);
        return;
    }
    // The entry lives in the content tables for the run; the id is copied.
    const PieceSource& source = pieceSource ? pieceSource : PieceSource(BundlePieceSource);
    source(*this, category, id, [this, category, id, entry](std::shared_ptr<engine::Sprite> s) {
        // A null picture is dropped here, because passing it on would clear the layer; after a
        // failed load the old item stays visible.
        if (s) ApplyModelDress(category, id, std::move(s), entry);
    });
}

void CharacterModel::SetHijabRecord(const std::string& fileName) {
    if (!InGameScript::instance) return;
    InGameScript::instance->RecordHijab(fileName);
}

// Narrower than ApplyLookRules: it touches only the two hair layers. Outside a hijab it can turn
// the model's own hair on but not off; turning it off for a hair item is done in ApplyDress.
void CharacterModel::ApplyHairRule() {
    if (m_isHijabApplied || m_isHijabDressApplied) {
        defaultHair.SetOn(false);
        hair.SetOn(false);
    } else {
        if (!hair.HasImage()) defaultHair.SetOn(true);
        hair.SetOn(true);
    }
}

// Both public forms end in ApplyDress and differ only in the poseForm flag and the colour picture
// they pass.
void CharacterModel::ApplyModelDress(Category category, const std::string& fileName,
                                     std::shared_ptr<engine::Sprite> sprite, const OutfitInfo* outfitInfo) {
    ApplyDress(category, fileName, std::move(sprite), outfitInfo, false, nullptr);
}

void CharacterModel::ApplyModelDress(Category category, const std::string& fileName,
                                     std::shared_ptr<engine::Sprite> sprite, const OutfitInfo* outfitInfo,
                                     engine::Color /*gradient*/, std::shared_ptr<engine::Sprite> hairColorImage) {
    ApplyDress(category, fileName, std::move(sprite), outfitInfo, true, std::move(hairColorImage));
}

// The switch picks the target layer, updates the hijab flags and hides the model's own parts;
// picture, hair rule, order, position and sorting follow. A null sprite still goes through: for
// Top it clears the top layer but leaves undergarmentTop as it stands.
void CharacterModel::ApplyDress(Category category, const std::string& fileName, std::shared_ptr<engine::Sprite> sprite,
                                const OutfitInfo* outfitInfo, bool poseForm,
                                std::shared_ptr<engine::Sprite> hairColorImage) {
    // One number has two uses: compared with kHijabLayer (58) it tells a hijab, and further down
    // it becomes the drawing order. Without an entry it is 0, which is no hijab and sorts below
    // the template's lowest order, 1.
    const int layerNumber = outfitInfo ? outfitInfo->layer : 0;
    ImageLayer* target = nullptr;
    engine::Image* background = nullptr;
    // Noted before sprite is moved away or replaced, so it tells what the caller passed.
    const bool given = sprite != nullptr;
    switch (category) {
        case Category::Dress:
            target = &dress;
            // Set for each dress, to false as well, so an ordinary dress put on over a hijab dress
            // lifts the flag.
            IsHijabDressApplied(layerNumber == kHijabLayer);
            if (m_isHijabDressApplied && !poseForm) SetHijabRecord(fileName);
            if (given) {
                undergarmentTop.SetOn(false);
                undergarmentBottom.SetOn(false);
            }
            break;
        case Category::Top:
            target = &top;
            if (given) undergarmentTop.SetOn(false);
            break;
        case Category::Bottom:
            target = &pant;
            if (given) undergarmentBottom.SetOn(false);
            break;
        case Category::Shoes:
            target = &shoes;
            if (given) defaultShoe.SetOn(false);
            break;
        case Category::Bag: target = &bag; break;
        case Category::Hair:
            target = &hair;
            if (poseForm) {
                // The hair takes the look of the model's own hair, and a colour picture wins.
                if (hair.image && defaultHair.image) hair.image->color = defaultHair.image->color;
                if (hairColorImage) sprite = std::move(hairColorImage);
            }
            // Tests sprite and not given, because the colour picture may have supplied one where
            // the caller passed none.
            if (sprite) defaultHair.SetOn(false);
            break;
        case Category::Accessory:
            target = &accessoryBody;
            IsHijabApplied(layerNumber == kHijabLayer);
            if (!poseForm) {
                if (m_isHijabApplied) SetHijabRecord(fileName);
                break;
            }
            // Over a hijab dress nothing goes on the head.
            if (m_isHijabDressApplied && outfitInfo && outfitInfo->layerName == "headaccessory") target = nullptr;
            // Reached in the pose form only; the other form has already left the switch.
            if (given) jewellery.SetOn(!m_isHijabApplied);
            break;
        case Category::Beach:
            target = &swimSuit;
            // While the swimsuit's object is off the picture would not be seen, so the
            // undergarments stay on.
            if (given && swimSuit.On()) {
                undergarmentTop.SetOn(false);
                undergarmentBottom.SetOn(false);
            }
            break;
        case Category::Jewellery:
            target = &jewellery;
            if (poseForm && given) jewellery.SetOn(!(m_isHijabApplied || m_isHijabDressApplied));
            break;
        case Category::Prop: target = &prop; break;
        case Category::Eyes:
            target = &eyes;
            if (given) defaultEyes.SetOn(false);
            break;
        case Category::Lips:
            target = &lips;
            if (given) defaultLips.SetOn(false);
            break;
        case Category::BG: background = ThisBG(); break;
        case Category::Skintone: target = &body; break;
        default: break;
    }
    // The background belongs to the screen, not to the model, so it has no order, coordinates or
    // item id to set. A null sprite empties it.
    if (category == Category::BG) {
        ApplyHairRule();
        if (background) background->sprite = std::move(sprite);
        return;
    }
    // Taken for a category without a layer and for the head accessory refused above: the picture
    // is dropped, but flags set in the switch remain.
    if (!target || !target->go) {
        ApplyHairRule();
        return;
    }
    target->SetImage(std::move(sprite));
    // SetImage has just written the sprite's own name into itemName, so the id must be stored
    // after it. LoadSprite and IsOutfitWorn compare against this id.
    if (target->HasImage()) target->itemName = fileName;
    // The hair rule looks at the hair layer after it took its picture: the first hair item
    // would otherwise leave the model's own hair drawn under it.
    ApplyHairRule();
    // An accessory with layer number 58 moves accessoryBody from its template order 47 to 58.
    target->order = layerNumber;
    // Has to follow the line above, since target may be the hair layer itself. At 44 it ties with
    // defaultHair, which comes first in the template, so the hair item is still drawn on top.
    if (poseForm) hair.order = kHairOrder;
    if (outfitInfo) {
        // x and y place the layer and z scales both axes. Without coordinates for this modelId the
        // layer keeps its present position and scale.
        if (const Coordinates* at = outfitInfo->GetCoordinates(modelId)) {
            target->go->Rect().anchoredPosition = {at->cordinate.x, at->cordinate.y};
            target->go->Rect().localScale = {at->cordinate.z, at->cordinate.z};
        }
    }
    SortLayers();
}

void CharacterModel::LoadModelPose(int skintoneID) {
    const std::string id =
        MyGame::GameVariables::GetCategoryName(Category::Skintone) + "_" + std::to_string(skintoneID);
    const OutfitInfo* entry = GameDataManager::GetOutfitInfo(Category::Skintone, id);
    const PieceSource& source = pieceSource ? pieceSource : PieceSource(BundlePieceSource);
    // A null entry is passed on as it is: ApplyDress then uses order 0 and leaves the body's
    // position alone.
    source(*this, Category::Skintone, id, [this, id, entry](std::shared_ptr<engine::Sprite> s) {
        if (s) ApplyModelDress(Category::Skintone, id, std::move(s), entry, engine::Color::White(), nullptr);
    });
}

// Empties the category's layers and, where the model has a part of its own underneath, shows it
// again. Layers that ApplyDress does not fill, such as pantSkirt and longShoes, are emptied along
// with the main one.
void CharacterModel::ResetModelDress(Category category, bool alsoSkin) {
    InGameScript* screen = InGameScript::instance;
    switch (category) {
        case Category::Dress: {
            dress.Clear();
            dressHijab.Clear();
            undergarmentTop.SetOn(true);
            undergarmentBottom.SetOn(true);
            // The screen's flags as they stand before the hijab-dress flag is cleared.
            const bool hijab = screen && (screen->IsHijabApplied() || screen->IsHijabDressApplied());
            if (!hijab) hair.SetOn(true);
            if (hair.HasImage()) defaultHair.SetOn(false);
            else if (hijab) hair.SetOn(false);
            else defaultHair.SetOn(true);
            // Clearing the flag also clears the screen's copy, so this has to stay below the test
            // that reads it.
            IsHijabDressApplied(false);
            break;
        }
        case Category::Top:
            top.Clear();
            undergarmentTop.SetOn(true);
            break;
        case Category::Bottom:
            pant.Clear();
            pantSkirt.Clear();
            undergarmentBottom.SetOn(true);
            break;
        case Category::Shoes:
            shoes.Clear();
            longShoes.Clear();
            defaultShoe.SetOn(true);
            break;
        case Category::Bag: bag.Clear(); break;
        case Category::Hair:
            if (!m_isHijabApplied) defaultHair.SetOn(true);
            hair.Clear();
            break;
        case Category::Accessory:
            accessoryBody.Clear();
            accessoryBelowBody.Clear();
            accessoryFace.Clear();
            accessoryHijab.Clear();
            hair.SetOn(true);
            defaultHair.SetOn(!hair.HasImage());
            IsHijabApplied(false);
            break;
        case Category::Beach:
            swimSuit.Clear();
            undergarmentTop.SetOn(true);
            undergarmentBottom.SetOn(true);
            break;
        case Category::Jewellery: jewellery.Clear(); break;
        case Category::Prop: prop.Clear(); break;
        case Category::Eyes:
            eyes.Clear();
            defaultEyes.SetOn(true);
            break;
        case Category::Lips:
            lips.Clear();
            defaultLips.SetOn(true);
            break;
        case Category::BG:
            if (screen) screen->SetDefaultBg();
            break;
        case Category::Skintone:
            if (alsoSkin) body.Clear();
            break;
        default: break;
    }
}

void CharacterModel::ClearAccessory(Category category) {
    // The skin is reloaded rather than cleared, since an empty body layer would leave the other
    // parts without a body under them.
    if (category == Category::Skintone) LoadModelSkin(QLNGameConstants::CurrentModelName);
    else ResetModelDress(category, false);
}

ImageLayer* CharacterModel::CategoryLayer(Category category) {
    // The const overload holds the only mapping. Casting const away is valid because this overload
    // is called on a model that is not const.
    return const_cast<ImageLayer*>(static_cast<const CharacterModel*>(this)->CategoryLayer(category));
}

// Has to name the same layers as the switch in ApplyDress; otherwise LoadSprite and IsOutfitWorn
// would look at a layer other than the one that was filled.
const ImageLayer* CharacterModel::CategoryLayer(Category category) const {
    switch (category) {
        case Category::Dress: return &dress;
        case Category::Top: return &top;
        case Category::Bottom: return &pant;
        case Category::Shoes: return &shoes;
        case Category::Bag: return &bag;
        case Category::Hair: return &hair;
        case Category::Accessory: return &accessoryBody;
        case Category::Beach: return &swimSuit;
        case Category::Jewellery: return &jewellery;
        case Category::Prop: return &prop;
        case Category::Eyes: return &eyes;
        case Category::Lips: return &lips;
        case Category::Skintone: return &body;
        default: return nullptr;
    }
}

bool CharacterModel::IsOutfitWorn(const std::string& itemName) const {
    const Category c = MyGame::GameVariables::GetCategoryFromItemName(itemName);
    if (c == Category::BG) {
        const engine::Image* bg = ThisBG();
        // No item id is recorded for the background, so the sprite's own name is compared.
        return bg && bg->sprite && bg->sprite->Name() == itemName;
    }
    const ImageLayer* layer = CategoryLayer(c);
    // Looks at the picture, not at visibility: a hair item hidden under a hijab still counts as
    // worn.
    return layer && layer->HasImage() && layer->ImageName() == itemName;
}

void CharacterModel::ChangeColor(Category category, engine::Color overlay) {
    if (category == Category::BG) return;
    // SetImage leaves the colour alone, so the tint outlasts the picture and also applies to the
    // next item on that layer.
    if (ImageLayer* layer = CategoryLayer(category); layer && layer->image) layer->image->color = overlay;
}

// The body, face, hair, eyes, lips and undergarment layers are left out, so the model itself stays
// while its clothes fade.
std::vector<ImageLayer*> CharacterModel::OutfitFadeLayers() {
    return {&top,           &pant, &pantSkirt, &swimSuit,      &accessoryBelowBody, &accessoryFace, &accessoryHijab,
            &accessoryBody, &bag,  &prop,      &jewelleryBack, &jewellery,          &shoes,         &longShoes,
            &dressHijab,    &dress};
}

namespace {
// Null means the layer has no Image component. A layer that has one but shows no picture still
// gets a tween, so a completion callback also comes when no dress is worn.
engine::Tween* FadeLayer(ImageLayer& layer, float to, float duration, float delay) {
    if (!layer.image) return nullptr;
    auto& t = engine::DOFade(*layer.image, to, duration);
    t.SetDelay(delay);
    return &t;
}
}  // namespace

void CharacterModel::FadeOutfit(float to, float duration, float delay, std::function<void()> onFadeComplete) {
    for (ImageLayer* layer : OutfitFadeLayers()) {
        engine::Tween* t = FadeLayer(*layer, to, duration, delay);
        // Hung on the dress tween alone, the callback runs once instead of once per layer. All the
        // tweens share one delay and duration, so it marks the end of the whole fade.
        if (t && layer == &dress && onFadeComplete) t->OnComplete(onFadeComplete);
    }
}

void CharacterModel::FadeOutfit(Category outfitCategory, float to, float duration, float delay,
                                std::function<void()> onFadeComplete) {
    // Fades the category's main layer and hangs the callback on it, so it fires once however many
    // other layers fade along.
    auto last = [&](ImageLayer& layer) {
        if (engine::Tween* t = FadeLayer(layer, to, duration, delay); t && onFadeComplete)
            t->OnComplete(onFadeComplete);
    };
    switch (outfitCategory) {
        case Category::Dress:
            // Other clothing fades together with the dress, whichever of these layers is filled.
            for (ImageLayer* l : {&top, &pant, &pantSkirt, &swimSuit}) FadeLayer(*l, to, duration, delay);
            last(dress);
            break;
        case Category::Bag: last(bag); break;
        case Category::Accessory:
            // The side layers start at once and only the main layer waits: with delay 0.5 and
            // duration 1 they end at 1 s, and the callback comes at 1.5 s.
            for (ImageLayer* l : {&accessoryBelowBody, &accessoryFace, &accessoryHijab}) FadeLayer(*l, to, duration, 0);
            last(accessoryBody);
            break;
        case Category::Jewellery:
            FadeLayer(jewelleryBack, to, duration, 0);
            last(jewellery);
            break;
        case Category::Prop: last(prop); break;
        default: break;
    }
}
