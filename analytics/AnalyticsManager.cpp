/*
 * Keeps one manager alive across scenes, subscribes it to internet status changes and fills typed
 * parameter records. The LogFireBaseEvent overloads share one template that stores the value if
 * the record's runtime type matches. Only SendAppOpen passes anything on, through GAHelper.
 */
#include "analytics/AnalyticsManager.h"

#include <array>
#include <charconv>

#include "analytics/ContentQueries.h"
#include "core/Installed.h"
#include "analytics/GAHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

std::string Describe(const AnalyticEventParamNames::EventParams& p, const std::string& value) {
    return "Event " + p.EventName + ", Param " + p.ParameterName + ", Value " + value;
}

// The shortest text that reads back as the same 32-bit float ("0.1", "3.5", "12").
std::string FloatText(float v) {
    // to_chars writes no terminator, so the string is built from the buffer's start and the
    // returned end.
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

// The pointer form of dynamic_cast yields null on a mismatch instead of throwing. Passing 3 with
// an EventParamsFloat record therefore logs an error rather than converting the number.
template <typename Record, typename Value>
void Store(AnalyticEventParamNames::EventParams& eventParams, Value&& value, const char* kind) {
    if (auto* record = dynamic_cast<Record*>(&eventParams)) {
        record->Value = std::forward<Value>(value);
        return;
    }
    engine::Log::Error(std::string(AnalyticsManager::kTag) + "LogFireBaseEvent: " + eventParams.EventName + "/" +
                       eventParams.ParameterName + " does not hold a " + kind + " value");
}

}  // namespace

std::string AnalyticEventParamNames::EventParams::ToString() const { return Describe(*this, ""); }
std::string AnalyticEventParamNames::EventParamsInt::ToString() const { return Describe(*this, std::to_string(Value)); }
std::string AnalyticEventParamNames::EventParamsFloat::ToString() const { return Describe(*this, FloatText(Value)); }
std::string AnalyticEventParamNames::EventParamsString::ToString() const { return Describe(*this, Value); }

// A duplicate returns before touching instance, so the first manager stays registered while the
// duplicate's object is destroyed.
void AnalyticsManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::Start() {
    // A negative id means not subscribed, which prevents a second listener. The lambda captures
    // this, so it must be removed before the manager goes away.
    if (m_subscription < 0)
        m_subscription =
            Installed<ContentQueries>::Get().AddInternetStatusListener([this](int r) { OnInternetStatusChanged(r); });
}

// Resetting the id makes a repeated call harmless; OnDestroy relies on this when OnDisable has
// already run.
void AnalyticsManager::OnDisable() {
    if (m_subscription >= 0) Installed<ContentQueries>::Get().RemoveInternetStatusListener(m_subscription);
    m_subscription = -1;
}

void AnalyticsManager::OnDestroy() {
    OnDisable();
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::SendAppOpen() { GAHelper::LogFireBaseEvent(kAppOpenEvent, std::vector<AnalyticsParameter>{}); }

void AnalyticsManager::LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, int value, bool) {
    Store<AnalyticEventParamNames::EventParamsInt>(eventParams, value, "integer");
}

void AnalyticsManager::LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, const std::string& value,
                                        bool) {
    Store<AnalyticEventParamNames::EventParamsString>(eventParams, value, "text");
}

void AnalyticsManager::LogFireBaseEvent(AnalyticEventParamNames::EventParams& eventParams, float value, bool) {
    Store<AnalyticEventParamNames::EventParamsFloat>(eventParams, value, "float");
}
