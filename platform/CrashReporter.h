#pragma once
// Local stand-in for the crash and not-responding reporting client. It runs on the main
// thread: OnFrame is called once per frame, and a frame that comes far later than the
// one before is a stall, reported (with the breadcrumbs, the user and the metadata
// sections) as a JSON file in the report folder. The API key is never written out.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct CrashReporterConfig {
    std::string apiKey;
    bool autoNotify = true, autoDetectNotResponding = true, autoTrackSessions = true;
    double duplicateWindowSeconds = 5.0;
    int maximumBreadcrumbs = 50;
    std::string releaseStage = "production";
    std::string notifyLogLevel = "error";
    std::string breadcrumbLogLevel;  // empty: the client's default
    bool reportUncaughtAsHandled = true;
    double stallSeconds = 5.0;  // a gap between frames longer than this is a stall
    std::filesystem::path reportFolder;
};

struct CrashReport {
    std::string kind;  // "not_responding" or "handled"
    std::string message;
    std::map<std::string, std::map<std::string, std::string>> metadata;
};

class CrashReporter {
public:
    void Start(const CrashReporterConfig& config);
    bool Started() const { return m_started; }
    const CrashReporterConfig& Config() const { return m_config; }
    void LeaveBreadcrumb(const std::string& message);
    void Notify(const std::string& message);
    void SetUser(const std::string& id, const std::string& email, const std::string& name);
    void AddOnSend(std::function<void(CrashReport&)> callback);
    // Frame tick at time now (seconds); reports a stall when the gap is too long.
    void OnFrame(double now);
    const std::deque<std::string>& Breadcrumbs() const { return m_breadcrumbs; }
    // Files written so far.
    const std::vector<std::filesystem::path>& Reports() const { return m_reports; }

private:
    void Write(CrashReport report);
    CrashReporterConfig m_config;
    bool m_started = false;
    std::deque<std::string> m_breadcrumbs;
    std::string m_userId, m_userEmail, m_userName;
    std::vector<std::function<void(CrashReport&)>> m_onSend;
    std::vector<std::filesystem::path> m_reports;
    double m_lastFrame = -1.0;
    std::map<std::string, double> m_lastSent;
};

}  // namespace platform
