#pragma once
// Draws a sprite (or a plain colour when it has none) into the object's rect:
// stretched, 9-sliced, or partly filled for progress bars and rings.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public LayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    using FillMethod = engine::FillMethod;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;      // 0..1
    bool preserveAspect = false;  // Simple/Filled: fit the sprite inside the rect, centred

    // Sizes the rect to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
    void Draw(Renderer& renderer, float inheritedAlpha) override;
    bool PreferredSize(Vec2& out) override;
    // The part of the rect the picture covers (canvas space) after preserveAspect.
    Rect DrawRect() const;
};

}  // namespace engine
