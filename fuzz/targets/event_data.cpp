// The event catalogues ("EventsContest/OnlineContest", ...) in both their forms, as
// GameDataManager reads them, with every lookup the screens make.
#include <nlohmann/json.hpp>

#include "core/EventData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    for (const char* key : {"m_eventDataList", "eventDataList"}) {
        EventsContestDataObject catalogue;
        try {
            catalogue.InitOutfitInfo(ParseEventList(text, key));
        } catch (const nlohmann::json::exception&) {
            continue;  // the documented refusal of a text that is no JSON
        }
        for (const EventData& e : catalogue.eventData()) {
            (void)catalogue.EventName(e.id);
            (void)catalogue.SubCategory(e.id);
            (void)catalogue.CharacterPose(e.id);
            (void)catalogue.Category(e.id);
            (void)catalogue.BestScoreList(e.id, 1);
            (void)catalogue.BestScoreList(e.id, 2);
            nlohmann::json j;
            to_json(j, e);
        }
    }
    return 0;
}
