/*
 * Combines a graphic's own colour and raycast flag with its state tint and what the canvas groups
 * above it leave.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::DrawColor(float inheritedAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * inheritedAlpha};
}

bool Graphic::IsRaycastTarget() const { return raycastTarget && CanvasGroup::BlocksRaycastsAt(&gameObject()); }

}  // namespace engine
