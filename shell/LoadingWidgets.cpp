/*
 * Animates the loading indicators and writes localised texts to labels. LoadingAnim starts one
 * endless routine when enabled and stops it when disabled, so its fields must be set before that.
 * The tip display runs on a repeating timer and writes through ShowKey, which LoadingScript uses
 * too.
 */
#include "shell/LoadingWidgets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/TextLocalize.h"

void ShowKey(engine::Label& label, const std::string& key) {
    // An existing localiser is reused, so a label whose tip changes again and again does not
    // collect components.
    if (auto* localize = label.gameObject().GetComponent<TextLocalize>()) {
        localize->key = key;
        localize->OnLocalize();
    } else {
        label.gameObject().AddComponent<TextLocalize>(key);
    }
}

void LoadingAnim::OnEnable() {
    // Both images go dark first. With type None, or with the matching image missing, nothing
    // starts. The routines use their image without a null test and rely on the checks here.
    if (m_loadingImage) m_loadingImage->gameObject().SetActive(false);
    if (m_rotateImage) m_rotateImage->gameObject().SetActive(false);
    if (m_type == LoadingType::Rotate && m_rotateImage) {
        m_rotateImage->gameObject().SetActive(true);
        StartRoutine(Rotate());
    } else if (m_type == LoadingType::Filled && m_loadingImage) {
        m_loadingImage->gameObject().SetActive(true);
        StartRoutine(Fill());
    }
}

void LoadingAnim::OnDisable() { StopAllRoutines(); }

engine::Routine LoadingAnim::Fill() {
    clockwise = true;
    for (;;) {
        co_await engine::NextFrame();
        const float step = engine::Time::deltaTime() * m_speed;
        if (clockwise) {
            // At m_speed 1 a frame of 0.25 s adds 0.25, so filling takes one second and emptying
            // another. The clamp lands exactly on the limit, where the direction flips.
            m_loadingImage->fillAmount = std::min(1.0f, m_loadingImage->fillAmount + step);
            if (m_loadingImage->fillAmount >= 1.0f) clockwise = false;
        } else {
            m_loadingImage->fillAmount = std::max(0.0f, m_loadingImage->fillAmount - step);
            if (m_loadingImage->fillAmount <= 0.0f) clockwise = true;
        }
    }
}

engine::Routine LoadingAnim::Rotate() {
    for (;;) {
        co_await engine::NextFrame();
        // At 240 degrees per second a frame of 0.05 s turns the image by 12 degrees.
        m_rotateImage->gameObject().Rect().localRotation -= engine::Time::deltaTime() * m_rotSpeed;
    }
}

void LoadingAssetsTextDisplay::Start() {
    iter = engine::Random::Range(1, kTips);
    InvokeRepeating("DisplayText", kFirstDelay, kPeriod, [this] { DisplayText(); });
}

void LoadingAssetsTextDisplay::OnDisable() { CancelInvoke("DisplayText"); }

void LoadingAssetsTextDisplay::DisplayText() {
    // After tip 4 the counter rests at 5 until the next call wraps it to 1.
    if (iter > kTips) iter = 1;
    if (textBox) ShowKey(*textBox, kKeyPrefix + std::to_string(iter));
    ++iter;
}
