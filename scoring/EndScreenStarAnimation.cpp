/*
 * Turns the rounded score into one target per star, then a routine fills the stars in order, frame
 * by frame. A new start cancels the running fill, so two routines never move the same star.
 */
#include "scoring/EndScreenStarAnimation.h"

#include <algorithm>
#include <string>

#include "core/GameDatas.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "scoring/ResultPayout.h"

// A fill begun before this call is stopped here, so ShowStartAnimation has to come after enabling.
void EndScreenStarAnimation::OnEnable() { StopAllRoutines(); }

void EndScreenStarAnimation::ShowStartAnimation() {
    if (m_starFill.size() != m_starValue.size()) {
        engine::Log::Error("[EndScreenStarAnimation:] needs " + std::to_string(m_starValue.size()) +
                           " star images, has " + std::to_string(m_starFill.size()));
        return;
    }
    GameDatas* d = GameDatas::instance;
    m_starVolume = d ? static_cast<float>(ResultPayout::RoundHalfEven(std::max(0.0f, d->myCurrentScore))) : 0.0f;
    for (float& value : m_starValue) {
        // A score of 7.6 rounds to 8: eight targets become 1, the last two 0.
        value = std::min(m_starVolume, 1.0f);
        m_starVolume = std::max(m_starVolume - 1.0f, 0.0f);
    }
    m_finished = false;
    StopAllRoutines();
    StartRoutine(StartAnimation());
}

engine::Routine EndScreenStarAnimation::StartAnimation() {
    for (size_t i = 0; i < m_starValue.size(); ++i) {
        engine::Image* star = m_starFill[i];
        const float value = m_starValue[i];
        if (!star) continue;
        if (value > 0) {
            while (star->fillAmount < value) {
                co_await engine::NextFrame();
                star->fillAmount += m_fillSpeed * engine::Time::deltaTime();
            }
            // The last frame's step can overshoot, so the fill is set to its exact target.
            star->fillAmount = value;
        } else {
            star->fillAmount = 0;
        }
    }
    co_await engine::NextFrame();
    m_finished = true;
}
