/*
 * Builds a display-only slider from two panels, the fill being a child of the track.
 */
#include "shell/ProgressBar.h"

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "ui/ScreenKit.h"

engine::Slider& ProgressBar(engine::GameObject& parent, std::string name, engine::Rect r, float maxValue) {
    engine::GameObject& track = ui::SlicedPanel(parent, std::move(name), r, "bar_track");
    auto& slider = track.AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.maxValue = maxValue;
    engine::GameObject& fill = ui::SlicedPanel(track, "Fill", {0, 0, r.w, r.h}, "bar_fill");
    slider.fillRect = &fill;
    // Comes after fillRect is set, so the starting zero can reach the fill.
    slider.SetValue(0.0f, true);
    return slider;
}
