#pragma once
// The content the game ships (assets/ of the source tree, or GAME_ASSETS_DIR).
#include <cstdlib>
#include <filesystem>

inline std::filesystem::path ShippedAssets() {
    if (const char* dir = std::getenv("GAME_ASSETS_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}
