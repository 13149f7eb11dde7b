/*
 * Drives a row of offer cards that slides one card per arrow press. The carousel registers itself
 * in the promotions manager's popup list, and OnAllPopupSetupDone counts the cards and resets the
 * position, so it has to run before the arrows do anything. A press then changes the 1-based
 * current item, lets RefreshItem set arrows and dots, hands the slide to the mover, and logs the
 * card arrived at. The mover keeps no card index: it shifts its own rect relative to where that
 * stands.
 */
#include "economy/CarouselHandler.h"

#include <algorithm>

#include "analytics/GAHelper.h"
#include "core/QLNGameConstants.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSequenceHandler.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"

namespace {
using C = QLNGameConstants;
using Seq = SpecialOfferSequenceHandler;

void SetButton(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}
}  // namespace

// ---------------------------------------------------------------- mover

float CarousetMoveHandler::SpacingFor(bool notchedTall, bool phone, float iPhone, float iPad, float iPhoneX) {
    // The notched spacing wins even when phone is also true; iPad spacing is what remains when
    // neither flag is set.
    return notchedTall ? iPhoneX : phone ? iPhone : iPad;
}

void CarousetMoveHandler::Awake() { m_ThisTransform = &gameObject(); }

void CarousetMoveHandler::Start() {
    if (m_layout)
        m_layout->spacing =
            SpacingFor(Devices::IsIPhoneX(), Devices::IsPhone(), m_iPhoneSpace, m_iPadSpace, m_iPhoneXSpace);
}

// Lays the row out again only when the number of active children changes, so swapping one active
// card for another does not trigger it.
void CarousetMoveHandler::LateUpdate() {
    std::size_t active = 0;
    for (engine::GameObject* c : gameObject().Children()) active += c->ActiveSelf() ? 1 : 0;
    if (active == m_laidOut) return;
    m_laidOut = active;
    engine::UpdateLayout(gameObject());
}

void CarousetMoveHandler::RightClickMove(engine::GameObject& card, engine::Button* button) { Move(card, button, -1); }
void CarousetMoveHandler::LeftClickMove(engine::GameObject& card, engine::Button* button) { Move(card, button, 1); }

void CarousetMoveHandler::Move(engine::GameObject& card, engine::Button* button, float direction) {
    // One step is the card's width plus the gap: at width 600 and spacing 40, a right press takes
    // x from 0 to -640. Without a layout the gap counts as 0.
    const float step = card.Rect().Size().x + (m_layout ? m_layout->spacing : 0);
    engine::RectTransform& rect = gameObject().Rect();
    engine::Vec2 target = rect.anchoredPosition;
    target.x += direction * step;
    auto& tween = engine::DOLocalMove(rect, target, kMoveSeconds);
    if (button) {
        // This switches the component, not interactable, which RefreshItem has already decided. On
        // the last card the finished tween therefore enables the right button again but leaves it
        // non-interactable.
        button->SetEnabled(false);
        if (button->targetGraphic) button->targetGraphic->SetEnabled(false);
        tween.OnComplete([button] {
            button->SetEnabled(true);
            if (button->targetGraphic) button->targetGraphic->SetEnabled(true);
        });
    }
}

// ---------------------------------------------------------------- carousel

void CarouselHandler::Start() {
    if (!PromotionsManager::instance) return;
    auto& list = PromotionsManager::instance->iSpecialOfferPopup;
    // The search keeps a carousel that is already listed from being added twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CarouselHandler::OnDestroy() {
    if (!PromotionsManager::instance) return;
    auto& list = PromotionsManager::instance->iSpecialOfferPopup;
    // The list holds raw pointers, so the entry must go before this object does.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CarouselHandler::SelectColor(engine::Image* dot) {
    if (dot) dot->color = m_selectColor;
}
void CarouselHandler::DeSelectColor(engine::Image* dot) {
    if (dot) dot->color = m_deselectColor;
}

// Its width sets the step for every move, so the cards need equal widths. On null the slide is
// skipped, though item, arrows and dots still change.
engine::GameObject* CarouselHandler::FirstCard() const {
    return m_PopupPanel && !m_PopupPanel->Children().empty() ? m_PopupPanel->Children().front() : nullptr;
}

