/*
 * Picks a crash-reporting agent from a JSON resource and routes the game's diagnostics to it.
 * Initialize reads the resource, creates the matching agent and starts it; the Bugsnag agent then
 * configures the shared client, which OnFrame drives once it has started. The configuration, agent
 * and client live in one static state object. Calls made on the Bugsnag agent before the frame
 * after its start are dropped without an error.
 */
#include "analytics/ANRTracer.h"

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Time.h"

namespace {
struct TracerState {
    std::optional<ANRDiagnostics::TracerConfig> config;
    std::unique_ptr<ANRDiagnostics::ITracerAgent> agent;
    platform::CrashReporter client;
};
// The state is built on first use, so callers do not depend on the initialization order of statics
// in other source files.
TracerState& T() {
    static TracerState s;
    return s;
}

// Accepts the kind as an integer or as a name. 2 and "BACKTRACE" mean the same; names are
// case-sensitive, and an unknown value, a fraction or another JSON type gives NONE.
ANRTracer::AgentType ParseKind(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        return i == 1   ? ANRTracer::AgentType::BUGSNAG
               : i == 2 ? ANRTracer::AgentType::BACKTRACE
                        : ANRTracer::AgentType::NONE;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        return s == "BUGSNAG"     ? ANRTracer::AgentType::BUGSNAG
               : s == "BACKTRACE" ? ANRTracer::AgentType::BACKTRACE
                                  : ANRTracer::AgentType::NONE;
    }
    return ANRTracer::AgentType::NONE;
}
}  // namespace

std::string ANRTracer::Format(const std::string& txt) { return kTag + txt; }

void ANRTracer::Initialize(bool isSandbox) {
    TracerState& s = T();
    // The old agent goes first, so a failed configuration leaves none behind; pointers obtained
    // earlier from TracerAgent end here.
    s.agent.reset();
    std::optional<std::string> text;
    if (TextResourceExists(ANRTracerConfig::ResourcePath)) text = LoadTextResource(ANRTracerConfig::ResourcePath);
    // With exceptions switched off, malformed text gives a discarded value, which is not an
    // object. Missing, broken and non-object resources therefore all end in the same error below.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error(Format("AnrTracerConfig not configured"));
        return;
    }
    if (!doc.contains("currentConfig") || !doc["currentConfig"].is_object()) {
        engine::Log::Error(Format("AnrTracerConfig not configured with tracer config"));
        return;
    }
    const nlohmann::json& current = doc["currentConfig"];
    ANRDiagnostics::TracerConfig config;
    // The reference is const, and operator[] on a const JSON object must not be given a missing
    // key, so contains has to come first.
    if (current.contains("appKey") && current["appKey"].is_string())
        config.appKey = current["appKey"].get<std::string>();
    if (current.contains("agentType")) config.agentType = ParseKind(current["agentType"]);
    s.config = config;
    if (config.agentType == AgentType::BUGSNAG) s.agent = std::make_unique<ANRDiagnostics::BugSnagTracerAgent>();
    else if (config.agentType == AgentType::BACKTRACE)
        s.agent = std::make_unique<ANRDiagnostics::BackTraceTracerAgent>();
    if (s.agent) s.agent->Initialize(config, isSandbox);
}

ANRDiagnostics::ITracerAgent* ANRTracer::TracerAgent() { return T().agent.get(); }

void ANRTracer::OnFrame() {
    platform::CrashReporter& client = T().client;
    if (client.Started()) client.OnFrame(engine::Time::realtimeSinceStartup());
}

platform::CrashReporter& ANRTracer::Client() { return T().client; }

// Assigns over the state in place: references from Client stay bound to the same object, but the
// agent is destroyed.
void ANRTracer::ResetForTests() { T() = TracerState{}; }

namespace ANRDiagnostics {

void TracerAgent::Initialize(const ITracerConfig& cfg, bool sandbox) {
    type = ANRTracer::AgentType::NONE;
    isSandbox = sandbox;
    config.appKey = cfg.AppKey();
    config.agentType = cfg.AgentType();
    engine::Log::Info("NONE Initialising");
}

void BugSnagTracerAgent::Initialize(const ITracerConfig& cfg, bool sandbox) {
    // The base call must come first, because it resets type to NONE and would overwrite the value
    // set next.
    TracerAgent::Initialize(cfg, sandbox);
    type = ANRTracer::AgentType::BUGSNAG;
    platform::CrashReporterConfig c;
    c.apiKey = cfg.AppKey();
    c.maximumBreadcrumbs = sandbox ? 100 : 50;
    c.releaseStage = sandbox ? "development" : "production";
    c.notifyLogLevel = sandbox ? "exception" : "error";
    c.breadcrumbLogLevel = sandbox ? "log" : "";
    c.reportUncaughtAsHandled = !sandbox;
    c.reportFolder = engine::Paths::State();
    ANRTracer::Client().Start(c);
    m_startFrame = engine::Time::frameCount();
}

bool BugSnagTracerAgent::IsInitialised() const {
    // Started in frame 10, the agent drops calls during frame 10 and accepts them from frame 11.
    return m_startFrame >= 0 && engine::Time::frameCount() > m_startFrame;
}

void BugSnagTracerAgent::LogBreadCrumb(const std::string& message) {
    if (IsInitialised()) ANRTracer::Client().LeaveBreadcrumb(message);
}

void BugSnagTracerAgent::LogCustomData(const std::string& name, const std::map<std::string, std::string>& data) {
    if (!IsInitialised()) return;
    // The lambda copies name and data because it runs when a report is sent, after the caller's
    // references may have gone. It replaces the whole section of that name rather than merging
    // into it.
    ANRTracer::Client().AddOnSend([name, data](platform::CrashReport& r) { r.metadata[name] = data; });
}

void BugSnagTracerAgent::LogException(const std::exception& exception) {
    // Only the message text is passed on, not the exception's type.
    if (IsInitialised()) ANRTracer::Client().Notify(exception.what());
}

void BugSnagTracerAgent::SetUser(const std::string& userId, const std::string& email, const std::string& userName) {
    if (IsInitialised()) ANRTracer::Client().SetUser(userId, email, userName);
}

}  // namespace ANRDiagnostics
