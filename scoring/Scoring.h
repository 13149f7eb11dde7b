#pragma once
// The scoring configuration as the data layer sees it: replaced by a remote JSON text
// when that text is not empty. A small stand-in until scoring is built.
#include <string>

struct ScoreData {
    std::string json = "{}";  // the record's JSON form
};

class Scoring {
public:
    ScoreData scoreData;
    // Empty: nothing changes. Otherwise the text must be a JSON object; anything else
    // throws std::runtime_error and leaves scoreData as it was.
    void OnRemoteConfigFetched(const std::string& json);
};
