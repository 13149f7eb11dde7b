#pragma once
// The title of one section of the store list: its localised text on a patch as wide as the
// text plus 40, written each time the header is shown.
#include <string>

#include "economy/StoreSlot.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class ScrollHeader : public engine::Behaviour {
public:
    static constexpr float kPatchPadding = 40;
    engine::Label* m_headerText = nullptr;
    engine::Label* m_headerMainText = nullptr;
    engine::GameObject* m_patchImage = nullptr;
    StoreSlot::Type m_headerType = StoreSlot::Type::NONE;
    std::string m_localisationKey;

    bool IsActive() const { return m_isActive; }
    StoreSlot::Type HeaderType() const { return m_headerType; }
    std::string HeaderText() const;
    // Sets the title text and re-fits the patch.
    void UpdateHeader(const std::string& text);

    void OnEnable() override;
    void OnDisable() override { m_isActive = false; }

    // A header row 1000 wide under parent at (x, y).
    static ScrollHeader& Build(engine::GameObject& parent, const std::string& name, StoreSlot::Type type,
                               const std::string& key, float x, float y);

private:
    void FitPatch();
    bool m_isActive = false;
};
