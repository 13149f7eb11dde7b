#pragma once
// Sprites from image files (PNG or JPEG) or whole textures, pivoted at their centre.
#include <filesystem>
#include <memory>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

class SpriteXT {
public:
    // Texture settings a caller asks for; the renderer keeps every picture as RGBA, clamped.
    enum class TextureFormat { RGBA32, ARGB32, RGB24 };
    enum class TextureWrapMode { Clamp, Repeat };

    // nullptr for a missing, empty or undecodable file (callers keep their placeholder).
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::filesystem::path& filePath,
                                                        TextureFormat format = TextureFormat::RGBA32,
                                                        bool mipMaps = false,
                                                        TextureWrapMode wrapMode = TextureWrapMode::Clamp);
    // The whole texture as a sprite; nullptr for none.
    static std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<engine::Texture> texture);
};
