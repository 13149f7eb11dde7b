#pragma once
// A second, thinner analytics facade kept beside GAHelper: the app-open report and
// parameter records that hold one typed value. Its other reports are deliberately empty;
// the game reports through GAHelper and the event catalogue.
#include <string>
#include <vector>

#include "ui/BaseManager.h"

// Parameter records of the facade: an event name, a parameter name and one typed value.
struct AnalyticEventParamNames {
    struct EventParams {
        virtual ~EventParams() = default;
        std::string EventName, ParameterName;
        // "Event {name}, Param {parameter}, Value {value}" (the base record has no value).
        virtual std::string ToString() const;
    };
    struct EventParamsInt : EventParams {
        int Value = 0;
        std::string ToString() const override;
    };
    struct EventParamsFloat : EventParams {
        float Value = 0.0f;
        std::string ToString() const override;
    };
    struct EventParamsString : EventParams {
        std::string Value;
        std::string ToString() const override;
    };
};

class AnalyticsManager : public BaseManager {
public:
    static constexpr const char* kTag = "[AnalyticsManager:] ";
    // The analytics client's standard name of the app-open event.
    static constexpr const char* kAppOpenEvent = "app_open";
    // The first manager; it survives scene changes (a later one removes its own object).
    static inline AnalyticsManager* instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInternetStatusChanged(int /*reachability*/) {}

    // Logs the app-open event with no parameters, behind the analytics readiness gate.
    static void SendAppOpen();
    static void SendSessionCount() {}
    static void SendInstallDays() {}
    static void SendGameplayCount() {}
    static void SetUserProperty(const std::string&, const std::string&) {}
    static void SetUserProperty(const std::string&, int) {}
    static void LogFirebaseEvent(const std::vector<AnalyticEventParamNames::EventParams*>&, bool) {}
    static void LogFireBaseEvent(AnalyticEventParamNames::EventParams&, bool) {}
    // Store value into the record, which must be of the matching kind (another kind is
    // logged and left unchanged); nothing is sent.
    static void LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, int value, bool fireImmediate);
    static void LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, const std::string& value,
                                 bool fireImmediate);
    static void LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, float value, bool fireImmediate);

private:
    int m_subscription = -1;
};
