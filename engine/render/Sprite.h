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
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
           std::string name = {});

    // The whole picture as one sprite; nullptr (logged) on bad data.
    static std::shared_ptr<Sprite> FromPngBytes(std::string_view bytes, std::string name);
    // The whole picture file as one sprite (texture shared per path); nullptr (logged) on failure.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& path);

    // The sprite's picture made smaller once to fit within maxWidth x maxHeight pixels (aspect
    // kept), for a picture always drawn at about that size; the sprite itself when it fits
    // already, is part of a larger texture, is 9-sliced or trimmed.
    static std::shared_ptr<Sprite> ScaledToFit(const std::shared_ptr<Sprite>& sprite, int maxWidth, int maxHeight);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    // The pixels drawn (texture pixels, top-left origin).
    const Rect& SourceRect() const { return m_rect; }
    // A sprite of a whole picture trimmed to its content (Texture::Frame) stands for the
    // whole frame: it has the frame's size, and its pixels are drawn where they sat in it.
    bool Trimmed() const { return m_trimmed; }
    // The size the sprite stands for: the frame's when trimmed, else SourceRect's.
    Vec2 Size() const { return m_size; }
    // Where SourceRect's pixels sit within Size() (top-left origin).
    Rect ContentRect() const { return m_content; }
    // Of a trimmed sprite: the part of SourceRect with anything in it (texture pixels).
    Rect InnerRect() const { return m_inner; }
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
    bool m_trimmed = false;
    Vec2 m_size{};
    engine::Rect m_content{};
    engine::Rect m_inner{};
};

}  // namespace engine
