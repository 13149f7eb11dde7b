#pragma once
// A glow that breathes: the picture on its object brightens and fades (and may swell a
// little) over `period` seconds, again and again. It changes only `stepsPerSecond` times a
// second, on the same beat for every glow, so a screen where nothing else moves is drawn
// afresh that often and not on every frame. `phase` (0..1) sets glows on one screen apart.
#include "engine/Component.h"

namespace engine {
class Graphic;
}

class SteppedGlow : public engine::Behaviour {
public:
    float period = 2.4f;
    float stepsPerSecond = 4.0f;
    float minAlpha = 0.25f, maxAlpha = 0.85f;
    float minScale = 1.0f, maxScale = 1.0f;
    float phase = 0.0f;
    engine::Graphic* target = nullptr;  // nullptr: the graphic on this object

    // 0 at the faintest, 1 at the brightest, at unscaled time t (seconds), on the beat.
    float LevelAt(float t) const;
    // The beat (a whole number of steps) unscaled time t falls in.
    long StepAt(float t) const;

    void OnEnable() override;
    void Update() override;

private:
    void Show(float t);
    long m_shownStep = -1;
};
