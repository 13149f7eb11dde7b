/*
 * Grows a panel into view and shrinks it away, then tells a one-shot callback true for opened or
 * false for closed. EnablePanel and DisablePanel store the callback and start the Open or Close
 * routine, which waits out the delay, starts a scale tween, checks the panel's scale every frame
 * and ends in Finish. m_isScaling turns away further requests while a routine animates, and Finish
 * clears it together with the callback.
 */
#include "ui/PopupTransaction.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace {
constexpr const char* kTag = "[PopupTransaction:] ";
}

engine::GameObject& PopupTransaction::Panel() const { return m_mainPanel ? *m_mainPanel : gameObject(); }

float PopupTransaction::PanelScaleX() const { return Panel().Rect().localScale.x; }

// Zero scale hides the panel from the start, so it is not seen at full size while Open waits out
// its delay.
void PopupTransaction::Awake() { Panel().Rect().localScale = {0, 0}; }

void PopupTransaction::OnEnable() {
    if (m_startOnEnable) StartTransaction();
}

void PopupTransaction::StartTransaction() {
    if (m_transactionType != TransactionType::Scale) return;
    StartRoutine(Open());
}

void PopupTransaction::EnablePanel(std::function<void(bool)> callback) {
    if (m_isScaling) return;
    m_callback = std::move(callback);
    StartTransaction();
}

void PopupTransaction::DisablePanel(std::function<void(bool)> callback) {
    if (m_isScaling || !gameObject().ActiveInHierarchy()) return;
    m_callback = std::move(callback);
    if (m_transactionType == TransactionType::Scale) {
        StartRoutine(Close());
        return;
    }
    // Nothing to animate: the panel closes now, so a caller waiting to unload is not left waiting.
    Panel().SetActive(false);
    Finish(false);
}

void PopupTransaction::DisablePanel(std::function<void(bool)> callback, std::vector<engine::Image*> images) {
    DisablePanel(std::move(callback));
    imageForFading = std::move(images);
}

// Close calls this once per frame for each image, so the total fade is kFadeStep times the number
// of frames; nothing more is taken once alpha reaches 0 or below.
void PopupTransaction::FadeAlpha(engine::Image& image) {
    if (image.color.a > 0) image.color.a -= kFadeStep;
}

std::shared_ptr<engine::Tween> PopupTransaction::ScalePanelTo(float scale, engine::Ease ease) {
    engine::RectTransform& rect = Panel().Rect();
    engine::Tweens::Kill(&rect);  // an opening tween still settling must not fight the new one
    auto& tween = engine::DOScale(rect, scale, m_effectDuration);
    tween.SetEase(ease);
    // Shared ownership keeps the tween object valid for the routines' IsActive checks even after
    // it has ended or been killed.
    return tween.shared_from_this();
}

engine::Routine PopupTransaction::Open() {
    co_await engine::WaitSeconds(delay);
    m_isScaling = true;
    Panel().Rect().localScale = {kHiddenScale, kHiddenScale};
    co_await engine::WaitSeconds(kGrowPause);
    Panel().Rect().localScale = {kGrowFromScale, kGrowFromScale};
    Panel().SetActive(true);
    // OutBack overshoots 1 before settling. The loop below ends at kOpenedScale or when the tween
    // is no longer active, so a killed tween cannot leave the routine waiting.
    auto tween = ScalePanelTo(1.0f, engine::Ease::OutBack);
    // The tween runs on to 1 after the callback.
    while (PanelScaleX() < kOpenedScale && tween->IsActive()) co_await engine::NextFrame();
    Finish(true);
}

engine::Routine PopupTransaction::Close() {
    co_await engine::WaitSeconds(delay);
    m_isScaling = true;
    Panel().Rect().localScale = {1, 1};
    Panel().SetActive(true);
    auto tween = ScalePanelTo(m_MinScaleVal, engine::Ease::OutSine);
    // The IsActive test also ends the loop when m_MinScaleVal is not below kClosedScale, where the
    // scale test alone would never finish.
    while (PanelScaleX() > kClosedScale && tween->IsActive()) {
        for (engine::Image* image : imageForFading)
            if (image) FadeAlpha(*image);
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(waitTime);
    // Emptied so that a later close without images does not fade these again.
    imageForFading.clear();
    Panel().SetActive(false);
    Finish(false);
}

void PopupTransaction::Finish(bool opened) {
    auto callback = m_callback;
    if (callback) {
        // A throwing callback is logged here so that the resets below still run; otherwise
        // m_isScaling could stay true and EnablePanel and DisablePanel would refuse every later
        // request.
        try {
            callback(opened);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "a transition callback failed: " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(kTag) + "a transition callback failed");
        }
    }
    m_isScaling = false;
    m_callback = nullptr;
}
