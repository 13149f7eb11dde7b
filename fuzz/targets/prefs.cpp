// The preference store's file ("prefs.json"): read as the store loads it; a store that
// read must save a file that reads back.
#include "engine/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    std::string error;
    if (!engine::Prefs::LoadFromText(text, &error)) {
        if (error.empty()) fuzzing::Broken("a refused store file gave no reason");
        return 0;
    }
    (void)engine::Prefs::GetInt("INSTALLED_VERSION");
    (void)engine::Prefs::GetFloat("INSTALLED_VERSION");
    (void)engine::Prefs::GetString("INSTALLED_VERSION");
    engine::Prefs::SetInt("fuzz.saved", 1);  // something to save
    const auto file = engine::Paths::PersistentData() / "prefs.json";
    const bool saved = engine::Prefs::Save();
    if (!saved) fuzzing::Broken("a store that read could not be saved");
    engine::Prefs::Load(file);
    if (!engine::Prefs::HasKey("fuzz.saved")) fuzzing::Broken("a saved store does not read back");
    return 0;
}
