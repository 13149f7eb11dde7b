#pragma once
// The look both download screens share: a panel over a dimmer with a title, a download
// icon, a close button, a progress bar that fills from the left in every language, and
// the "done/total" counter.
namespace engine {
class Button;
class GameObject;
class Label;
class Scene;
class Slider;
}  // namespace engine

struct DownloadScreenLayout {
    engine::GameObject* panel = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::Label* percentageText = nullptr;
    engine::Button* close = nullptr;
};

// Builds the screen's canvas, panel, close button, bar and counter.
DownloadScreenLayout BuildDownloadScreenLayout(engine::Scene& scene);
