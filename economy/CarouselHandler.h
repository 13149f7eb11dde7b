#pragma once
// The offer popup's carousel: left and right arrows with hint animations, one dot per card,
// and swipes (the swipe detector calls the no-argument steps). It reports each view to the
// analytics; the mover slides the cards by one card in 0.2 s.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/PromotionsManager.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
}  // namespace engine

class CarousetMoveHandler : public engine::Behaviour {
public:
    static constexpr float kMoveSeconds = 0.2f;
    engine::HorizontalLayoutGroup* m_layout = nullptr;
    float m_iPhoneSpace = 40, m_iPadSpace = 80, m_iPhoneXSpace = 40;
    engine::GameObject* m_ThisTransform = nullptr;

    // The content moves left (next card) or right by the card's width plus the spacing;
    // a button given is disabled for the move.
    void RightClickMove(engine::GameObject& card, engine::Button* button = nullptr);
    void LeftClickMove(engine::GameObject& card, engine::Button* button = nullptr);
    // The spacing for the device class.
    static float SpacingFor(bool notchedTall, bool phone, float iPhone, float iPad, float iPhoneX);

    void Awake() override;
    void Start() override;
    // Lays the cards out again when one more has been shown.
    void LateUpdate() override;

private:
    std::size_t m_laidOut = 0;
    void Move(engine::GameObject& card, engine::Button* button, float direction);
};

class CarouselHandler : public engine::Behaviour, public ISpecialOfferPopup {
public:
    engine::Button *m_LeftButton = nullptr, *m_RightButton = nullptr;
    engine::GameObject *m_LeftButtonAnim = nullptr, *m_RightButtonAnim = nullptr;
    engine::GameObject *m_DotsPanel = nullptr, *m_PopupPanel = nullptr;
    engine::Color m_selectColor{0.94f, 0.38f, 0.57f, 1}, m_deselectColor{1, 1, 1, 0.6f};
    CarousetMoveHandler* m_Movehandler = nullptr;
    uint8_t m_TotalItems = 0, m_CurrntItem = 0;
    std::vector<std::string> m_SpecialOfferImageNames;

    void OnAllPopupSetupDone() override;
    void DeSelectColor(engine::Image* dot) override;
    void SelectColor(engine::Image* dot) override;
    // Swipes (no button) and the arrows.
    virtual void OnClickRightButton() { Right(nullptr); }
    virtual void OnClickLeftButton() { Left(nullptr); }
    void OnClickRightButton(engine::Button* pressed) { Right(pressed); }
    void OnClickLeftButton(engine::Button* pressed) { Left(pressed); }
    void RefreshItem(uint8_t item);
    // One "display_special_offer_popup" report; an index past the SKUs or names sends "".
    void TriggerFirebaseEvents(const std::string& action, int index);

    void Start() override;
    void OnDestroy() override;

private:
    void Right(engine::Button* pressed);
    void Left(engine::Button* pressed);
    engine::GameObject* FirstCard() const;
};
