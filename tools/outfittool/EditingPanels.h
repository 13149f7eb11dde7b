#pragma once
// The two editing panels of the authoring tool, acting on the item last put on (or last
// opened in the thumbnail grid): the layering panel steps the item's drawing layer (each
// step written into its layout entry at once); the coordination panel moves and scales the
// item for the current pose and stores that with Save. An item without a layout entry
// has nothing to edit: the buttons then do nothing and the panel says so.
#include <memory>
#include <string>

#include "core/GameVariables.h"
#include "tools/outfittool/CharacterHandler.h"

class OutfitInfo;

namespace QLN::ModelTools {

// Rounds to a number of decimal places, halves to even.
double RoundHalfEven(double value, int places);
// The shortest text that reads back as the same float ("0.001").
std::string FloatText(float value);
std::string DoubleText(double value);

class EditingPanel {
public:
    virtual ~EditingPanel() = default;
    void InitItem(const std::string& itemId, MyGame::Category category, const RendererRef& renderer);
    virtual void ItemDetails() = 0;
    void OnClickRemoveItem();
    virtual void OnClickSaveItem() = 0;
    // True when the panel points at an item that is still on the model.
    bool HasItem() const;
    // True when that item has a layout entry to edit.
    bool HasEntry() const { return HasItem() && m_currentOutfitInfo != nullptr; }

    std::string m_currentItem;
    MyGame::Category m_currentCategory = MyGame::Category::Dress;
    std::weak_ptr<SpriteRenderer> m_currentSpriteRenderer;
    OutfitInfo* m_currentOutfitInfo = nullptr;
    std::string m_itemText;
    // Why the buttons do nothing for the item ("" when they work).
    std::string m_noticeText;

protected:
    RendererRef Renderer() const { return m_currentSpriteRenderer.lock(); }
};

class LayeringToolsUI : public EditingPanel {
public:
    void ItemDetails() override;
    void OnClickLayerPlus() { Step(+1); }
    void OnClickLayerMinus() { Step(-1); }
    void OnClickSaveItem() override;
    std::string m_layerText;

private:
    void Step(int by);
};

class CordinationToolsUI : public EditingPanel {
public:
    void ItemDetails() override;
    void OnClickMoveHorizontal(bool right);
    void OnClickMoveVertical(bool up);
    void OnClickScale(bool up);
    void OnSliderValueChanged(float value);
    void OnClickSaveItem() override;
    float threshold = 0.001f;
    std::string m_cordinationText;
    std::string m_thresholdText;
};

}  // namespace QLN::ModelTools
