/*
 * Builds the path of a PNG in the art folder and loads it as a sprite, logging an error when no
 * such file exists.
 */
#include "ui/StartUpArt.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& path) {
    const auto file = engine::Paths::Art() / (path + ".png");
    // With an error code, a failed file lookup counts as no picture instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return engine::Sprite::FromFile(file);
    engine::Log::Error("[StartUpArt:] no picture " + file.string());
    return nullptr;
}
