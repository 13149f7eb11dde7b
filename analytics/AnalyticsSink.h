#pragma once
// Where analytics events go. The game sends through GAHelper; the sink in use records
// them. Until the analytics subsystem brings its local database, events are kept in memory
// (tests read them back).
#include <string>
#include <utility>
#include <vector>

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;  // in the order queued
    // Value of a parameter; empty when absent.
    std::string Param(const std::string& key) const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
    virtual void SetUserProperty(const std::string& name, int value) = 0;
};

// Keeps every event and user property in memory.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    void SetUserProperty(const std::string& name, int value) override {
        userProperties.emplace_back(name, value);
    }
    // Number of events with this name.
    int Count(const std::string& name) const;
    void Clear() { events.clear(); userProperties.clear(); }

    std::vector<AnalyticsEvent> events;
    std::vector<std::pair<std::string, int>> userProperties;
};

namespace Analytics {
// The sink in use (a process-wide memory sink unless one was set).
AnalyticsSink& Sink();
// Replaces the sink; nullptr returns to the process-wide memory sink. Not owned.
void SetSink(AnalyticsSink* sink);
// The process-wide memory sink (what tests read when no other sink is set).
MemoryAnalyticsSink& DefaultSink();
}  // namespace Analytics
