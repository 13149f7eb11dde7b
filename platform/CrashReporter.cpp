#include "platform/CrashReporter.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/AnalyticsStore.h"

namespace platform {

void CrashReporter::Start(const CrashReporterConfig& config) {
    m_config = config;
    m_started = true;
    m_lastFrame = -1.0;
}

void CrashReporter::LeaveBreadcrumb(const std::string& message) {
    if (!m_started) return;
    m_breadcrumbs.push_back(message);
    while (static_cast<int>(m_breadcrumbs.size()) > m_config.maximumBreadcrumbs) m_breadcrumbs.pop_front();
}

void CrashReporter::Notify(const std::string& message) {
    if (m_started) Write(CrashReport{"handled", message, {}});
}

void CrashReporter::SetUser(const std::string& id, const std::string& email, const std::string& name) {
    m_userId = id;
    m_userEmail = email;
    m_userName = name;
}

void CrashReporter::AddOnSend(std::function<void(CrashReport&)> callback) { m_onSend.push_back(std::move(callback)); }

void CrashReporter::OnFrame(double now) {
    if (!m_started || !m_config.autoDetectNotResponding) return;
    if (m_lastFrame >= 0 && now - m_lastFrame > m_config.stallSeconds) {
        const double gap = now - m_lastFrame;
        Write(CrashReport{
            "not_responding", "the main thread did not respond for " + AnalyticsValue::Float(gap).Text() + " s", {}});
    }
    m_lastFrame = now;
}

void CrashReporter::Write(CrashReport report) {
    for (auto& cb : m_onSend) cb(report);
    const auto wall = std::chrono::system_clock::now();
    const double wallSeconds = std::chrono::duration<double>(wall.time_since_epoch()).count();
    auto last = m_lastSent.find(report.message);
    if (last != m_lastSent.end() && wallSeconds - last->second < m_config.duplicateWindowSeconds) return;
    m_lastSent[report.message] = wallSeconds;
    std::string json = "{\"kind\":";
    AppendJsonString(json, report.kind);
    json += ",\"message\":";
    AppendJsonString(json, report.message);
    json += ",\"release_stage\":";
    AppendJsonString(json, m_config.releaseStage);
    json += ",\"user\":{\"id\":";
    AppendJsonString(json, m_userId);
    json += ",\"email\":";
    AppendJsonString(json, m_userEmail);
    json += ",\"name\":";
    AppendJsonString(json, m_userName);
    json += "},\"breadcrumbs\":[";
    for (size_t i = 0; i < m_breadcrumbs.size(); ++i) {
        if (i) json += ',';
        AppendJsonString(json, m_breadcrumbs[i]);
    }
    json += "],\"metadata\":{";
    bool firstSection = true;
    for (const auto& [section, values] : report.metadata) {
        if (!firstSection) json += ',';
        firstSection = false;
        AppendJsonString(json, section);
        json += ':';
        AppendJsonObject(json, values);
    }
    json += "}}\n";
    std::error_code ec;
    std::filesystem::create_directories(m_config.reportFolder, ec);
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count();
    const std::filesystem::path file = m_config.reportFolder / ("anr_report_" + std::to_string(stamp) + "_" +
                                                                std::to_string(m_reports.size()) + ".json");
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << json;
        if (!out.flush()) {
            engine::Log::Error("[ANR TRACER]: cannot write the report " + file.string());
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        engine::Log::Error("[ANR TRACER]: cannot write the report " + file.string());
        return;
    }
    m_reports.push_back(file);
}

}  // namespace platform
