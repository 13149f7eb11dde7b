// The saved looks file ("Data/CurrentEventInfo.json") as EventInfoFile reads it; every look
// read is written and read again.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/EventInfoFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::pair<std::string, EventInfoFile::LookList>> infos;
    try {
        infos = EventInfoFile::ReadEventInfoText(fuzzing::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;  // the documented refusal: the file is kept aside and seeded again
    }
    for (const auto& [name, list] : infos) {
        for (const EventInfo& look : list) {
            for (int c = -1; c <= 15; ++c) {
                const auto category = static_cast<MyGame::Category>(c);
                (void)look.getDressIndex(category);
                (void)look.GetPath(category);
            }
            try {
                EventInfo again(look.Serialise());
            } catch (const std::exception& e) {
                fuzzing::Broken(std::string("a written look does not read back: ") + e.what());
            }
        }
    }
    return 0;
}
