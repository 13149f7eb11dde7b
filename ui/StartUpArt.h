#pragma once
// A picture of the rasterised art by its path under art/ without extension
// ("backgrounds/Wedding"), or nullptr when the build has none.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& path);
