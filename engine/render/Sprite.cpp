#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, SpriteBorder border, std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_border(border), m_name(std::move(name)) {
    if (m_texture) {
        float tw = static_cast<float>(m_texture->Width()), th = static_cast<float>(m_texture->Height());
        m_rect = IntersectRects(m_rect, engine::Rect{0, 0, tw, th});
    }
    if (m_name.empty() && m_texture) m_name = m_texture->Name();
}

std::shared_ptr<Sprite> Sprite::FromPngBytes(std::string_view bytes, std::string name) {
    auto tex = Texture::FromPngBytes(bytes, name);
    if (!tex) return nullptr;
    engine::Rect r{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return std::make_shared<Sprite>(std::move(tex), r, Vec2{0.5f, 0.5f}, SpriteBorder{}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& path) {
    auto tex = Texture::Load(path);
    if (!tex) return nullptr;
    engine::Rect r{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return std::make_shared<Sprite>(std::move(tex), r, Vec2{0.5f, 0.5f}, SpriteBorder{}, path.stem().string());
}

}  // namespace engine
