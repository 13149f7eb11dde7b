#include "engine/ui/Label.h"

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {
long g_textureBuilds = 0;

// The picture made from each rendered text image, shared by every label showing it while any
// holds it (the text cache then keeps no pixels of its own for it).
struct SharedPicture {
    std::weak_ptr<const TextImage> image;
    std::weak_ptr<Texture> texture;
};
std::unordered_map<const TextImage*, SharedPicture>& SharedPictures() {
    static std::unordered_map<const TextImage*, SharedPicture> pictures;
    return pictures;
}

std::shared_ptr<Texture> PictureOf(const std::shared_ptr<const TextImage>& image) {
    auto& pictures = SharedPictures();
    if (auto it = pictures.find(image.get()); it != pictures.end()) {
        if (it->second.image.lock() == image)
            if (auto texture = it->second.texture.lock()) return texture;
        pictures.erase(it);
    }
    // Now and then the pictures gone are forgotten, so the list stays as long as the labels shown.
    if (pictures.size() >= 256) std::erase_if(pictures, [](const auto& p) { return p.second.texture.expired(); });
    PixelImage pixels;
    pixels.width = image->width;
    pixels.height = image->height;
    pixels.rgba = TextRenderer::Instance().HandOverPixels(image);
    if (pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) return nullptr;
    auto texture = Texture::FromPixels(std::move(pixels), "label");
    if (!texture) return nullptr;
    TextRenderer::Instance().KeptBy(image, texture);
    pictures[image.get()] = SharedPicture{image, texture};
    ++g_textureBuilds;
    return texture;
}
}  // namespace

long Label::TextureBuilds() { return g_textureBuilds; }

TextStyle Label::Style() const {
    TextStyle s;
    Vec2 size = rectTransform().Size();
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    // A mirrored layout starts its lines at the right whatever the text (a name, a number);
    // a right-to-left language's text is turned so by the text engine itself.
    if (const int column = static_cast<int>(alignment) % 3;
        column != 1 && rectTransform().IsMirrored() && !text::LookupLanguage(language).rightToLeft)
        s.alignment = static_cast<TextStyle::Align>(static_cast<int>(alignment) - column + (2 - column));
    s.wrapWidth = wrap ? size.x : 0.0f;
    s.boxWidth = size.x;
    s.boxHeight = size.y;
    s.bestFit = bestFit;
    s.fitWidthOnly = bestFitWidthOnly;
    s.bestFitMin = bestFitMinSize;
    s.bestFitMax = bestFitMaxSize;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bold = bold;
    s.fontName = fontName;
    s.language = language;
    return s;
}

void Label::Refresh() { m_image = TextRenderer::Instance().Render(text, Style()); }

std::string Label::FinalText() {
    Refresh();
    return m_image ? m_image->finalText : std::string();
}

float Label::UsedFontSize() {
    Refresh();
    return m_image ? m_image->usedFontSize : fontSize;
}

int Label::LineCount() {
    Refresh();
    return m_image ? m_image->lineCount : 0;
}

bool Label::PreferredSize(Vec2& out) {
    TextMetrics m = TextRenderer::Instance().Measure(text, Style());
    out = {m.preferredWidth, m.preferredHeight};
    return true;
}

void Label::Draw(Renderer& renderer, float inheritedAlpha) {
    Refresh();
    if (!m_image || m_image->width <= 0 || m_image->height <= 0) return;
    if (m_textureOf != m_image || !m_texture) {
        m_texture = PictureOf(m_image);
        m_textureOf = m_image;
        if (!m_texture) return;
    }
    // The picture is in the rect's own units; scale it with the rect.
    const auto& rt = rectTransform();
    Rect box = rt.WorldRect();
    Vec2 size = rt.Size();
    float sx = size.x > 0 ? box.w / size.x : 1.0f, sy = size.y > 0 ? box.h / size.y : 1.0f;
    Rect dst{box.x + m_image->offsetX * sx, box.yMax() - (m_image->offsetY + m_image->height) * sy, m_image->width * sx,
             m_image->height * sy};
    // Colour is in the picture already (markup may colour parts); tint adds press state and alpha.
    Color tint = stateTint;
    tint.a *= inheritedAlpha;
    renderer.DrawTexture(*m_texture, {0, 0, static_cast<float>(m_image->width), static_cast<float>(m_image->height)},
                         dst, tint);
}

}  // namespace engine
