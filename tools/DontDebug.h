#pragma once
// Log wrappers of the content loaders and the promotion cache. Ordinary and warning
// lines are always dropped, whatever the build or --verbose; error lines go to the
// engine's error line, which adds the error tag itself, so a caller's own leading tag is
// not written a second time. DebugWrapper has the same operations and writes no
// exceptions.
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

namespace log_wrappers {
// The caller's text without a leading error tag ("QLN_ERROR: " or "QLN_ERROR").
std::string Untagged(std::string_view text);
void WriteError(std::string_view text);
void WriteException(const std::exception& e);
template <typename T>
std::string Text(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace log_wrappers

class DontDebug {
public:
    template <typename T>
    static void Log(const T&) {}
    template <typename T>
    static void LogWarning(const T&) {}
    template <typename T>
    static void LogError(const T& message) {
        log_wrappers::WriteError(log_wrappers::Text(message));
    }
    static void LogException(const std::exception& e) { log_wrappers::WriteException(e); }
    static void Break() {}
};

class DebugWrapper {
public:
    template <typename T>
    static void Log(const T&) {}
    template <typename T>
    static void LogWarning(const T&) {}
    template <typename T>
    static void LogError(const T& message) {
        log_wrappers::WriteError(log_wrappers::Text(message));
    }
    static void LogException(const std::exception&) {}
    static void Break() {}
};
