#include "engine/ui/Label.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {
long g_textureBuilds = 0;
}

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
        PixelImage pixels;
        pixels.width = m_image->width;
        pixels.height = m_image->height;
        pixels.rgba = m_image->rgba;
        m_texture = Texture::FromPixels(pixels, "label");
        m_textureOf = m_image;
        ++g_textureBuilds;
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
