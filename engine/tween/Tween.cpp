/*
 * Turns a position in seconds into a play number and a time within that play, and keeps the
 * started, complete and killed states that follow from it. Goto is the core: it checks the link,
 * waits out the delay, runs Startup once, renders through RenderPlay and then reports finished
 * plays and the end. Getters, setters and callbacks may kill the tween, so m_killed is tested
 * again after calls that can reach them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times summed in floats fall a hair short of a round duration; within this the end counts as reached.
constexpr double kEndEpsilon = 1e-6;
// A single update reports at most this many finished plays.
constexpr long kMaxStepsPerUpdate = 1000;
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!m_started) m_delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_started) return *this;
    m_loops = loops < 0 ? -1 : std::max(loops, 1);
    // Keeps the rule Sequence sets on joining: a nested tween is not endless.
    if (m_nested && m_loops < 0) m_loops = 1;
    m_loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    m_unscaled = unscaledTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    m_onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    m_id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    m_target = target;
    return *this;
}
Tween& Tween::SetLink(std::function<bool()> alive) {
    m_link = std::move(alive);
    return *this;
}

// Delay 0.5, plays of 2 seconds and 3 loops give 6.5.
double Tween::FullDuration() const {
    const int loops = m_loops < 0 ? 1 : m_loops;
    return m_delay + LoopDuration() * loops;
}

void Tween::RenderPlay(long loop, double local) {
    const double d = LoopDuration();
    // Plays count from 0, so odd ones run backwards: in play 1 of a 2 second tween, local 0.5 is
    // shown as 1.5.
    const bool backwards = m_loopType == LoopType::Yoyo && (loop % 2) != 0;
    Render(backwards ? d - local : local, loop);
}

void Tween::StepsDone(long done, bool fireCallbacks) {
    // Moving back or moving silently only stores the count; plays passed again later are then
    // reported again.
    if (done <= m_stepsDone || !fireCallbacks || !m_onStepComplete) {
        m_stepsDone = done;
        return;
    }
    // With 5000 newly finished plays the count jumps to 4000 and the last 1000 are reported.
    if (done - m_stepsDone > kMaxStepsPerUpdate) m_stepsDone = done - kMaxStepsPerUpdate;
    // A copy, since the callback may replace m_onStepComplete while it runs.
    auto callback = m_onStepComplete;
    while (m_stepsDone < done && !m_killed) {
        ++m_stepsDone;
        callback();
    }
}

void Tween::Goto(double position, bool fireCallbacks) {
    if (m_killed) return;
    if (!Alive()) {
        Kill(false);
        return;
    }
    // Written as a negation so that NaN also becomes 0.
    if (!(position > 0.0)) position = 0.0;
    m_position = position;
    const double active = position - m_delay;
    if (active < 0.0) {
        // Only a sequence playing backwards brings a started tween back before its delay.
        if (m_started) RenderPlay(0, 0.0);
        m_complete = false;
        m_stepsDone = 0;
        return;
    }
    if (!m_started) {
        m_started = true;
        Startup();
        if (m_killed) return;
    }
    const double d = LoopDuration();
    // Without this branch, 3 loops of 2 seconds at position 6 would give play number 3, a fourth
    // one. Showing play 2 at its full length lands on the end, which for an even number of Yoyo
    // loops is the start value. A finite tween of zero length ends here as soon as its delay has
    // passed.
    if (m_loops >= 0 && active >= d * m_loops - kEndEpsilon) {
        // A sequence keeps calling Goto on children that have ended; this stops them from
        // rendering and calling OnComplete again.
        if (m_complete) return;
        RenderPlay(m_loops - 1, d);
        if (m_killed) return;
        StepsDone(m_loops, fireCallbacks);
        if (m_killed) return;
        m_complete = true;
        if (fireCallbacks && m_onComplete) {
            auto callback = m_onComplete;  // the callback may replace or kill this tween
            callback();
        }
        return;
    }
    m_complete = false;
    long loop = 0;
    double local = active;
    if (d > 0.0) {
        loop = static_cast<long>(std::floor(active / d));
        local = std::clamp(active - static_cast<double>(loop) * d, 0.0, d);
    }
    RenderPlay(loop, local);
    // Zero length gets here only when endless; each call then counts as one finished play.
    if (!m_killed) StepsDone(d > 0.0 ? loop : m_stepsDone + 1, fireCallbacks);
}

void Tween::Rewind() {
    // Cleared first, because for a zero-length tween without delay position 0 is already the end,
    // where Goto returns early if complete.
    m_complete = false;
    Goto(0.0, false);
    m_stepsDone = 0;
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete && !Alive()) complete = false;  // its object is gone: nothing to show, no callback
    if (complete && !m_complete) {
        // Startup must run even for a tween still in its delay, as the last play of a Yoyo may
        // show the captured start value.
        if (!m_started) {
            m_started = true;
            Startup();
        }
        if (!m_killed) {
            const int loops = m_loops < 0 ? 1 : m_loops;
            // Goes straight to the end of the last play, without OnStepComplete for the plays
            // skipped.
            RenderPlay(loops - 1, LoopDuration());
        }
        if (!m_killed) {
            m_complete = true;
            m_killed = true;  // set first: a callback that kills again must find it done
            OnKilled();
            if (m_onComplete) {
                auto callback = m_onComplete;
                callback();
            }
            return;
        }
        return;
    }
    m_killed = true;
    OnKilled();
}

}  // namespace engine
