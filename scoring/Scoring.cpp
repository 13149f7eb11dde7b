/*
 * Stores a fetched JSON object as nlohmann writes it back, after checking it fully before
 * scoreData is touched.
 */
#include "scoring/Scoring.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

void Scoring::OnRemoteConfigFetched(const std::string& json) {
    if (json.empty()) return;
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("scoring data is not a JSON object");
    scoreData.json = doc.dump();
}
