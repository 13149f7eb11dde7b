/*
 * Update turns a request into CameraFlash, which sets full alpha and starts FadeOut; the flashing
 * flag keeps Update from taking another request until that routine ends.
 */
#include "ui/Flash.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

void Flash::Start() {
    if (!flashImage) flashImage = gameObject().GetComponent<engine::Image>();
    SetAlpha(0);
}

void Flash::Update() {
    if (doCameraFlash && !flashing) CameraFlash();
    else doCameraFlash = false;
}

void Flash::CameraFlash() {
    startTime = engine::Time::time();
    doCameraFlash = false;
    SetAlpha(1);
    flashing = true;
    StartRoutine(FadeOut());
}

engine::Routine Flash::FadeOut() {
    for (;;) {
        co_await engine::NextFrame();
        // The share of the fade that is done, at most 1: 0.05 s into 0.2 s gives 0.25, so alpha
        // 0.75. A length of 0 or less finishes at the first step.
        const float t =
            flashTimelength > 0 ? std::min(1.0f, (engine::Time::time() - startTime) / flashTimelength) : 1.0f;
        SetAlpha(1 - t);
        if (t >= 1) break;
    }
    co_await engine::NextFrame();
    flashing = false;
}

void Flash::SetAlpha(float alpha) {
    if (flashImage) flashImage->color.a = alpha;
}
