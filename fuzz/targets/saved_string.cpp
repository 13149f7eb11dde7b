// The saved-string stream of "PlayerState.bin" and "GameData.bin", and the two records
// read from the text it holds, as DataObjectHolder reads a file.
#include "core/GameDataScriptObj.h"
#include "core/PlayerStateScriptObj.h"
#include "core/SavedStringFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzzing::Text(data, size);
    std::string reason;
    const std::optional<std::string> text = SavedStringFile::Decode(bytes, &reason);
    if (!text) {
        if (reason.empty()) fuzzing::Broken("a refused stream gave no reason");
        return 0;
    }
    // What was read writes back to a stream that reads the same text.
    const std::optional<std::string> again = SavedStringFile::Decode(SavedStringFile::Encode(*text));
    if (!again || *again != *text) fuzzing::Broken("a decoded text does not survive a write");
    PlayerStateScriptObj player;
    player.LoadFromJsonText(*text);
    GameDataScriptObj game;
    game.LoadFromJsonText(*text);
    return 0;
}
