/*
 * Turns logging and user-property calls into steps that run at once or wait in a queue, and feeds
 * their results to the analytics sink. A public call builds its parameter, Gate (or the shortcut
 * in LogFireBaseEventV2) runs or holds the step, a pending step gathers parameters by event name,
 * and Deliver hands over the finished event. They share the single DispatchState behind D(), which
 * has no lock, so calls must not overlap across threads. The sink may call back in while a step
 * runs, so a pending step empties the shared list before it sends. The spend rule and the debug
 * preference bypass the queue.
 */
#include "analytics/GAHelper.h"

#include <deque>
#include <exception>
#include <utility>

#include "analytics/ClientReadiness.h"
#include "core/QLNPlayerState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

struct PendingGroup {
    std::string name;
    std::vector<AnalyticsParameter> params;
};

struct DispatchState {
    std::vector<PendingGroup> pending;  // in the order each name first queued a parameter
    // Whole calls wait here, not finished events: a held call has not yet added its parameter to
    // pending.
    std::deque<std::function<void()>> deferred;
    std::function<bool()> gate;
    // True while DrainDeferred replays; new calls then queue up instead of overtaking the held
    // ones.
    bool draining = false;
    bool registered = false;
    bool overflowLogged = false;
};

DispatchState& D() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it ready.
    static DispatchState d;
    return d;
}

void LogFailure(const std::string& what, const std::string& why) {
    engine::Log::Error(std::string(GAHelper::kTag) + what + " failed: " + why);
}

// Runs one step; a failure is logged and the game goes on.
template <typename Step>
void RunSafely(Step&& action, const char* what) {
    try {
        action();
    } catch (const std::exception& e) {
        LogFailure(what, e.what());
    } catch (...) {
        LogFailure(what, "unknown error");
    }
}

// Hands one event to the sink; a failure is logged (under the step's label when it has
// one) and the event is gone.
void Deliver(PendingGroup&& group, const char* label = nullptr) {
    // The name is moved into the event here, so the failure text below must read event.name, not
    // group.name.
    AnalyticsEvent event{std::move(group.name), std::move(group.params)};
    const auto failed = [&](const char* why) {
        // A label replaces the usual tag: "LogFireBaseEvent_A2 shop: why" against "[GAHelper:]
        // LogFireBaseEvent shop failed: why".
        if (label) engine::Log::Error(std::string(label) + " " + event.name + ": " + why);
        else LogFailure("LogFireBaseEvent " + event.name, why);
    };
    try {
        // Exceptions stop here rather than in RunSafely, so when several groups go out in a row
        // one failure does not hold back the rest.
        Analytics::Sink().LogEvent(event);
    } catch (const std::exception& e) {
        failed(e.what());
    } catch (...) {
        failed("unknown error");
    }
}

void PendingStep(const std::string& eventCategory, AnalyticsParameter&& parameter, bool sendTrigger) {
    DispatchState& d = D();
    PendingGroup* group = nullptr;
    for (PendingGroup& g : d.pending)
        if (g.name == eventCategory) group = &g;
    if (!group) {
        d.pending.push_back(PendingGroup{eventCategory, {}});
        // Taken after push_back, which may move the vector's elements; the pointer holds only
        // until the list next changes.
        group = &d.pending.back();
        group->params.reserve(16);
    }
    group->params.push_back(std::move(parameter));
    if (!sendTrigger) return;
    // The list is emptied before anything is handed on, so a failing sink leaves nothing
    // behind and a sink that reports again starts from a clean list.
    std::vector<PendingGroup> groups = std::move(d.pending);
    d.pending.clear();
    // The triggering event is set aside so that it goes out last. With A:[x] and B:[y] pending, a
    // triggering call for B with z sends A:[x], then B:[y, z].
    PendingGroup mine;
    for (PendingGroup& g : groups) {
        if (g.name == eventCategory) mine = std::move(g);
        else Deliver(std::move(g));
    }
    Deliver(std::move(mine));
}

void RegisterReadiness() {
    DispatchState& d = D();
    // One outstanding callback is enough, because a single drain replays the whole queue.
    if (d.registered) return;
    // Set before Add, so that a callback run from inside Add would still leave the flag cleared.
    d.registered = true;
    ClientReadiness::Add([] {
        // Cleared before draining, so a call held later can register again.
        D().registered = false;
        GAHelper::DrainDeferred();
    });
}

// Runs the step at once when the client is ready and nothing is held; otherwise holds it.
template <typename Step>
void Gate(Step&& step) {
    DispatchState& d = D();
    // Older calls go first; without this drain, a call arriving just after the client became ready
    // would have to join the queue behind them.
    if (!d.deferred.empty()) GAHelper::DrainDeferred();
    if (!d.draining && d.deferred.empty() && GAHelper::IsReady()) {
        RunSafely(step, "analytics step");
        return;
    }
    // At the limit one call leaves for each that enters, so the count stays at 10000. A dropped
    // call takes its parameter along, and its event may later go out without it.
    if (d.deferred.size() >= GAHelper::kMaxDeferred) {
        d.deferred.pop_front();
        if (!d.overflowLogged)
            engine::Log::Error(std::string(GAHelper::kTag) + "the analytics client is not ready and " +
                               std::to_string(GAHelper::kMaxDeferred) + " calls wait; the oldest are dropped");
        d.overflowLogged = true;
    }
    d.deferred.push_back(std::function<void()>(std::forward<Step>(step)));
    // When the client is ready but a replay is under way, no callback is needed: the running loop
    // reaches the new step.
    if (!GAHelper::IsReady()) RegisterReadiness();
}

}  // namespace

