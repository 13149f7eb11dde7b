#pragma once
// Builds one catalogue event: parameters are collected in table order and handed to
// GAHelper one per call, the last with the send flag.
#include <string>
#include <vector>

#include "analytics/AnalyticsSink.h"

class EventBuilder {
public:
    explicit EventBuilder(std::string name) : m_name(std::move(name)) {}
    EventBuilder& S(const std::string& key, const std::string& value);
    EventBuilder& I(const std::string& key, int value);
    EventBuilder& F(const std::string& key, float value);
    // "spl_event_name" = special-event name, only in special-event mode.
    EventBuilder& Se();
    // "spl_event_name" = name, only when name is not empty.
    EventBuilder& SeName(const std::string& name);
    // "content_name" = mode name, "level" = current level (int), then Se().
    EventBuilder& Head();
    EventBuilder& SIf(bool condition, const std::string& key, const std::string& value) {
        return condition ? S(key, value) : *this;
    }
    EventBuilder& SNotEmpty(const std::string& key, const std::string& value) {
        return SIf(!value.empty(), key, value);
    }
    EventBuilder& IIf(bool condition, const std::string& key, int value) { return condition ? I(key, value) : *this; }
    // Queues every parameter; the last one sends.
    void Send();
    // Queues every parameter without sending (the event is finished by a later call).
    void Queue();
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::vector<AnalyticsParameter> m_params;
};
