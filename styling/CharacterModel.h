#pragma once
// One dressed model: a stack of picture layers (body, undergarments, the model's own hair,
// eyes, lips and feet, and the item layers) on which a look's items are placed at the
// drawing order, position and scale of the outfit layout. The styling screen has one;
// the compare screen draws a second (IsPlayer false) with the same component.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"

class EventInfo;
class OutfitInfo;
namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// One picture layer of the model: a child object with an Image. The drawing order is
// kept by sibling position (the model sorts its children by it), never by the scene-wide
// sorting order, so the model stays under the screen's panels.
struct ImageLayer {
    engine::GameObject* go = nullptr;
    engine::Image* image = nullptr;
    int order = 0;
    std::string itemName;  // the item id shown (the picture's own name for model pictures)

    bool HasImage() const;
    bool On() const;
    void SetOn(bool on);
    // Shows sprite at its pixel size (null: no image).
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    void Clear() { SetImage(nullptr); }
    // The item id or picture name shown; empty without an image.
    std::string ImageName() const;
    explicit operator bool() const { return go != nullptr; }
};

class CharacterModel : public engine::Component {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
    // Where full-size item pictures come from: by default the bundle service; tests give
    // their own. The callback may run at once or later (never after the model is gone).
    using PieceSource = std::function<void(CharacterModel& model, MyGame::Category category, const std::string& itemId,
                                           SpriteCallback done)>;
    static inline PieceSource pieceSource;

    static constexpr const char* kTag = "[CharacterModel:] ";
    static constexpr const char* kTemplatePlayer = "All_Character/Prefab/Player/";
    static constexpr const char* kTemplateOpponent = "All_Character/Prefab/Opponent/";
    static constexpr const char* kSkinPath = "All_Character/";
    static constexpr int kHijabLayer = 58;

    // Builds a model from its packaged template (the model's pictures) under parent;
    // null, with the error logged, when the template is missing.
    static CharacterModel* CreateFromTemplate(engine::GameObject& parent, const std::string& modelName, bool isPlayer);
    // True when the packaged template of that model name exists (nothing logged).
    static bool HasTemplate(const std::string& modelName);
    // The packaged picture at a model path ("All_Character/brd_a" is the body); null when missing.
    static std::shared_ptr<engine::Sprite> LoadPackagedPicture(const std::string& path);

    // Fields, in the template's order.
    std::string modelId;
    engine::Vec2 modelPosition{0, 0};
    ImageLayer defaultHair, defaultShoe, defaultEyes, defaultLips, dress, dressHijab, top, pant, pantSkirt, swimSuit,
        shoes, longShoes, bag, jewellery, jewelleryBack, prop, eyes, lips, hair, face, body, undergarmentTop,
        undergarmentBottom, accessoryBody, accessoryBelowBody, accessoryFace, accessoryHijab;
    bool IsPlayer = true;

    bool IsHijabDressApplied() const { return m_isHijabDressApplied; }
    void IsHijabDressApplied(bool value);
    bool IsHijabApplied() const { return m_isHijabApplied; }
    void IsHijabApplied(bool value);
    const std::string& ModelName() const { return m_modelName; }

    // The background layer of the screen the model is on: the styling screen's (null on
    // every other screen).
    engine::Image* ThisBG() const;
    // Compare screen: true while it exists (SetPosition uses its placement).
    static inline bool onCompareScreen = false;

    // Places and scales the model for its screen (phone or tablet).
    void SetPosition();
    // Fixed drawing orders and the body picture of the model name.
    void LoadModelSkin(const std::string& modelName);
    // Draws the whole look of the level context on the player's model (a bot's model gets only
    // the look rules).
    void ActualImageLoader();
    // The rules over a whole drawn look: a hijab or hijab dress hides the hair and the
    // jewellery (else the model's own hair shows exactly when no hair item does), and a
    // hijab dress takes the accessories off. The end of ActualImageLoader.
    void ApplyLookRules();
    // Draws one category of a look: nothing for an index of 0 or less; an item without a
    // layout entry is skipped with a log line.
    void LoadSprite(const EventInfo& eventInfo, MyGame::Category category, std::shared_ptr<engine::Sprite> sprite);
    // Puts one item picture on its layer with the category's companion rules.
    void ApplyModelDress(MyGame::Category category, const std::string& fileName, std::shared_ptr<engine::Sprite> sprite,
                         const OutfitInfo* outfitInfo);
    // The pose form, reached only through LoadModelPose: no hijab record on the styling
    // screen; the hair takes the model's own hair's tint (and hairColorImage, when given, in
    // place of sprite); over a hijab dress a head accessory is not drawn, and an accessory
    // turns the jewellery off under a hijab and on otherwise; jewellery is hidden under a
    // hijab or hijab dress; the hair keeps drawing order 44. gradient is not used.
    void ApplyModelDress(MyGame::Category category, const std::string& fileName, std::shared_ptr<engine::Sprite> sprite,
                         const OutfitInfo* outfitInfo, engine::Color gradient,
                         std::shared_ptr<engine::Sprite> hairColorImage);
    // Loads the skin-tone item's picture and puts it on with the pose form.
    void LoadModelPose(int skintoneID);
    // Takes a category's item off (the skin only with alsoSkin).
    void ResetModelDress(MyGame::Category category, bool alsoSkin);
    // Skin tone: the model's own skin again; any other category: off, skin kept.
    void ClearAccessory(MyGame::Category category);
    // The category layer of the id's category shows a picture named exactly like the id
    // (lips too: their layer's picture, like every other category).
    bool IsOutfitWorn(const std::string& itemName) const;
    // Tints the category layer (BG and unknown categories are left alone).
    void ChangeColor(MyGame::Category category, engine::Color overlay);
    // Fades the 16 outfit layers to alpha to; onFadeComplete when the dress tween ends.
    void FadeOutfit(float to, float duration, float delay, std::function<void()> onFadeComplete);
    // The same for one category's layers; other categories do nothing (no callback).
    void FadeOutfit(MyGame::Category outfitCategory, float to, float duration, float delay,
                    std::function<void()> onFadeComplete);

    // The layer that shows a category (BG: the background layer's object is not a model
    // layer, so null here); null for a category outside the list.
    ImageLayer* CategoryLayer(MyGame::Category category);
    const ImageLayer* CategoryLayer(MyGame::Category category) const;
    // Every layer, in field order (tests, the bench, the look picture).
    std::vector<ImageLayer*> AllLayers();
    // Puts the layers' objects in drawing order (lower first); stable for equal orders.
    void SortLayers();

    void OnDestroy() override;

private:
    void ApplyHairRule();
    static constexpr int kHairOrder = 44;
    void ApplyDress(MyGame::Category category, const std::string& fileName, std::shared_ptr<engine::Sprite> sprite,
                    const OutfitInfo* outfitInfo, bool poseForm, std::shared_ptr<engine::Sprite> hairColorImage);
    void SetHijabRecord(const std::string& fileName);
    std::vector<ImageLayer*> OutfitFadeLayers();
    bool m_isHijabDressApplied = false;
    bool m_isHijabApplied = false;
    std::string m_modelName;
};
