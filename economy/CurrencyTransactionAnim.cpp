/*
 * Sends currency icons from a start point to an end point, one at a time, and reports when the
 * whole run is over. Each public start method goes through BeginRun, which gives the run a new
 * number, and then starts a coroutine: SpawnIcons with the caller's callbacks, or CountUp, which
 * hands every icon the tally to show. Icons come back through OnLanded into a shared pool. A run
 * completes when spawning has ended and the landings match the icons sent, whichever of the two
 * comes last.
 */
#include "economy/CurrencyTransactionAnim.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/QLNPlayerState.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/Log.h"
#include "engine/tween/TweenLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/CurrecnyAnimObject.h"
#include "ui/ScreenKit.h"

namespace {

constexpr const char* kTag = "[CurrencyTransactionAnim:] ";
constexpr const char* kStepLog = "deltaTime: ";
constexpr float kIconSize = 96;            // canvas units
constexpr float kIconLandingScale = 0.7f;  // icons shrink into the counter

// The stock icon: the currency's art, shrinking as it flies.
CurrecnyAnimObject& StockIcon(engine::GameObject& parent, CurrencyType type) {
    engine::Image& image = ui::Icon(parent, "CurrencyIcon", {0, 0, kIconSize, kIconSize}, ui::CurrencyIcon(type));
    engine::GameObject& go = image.gameObject();
    go.Rect().pivot = {0.5f, 0.5f};
    image.raycastTarget = false;
    auto& icon = go.AddComponent<CurrecnyAnimObject>();
    icon.m_scaleEndValue = {kIconLandingScale, kIconLandingScale};
    go.SetActive(false);
    return icon;
}

int Balance(CurrencyType type) {
    return type == CurrencyType::Diamond ? QLNPlayerState::DiamondBalance() : QLNPlayerState::CoinBalance();
}

// Logs an exception thrown by a caller's callback and goes on; uncaught, one from onStart would
// end SpawnIcons before SpawningDone, and the run would not complete.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(kTag) + what + " failed");
    }
}

}  // namespace

// If this object is inactive, SpawningDone finds nothing sent and completes the run at once, so
// onEnd(true) arrives before this method returns.
void CurrencyTransactionAnim::StartAnimation(CurrencyType currencyType, int totalCurrency,
                                             engine::GameObject* startPoint, engine::GameObject* endPoint,
                                             std::function<void(int)> onStart, std::function<void(bool)> onEnd) {
    m_onStartEvent = std::move(onStart);
    m_onEndEvent = std::move(onEnd);
    m_isStarted = true;
    m_isFinished = false;
    m_totalSpawn = std::clamp(totalCurrency, 0, kMaxIcons);
    BeginRun(Flavour::Spawn, startPoint, endPoint, currencyType);
    if (!IsActiveAndEnabled()) {
        engine::Log::Error(std::string(kTag) + "started while inactive; nothing flies");
        SpawningDone(m_run);
        return;
    }
    animationRoutine = StartRoutine(SpawnIcons(m_run));
}

void CurrencyTransactionAnim::StartAnimationV2(CurrencyType currencyType, int totalCurrency, float,
                                               engine::GameObject* startPoint, engine::GameObject* endPoint) {
    BeginRun(Flavour::Counting, startPoint, endPoint, currencyType);
    // Must follow BeginRun, which clears m_updateText, and precede StartRoutine, because CountUp
    // reads the label when its body runs.
    if (m_headerCoinHandler)
        m_updateText = currencyType == CurrencyType::Diamond ? m_headerCoinHandler->m_diamondValueText
                                                             : m_headerCoinHandler->m_coinValueText;
    if (!IsActiveAndEnabled()) {
        engine::Log::Error(std::string(kTag) + "started while inactive; nothing flies");
        SpawningDone(m_run);
        return;
    }
    animationRoutine = StartRoutine(CountUp(m_run, totalCurrency, Balance(currencyType)));
}

