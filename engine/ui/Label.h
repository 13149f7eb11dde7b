#pragma once
// Draws text in the object's rect through the text engine: any language, wrapping,
// alignment, best fit, line spacing, rich-text markup. The rendered picture is kept
// while text and style stay the same, so an unchanged label costs no rendering.
#include <memory>
#include <string>

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;
struct TextImage;

class Label : public Graphic, public LayoutElement {
public:
    using Alignment = TextStyle::Align;

    std::string text;
    float fontSize = 32.0f;
    Alignment alignment = TextStyle::UpperLeft;
    bool wrap = true;               // wrap at the rect's width; false: one line per paragraph
    bool bestFit = false;           // shrink (down to bestFitMinSize) until the text fits the rect
    bool bestFitWidthOnly = false;  // ...its width only (see TextStyle::fitWidthOnly)
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bold = false;
    std::string fontName;  // "" = by language
    std::string language;  // BCP-47 or language name, picks faces and line breaking

    // The text as shown: markup removed, lines as wrapped, joined by '\n' (lays the text
    // out if it changed since the last draw).
    std::string FinalText();
    // The font size used after best fit.
    float UsedFontSize();
    // Lines shown.
    int LineCount();

    void Draw(Renderer& renderer, float inheritedAlpha) override;
    // Width on one line and height wrapped at the rect's width.
    bool PreferredSize(Vec2& out) override;

    // How many times any label built a new texture from rendered text (benchmarks, tests).
    static long TextureBuilds();

private:
    TextStyle Style() const;
    void Refresh();
    std::shared_ptr<const TextImage> m_image;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<const TextImage>
        m_textureOf;  // the image the texture was made from (held, so its address cannot be reused)
};

}  // namespace engine
