#pragma once
// A row of stars the player rates with: tapping a star lights every star up to it, one
// after another, and puts out the stars above it from the highest down. While the stars
// animate, none takes a tap.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class StarRatingButton : public engine::Behaviour {
public:
    engine::GameObject* selectedGraphic = nullptr;  // the lit star
    engine::GameObject* selectionVfx = nullptr;     // its sparkle
    bool isOn = false;
    int Rating = 0;  // the value this star stands for
    std::function<void(bool)> OnSelected;

    bool IsOn() const { return isOn; }
    void Awake() override;
    // A tap: flips the toggle state and tells OnSelected.
    void OnClick();
    // Lights the star (grows it in over delay seconds); at once when it is lit already.
    engine::Routine Select(float delay);
    // Puts the star out (shrinks it away over delay seconds); at once when it is out.
    engine::Routine UnSelect(float delay);
    bool Lit() const;
};

class StarRater : public engine::Behaviour {
public:
    std::vector<StarRatingButton*> ratingButtons;  // lowest star first
    float m_DelayForStars = 0.12f;                 // seconds per star animation
    // Heard after every change of the rating (the form enables its submit).
    std::function<void()> onRatingChanged;

    int Rating() const { return m_rating; }
    void Rating(int rating) { m_rating = rating; }
    void Awake() override { Connect(); }
    // Makes each star's tap set the rating to that star's value (again: no change).
    void Connect();
    // Sets the rating at once, then animates the stars to it.
    engine::Routine SetRating(int rating);
    // The order stars were lit and put out in by the last animation (read by tests):
    // positive n lit star n, negative put it out.
    std::vector<int> animationOrder;

private:
    void SetClickable(bool on);
    int m_rating = 0;
    std::vector<StarRatingButton*> m_stack;
};
