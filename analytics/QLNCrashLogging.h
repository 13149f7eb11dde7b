#pragma once
// Crash-report notes: Log writes an ordinary log line and appends it to "crash_log.txt"
// in the state folder, where crash and not-responding reports are kept (the file is
// rotated to "crash_log.txt.old" past kMaxBytes). A file that cannot be written is
// skipped with one error line; nothing here throws.
#include <cstdint>
#include <string>

#include "engine/Component.h"

class QLNCrashLogging : public engine::Component {
public:
    static constexpr const char* kTag = "[QLNCrashLogging:] ";
    static constexpr const char* kFileName = "crash_log.txt";
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    static void Log(const std::string& message);
};
