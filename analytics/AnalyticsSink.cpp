/*
 * Routes analytics events to the current sink: an in-memory one by default, or a database-backed
 * one after OpenDatabase. The database sink queues rows in the store and writes them under a
 * per-frame time budget. Store, sink and the current-sink pointer must be changed together, which
 * OpenDatabase and CloseDatabase do.
 */
#include "analytics/AnalyticsSink.h"

#include "engine/Time.h"

std::string AnalyticsEvent::Param(const std::string& key) const {
    // Keys may repeat; the first match wins, and ParamCount tells how many there are.
    for (const auto& [k, v] : parameters)
        if (k == key) return v.Text();
    return {};
}

int AnalyticsEvent::ParamCount(const std::string& key) const {
    int n = 0;
    for (const auto& p : parameters)
        if (p.first == key) ++n;
    return n;
}

int MemoryAnalyticsSink::Count(const std::string& name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events)
        if (e.name == name) ++n;
    return n;
}

std::vector<std::string> MemoryAnalyticsSink::Names() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : events) names.push_back(e.name);
    return names;
}

std::string MemoryAnalyticsSink::UserProperty(const std::string& name) const {
    // Searched from the back so that the latest value set for a name is returned.
    for (auto it = userProperties.rbegin(); it != userProperties.rend(); ++it)
        if (it->first == name) return it->second;
    return {};
}

// Before the first row of a new frame is added, rows left from earlier frames get a write. After a
// Flush in frame 10, further events in frame 10 only queue; the first in frame 11 writes what is
// pending.
void SqliteAnalyticsSink::FlushIfFrameChanged() {
    const long frame = engine::Time::frameCount();
    if (frame != m_frame) {
        if (m_store->Pending()) m_store->FlushFor(kFrameWriteBudget);
        m_frame = frame;
    }
}

void SqliteAnalyticsSink::LogEvent(const AnalyticsEvent& event) {
    FlushIfFrameChanged();
    m_store->AddEvent(event.name, event.parameters);
}

void SqliteAnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    FlushIfFrameChanged();
    m_store->SetUserProperty(name, value);
}

void SqliteAnalyticsSink::Flush() {
    m_store->FlushFor(kFrameWriteBudget);
    m_frame = engine::Time::frameCount();
}

namespace Analytics {
namespace {
AnalyticsSink* g_sink = nullptr;
struct Database {
    std::shared_ptr<platform::AnalyticsStore> store;
    std::unique_ptr<SqliteAnalyticsSink> sink;
};
Database& Db() {
    static Database db;
    return db;
}
}  // namespace

MemoryAnalyticsSink& DefaultSink() {
    static MemoryAnalyticsSink sink;
    return sink;
}
AnalyticsSink& Sink() { return g_sink ? *g_sink : DefaultSink(); }
void SetSink(AnalyticsSink* sink) { g_sink = sink; }

// The previous database is closed first, so after a failed open Store() returns null. Success
// replaces whatever sink was set.
bool OpenDatabase(const std::string& path) {
    CloseDatabase();
    auto store = std::make_shared<platform::AnalyticsStore>();
    if (!store->Open(path)) return false;
    Database& db = Db();
    db.store = store;
    db.sink = std::make_unique<SqliteAnalyticsSink>(store);
    g_sink = db.sink.get();
    return true;
}

platform::AnalyticsStore* Store() { return Db().store.get(); }

void Flush() { Sink().Flush(); }

void CloseDatabase() {
    Database& db = Db();
    // The pointer is cleared before its sink is destroyed, or Sink() would return a dangling
    // reference. A sink installed through SetSink is left in place.
    if (db.sink && g_sink == db.sink.get()) g_sink = nullptr;
    db.sink.reset();
    if (db.store) db.store->Close();
    db.store.reset();
}
}  // namespace Analytics