void CurrencyTransactionAnim::StartCoinAnimationV2(CurrencyType currencyType, int totalCurrency, float,
                                                   engine::GameObject* startPoint, engine::GameObject* endPoint) {
    BeginRun(Flavour::Counting, startPoint, endPoint, currencyType);
    if (!IsActiveAndEnabled()) {
        engine::Log::Error(std::string(kTag) + "started while inactive; nothing flies");
        SpawningDone(m_run);
        return;
    }
    animationRoutine = StartRoutine(CountUp(m_run, totalCurrency, Balance(currencyType)));
}

void CurrencyTransactionAnim::StartCountingInto(CurrencyType currencyType, int totalCurrency, engine::Label* text,
                                                int from, engine::GameObject* startPoint,
                                                engine::GameObject* endPoint) {
    BeginRun(Flavour::Counting, startPoint, endPoint, currencyType);
    m_updateText = text;
    if (!IsActiveAndEnabled()) {
        engine::Log::Error(std::string(kTag) + "started while inactive; nothing flies");
        // No icon will land to move the number, so the final total is written here; the sum is
        // made in long long because from + totalCurrency may exceed int.
        if (text && totalCurrency > 0) text->text = std::to_string(static_cast<long long>(from) + totalCurrency);
        SpawningDone(m_run);
        return;
    }
    animationRoutine = StartRoutine(CountUp(m_run, totalCurrency, from));
}

void CurrencyTransactionAnim::BeginRun(Flavour flavour, engine::GameObject* startPoint, engine::GameObject* endPoint,
                                       CurrencyType currencyType) {
    StopRoutine(animationRoutine);  // a new run replaces one still spawning
    if (startPoint) m_startPoint = startPoint;
    if (endPoint) m_endPoint = endPoint;
    m_startAlive = m_startPoint ? engine::TweenLink::For(*m_startPoint) : std::function<bool()>{};
    m_endAlive = m_endPoint ? engine::TweenLink::For(*m_endPoint) : std::function<bool()>{};
    // This object's own position stands in until a live point supplies one; StartPosition and
    // EndPosition then refresh these for each icon, so moving points are followed.
    m_lastStart = m_lastEnd = gameObject().Rect().WorldPosition();
    m_currencyType = currencyType;
    m_updateText = nullptr;
    m_flavour = flavour;
    // Landing callbacks carry the number of their run, so icons still flying from the previous one
    // no longer match and leave the new counts alone.
    ++m_run;
    totalSpawned = 0;
    totalReached = 0;
    m_spawning = true;
    m_completed = false;
}

// Reuses the icon that has been back longest and builds one when the pool is empty. An icon is out
// of the pool while it flies, so it cannot be handed out twice.
CurrecnyAnimObject* CurrencyTransactionAnim::TakeIcon() {
    if (!m_pooledObject.empty()) {
        CurrecnyAnimObject* icon = m_pooledObject.front();
        m_pooledObject.erase(m_pooledObject.begin());
        return icon;
    }
    const IconTemplate& make = m_currencyType == CurrencyType::Diamond ? m_diamondTemplate : m_coinTemplate;
    return make ? &make(gameObject()) : &StockIcon(gameObject(), m_currencyType);
}

engine::Vec2 CurrencyTransactionAnim::StartPosition() const {
    if (m_startAlive && m_startAlive()) m_lastStart = m_startPoint->Rect().WorldPosition();
    return m_lastStart;
}

engine::Vec2 CurrencyTransactionAnim::EndPosition() const {
    if (m_endAlive && m_endAlive()) m_lastEnd = m_endPoint->Rect().WorldPosition();
    return m_lastEnd;
}

