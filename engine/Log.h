#pragma once
// One logger for the whole program. Lines carry the caller's bracketed class tag
// ("[LevelLoader:] LoadLevel: MainMenu"); errors get kErrorPrefix in front.
// Errors always reach stderr and the log file; ordinary lines only when verbose.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kErrorPrefix = "QLN_ERROR: ";

struct LogConfig {
    bool verbose = false;  // print ordinary lines too
    std::string filePath;  // empty: no log file
    bool toStderr = true;  // errors (and verbose lines) to stderr
};

class Log {
public:
    // Applies a configuration; opens (appends to) the log file if one is named.
    static void Configure(const LogConfig& config);
    static const LogConfig& Config();
    // An ordinary line: dropped unless verbose (or a test sink listens).
    static void Info(std::string_view line);
    // An error line: always written, prefixed with kErrorPrefix.
    static void Error(std::string_view line);
    // A warning: written like an error line but without the prefix.
    static void Warning(std::string_view line);

    using Sink = std::function<void(bool isError, const std::string& line)>;
    // Adds a listener that sees every line (ordinary ones too); returns its id.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every log line while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return m_lines; }
    // True if any captured line contains text.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    int m_id;
    std::vector<std::string> m_lines;
};

}  // namespace engine
