#pragma once
// The one door through which the game reports to analytics. An event is built one
// parameter per call and sent with the call that says so; parameters wait grouped by
// their event's name, so a send carries only its own event's parameters (any still
// waiting for another name go out first as their own event). Every logging and
// user-property call waits behind the readiness gate: calls made before the client is
// ready are kept in our own bounded queue and replayed in call order. Nothing here
// throws into the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/AnalyticsSink.h"
#include "core/GameVariables.h"

class GAHelper {
public:
    static constexpr const char* kTag = "[GAHelper:] ";
    static constexpr const char* kTestDebugEventsKey = "test_debug_events";
    // Calls held before the client is ready; past this the oldest are dropped (logged once).
    static constexpr size_t kMaxDeferred = 10000;

    // Queues one parameter of eventCategory; when sendTrigger is true, logs the event.
    static void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                                 const std::string& eventLabel, bool sendTrigger);
    static void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                                 const char* eventLabel, bool sendTrigger);
    // Integer parameter, sign-extended to 64 bits.
    static void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, int eventLabel,
                                 bool sendTrigger);
    // Floating parameter, widened to 64 bits.
    static void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, float eventLabel,
                                 bool sendTrigger);
    // The pending-list step for an already built parameter, behind the gate.
    static void LogFireBaseEventV2(const std::string& eventCategory, AnalyticsParameter parameter, bool sendTrigger);
    // Logs one event with exactly these parameters, behind the gate; pending ones are untouched.
    static void LogFireBaseEvent(const std::string& currentevent, const std::vector<AnalyticsParameter>& params);

    // Sets a user property (the integer form sends its decimal text), behind the gate.
    static void UserProperty(const std::string& name, const std::string& property);
    static void UserProperty(const std::string& name, const char* property);
    static void UserProperty(const std::string& name, int property);

    // Charges a spend to the player's bought or earned total of that currency: the bought
    // total when 80 % of amount is at most it, else the earned total (Coin and Diamond only;
    // the totals stay at 0 or more). The balance itself is lowered by the caller. No gate.
    static void spendVirtualCurrency(int amountToUnlock, CurrencyType currencyType, const std::string& itemName);
    // True when 80 % of amount (32-bit float, as the spend rule) is at most bought.
    static bool SpendFitsBought(int amount, int bought);

    // A parameter built apart from the pending list (the list forms below).
    struct Parameter {
        std::string parameterName;
        std::variant<std::string, int64_t, double> parameterValue;
        Parameter(std::string name, std::string value)
            : parameterName(std::move(name)), parameterValue(std::move(value)) {}
        Parameter(std::string name, int64_t value) : parameterName(std::move(name)), parameterValue(value) {}
        Parameter(std::string name, double value) : parameterName(std::move(name)), parameterValue(value) {}
        // The client parameter: integer, float or string by the value held.
        AnalyticsParameter GetParameter() const;
    };
    // One client parameter per element, in order.
    static std::vector<AnalyticsParameter> GetListOfFirebaseParam(const std::vector<Parameter>& eventToSend);

    // The older pending-list step: a call for another name than the pending one first sends
    // what is pending as its own event. A failing send is logged with its step's label
    // ("LogFireBaseEvent_A1"/"_A2" for text, "_B1"/"_B2" for numbers). Behind the gate.
    static void LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction,
                                   const std::string& eventLabel, bool sendTrigger);
    static void LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction, int eventLabel,
                                   bool sendTrigger);
    static void LogFireBaseEventV1(const std::string& eventCategory, const std::string& eventAction, float eventLabel,
                                   bool sendTrigger);

    static void StartSession() {}
    // Stored in the preference "test_debug_events" (1 true); nothing reads it.
    static bool TEST_DEBUG_EVENTS();
    static void TEST_DEBUG_EVENTS(bool value);

    // Whether the analytics client is ready: ClientReadiness::initialized (which the
    // remote-configuration manager raises) unless a gate was set (tests).
    static bool IsReady();
    static void SetReadinessGate(std::function<bool()> gate);
    // Replays held calls when the client is ready (also run by every call and each frame).
    static void DrainDeferred();
    // Calls held behind the gate.
    static size_t DeferredCount();
    // Names of the events with parameters waiting for their send.
    static std::vector<std::string> PendingEventNames();

    // Drops pending parameters and held calls; the client counts as ready (tests).
    static void ClearPendingForTests();
};
