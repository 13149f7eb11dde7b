#pragma once
// One animated value (or a Sequence of them), advanced by the Tweens manager once per frame.
// Settings chain: Tweens::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// The ease a tween uses when none is set (the one the value-tweening library defaults to).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Ease of the whole tween (a Sequence eases its timeline; default Linear there).
    Tween& SetEase(Ease ease);
    // Seconds to wait before the tween starts; negative counts as 0. Ignored once started.
    Tween& SetDelay(float seconds);
    // Number of plays (-1: endless; 0 counts as 1). Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance by unscaled time, so the tween runs under a time scale of 0.
    Tween& SetUpdate(bool unscaledTime);
    // Called once when the tween reaches its end; never after the tween was killed.
    Tween& OnComplete(std::function<void()> callback);
    // Called at the end of every play of a looping tween (the last one too, before OnComplete).
    Tween& OnStepComplete(std::function<void()> callback);
    // Names the tween for Tweens::Kill(id).
    Tween& SetId(std::string id);
    // The object the tween animates, for Tweens::Kill(target).
    Tween& SetTarget(const void* target);
    // The tween is killed silently (no callback) as soon as alive() returns false.
    Tween& SetLink(std::function<bool()> alive);

    // Stops the tween for good. complete=true first shows its end value and calls OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const { return !m_killed && !m_complete; }
    bool IsKilled() const { return m_killed; }
    bool IsComplete() const { return m_complete; }
    bool IsStarted() const { return m_started; }
    bool IsUnscaled() const { return m_unscaled; }
    bool IsNested() const { return m_nested; }
    const std::string& Id() const { return m_id; }
    const void* Target() const { return m_target; }
    Ease GetEase() const { return m_ease; }
    float Delay() const { return static_cast<float>(m_delay); }
    int Loops() const { return m_loops; }
    // Seconds of one play (no delay, no loops).
    virtual double LoopDuration() const = 0;
    // Delay plus every loop; an endless tween counts one loop.
    double FullDuration() const;
    // Seconds since the tween was first advanced (delay included).
    double Position() const { return m_position; }

    // Moves to `position` seconds after the start (delay included), showing the value there.
    // Fires OnComplete when the end is reached if fireCallbacks. Used by Tweens and Sequence.
    void Goto(double position, bool fireCallbacks);

protected:
    Tween() = default;
    explicit Tween(Ease ease) : m_ease(ease) {}
    // First time the delay has passed: capture start values.
    virtual void Startup() {}
    // Shows the state `loopTime` seconds into play number `loop` (0-based), already turned
    // around for a backwards yoyo play. loopTime is within [0, LoopDuration()].
    virtual void Render(double loopTime, long loop) = 0;
    // Called once when the tween is killed (a Sequence kills its children).
    virtual void OnKilled() {}
    // Back to the beginning of the first play (a Sequence does this when it restarts a loop).
    virtual void Rewind();
    // Eased progress for t in [0,1] within one play.
    float Eased(double t) const { return EaseValue(m_ease, static_cast<float>(t)); }
    bool Alive() const { return !m_link || m_link(); }

    friend class Sequence;
    friend class Tweens;

private:
    void RenderPlay(long loop, double local);
    // Brings the count of finished plays to `done`, calling OnStepComplete for each new one.
    void StepsDone(long done, bool fireCallbacks);

    Ease m_ease = kDefaultEase;
    double m_delay = 0.0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    std::function<void()> m_onComplete;
    std::function<void()> m_onStepComplete;
    long m_stepsDone = 0;
    std::string m_id;
    const void* m_target = nullptr;
    std::function<bool()> m_link;
    double m_position = 0.0;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_nested = false;
};

// How a tweened value type is blended. Specialise for a type without + - and * float.
template <class T>
struct TweenLerp {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
};

template <>
struct TweenLerp<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// A tween that drives a setter from the getter's value at its start to an end value.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, double duration)
        : m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_end(std::move(endValue)),
          m_duration(duration > 0.0 ? duration : 0.0) {}
    // A tween that starts from a fixed value instead of reading one.
    ValueTween& From(T startValue) {
        m_start = std::move(startValue);
        m_hasFrom = true;
        return *this;
    }
    double LoopDuration() const override { return m_duration; }
    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void Startup() override {
        if (!m_hasFrom && m_getter) m_start = m_getter();
    }
    void Render(double loopTime, long) override {
        const double t = m_duration > 0.0 ? loopTime / m_duration : 1.0;
        const float e = Eased(t);
        if (!m_setter) return;
        // The ends are set exactly, not through the blend, so every ease lands on its target.
        if (e == 1.0f) m_setter(m_end);
        else if (e == 0.0f) m_setter(m_start);
        else m_setter(TweenLerp<T>::Lerp(m_start, m_end, e));
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start{};
    T m_end;
    double m_duration;
    bool m_hasFrom = false;
};

}  // namespace engine