void CarouselHandler::OnAllPopupSetupDone() {
    const int children = m_PopupPanel ? static_cast<int>(m_PopupPanel->Children().size()) : 0;
    // Capped because the count is a uint8_t: 256 children would wrap to 0, and Right and Left
    // ignore presses at 0.
    m_TotalItems = static_cast<uint8_t>(std::min(children, 255));
    if (m_TotalItems > 1) {
        SetButton(m_RightButton, true);
        ui::Show(m_RightButtonAnim);
    }
    m_CurrntItem = 1;
    // Rebuilt in SKU order, so one index serves both lists when events are logged; clearing stops
    // a repeated setup from appending duplicates.
    m_SpecialOfferImageNames.clear();
    if (Seq::obtainedSpecialOfferSKUs)
        for (const std::string& sku : *Seq::obtainedSpecialOfferSKUs)
            m_SpecialOfferImageNames.push_back(
                SpecialOfferHandler::GetOfferImage(sku, SpecialOfferHandler::PROMO_OFFER_IMAGE_KEY()));
    TriggerFirebaseEvents("Shown", 0);
}

void CarouselHandler::Right(engine::Button* pressed) {
    // RefreshItem makes this button non-interactable on the last card, which keeps the increment
    // within the count.
    if (m_TotalItems == 0 || !m_RightButton || !m_RightButton->interactable) return;
    ++m_CurrntItem;
    RefreshItem(m_CurrntItem);
    if (m_Movehandler)
        if (engine::GameObject* card = FirstCard()) m_Movehandler->RightClickMove(*card, pressed);
    TriggerFirebaseEvents("right_click", m_CurrntItem - 1);
}

void CarouselHandler::Left(engine::Button* pressed) {
    if (m_TotalItems == 0 || !m_LeftButton || !m_LeftButton->interactable) return;
    --m_CurrntItem;
    RefreshItem(m_CurrntItem);
    if (m_Movehandler)
        if (engine::GameObject* card = FirstCard()) m_Movehandler->LeftClickMove(*card, pressed);
    // The item is already decremented, so going from card 3 to card 2 logs index 1.
    TriggerFirebaseEvents("left_click", m_CurrntItem - 1);
}

// With three cards, item 1 leaves only the right arrow on, item 2 both, and item 3 only the left.
void CarouselHandler::RefreshItem(uint8_t c) {
    engine::Log::Info("[CarouselHandler:] RefreshItem " + std::to_string(c));
    if (c < m_TotalItems && c == 1) {
        SetButton(m_LeftButton, false);
        SetButton(m_RightButton, true);
        ui::Hide(m_LeftButtonAnim);
        ui::Show(m_RightButtonAnim);
    } else if (c < m_TotalItems && c > 1) {
        SetButton(m_LeftButton, true);
        SetButton(m_RightButton, true);
        ui::Show(m_LeftButtonAnim);
        ui::Show(m_RightButtonAnim);
    } else if (c >= m_TotalItems) {
        SetButton(m_RightButton, false);
        SetButton(m_LeftButton, true);
        ui::Hide(m_RightButtonAnim);
        ui::Show(m_LeftButtonAnim);
    }
    if (!m_DotsPanel) return;
    const auto& dots = m_DotsPanel->Children();
    // Bounded by both counts, since the panel may hold more or fewer dots than cards; item 2
    // lights the dot at index 1.
    for (int i = 0; i < m_TotalItems && i < static_cast<int>(dots.size()); ++i)
        if (auto* dot = dots[static_cast<std::size_t>(i)]->GetComponent<engine::Image>())
            dot->color = i == c - 1 ? m_selectColor : m_deselectColor;
}

void CarouselHandler::TriggerFirebaseEvents(const std::string& action, int index) {
    const char* kEvent = PromotionsManager::kPopupEvent;
    // The card count can differ from the SKU count (cards without a pack are left out).
    const auto& skus = Seq::obtainedSpecialOfferSKUs;
    // An index outside the list, or a missing list, gives an empty SKU instead of reading out of
    // bounds.
    const std::string sku = skus && index >= 0 && index < static_cast<int>(skus->size()) ? (*skus)[index] : "";
    const std::string image = index >= 0 && index < static_cast<int>(m_SpecialOfferImageNames.size())
                                  ? m_SpecialOfferImageNames[static_cast<std::size_t>(index)]
                                  : "";
    GAHelper::LogFireBaseEvent(kEvent, "action", action, false);
    GAHelper::LogFireBaseEvent(kEvent, "creative", sku, false);
    // The auto flag is tested first, so it wins when both flags are set.
    GAHelper::LogFireBaseEvent(kEvent, "source",
                               C::IsAutoOffer  ? "auto"
                               : C::isFloating ? "float_button"
                                               : "default",
                               false);
    GAHelper::LogFireBaseEvent(kEvent, "image_name", image, true);
}
