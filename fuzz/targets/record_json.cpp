// The JSON text of the two saved records (player state and game data), laid over fresh
// records; whatever they then hold must write a text that reads back to the same record.
#include "core/GameDataScriptObj.h"
#include "core/PlayerStateScriptObj.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class Record>
void ReadWriteRead(const std::string& text) {
    Record record;
    record.LoadFromJsonText(text);
    const std::string written = record.ToJsonText();
    Record again;
    std::string error;
    if (!again.LoadFromJsonText(written, &error)) fuzzing::Broken("a written record does not read back: " + error);
    if (again.ToJsonText() != written) fuzzing::Broken("a written record reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    ReadWriteRead<PlayerStateScriptObj>(text);
    ReadWriteRead<GameDataScriptObj>(text);
    return 0;
}
