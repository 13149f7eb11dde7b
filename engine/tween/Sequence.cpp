/*
 * Plays a sorted list of tweens and callbacks as one tween. Add fills the list until the sequence
 * starts; from then on the inherited Goto calls Render, which eases the time, finishes any loops
 * passed since the last update and hands each stretch to Play. Play moves the children with their
 * own Goto and fires the callbacks it crosses. m_time and m_loop remember where the last Render
 * stopped, so the next one knows what lies between.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "[Tweens:] ";
// Loops run through one by one when a single update skips several; past this it jumps.
constexpr long kMaxLoopsPerUpdate = 1000;
}  // namespace

bool Sequence::Add(double start, Tween* tween, std::function<void()> callback) {
    if (IsStarted() || IsKilled()) {
        Log::Warning(std::string(kTag) + "a sequence cannot change once it has started");
        return false;
    }
    if (tween) {
        if (tween == this || tween->m_nested || tween->IsStarted() || tween->IsKilled()) {
            Log::Warning(std::string(kTag) + "a tween can join one sequence, before it starts");
            return false;
        }
        tween->m_nested = true;
        // Left endless, the tween would fill one loop of the timeline but never complete.
        if (tween->m_loops < 0) tween->m_loops = 1;  // endless plays once inside a sequence
    }
    if (start < 0.0) start = 0.0;
    Item item;
    item.start = start;
    if (tween) item.tween = tween->shared_from_this();
    item.callback = std::move(callback);
    // The length is read once, here, so a later change to the tween's delay or loops does not move
    // the end of the timeline.
    const double end = start + (tween ? tween->FullDuration() : 0.0);
    // upper_bound places an item after those with an equal start, so items at the same time run in
    // the order they were added.
    auto at =
        std::upper_bound(m_items.begin(), m_items.end(), start, [](double s, const Item& i) { return s < i.start; });
    m_items.insert(at, std::move(item));
    m_lastStart = start;
    m_duration = std::max(m_duration, end);
    return true;
}

Sequence& Sequence::Append(Tween& tween) {
    Add(m_duration, &tween, nullptr);
    return *this;
}
Sequence& Sequence::Join(Tween& tween) {
    Add(m_lastStart, &tween, nullptr);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    Add(atSeconds, &tween, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsStarted() || IsKilled()) {
        Log::Warning(std::string(kTag) + "a sequence cannot change once it has started");
    } else if (seconds > 0.0f) {
        m_lastStart = m_duration;  // a Join after an interval starts with the interval
        m_duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(m_duration, nullptr, std::move(callback));
    return *this;
}

// Forwards covers (from, to] and backwards [to, from), so a callback at a turning point fires once
// and not again on the way back. The initial m_time of -1 lets a callback at 0 fire.
void Sequence::Play(double from, double to) {
    // Items are shared: a callback may kill this sequence (and so its children) meanwhile.
    if (to >= from) {
        for (size_t i = 0; i < m_items.size() && !IsKilled(); ++i) {
            const Item item = m_items[i];
            if (item.start > to) break;
            if (item.tween) {
                item.tween->Goto(to - item.start, true);
            } else if (item.callback && item.start > from) {
                item.callback();
            }
        }
    } else {
        // Walking in reverse lets the earliest tween write last when several drive the same value.
        for (size_t i = m_items.size(); i-- > 0 && !IsKilled();) {
            const Item item = m_items[i];
            if (item.start > from) continue;
            if (item.tween) {
                // A child that never started has shown nothing, so there is nothing to take back.
                if (item.tween->IsStarted()) item.tween->Goto(std::max(0.0, to - item.start), false);
            } else if (item.callback && item.start >= to && item.start < from) {
                item.callback();
            }
        }
    }
}

void Sequence::RewindChildren() {
    for (size_t i = m_items.size(); i-- > 0;) {
        const auto& tween = m_items[i].tween;
        if (tween && tween->IsStarted() && !tween->IsKilled()) tween->Rewind();
    }
}

void Sequence::Rewind() {
    // Back to the start without playing the timeline backwards: no callbacks fire.
    RewindChildren();
    m_complete = false;
    m_stepsDone = 0;
    m_position = 0.0;
    m_loop = 0;
    m_time = -1.0;
}

void Sequence::Render(double loopTime, long loop) {
    double t = loopTime;
    if (m_duration > 0.0 && GetEase() != Ease::Linear) {
        // Back and Elastic leave [0,1]: progress 1.1 on a 2 second timeline would be 2.2 and is
        // held at 2.
        t = std::clamp(static_cast<double>(Eased(loopTime / m_duration)) * m_duration, 0.0, m_duration);
    }
    if (loop < m_loop) m_loop = loop;  // moved back by an enclosing sequence
    // From loop 0 to 5000, m_loop jumps to 4999, so one full play runs before the current one.
    if (loop - m_loop > kMaxLoopsPerUpdate) m_loop = loop - 1;
    // Finishes each passed loop so its callbacks fire. With Restart and 1 second loops, going from
    // 0.9 to 2.1 plays 0.9 to 1, rewinds, plays a whole loop, rewinds, then plays up to 0.1.
    while (m_loop < loop && !IsKilled()) {
        const bool wasBackwards = m_loopType == LoopType::Yoyo && (m_loop % 2) != 0;
        Play(m_time, wasBackwards ? 0.0 : m_duration);
        ++m_loop;
        if (m_loopType == LoopType::Restart) {
            RewindChildren();
            m_time = -1.0;
        } else {
            m_time = wasBackwards ? 0.0 : m_duration;
        }
    }
    if (IsKilled()) return;
    Play(m_time, t);
    m_time = t;
}

void Sequence::OnKilled() {
    for (auto& item : m_items) {
        if (item.tween) item.tween->Kill(false);
    }
}

}  // namespace engine