bool GAHelper::IsReady() {
    const DispatchState& d = D();
    return d.gate ? d.gate() : ClientReadiness::initialized;
}

// An empty function brings back the ClientReadiness flag. Setting a gate does not itself drain the
// queue.
void GAHelper::SetReadinessGate(std::function<bool()> gate) { D().gate = std::move(gate); }

void GAHelper::DrainDeferred() {
    DispatchState& d = D();
    // The draining test stops a replayed step from starting a second, nested replay. Readiness is
    // tested once, on entry, not before each step.
    if (d.draining || d.deferred.empty() || !IsReady()) return;
    d.draining = true;
    // Calls made by a replayed step join the end of the queue and keep their order.
    while (!d.deferred.empty()) {
        // Moved out and popped before it runs, since the step may log again and Gate, at the
        // limit, pops the front; that must not destroy the step being run.
        auto action = std::move(d.deferred.front());
        d.deferred.pop_front();
        RunSafely(action, "deferred analytics step");
    }
    d.draining = false;
    // A later overflow is logged anew once the queue has been emptied.
    d.overflowLogged = false;
}

size_t GAHelper::DeferredCount() { return D().deferred.size(); }

std::vector<std::string> GAHelper::PendingEventNames() {
    std::vector<std::string> names;
    // Parameters inside calls still held in deferred are not counted here, as they have not
    // reached the pending list.
    for (const PendingGroup& g : D().pending) names.push_back(g.name);
    return names;
}

void GAHelper::LogFireBaseEventV2(const std::string& eventCategory, AnalyticsParameter parameter, bool sendTrigger) {
    DispatchState& d = D();
    if (!d.draining && d.deferred.empty() && IsReady()) {  // the usual case: no copies
        // Capturing by reference is fine because the step finishes before this function returns;
        // the held form below must own its values.
        RunSafely([&] { PendingStep(eventCategory, std::move(parameter), sendTrigger); }, "analytics step");
        return;
    }
    Gate([eventCategory, parameter = std::move(parameter), sendTrigger]() mutable {
        PendingStep(eventCategory, std::move(parameter), sendTrigger);
    });
}

void GAHelper::LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                                const std::string& eventLabel, bool sendTrigger) {
    LogFireBaseEventV2(eventCategory, AnalyticsParameter(eventAction, AnalyticsValue(eventLabel)), sendTrigger);
}

void GAHelper::LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                                const char* eventLabel, bool sendTrigger) {
    // Null becomes an empty string, since building std::string from null is undefined. Passing a
    // std::string picks the text overload instead of this one again.
    LogFireBaseEvent(eventCategory, eventAction, std::string(eventLabel ? eventLabel : ""), sendTrigger);
}

void GAHelper::LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, int eventLabel,
                                bool sendTrigger) {
    LogFireBaseEventV2(eventCategory, AnalyticsParameter{eventAction, AnalyticsValue::Int(eventLabel)}, sendTrigger);
}

void GAHelper::LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, float eventLabel,
                                bool sendTrigger) {
    LogFireBaseEventV2(eventCategory,
                       AnalyticsParameter{eventAction, AnalyticsValue::Float(static_cast<double>(eventLabel))},
                       sendTrigger);
}

void GAHelper::LogFireBaseEvent(const std::string& currentevent, const std::vector<AnalyticsParameter>& params) {
    // Both arguments are copied, as the step may run after the caller's objects are gone. An empty
    // list still sends an event.
    Gate([currentevent, params] { Deliver(PendingGroup{currentevent, params}); });
}

AnalyticsParameter GAHelper::Parameter::GetParameter() const {
    if (const auto* i = std::get_if<int64_t>(&parameterValue)) return {parameterName, AnalyticsValue::Int(*i)};
    if (const auto* f = std::get_if<double>(&parameterValue)) return {parameterName, AnalyticsValue::Float(*f)};
    // With the integer and floating cases handled, the string alternative is the one left.
    return {parameterName, AnalyticsValue(std::get<std::string>(parameterValue))};
}

std::vector<AnalyticsParameter> GAHelper::GetListOfFirebaseParam(const std::vector<Parameter>& eventToSend) {
    std::vector<AnalyticsParameter> params;
    params.reserve(eventToSend.size());
    for (const Parameter& p : eventToSend) params.push_back(p.GetParameter());
    return params;
}

