// The remote score data: any text either replaces the data with one that can be scored
// with (and that writes and reads back the same), or is refused and keeps the last data;
// items are then scored from it without a fault.
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "core/Scoring.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    try {
        const ScoreData parsed = ScoreData::FromJson(text);
        if (parsed.Problem().empty() && !(ScoreData::FromJson(parsed.ToJson()) == parsed))
            fuzzing::Broken("usable score data does not read back as written");
    } catch (const std::exception&) {
    }
    Scoring scoring;
    try {
        scoring.OnRemoteConfigFetched(text);
    } catch (const std::exception&) {
    }
    // Draws from whatever ranges were taken in (a remote range may well go below 0).
    for (auto type : {ItemType::NONE, ItemType::FREE, ItemType::RELEVANTUNLOCKED})
        (void)scoring.GetScorePerItem(std::string("dress_") + std::to_string(int(type)), type);
    return 0;
}
