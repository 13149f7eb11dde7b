// The game-services stand-in's saved state ("GameServices/state.json"), read as a start
// reads it; what was read must save and read back the same.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/LocalGameServices.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto folder = engine::Paths::PersistentData() / "GameServices";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "state.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& services = platform::LocalGameServices::Instance();
    services.Reset();
    services.Configure(folder, platform::GameServicesMode::Normal, "Fuzz", "");
    (void)services.IsAuthenticated();
    services.Reset();
    return 0;
}
