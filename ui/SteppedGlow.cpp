/*
 * Rounds unscaled time down to a beat and derives alpha and scale from a cosine of that beat.
 * OnEnable and Update both go through Show, which skips the work until the beat changes.
 */
#include "ui/SteppedGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

long SteppedGlow::StepAt(float t) const {
    const float rate = std::max(stepsPerSecond, 0.5f);
    return static_cast<long>(std::floor(std::max(t, 0.0f) * rate));
}

float SteppedGlow::LevelAt(float t) const {
    const float rate = std::max(stepsPerSecond, 0.5f);
    // Time is snapped to the beat: at 4 steps a second, t = 1.3 falls in step 5 and counts as
    // 1.25.
    const float onBeat = static_cast<float>(StepAt(t)) / rate;
    const float turn = onBeat / std::max(period, 0.1f) + phase;
    return 0.5f - 0.5f * std::cos(turn * 2.0f * static_cast<float>(M_PI));
}

void SteppedGlow::OnEnable() {
    // StepAt never gives a negative step, so -1 forces a redraw on enabling.
    m_shownStep = -1;
    Show(engine::Time::unscaledTime());
}

void SteppedGlow::Update() { Show(engine::Time::unscaledTime()); }

void SteppedGlow::Show(float t) {
    const long step = StepAt(t);
    if (step == m_shownStep) return;  // between beats nothing changes
    m_shownStep = step;
    if (!target) target = gameObject().GetComponent<engine::Graphic>();
    const float level = LevelAt(t);
    if (target) target->color.a = minAlpha + (maxAlpha - minAlpha) * level;
    if (minScale != maxScale) {
        const float s = minScale + (maxScale - minScale) * level;
        gameObject().Rect().localScale = {s, s};
    }
}
