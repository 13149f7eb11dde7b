#include "analytics/AnalyticsSink.h"

std::string AnalyticsEvent::Param(const std::string& key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return {};
}

int MemoryAnalyticsSink::Count(const std::string& name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events)
        if (e.name == name) ++n;
    return n;
}

namespace Analytics {
namespace {
AnalyticsSink* g_sink = nullptr;
}
MemoryAnalyticsSink& DefaultSink() {
    static MemoryAnalyticsSink sink;
    return sink;
}
AnalyticsSink& Sink() { return g_sink ? *g_sink : DefaultSink(); }
void SetSink(AnalyticsSink* sink) { g_sink = sink; }
}  // namespace Analytics
