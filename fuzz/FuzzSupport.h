#pragma once
// Shared set-up of the fuzz targets: quiet logs, a scratch data folder, the shipped
// content folder, and the input as text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace fuzzing {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Errors are the readers' normal answer to bad bytes: keep them off stderr.
inline void QuietLogs() {
    engine::LogConfig config;
    config.toStderr = false;
    engine::Log::Configure(config);
}

// A fresh data folder (removed at exit) and the source tree's assets/ as content.
inline void UseScratchFolders() {
    static const std::filesystem::path root = [] {
        // In memory when the machine has it: the readers that save sync every write.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string templ = (base / "lookduel-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(templ.data());
        std::filesystem::path dir = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
        static const std::filesystem::path kept = dir;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(kept, ec);
        });
        return dir;
    }();
    engine::Paths::Init(root / "data");
    engine::Paths::SetState(root / "state");
    engine::Paths::SetContent(GAME_FUZZ_ASSETS_DIR);
}

// Stops the run with a message libFuzzer reports as a crash (a broken promise of a reader).
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzzing
