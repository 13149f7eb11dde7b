#pragma once
// A second star display for the result screen: each star's fill rises slowly to its share of
// the rounded score (the first r stars full, the rest empty), one star after another.
// Nothing starts it on its own: whoever shows it calls ShowStartAnimation.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class EndScreenStarAnimation : public engine::Behaviour {
public:
    static constexpr int kStars = 10;

    std::vector<engine::Image*> m_starFill;   // the star images, kStars of them
    std::array<float, kStars> m_starValue{};  // each star's target fill
    float m_starVolume = 0;
    float m_fillSpeed = 0.2f;  // fill per second
    // Splits the submitted score, rounded, over the stars and starts filling them.
    void ShowStartAnimation();
    // The fill has reached every star's value.
    bool Finished() const { return m_finished; }

    void OnEnable() override;

private:
    engine::Routine StartAnimation();
    bool m_finished = false;
};
