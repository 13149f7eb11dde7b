#pragma once
// Where analytics events go. The game sends through GAHelper; the sink in use records
// them: the local database sink in a running game, the in-memory sink in tests (and
// until a database is opened).
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsStore.h"

using AnalyticsValue = platform::AnalyticsValue;
using AnalyticsParameter = platform::AnalyticsParameter;

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // in the order queued, with their types
    // Text form of the first parameter with this name; empty when absent.
    std::string Param(const std::string& key) const;
    // Number of parameters with this name.
    int ParamCount(const std::string& key) const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
    // User properties travel as text.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Writes what was buffered (once per frame); the memory sink has nothing to do.
    virtual void Flush() {}
};

// Keeps every event and user property in memory.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties.emplace_back(name, value);
    }
    // Number of events with this name.
    int Count(const std::string& name) const;
    // Names of the events in order.
    std::vector<std::string> Names() const;
    // The last value set for the property; empty when never set.
    std::string UserProperty(const std::string& name) const;
    void Clear() {
        events.clear();
        userProperties.clear();
    }

    std::vector<AnalyticsEvent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
};

// Writes to the local analytics database; rows of one frame go in one transaction,
// which takes at most kFrameWriteBudget of the frame.
class SqliteAnalyticsSink : public AnalyticsSink {
public:
    static constexpr std::chrono::microseconds kFrameWriteBudget{8000};
    explicit SqliteAnalyticsSink(std::shared_ptr<platform::AnalyticsStore> store) : m_store(std::move(store)) {}
    void LogEvent(const AnalyticsEvent& event) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void Flush() override;
    platform::AnalyticsStore& Store() { return *m_store; }

private:
    // Writes the previous frame's rows when the frame number moved on.
    void FlushIfFrameChanged();
    std::shared_ptr<platform::AnalyticsStore> m_store;
    long m_frame = -1;
};

namespace Analytics {
// The sink in use (a process-wide memory sink unless one was set).
AnalyticsSink& Sink();
// Replaces the sink; nullptr returns to the process-wide memory sink. Not owned.
void SetSink(AnalyticsSink* sink);
// The process-wide memory sink (what tests read when no other sink is set).
MemoryAnalyticsSink& DefaultSink();
// The running game's store: opens "analytics.db" in the data folder and routes
// analytics and attribution to it (the previous store is flushed and closed).
// False when no database could be opened (the memory sink stays in use).
bool OpenDatabase(const std::string& path);
// The open store, or nullptr.
platform::AnalyticsStore* Store();
// Flushes the sink in use (the frame's end).
void Flush();
// Flushes and closes the database; the memory sink is used again.
void CloseDatabase();
}  // namespace Analytics
