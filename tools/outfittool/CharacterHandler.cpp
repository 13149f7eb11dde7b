/*
 * Dresses one model: base pictures sit at fixed drawing orders, and a worn category gets a
 * renderer in characterBodyParts, placed by the layout entry looked up through ToolsManager.
 * ApplyItem hides the base parts an item replaces, fills the renderer and lets InitOutfit place it
 * and point the editing panels at it, so the panels change the same object the model holds.
 * RemoveItem empties the renderer but keeps it until ResetToDefault. Changes made here end in
 * Touch, whose counter tells the view to rebuild.
 */
#include "tools/outfittool/CharacterHandler.h"

#include "core/OutfitDatas.h"
#include "engine/Log.h"
#include "tools/outfittool/ToolsManager.h"

namespace QLN::ModelTools {

using MyGame::Category;
using MyGame::CharacterPose;

namespace {
constexpr float kDefaultPlace = 0.5f;  // position and scale of an item the layout does not place

void Base(SpriteRenderer& r, const char* name, const SpriteRef& sprite, int order) {
    r.name = name;
    r.sprite = sprite;
    r.sortingOrder = order;
}
}  // namespace

CharacterHandler::CharacterHandler(CharacterPose pose, const BaseParts& parts) : modelId(pose) {
    // The model's own pictures keep the drawing orders the sample art gives them; the
    // items' layers fall between and above.
    Base(m_bodySprite, "body", parts.body, 1);
    Base(m_undergarmentBottomSprite, "undergarment_bottom", parts.undergarmentBottom, 10);
    Base(m_undergarmentTopSprite, "undergarment_top", parts.undergarmentTop, 10);
    Base(m_shoesSprite, "feet", parts.shoes, 12);
    Base(m_faceSprite, "face", parts.face, 36);
    Base(m_eyesSprite, "eyes", parts.eyes, 40);
    Base(m_lipsSprite, "lips", parts.lips, 40);
    Base(m_hairSprite, "hair", parts.hair, 44);
    m_defaultSkin = parts.body;
}

void CharacterHandler::InitCharacter(CharacterPose model) {
    // Remembered before the reset, which copies m_defaultSkin back to the body. A skin tone worn
    // now therefore stays as the fallback when the manager gives no default skintone.
    if (m_bodySprite.sprite) m_defaultSkin = m_bodySprite.sprite;
    ResetToDefault();
    modelId = model;
    SpriteRef skin = ToolsManager::Instance ? ToolsManager::Instance->GetDefaultSkintone() : nullptr;
    m_bodySprite.sprite = skin ? skin : m_defaultSkin;
    active = true;
    Touch();
}

void CharacterHandler::ResetToDefault() {
    characterBodyParts.clear();
    m_bodySprite.sprite = m_defaultSkin;
    // Body and face are not in this list because nothing here hides them.
    for (SpriteRenderer* r : {&m_hairSprite, &m_eyesSprite, &m_lipsSprite, &m_shoesSprite, &m_undergarmentTopSprite,
                              &m_undergarmentBottomSprite})
        r->active = true;
    Touch();
}

void CharacterHandler::ApplyItem(Category category, const SpriteRef& sprite) {
    if (!sprite) return;
    // A skin tone swaps the body picture and gets no renderer, so it is not looked up in the
    // layout, not sent to the panels and not undone by RemoveItem.
    if (category == Category::Skintone) {
        m_bodySprite.sprite = sprite;
        Touch();
        return;
    }
    switch (category) {
        case Category::Dress:
            m_undergarmentTopSprite.active = false;
            m_undergarmentBottomSprite.active = false;
            break;
        case Category::Top: m_undergarmentTopSprite.active = false; break;
        case Category::Bottom: m_undergarmentBottomSprite.active = false; break;
        case Category::Shoes: m_shoesSprite.active = false; break;
        case Category::Hair: m_hairSprite.active = false; break;
        case Category::Eyes: m_eyesSprite.active = false; break;
        case Category::Lips: m_lipsSprite.active = false; break;
        default: break;
    }
    // operator[] makes an empty slot on first use. Later items of the category reuse the same
    // renderer, so a panel pointing at it keeps its link.
    RendererRef& slot = characterBodyParts[category];
    if (!slot) {
        slot = std::make_shared<SpriteRenderer>();
        slot->name = CategoryName(category);
    }
    // Set before InitOutfit, since the panels it notifies look up the entry by the renderer's
    // picture name.
    slot->sprite = sprite;
    InitOutfit(category, slot, sprite);
    Touch();
}

void CharacterHandler::InitOutfit(Category category, const RendererRef& renderer, const SpriteRef& sprite) {
    const OutfitInfo* info = ToolsManager::GetOutfitInfo(category, sprite->name);
    const Coordinates* at = info ? info->GetCoordinates(PoseName(modelId)) : nullptr;
    if (info) renderer->sortingOrder = info->layer;
    if (at) {
        renderer->x = at->cordinate.x;
        renderer->y = at->cordinate.y;
        renderer->z = 0;
        // The z of a stored coordinate is the scale, not a depth: (12, -40, 0.8) puts the item at
        // x 12, y -40 with scale 0.8.
        renderer->SetScale(at->cordinate.z);
    } else {
        // Also taken when the entry exists but has no coordinates for this pose; the entry's layer
        // is then kept and no message follows, because there is an entry to edit.
        renderer->x = renderer->y = kDefaultPlace;
        renderer->z = 0;
        renderer->SetScale(kDefaultPlace);
    }
    if (!info && ToolsManager::Instance) {
        // Nothing to place it by or to edit: shown at the default place, and said so.
        ToolsManager::Instance->statusText = "No layout entry for " + sprite->name + ": shown at 0.5, nothing to edit";
        engine::Log::Error("[CharacterHandler:] " + ToolsManager::Instance->statusText);
    }
    // Comes last so that the panels read the final layer, position and scale.
    if (PointPanels) PointPanels(sprite->name, category, renderer);
}

void CharacterHandler::RemoveItem(Category category) {
    auto it = characterBodyParts.find(category);
    if (it == characterBodyParts.end()) return;
    auto has = [this](Category c) { return characterBodyParts.count(c) != 0; };
    switch (category) {
        case Category::Dress:
            if (!has(Category::Top)) m_undergarmentTopSprite.active = true;
            if (!has(Category::Bottom)) m_undergarmentBottomSprite.active = true;
            break;
        case Category::Top:
            if (!has(Category::Dress)) m_undergarmentTopSprite.active = true;
            break;
        case Category::Bottom:
            if (!has(Category::Dress)) m_undergarmentBottomSprite.active = true;
            break;
        case Category::Shoes: m_shoesSprite.active = true; break;
        case Category::Hair: m_hairSprite.active = true; break;
        case Category::Eyes: m_eyesSprite.active = true; break;
        case Category::Lips: m_lipsSprite.active = true; break;
        default: break;
    }
    if (it->second->sprite) {
        // Copied first, because clearing the sprite may free the picture that owns the name. With
        // no sprite left, a second removal raises no event.
        const std::string name = it->second->sprite->name;
        it->second->sprite = nullptr;
        if (OnItemRemoved) OnItemRemoved(category, name);
    }
    Touch();
}

std::string CharacterHandler::GetItemName(Category category) {
    auto it = characterBodyParts.find(category);
    // A renderer emptied by RemoveItem counts as no item, so the panels get nullptr and the caller
    // an empty name.
    const RendererRef renderer = it != characterBodyParts.end() && it->second->sprite ? it->second : nullptr;
    const std::string name = renderer ? renderer->sprite->name : std::string();
    if (PointPanels) PointPanels(name, category, renderer);
    return name;
}

}  // namespace QLN::ModelTools
