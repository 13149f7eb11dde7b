/*
 * Picks one of two anchored positions from the screen's height over width.
 */
#include "ui/AspectRatioHelper.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/Devices.h"

namespace {
constexpr float kLowerAspectBelow = 1.7f;
}

float AspectRatioHelper::AspecRatio() { return Devices::Metrics().AspectRatio(); }

void AspectRatioHelper::Awake() {
    aspect = AspecRatio();
    UIObject = &gameObject();
}

void AspectRatioHelper::Start() {
    // A 2048 by 1536 portrait screen (1.33) takes the lower one; 1920 by 1080 (1.78) the higher.
    rectTransform().anchoredPosition =
        AspecRatio() < kLowerAspectBelow ? targetPositionForLowerAspect : targetPositionForHigherAspect;
}
