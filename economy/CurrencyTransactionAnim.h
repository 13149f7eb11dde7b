#pragma once
// The coin and diamond fly effect: icons fly from a start point to the currency counter and
// the caller hears each start and landing and, once, the end of the run. It is cosmetic: it
// never changes a balance. Whoever grants currency credits and saves first, then starts it.
//
// StartAnimation: up to 100 icons, 0.1 s apart; onEnd(false) per landing, onEnd(true) once.
// StartAnimationV2: about 11 icons (an amount of 10 or less: one per unit plus one), 0.05 s
// apart, each landing counting the header's number up to start balance + amount;
// OnAnimationComplete once at the end. An amount of 0 or less completes at once.
#include <functional>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/UiEvent.h"

class CurrecnyAnimObject;
class HeaderCoinHandler;
namespace engine {
class Label;
}

class CurrencyTransactionAnim : public engine::Behaviour {
public:
    // Builds one new icon under parent (inactive until it flies).
    using IconTemplate = std::function<CurrecnyAnimObject&(engine::GameObject& parent)>;

    static constexpr int kMaxIcons = 100;
    static constexpr float kSpawnGap = 0.1f;      // seconds between icons, first flavour
    static constexpr float kCountingGap = 0.05f;  // seconds between icons, counting flavour
    static constexpr int kCountingSmallAmount = 10;
    static constexpr float kCountingStep = 0.1f;  // share of a large amount per icon

    engine::GameObject* m_startPoint = nullptr;
    engine::GameObject* m_endPoint = nullptr;
    IconTemplate m_coinTemplate;
    IconTemplate m_diamondTemplate;
    float m_moveSpeed = 0.5f;  // seconds of one flight
    int m_totalSpawn = 10;
    HeaderCoinHandler* m_headerCoinHandler = nullptr;
    CurrencyType m_currencyType = CurrencyType::Coin;
    std::vector<CurrecnyAnimObject*> m_pooledObject;
    engine::RoutineHandle animationRoutine;
    std::function<void(int)> m_onStartEvent;
    std::function<void(bool)> m_onEndEvent;
    engine::Label* m_updateText = nullptr;
    int totalSpawned = 0;
    int totalReached = 0;

    // Heard from every instance; a listener may remove itself while it is called.
    static inline engine::UiEvent<int> OnStartAnimation;  // icon i started (first flavour)
    static inline engine::UiEvent<> OnEndAnimation;       // an icon landed
    static inline engine::UiEvent<> OnAnimationComplete;  // a counting run's last icon landed

    bool IsStarted() const { return m_isStarted; }
    bool IsFinisehd() const { return m_isFinished; }

    // First flavour; null points keep the current ones; onStart/onEnd replace earlier ones.
    void StartAnimation(CurrencyType currencyType, int totalCurrency, engine::GameObject* startPoint,
                        engine::GameObject* endPoint, std::function<void(int)> onStart,
                        std::function<void(bool)> onEnd);
    // Counting flavour, writing into the header's number (duration has no effect).
    void StartAnimationV2(CurrencyType currencyType, int totalCurrency, float duration, engine::GameObject* startPoint,
                          engine::GameObject* endPoint);
    // Counting flavour without a number to count up.
    void StartCoinAnimationV2(CurrencyType currencyType, int totalCurrency, float duration,
                              engine::GameObject* startPoint, engine::GameObject* endPoint);
    // Counting flavour into a number of the caller's, from `from` up to from + totalCurrency
    // (a screen that credited the balance before it shows the picture of it).
    void StartCountingInto(CurrencyType currencyType, int totalCurrency, engine::Label* text, int from,
                           engine::GameObject* startPoint, engine::GameObject* endPoint);
    // A run was started and has not yet completed (an amount of 0 completes at once).
    bool IsRunning() const { return !m_completed; }

    // Stops spawning; icons in flight still land, and the shortened run still completes.
    void OnDisable() override;

private:
    enum class Flavour { None, Spawn, Counting };
    void BeginRun(Flavour flavour, engine::GameObject* startPoint, engine::GameObject* endPoint,
                  CurrencyType currencyType);
    CurrecnyAnimObject* TakeIcon();
    engine::Vec2 StartPosition() const;
    engine::Vec2 EndPosition() const;
    engine::Routine SpawnIcons(int run);
    engine::Routine CountUp(int run, int to, int startBalance);
    void OnLanded(CurrecnyAnimObject& icon, int run);
    void SpawningDone(int run);
    // Completes the run once, when spawning has ended and every icon sent has landed.
    void CompleteIfDone();

    // The points of the current run may go while icons still leave (a reward panel closing):
    // then the icons keep to where the points last were.
    std::function<bool()> m_startAlive, m_endAlive;
    mutable engine::Vec2 m_lastStart, m_lastEnd;
    bool m_isStarted = false;
    bool m_isFinished = false;
    int m_run = 0;
    Flavour m_flavour = Flavour::None;
    bool m_spawning = false;
    bool m_completed = true;
};
