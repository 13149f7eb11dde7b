/*
 * Runs the base set-up first, because it fills in m_transform.
 */
#include "ui/ButtonScale_2.h"

#include "engine/RectTransform.h"

void ButtonScale_2::Awake() {
    ButtonScale::Awake();
    fromScale = m_transform->localScale;
    // Own scale 2 with factor 0.95 gives 1.9.
    toScale = {fromScale.x * toScale.x, fromScale.y * toScale.y};
}