namespace {

// The older step: what is pending for other names goes out first (label 2), then this
// call's parameter joins its event, which sends when asked (label 1).
void PendingStepV1(const std::string& eventCategory, AnalyticsParameter&& parameter, bool sendTrigger,
                   const char* label1, const char* label2) {
    DispatchState& d = D();
    std::vector<PendingGroup> others;
    // Starts empty so that a name with nothing pending still gets a group; otherwise the loop
    // replaces it with the waiting one.
    PendingGroup mine{eventCategory, {}};
    for (PendingGroup& g : d.pending) {
        if (g.name == eventCategory) mine = std::move(g);
        else others.push_back(std::move(g));
    }
    d.pending.clear();
    // Runs even when sendTrigger is false. With A:[x] pending, a call for B with y and no trigger
    // sends A:[x] and leaves B:[y] waiting.
    for (PendingGroup& g : others) Deliver(std::move(g), label2);
    mine.params.push_back(std::move(parameter));
    if (sendTrigger) Deliver(std::move(mine), label1);
    else d.pending.push_back(std::move(mine));
}

}  // namespace

void GAHelper::LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction,
                                  const std::string& eventLabel, bool sendTrigger) {
    Gate([eventCategory, p = AnalyticsParameter(eventAction, AnalyticsValue(eventLabel)), sendTrigger]() mutable {
        PendingStepV1(eventCategory, std::move(p), sendTrigger, "LogFireBaseEvent_A1", "LogFireBaseEvent_A2");
    });
}

void GAHelper::LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction, int eventLabel,
                                  bool sendTrigger) {
    Gate([eventCategory, p = AnalyticsParameter(eventAction, AnalyticsValue::Int(eventLabel)), sendTrigger]() mutable {
        PendingStepV1(eventCategory, std::move(p), sendTrigger, "LogFireBaseEvent_B1", "LogFireBaseEvent_B2");
    });
}

void GAHelper::LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction, float eventLabel,
                                  bool sendTrigger) {
    Gate([eventCategory, p = AnalyticsParameter(eventAction, AnalyticsValue::Float(static_cast<double>(eventLabel))),
          sendTrigger]() mutable {
        // The integer form uses the same two labels, so the log does not tell which numeric form
        // failed.
        PendingStepV1(eventCategory, std::move(p), sendTrigger, "LogFireBaseEvent_B1", "LogFireBaseEvent_B2");
    });
}

void GAHelper::UserProperty(const std::string& name, const std::string& property) {
    // This bypasses Deliver, so a failure is caught by RunSafely and logged under the general step
    // label, without the property's name.
    Gate([name, property] { Analytics::Sink().SetUserProperty(name, property); });
}

void GAHelper::UserProperty(const std::string& name, const char* property) {
    UserProperty(name, std::string(property ? property : ""));
}

void GAHelper::UserProperty(const std::string& name, int property) { UserProperty(name, std::to_string(property)); }

bool GAHelper::SpendFitsBought(int amount, int bought) {
    // For an amount of 100 the threshold is about 80, so 90 bought passes and 70 does not. Whole
    // numbers above 16777216 may be rounded in the conversion to float.
    return static_cast<float>(amount) * 0.8f <= static_cast<float>(bought);
}

void GAHelper::spendVirtualCurrency(int amountToUnlock, CurrencyType currencyType, const std::string& /*itemName*/) {
    if (currencyType == CurrencyType::Coin) {
        // The full amount goes to one total and is not split. Because the rule asks for only 80 %,
        // the difference handed to the setter can be negative: 90 - 100 = -10.
        if (SpendFitsBought(amountToUnlock, QLNPlayerState::BoughtCoin()))
            QLNPlayerState::BoughtCoin(QLNPlayerState::BoughtCoin() - amountToUnlock);
        else QLNPlayerState::EarnedCoin(QLNPlayerState::EarnedCoin() - amountToUnlock);
    } else if (currencyType == CurrencyType::Diamond) {
        if (SpendFitsBought(amountToUnlock, QLNPlayerState::BoughtDiamond()))
            QLNPlayerState::BoughtDiamond(QLNPlayerState::BoughtDiamond() - amountToUnlock);
        else QLNPlayerState::EarnedDiamond(QLNPlayerState::EarnedDiamond() - amountToUnlock);
    }
}

// A missing key reads as 0, and any stored value other than 1 also counts as false.
bool GAHelper::TEST_DEBUG_EVENTS() { return engine::Prefs::GetInt(kTestDebugEventsKey, 0) == 1; }
void GAHelper::TEST_DEBUG_EVENTS(bool value) { engine::Prefs::SetInt(kTestDebugEventsKey, value ? 1 : 0); }

void GAHelper::ClearPendingForTests() {
    DispatchState& d = D();
    d.pending.clear();
    d.deferred.clear();
    d.draining = false;
    d.overflowLogged = false;
    // A callback already given to ClientReadiness is not withdrawn; if it fires later it simply
    // drains whatever is held then.
    d.registered = false;
    // This gate stays in place after the call, so a test of the not-ready path must set its own
    // gate afterwards.
    d.gate = [] { return true; };
}
