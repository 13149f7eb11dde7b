/*
 * Strips a caller's own leading error tag from a line and passes the rest to the engine's error
 * log, exceptions included.
 */
#include "tools/DontDebug.h"

#include "engine/Log.h"

namespace log_wrappers {

std::string Untagged(std::string_view text) {
    constexpr std::string_view kTag = "QLN_ERROR";
    if (text.substr(0, kTag.size()) != kTag) return std::string(text);
    text.remove_prefix(kTag.size());
    // At most one colon and one space go, so further leading blanks of the message stay.
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

void WriteError(std::string_view text) { engine::Log::Error(Untagged(text)); }

void WriteException(const std::exception& e) { engine::Log::Error(Untagged(std::string("exception: ") + e.what())); }

}  // namespace log_wrappers
