/*
 * Turns the reading problems collected in a report into error log lines, one for each problem.
 */
#include "core/RecordText.h"

#include "engine/Log.h"

namespace record_json {

void LogProblems(std::string_view recordName, const ReadReport& report) {
    for (const std::string& problem : report.problems)
        engine::Log::Error(std::string("[SOHolder:] ") + std::string(recordName) + " kept its value of " + problem);
}

}  // namespace record_json
