#include "core/RecordText.h"

#include "engine/Log.h"

namespace record_json {

bool ParseObject(std::string_view text, Json& out, std::string* error) {
    out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!out.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    return true;
}

void LogProblems(std::string_view recordName, const ReadReport& report) {
    for (const std::string& problem : report.problems)
        engine::Log::Error(std::string("[SOHolder:] ") + std::string(recordName) + " kept its value of " +
                           problem);
}

}  // namespace record_json
