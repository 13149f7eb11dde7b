#pragma once
// A part of a texture to draw: a rectangle (texture pixels, top-left origin), a
// pivot (0..1 of the rectangle, from its bottom-left) and 9-slice borders.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // A sprite over part of a texture; the rectangle is clamped to the texture.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {}, std::string name = {});

    // The whole picture as one sprite; nullptr (logged) on bad data.
    static std::shared_ptr<Sprite> FromPngBytes(std::string_view bytes, std::string name);
    // The whole picture file as one sprite (texture shared per path); nullptr (logged) on failure.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& path);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    const Rect& SourceRect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    const SpriteBorder& Border() const { return m_border; }
    void SetBorder(SpriteBorder border) { m_border = border; }
    const std::string& Name() const { return m_name; }

private:
    std::shared_ptr<Texture> m_texture;
    engine::Rect m_rect;
    Vec2 m_pivot;
    SpriteBorder m_border;
    std::string m_name;
};

}  // namespace engine
