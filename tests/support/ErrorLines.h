#pragma once
// The error lines of a run: a normal start and a played level write none. The tests that
// watch a whole run's log fail on every line carrying the error tag, except the known lines
// of the one list below.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

// Known error lines, each with the reason it is still written. Keep this list short and
// empty it as the causes are mended: an entry hides every line containing its text.
inline const std::vector<std::string_view>& KnownErrorLines() {
    static const std::vector<std::string_view> known = {
        // The special-event localisation files of the sample set carry one language so far.
        "does not have the correct amount of languages, expected 27 but got 1",
    };
    return known;
}

// The lines of text (a program's output) that carry the error tag and are not known.
inline std::vector<std::string> UnexpectedErrorLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.find(engine::kErrorPrefix) == std::string::npos) continue;
        bool known = false;
        for (std::string_view k : KnownErrorLines()) known = known || line.find(k) != std::string::npos;
        if (!known) out.push_back(line);
    }
    return out;
}
inline std::vector<std::string> UnexpectedErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    return UnexpectedErrorLines(lines);
}

// The lines one per row, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace testing_support
