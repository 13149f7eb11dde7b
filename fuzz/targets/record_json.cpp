// The JSON text of the two saved records (player state and game data), laid over fresh
// records; whatever they then hold must write a text that reads back to the same record.
// A text that does not read leaves the fresh record as it was (the reader works on a copy),
// whose round trip is checked once at start rather than again for every such input.
#include "core/GameDataScriptObj.h"
#include "core/PlayerStateScriptObj.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class Record>
void MustReadBack(const std::string& written) {
    Record again;
    std::string error;
    if (!again.LoadFromJsonText(written, &error)) fuzzing::Broken("a written record does not read back: " + error);
    if (again.ToJsonText() != written) fuzzing::Broken("a written record reads back different");
}

template <class Record>
const std::string& FreshText() {
    static const std::string text = [] {
        std::string written = Record().ToJsonText();
        MustReadBack<Record>(written);
        return written;
    }();
    return text;
}

template <class Record>
void ReadWriteRead(const std::string& text) {
    Record record;
    if (!record.LoadFromJsonText(text)) {
        if (record.ToJsonText() != FreshText<Record>()) fuzzing::Broken("a text that does not read changed a record");
        return;
    }
    MustReadBack<Record>(record.ToJsonText());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    (void)FreshText<PlayerStateScriptObj>();
    (void)FreshText<GameDataScriptObj>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    ReadWriteRead<PlayerStateScriptObj>(text);
    ReadWriteRead<GameDataScriptObj>(text);
    return 0;
}
