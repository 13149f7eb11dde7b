/*
 * Draws an image according to its type. A turned simple sprite goes out as centre, size and angle;
 * the rest is drawn into the upright rect from DrawRect. Layout code can ask for the sprite's size
 * through PreferredSize, which also serves SetNativeSize.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Geometry.h"

namespace engine {

void Image::SetNativeSize() {
    Vec2 size;
    if (PreferredSize(size)) rectTransform().SetSize(size);
}

bool Image::PreferredSize(Vec2& out) {
    if (!sprite) return false;
    out = sprite->Size();
    return true;
}

Rect Image::DrawRect() const {
    Rect r = rectTransform().WorldRect();
    // Sliced images fill the whole rect whatever preserveAspect says.
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    const Vec2 s = sprite->Size();
    // Empty sprites or rects stop here, since the aspects below divide by these sizes.
    if (s.x <= 0 || s.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.w / r.h;
    // The wider shape is limited by width: a 200x100 sprite in a 100x100 rect has aspect 2 against
    // 1, so it becomes 100x50, moved by 25 to sit centred.
    if (spriteAspect > rectAspect) {
        float h = r.w / spriteAspect;
        return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
    }
    float w = r.h * spriteAspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
}

void Image::Draw(Renderer& renderer, float inheritedAlpha) {
    Color tint = DrawColor(inheritedAlpha);
    Rect r = DrawRect();
    const auto& rt = rectTransform();
    float turn = rt.WorldRotation();
    // Whole turns such as 360 or -720 count as upright and take the ordinary path.
    if (type == Type::Simple && sprite && std::fmod(turn, 360.0f) != 0.0f) {
        // Turned: the rect's own size at its world scale, about the rect's centre.
        Vec2 corners[4];
        rt.WorldCorners(corners);
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        Vec2 scale = rt.WorldScale();
        Vec2 size = rt.Size();
        renderer.DrawSpriteRotated(*sprite, centre, {size.x * scale.x, size.y * scale.y}, turn, tint);
        return;
    }
    switch (type) {
        case Type::Simple:
            if (sprite) renderer.DrawSprite(*sprite, r, tint);
            else renderer.DrawRect(r, tint);
            break;
        case Type::Sliced:
            if (sprite) renderer.DrawSliced(*sprite, r, tint);
            else renderer.DrawRect(r, tint);
            break;
        case Type::Filled:  // a mirrored bar fills from the right
            // The sprite may be null here; the other cases test it first.
            renderer.DrawFilled(sprite.get(), r, tint, fillMethod, fillAmount, rt.IsMirrored());
            break;
    }
}

}  // namespace engine
