/*
 * Builds sprites that pair a shared texture with the rectangle to draw from it. The two factories
 * cover a whole picture and centre the pivot, and the constructor then works out the size and
 * content placement. ScaledToFit returns either the sprite it was given or a new one over a
 * smaller copy of the pixels.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, SpriteBorder border, std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_border(border), m_name(std::move(name)) {
    if (m_texture) {
        float tw = static_cast<float>(m_texture->Width()), th = static_cast<float>(m_texture->Height());
        // Clamped first, because the sizes and the whole-picture test below read the clamped
        // rectangle.
        m_rect = IntersectRects(m_rect, engine::Rect{0, 0, tw, th});
    }
    if (m_name.empty() && m_texture) m_name = m_texture->Name();
    m_size = {m_rect.w, m_rect.h};
    m_content = {0, 0, m_rect.w, m_rect.h};
    // The whole of a trimmed picture: the sprite stands for the frame it was cut from.
    if (m_texture && m_texture->Frame() && m_rect.x == 0 && m_rect.y == 0 &&
        m_rect.w == static_cast<float>(m_texture->Width()) && m_rect.h == static_cast<float>(m_texture->Height())) {
        const PictureFrame& f = *m_texture->Frame();
        m_trimmed = true;
        m_size = {static_cast<float>(f.width), static_cast<float>(f.height)};
        // A 10x8 picture cut from (3, 2) of a 32x32 frame gets size 32x32 and content {3, 2, 10,
        // 8}.
        m_content = {static_cast<float>(f.x), static_cast<float>(f.y), m_rect.w, m_rect.h};
        const PixelBounds inner = ContentBounds(m_texture->Pixels());
        m_inner = {static_cast<float>(inner.x), static_cast<float>(inner.y), static_cast<float>(inner.width),
                   static_cast<float>(inner.height)};
    }
}

std::shared_ptr<Sprite> Sprite::FromPngBytes(std::string_view bytes, std::string name) {
    // The name is copied here since the sprite takes it by move below.
    auto tex = Texture::FromPngBytes(bytes, name);
    if (!tex) return nullptr;
    engine::Rect r{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return std::make_shared<Sprite>(std::move(tex), r, Vec2{0.5f, 0.5f}, SpriteBorder{}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& path) {
    // Load checks only the header, so damaged pixel data still gives a sprite, and its texture
    // turns out clear once decoded.
    auto tex = Texture::Load(path);
    if (!tex) return nullptr;
    engine::Rect r{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return std::make_shared<Sprite>(std::move(tex), r, Vec2{0.5f, 0.5f}, SpriteBorder{}, path.stem().string());
}

}  // namespace engine

namespace engine {

std::shared_ptr<Sprite> Sprite::ScaledToFit(const std::shared_ptr<Sprite>& sprite, int maxWidth, int maxHeight) {
    if (!sprite || !sprite->m_texture || sprite->m_trimmed || sprite->m_border.Any() || maxWidth <= 0 || maxHeight <= 0)
        return sprite;
    const Texture& tex = *sprite->m_texture;
    const Rect& r = sprite->m_rect;
    if (r.x != 0 || r.y != 0 || r.w != static_cast<float>(tex.Width()) || r.h != static_cast<float>(tex.Height()))
        return sprite;
    // Width and height are known without decoding, so a picture that fits is returned before
    // Pixels() is called.
    if (tex.Width() <= maxWidth && tex.Height() <= maxHeight) return sprite;
    const auto [w, h] = SizeToFit(tex.Width(), tex.Height(), maxWidth, maxHeight);
    auto scaled = Texture::FromPixels(ScaleImageDown(tex.Pixels(), w, h), tex.Name());
    if (!scaled) return sprite;
    // The pivot is a fraction of the rectangle, so it carries over unscaled.
    return std::make_shared<Sprite>(std::move(scaled), engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                                    sprite->m_pivot, SpriteBorder{}, sprite->m_name);
}

}  // namespace engine
