#pragma once
// The open and close animation of a popup panel: it grows in with an overshoot and shrinks
// out (fading the images it was given), then calls back once: true after opening, false after
// closing. A request while an animation runs is dropped (its callback is never called),
// also one made from the callback itself. Set the panel before the component wakes (in the
// scene builder): waking hides the panel by scaling it to 0.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Image;
class Tween;
}  // namespace engine

class PopupTransaction : public engine::Behaviour {
public:
    enum class TransactionType { None = 0, Scale = 1, Alpha = 2 };

    // Only Scale animates; the others close at once (see DisablePanel).
    TransactionType m_transactionType = TransactionType::Scale;
    // The panel scaled, shown and hidden; nullptr: this component's own object.
    engine::GameObject* m_mainPanel = nullptr;
    bool m_startOnEnable = true;
    float m_MinScaleVal = 0.2f;     // the closing tween aims here
    float m_effectDuration = 0.3f;  // seconds of either tween
    float waitTime = 0.05f;         // seconds between the end of shrinking and hiding
    float delay = 0.0f;             // seconds before either animation starts
    std::function<void(bool)> m_callback;
    std::vector<engine::Image*> imageForFading;
    bool m_isScaling = false;

    static constexpr float kHiddenScale = 0.001f;  // before the grow starts
    static constexpr float kGrowPause = 0.1f;      // seconds at the hidden scale
    static constexpr float kGrowFromScale = 0.3f;
    static constexpr float kOpenedScale = 0.9f;   // open calls back once the scale passes this
    static constexpr float kClosedScale = 0.25f;  // close hides waitTime after this
    static constexpr float kFadeStep = 0.05f;

    // Starts the opening animation (Scale only; other types do nothing).
    void StartTransaction();
    // Ignored while an animation runs; otherwise opens and calls callback(true) at the end.
    void EnablePanel(std::function<void(bool)> callback);
    // Ignored while an animation runs or while this object is inactive. Scale: shrinks, hides
    // the panel and calls callback(false). Other types hide the panel and call back at once.
    void DisablePanel(std::function<void(bool)> callback);
    // DisablePanel, fading these images while the panel shrinks.
    void DisablePanel(std::function<void(bool)> callback, std::vector<engine::Image*> images);
    // Lowers the image's alpha by one fade step while it is above 0.
    static void FadeAlpha(engine::Image& image);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Open();
    engine::Routine Close();
    engine::GameObject& Panel() const;
    float PanelScaleX() const;
    std::shared_ptr<engine::Tween> ScalePanelTo(float scale, engine::Ease ease);
    // Calls the stored callback once (a throwing callback is logged) and ends the animation.
    void Finish(bool opened);
};
