#pragma once
// Something drawn on the canvas (an image, a label): a colour, whether the pointer
// can hit it, and how it draws itself into the object's rect.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies color when drawn; press feedback of a button sets it.
    Color stateTint = Color::White();
    // color times stateTint, with alpha times inheritedAlpha.
    Color DrawColor(float inheritedAlpha) const;

    // Draws into the object's canvas rect; alpha is what the canvas groups above leave.
    virtual void Draw(Renderer& renderer, float inheritedAlpha) = 0;
    // Hit by the pointer unless turned off here or by a canvas group above that blocks nothing.
    bool IsRaycastTarget() const override;
};

// The natural size an element asks layout for (canvas units).
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    // False when the element has no natural size.
    virtual bool PreferredSize(Vec2& out) = 0;
};

}  // namespace engine
