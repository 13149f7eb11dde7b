#pragma once
// Shared JSON text conversion of the two saved records (used by their .cpp files).
#include <string>
#include <string_view>

#include "core/RecordJson.h"

namespace record_json {

// Logs each reading problem of a record as an error line.
void LogProblems(std::string_view recordName, const ReadReport& report);

}  // namespace record_json
