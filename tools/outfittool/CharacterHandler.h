#pragma once
// One pose's model in the authoring tool: its own base parts (body, hair, eyes, lips,
// shoes, undergarments) and one item renderer per category put on since the last reset,
// each at the drawing layer and the per-pose position and scale of the item's layout entry.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/GameVariables.h"
#include "tools/outfittool/ToolsContent.h"

namespace QLN::ModelTools {

// A picture on the model: what it shows, its drawing order, its local position (model
// frame pixels from the frame centre, y up) and local scale.
struct SpriteRenderer {
    std::string name;
    SpriteRef sprite;  // nullptr: shows nothing
    int sortingOrder = 0;
    bool active = true;
    float x = 0, y = 0, z = 0;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    void SetScale(float s) { scaleX = scaleY = scaleZ = s; }
};
using RendererRef = std::shared_ptr<SpriteRenderer>;

class CharacterHandler {
public:
    // The model of a pose with its base pictures (nullptr where the model has none).
    struct BaseParts {
        SpriteRef body, hair, eyes, lips, shoes, undergarmentTop, undergarmentBottom, face;
    };
    CharacterHandler(MyGame::CharacterPose pose, const BaseParts& parts);

    // Prepares the model for a newly loaded theme and pose and activates it.
    void InitCharacter(MyGame::CharacterPose model);
    // Takes everything off: no item renderer is left, base parts shown, body as remembered.
    void ResetToDefault();
    // Puts an item on (a skin tone replaces the body picture).
    void ApplyItem(MyGame::Category category, const SpriteRef& sprite);
    // Takes the category's item off (its renderer stays until the next reset).
    void RemoveItem(MyGame::Category category);
    // The picture name the category's renderer shows ("" without one); points both editing
    // panels at that renderer, or at no item of the category.
    std::string GetItemName(MyGame::Category category);

    MyGame::CharacterPose modelId;
    bool active = false;
    SpriteRenderer m_bodySprite, m_hairSprite, m_eyesSprite, m_lipsSprite, m_shoesSprite, m_undergarmentTopSprite,
        m_undergarmentBottomSprite, m_faceSprite;
    std::map<MyGame::Category, RendererRef> characterBodyParts;
    SpriteRef m_defaultSkin;
    // Raised when an item is taken off, with its category and picture name.
    static inline std::function<void(MyGame::Category, const std::string&)> OnItemRemoved;
    // Points both editing panels at an item (its name, category and renderer; nullptr: none).
    static inline std::function<void(const std::string&, MyGame::Category, const RendererRef&)> PointPanels;
    // Every drawn picture changes this (the view rebuilds when it moves).
    long Version() const { return m_version; }
    void Touch() { ++m_version; }

private:
    void InitOutfit(MyGame::Category category, const RendererRef& renderer, const SpriteRef& sprite);
    long m_version = 0;
};

}  // namespace QLN::ModelTools
