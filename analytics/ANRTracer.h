#pragma once
// The not-responding tracer. A settings resource ("ANRTracerConfig") names the kind of
// agent and its key; Initialize creates the agent, which starts the local crash and
// not-responding client (platform/CrashReporter) and forwards breadcrumbs, handled
// errors, custom data and the user. Nothing in the game calls Initialize, so the tracer
// normally has no agent; when started, stalls are reported as files in the state folder.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/CrashReporter.h"

namespace ANRDiagnostics {
class ITracerAgent;
}

class ANRTracer {
public:
    enum class AgentType { NONE = 0, BUGSNAG = 1, BACKTRACE = 2 };
    static constexpr const char* kTag = "[ANR TRACER]: ";
    // "[ANR TRACER]: " + txt.
    static std::string Format(const std::string& txt);
    // Loads the settings resource and creates and initialises the agent.
    static void Initialize(bool isSandbox);
    // The agent, or nullptr.
    static ANRDiagnostics::ITracerAgent* TracerAgent();
    // Per-frame tick (the analytics service calls it).
    static void OnFrame();
    // The client behind the agent (tests read its configuration and reports).
    static platform::CrashReporter& Client();
    static void ResetForTests();
};

struct ANRTracerConfig {
    static constexpr const char* ResourcePath = "ANRTracerConfig";
};

namespace ANRDiagnostics {

class ITracerConfig {
public:
    virtual ~ITracerConfig() = default;
    virtual std::string AppKey() const = 0;
    virtual ANRTracer::AgentType AgentType() const = 0;
};

class TracerConfig : public ITracerConfig {
public:
    std::string appKey;
    ANRTracer::AgentType agentType = ANRTracer::AgentType::NONE;
    std::string AppKey() const override { return appKey; }
    ANRTracer::AgentType AgentType() const override { return agentType; }
};

class ITracerAgent {
public:
    virtual ~ITracerAgent() = default;
    virtual ANRTracer::AgentType Type() const = 0;
    virtual bool IsInitialised() const = 0;
    virtual void Initialize(const ITracerConfig& config, bool isSandbox) = 0;
    virtual void LogBreadCrumb(const std::string& message) = 0;
    virtual void LogCustomData(const std::string& name, const std::map<std::string, std::string>& data) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetUser(const std::string& userId, const std::string& email, const std::string& userName) = 0;
};

class TracerAgent : public ITracerAgent {
public:
    ANRTracer::AgentType Type() const override { return type; }
    bool IsInitialised() const override { return isInitialised; }
    void Initialize(const ITracerConfig& config, bool isSandbox) override;
    void LogBreadCrumb(const std::string&) override {}
    void LogCustomData(const std::string&, const std::map<std::string, std::string>&) override {}
    void LogException(const std::exception&) override {}
    void SetUser(const std::string&, const std::string&, const std::string&) override {}

protected:
    ANRTracer::AgentType type = ANRTracer::AgentType::NONE;
    bool isInitialised = false;
    TracerConfig config;
    bool isSandbox = false;
};

// Starts the client; it counts as initialised once the main loop has run one more frame.
class BugSnagTracerAgent : public TracerAgent {
public:
    bool IsInitialised() const override;
    void Initialize(const ITracerConfig& config, bool isSandbox) override;
    void LogBreadCrumb(const std::string& message) override;
    void LogCustomData(const std::string& name, const std::map<std::string, std::string>& data) override;
    void LogException(const std::exception& exception) override;
    void SetUser(const std::string& userId, const std::string& email, const std::string& userName) override;

private:
    long m_startFrame = -1;
};

class BackTraceTracerAgent : public TracerAgent {};

}  // namespace ANRDiagnostics
