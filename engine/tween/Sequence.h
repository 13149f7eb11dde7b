#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween.
// Building calls are ignored (with a warning) once the sequence has started. A nested tween
// keeps its delay and loops (endless ones play once) and follows the sequence's clock; set
// its settings before adding it. Played backwards (Yoyo), callbacks fire again as passed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(Ease::Linear) {}
    // Adds a tween at the current end of the timeline; it stops being ticked on its own.
    Sequence& Append(Tween& tween);
    // Adds a tween starting with the item or interval added last (at 0 when there is none).
    Sequence& Join(Tween& tween);
    // Adds a tween at `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween& tween);
    // Extends the timeline by empty seconds.
    Sequence& AppendInterval(float seconds);
    // Calls back when play reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);

    double LoopDuration() const override { return m_duration; }
    int ChildCount() const { return static_cast<int>(m_items.size()); }
    // Each nested tween (callbacks are not tweens), in timeline order.
    template <class Fn>
    void ForEachChild(Fn&& fn) const {
        for (const auto& item : m_items)
            if (item.tween) fn(*item.tween);
    }

protected:
    void Render(double loopTime, long loop) override;
    void OnKilled() override;
    void Rewind() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
    };
    bool Add(double start, Tween* tween, std::function<void()> callback);
    void Play(double from, double to);  // moves the children across [from, to]
    void RewindChildren();

    std::vector<Item> m_items;  // sorted by start (stable)
    double m_duration = 0.0;
    double m_lastStart = 0.0;
    double m_time = -1.0;  // last shown time within the loop (-1: none yet)
    long m_loop = 0;       // loop m_time belongs to
};

}  // namespace engine
