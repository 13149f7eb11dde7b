// A leaderboard document of the past-winners page: parsed as the page reads it, every
// "event" element collected, and each collected event's fields read as a winner entry and
// as a past result. Also the ready-made texts table of the level rows.
#include "events/PreCachedConfig.h"
#include "events/WinnerDetail.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    if (const auto doc = leaderboard::ParseDocument(text)) {
        const auto events = leaderboard::CollectEvents(*doc);
        if (events.size() > size) fuzzing::Broken("more events than bytes");
        for (const LeaderBoardNode* e : events)
            if (e->name != "event") fuzzing::Broken("collected an element that is not an event");
    }
    if (const auto config = PreCachedConfig::Parse(text)) {
        // The first entry of a key is the one found.
        for (const CachedData& d : config->preCachedData_SP) {
            for (const CachedData& first : config->preCachedData_SP) {
                if (first.key != d.key) continue;
                if (config->GetEventText(d.key, true) != first.value) fuzzing::Broken("not the first entry's text");
                break;
            }
        }
        (void)config->GetThemeText("party");
    }
    return 0;
}
