#pragma once
// The incomplete-styling popup of the preview: the level's mandatory categories in list
// order, each with a tick when the look holds an item in it or a blip when it is empty;
// its button sends the player back to the wardrobe with the empty categories marked. Also
// the mandatory-item rule the preview and the submission ask.
#include <functional>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class ItemPrefab;

// The level's mandatory categories, in the level's category order (the tunable list of
// mandatory names that the level has).
std::vector<MyGame::Category> MandatoryCategories(const std::vector<MyGame::Category>& levelCategories);
// True when every mandatory category holds an index of 1 or more; otherwise false with
// outfitName the first empty one's name ("Dress"), logged.
bool AllOutfitApplied(const EventInfo& look, const std::vector<MyGame::Category>& levelCategories,
                      std::string& outfitName);

class InCompleteStylingPopup : public engine::Behaviour {
public:
    static constexpr const char* kHeaderKey = "incomplete_styling_text";
    static InCompleteStylingPopup& Create(engine::GameObject& parent);

    // Fills and shows the popup, unless it is already showing.
    void InitItems(const std::vector<MyGame::Category>& itemCategory, const EventInfo& eventInfo);
    void ShowItems(const std::vector<std::pair<MyGame::Category, int>>& allStylingItems);
    // The okay button: the screen marks the empty categories and closes the preview.
    void OnClickOkayButton();
    void HidePanel();
    void DestroyAllItems();

    std::function<void()> onOkay;  // mandatoryState = 1, OnUpdateMandatoryItem(true, 1), hidePreviewPanel
    std::vector<ItemPrefab*> m_allStylingItemList;
    engine::GameObject* m_gridLayoutGroup = nullptr;
    engine::Label* m_headerText = nullptr;
};