engine::Routine CurrencyTransactionAnim::SpawnIcons(int run) {
    for (int i = 0; i < m_totalSpawn; ++i) {
        CurrecnyAnimObject* icon = TakeIcon();
        ++totalSpawned;
        icon->StartAnim(StartPosition(), EndPosition(), m_moveSpeed,
                        [this, run](CurrecnyAnimObject& landed) { OnLanded(landed, run); });
        OnStartAnimation.Invoke(i);
        if (m_onStartEvent) Guarded("a start callback", [&] { m_onStartEvent(i); });
        co_await engine::WaitSeconds(kSpawnGap);
    }
    // The handle is cleared before completion because onEnd(true) may start another run, whose new
    // handle must not be overwritten afterwards.
    animationRoutine = {};
    SpawningDone(run);
}

// Sends icons with rising tallies until one carries the full amount. For 5 the step is 0.2 and the
// tallies are 1, 1, 2, 3, 4, 5; for 100 it is 0.1 and they are 1, 10, 20 and so on to 100. An
// amount of 1 takes a single icon, and 0 or less skips the loop.
engine::Routine CurrencyTransactionAnim::CountUp(int run, int to, int startBalance) {
    const float step = to <= 0 ? 0.0f : to <= kCountingSmallAmount ? 1.0f / static_cast<float>(to) : kCountingStep;
    engine::Log::Info(std::string(kTag) + kStepLog + std::to_string(step));
    engine::Label* text = m_updateText;
    // The number may go before the run ends (its screen closing): then icons only fly.
    const auto textAlive = text ? engine::TweenLink::For(text->gameObject(), text) : std::function<bool()>{};
    int tally = 0;
    for (int i = 0; tally < to; ++i) {
        // Progress counted from the icon number (not summed), so it lands on exactly 1.
        float progress = static_cast<float>(i) * step;
        if (progress > 1.0f - 1e-5f) progress = 1.0f;
        tally = static_cast<int>(1.0f + static_cast<float>(to - 1) * progress);
        // Above 2^24 a float cannot hold every int, so without this assignment the truncated tally
        // could stay below the amount and the loop would never end.
        if (progress == 1.0f) tally = to;
        CurrecnyAnimObject* icon = TakeIcon();
        ++totalSpawned;
        engine::Label* liveText = textAlive && textAlive() ? text : nullptr;
        icon->StartAnimation(StartPosition(), EndPosition(), m_moveSpeed, tally, startBalance, liveText,
                             [this, run](CurrecnyAnimObject& landed) { OnLanded(landed, run); });
        co_await engine::WaitSeconds(kCountingGap);
    }
    animationRoutine = {};
    SpawningDone(run);
}

// Pools the icon whichever run it belongs to, then counts it if that run is still the current one.
// OnEndAnimation is raised for outdated icons too, so its calls may outnumber totalReached.
void CurrencyTransactionAnim::OnLanded(CurrecnyAnimObject& icon, int run) {
    icon.gameObject().SetActive(false);
    m_pooledObject.push_back(&icon);
    const bool current = run == m_run && !m_completed;
    if (current) ++totalReached;
    OnEndAnimation.Invoke();
    if (!current) return;  // an icon of a run that a newer one replaced
    if (m_flavour == Flavour::Spawn && m_onEndEvent) Guarded("an end callback", [&] { m_onEndEvent(false); });
    CompleteIfDone();
}

void CurrencyTransactionAnim::SpawningDone(int run) {
    if (run != m_run) return;
    m_spawning = false;
    CompleteIfDone();
}

void CurrencyTransactionAnim::CompleteIfDone() {
    if (m_spawning || m_completed || totalReached < totalSpawned) return;
    // Set before the callbacks, which may start a new run: BeginRun resets the flag and nothing
    // here sets it again afterwards.
    m_completed = true;
    if (m_flavour == Flavour::Spawn) {
        m_isFinished = true;
        if (m_onEndEvent) Guarded("an end callback", [&] { m_onEndEvent(true); });
    } else {
        OnAnimationComplete.Invoke();
    }
}

void CurrencyTransactionAnim::OnDisable() {
    if (!m_spawning) return;
    // A stopped coroutine does not reach its own SpawningDone, so that is called here; with no
    // icon in the air the run completes during this call.
    StopRoutine(animationRoutine);
    animationRoutine = {};
    SpawningDone(m_run);
}
