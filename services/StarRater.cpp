/*
 * Turns a tap on a star into an animated change of the whole row. Connect gives every star a
 * callback that starts SetRating, which stores the value, blocks further taps, and awaits Select
 * or UnSelect star by star. Whether a star counts as lit comes from its graphic being active, not
 * from isOn.
 */
#include "services/StarRater.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"

void StarRatingButton::Awake() {
    if (selectedGraphic) selectedGraphic->SetActive(isOn);
}

void StarRatingButton::OnClick() {
    isOn = !isOn;
    if (OnSelected) OnSelected(isOn);
}

bool StarRatingButton::Lit() const { return selectedGraphic && selectedGraphic->ActiveSelf(); }

engine::Routine StarRatingButton::Select(float delay) {
    if (!selectedGraphic || Lit()) co_return;
    selectedGraphic->SetActive(true);
    selectedGraphic->Rect().localScale = {0, 0};
    engine::DOScale(selectedGraphic->Rect(), 1.0f, delay);
    if (selectionVfx) selectionVfx->SetActive(true);
    co_await engine::WaitSeconds(delay);
    // Sets the exact full size after the wait, wherever the tween has got to.
    selectedGraphic->Rect().localScale = {1, 1};
}

engine::Routine StarRatingButton::UnSelect(float delay) {
    if (!Lit()) co_return;
    engine::GameObject* graphic = selectedGraphic;
    engine::DOScale(graphic->Rect(), 0.0f, delay);
    if (selectionVfx) selectionVfx->SetActive(false);
    co_await engine::WaitSeconds(delay);
    graphic->SetActive(false);
    // Restores full scale while the graphic is hidden, so that it isn't left at zero size.
    graphic->Rect().localScale = {1, 1};
}

void StarRater::Connect() {
    for (StarRatingButton* b : ratingButtons) {
        if (!b) continue;
        const int value = b->Rating;
        b->OnSelected = [this, value](bool) { StartRoutine(SetRating(value)); };
    }
}

void StarRater::SetClickable(bool on) {
    for (StarRatingButton* b : ratingButtons)
        if (b)
            if (auto* button = b->gameObject().GetComponent<engine::Button>()) button->interactable = on;
}

engine::Routine StarRater::SetRating(int rating) {
    m_rating = rating;
    if (onRatingChanged) onRatingChanged();
    // Blocked until the last line, because a second run would share m_stack and animationOrder
    // with this one.
    SetClickable(false);
    animationOrder.clear();
    m_stack.clear();
    for (StarRatingButton* b : ratingButtons) {
        if (!b) continue;
        if (b->Rating <= rating) {
            if (!b->Lit()) animationOrder.push_back(b->Rating);
            co_await b->Select(m_DelayForStars);
        } else {
            m_stack.push_back(b);
        }
    }
    // Popping from the back puts out the highest star first: going from five stars to 2 records
    // -5, -4, -3.
    while (!m_stack.empty()) {
        StarRatingButton* b = m_stack.back();
        m_stack.pop_back();
        if (b->Lit()) animationOrder.push_back(-b->Rating);
        co_await b->UnSelect(m_DelayForStars);
    }
    SetClickable(true);
}
