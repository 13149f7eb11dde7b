/*
 * Hands log lines to registered sinks and, as the configuration allows, to stderr and a file
 * opened for appending. Info, Warning and Error all end in Emit, which works on one shared state
 * whose destructor closes the file. Errors and warnings are always shown, while Info needs the
 * verbose setting or a debug build. LogCapture is itself a sink that collects lines for as long as
 * it exists.
 */
#include "engine/Log.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace engine {
namespace {
struct LogState {
    LogConfig config;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
#ifndef NDEBUG
    bool debugBuild = true;
#else
    bool debugBuild = false;
#endif
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& State() {
    static LogState state;
    return state;
}

void WriteFileLine(LogState& s, std::string_view line) {
    if (!s.file) return;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(s.file, "%s %.*s\n", stamp, static_cast<int>(line.size()), line.data());
    // Flushed after each line, so lines already written are not lost if the process crashes.
    std::fflush(s.file);
}

void Emit(bool isError, bool alwaysShown, std::string_view line) {
    LogState& s = State();
    std::string text(line);
    // Sinks come before the filter and so also receive Info lines that are shown nowhere.
    for (auto& [id, sink] : s.sinks) sink(isError, text);
    bool shown = alwaysShown || s.config.verbose || s.debugBuild;
    if (!shown) return;
    // In a debug build without verbose, an Info line goes to the file but not to stderr.
    if (s.config.toStderr && (alwaysShown || s.config.verbose)) std::fprintf(stderr, "%s\n", text.c_str());
    WriteFileLine(s, text);
}
}  // namespace

void Log::Configure(const LogConfig& config) {
    LogState& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.config = config;
    if (!config.filePath.empty()) {
        s.file = std::fopen(config.filePath.c_str(), "a");
        if (!s.file) std::fprintf(stderr, "%scannot open log file %s\n", kErrorPrefix.data(), config.filePath.c_str());
    }
}

const LogConfig& Log::Config() { return State().config; }

void Log::Info(std::string_view line) { Emit(false, false, line); }

void Log::Error(std::string_view line) {
    // The error tag stands once: a line that already carries it after its class tag (the
    // game's own texts often do) is passed on as it is.
    constexpr size_t kTagSearch = 64;
    // The window has room for a whole tag starting at offset 64; one starting at 65 is missed and
    // the line gets a second tag.
    if (line.substr(0, kTagSearch + kErrorPrefix.size()).find(kErrorPrefix) != std::string_view::npos) {
        Emit(true, true, line);
        return;
    }
    std::string text(kErrorPrefix);
    text += line;
    Emit(true, true, text);
}

void Log::Warning(std::string_view line) { Emit(true, true, line); }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing an old one cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
    // The sink keeps this pointer, so the object must stay at its address until the destructor
    // removes the sink.
    m_id = Log::AddSink([this](bool, const std::string& line) { m_lines.push_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_id); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line containing the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
