/*
 * Creates a canvas with a dimmer and one panel, hangs the title, icon, close button, bar and
 * counter on that panel, and hands back pointers to the parts a screen drives later. The pointers
 * refer to objects made in the given scene, so they are of use only while those objects exist.
 */
#include "content/DownloadScreenLayout.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "ui/ScreenKit.h"

DownloadScreenLayout BuildDownloadScreenLayout(engine::Scene& scene) {
    // layout, in reference-canvas units
    constexpr ui::Rect kPanel{90, 700, 900, 560}, kTitle{60, 400, 780, 110}, kClose{790, 450, 90, 90},
        kTrack{90, 250, 720, 56}, kCounter{90, 140, 720, 90}, kIcon{390, 300, 120, 100};

    auto& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Dimmer(canvas);
    DownloadScreenLayout layout;
    auto& panel = ui::SlicedPanel(canvas, "DownloadPanel", kPanel, "panel_rounded");
    layout.panel = &panel;
    ui::Label(panel, "Title", kTitle, "download_title", {.size = 56, .color = ui::colors::kRose});
    ui::Icon(panel, "Icon", kIcon, "icon_download");
    layout.close = &ui::IconButton(panel, "Close", kClose, "icon_close");
    auto& track = ui::SlicedPanel(panel, "ProgressBar", kTrack, "bar_track");
    // A child of the track, so its origin is 0,0 and its full size is the track's own 720 by 56.
    auto& fill = ui::SlicedPanel(track, "Fill", {0, 0, kTrack.w, kTrack.h}, "bar_fill");
    auto& slider = track.AddComponent<engine::Slider>();
    // Progress reads the same way in every language: from the left, also in Arabic.
    slider.direction = engine::Slider::Direction::LeftToRight;
    slider.fillRect = &fill;
    // The bar only displays progress; the player cannot drag it.
    slider.interactable = false;
    slider.maxValue = 1;
    slider.SetValue(0, true);
    layout.progressBar = &slider;
    layout.percentageText = &ui::Text(panel, "Counter", kCounter, "0/0", {.size = 52});
    return layout;
}
