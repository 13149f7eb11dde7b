#pragma once
// One card of the event-set screen ("SpecialEvents"): the event's title, banner and model,
// its stars and levels progress, play or replay, and the completed tick. Tapping it enters
// the event.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class SpecialEvent;

class SpecialEventUI : public engine::Behaviour {
public:
    static constexpr const char* kTitleSuffix = "_specialevents";
    // Levels shown for an event whose levels are not on this machine yet.
    static constexpr int kLevelsWithoutData = 3;

    int selectedIndex = 0;
    const SpecialEvent* specialEvent = nullptr;
    bool isCompleted = false;

    engine::Label* title = nullptr;
    engine::Image* specialEventModel = nullptr;
    engine::Image* specialEventBg = nullptr;
    engine::GameObject *playButtonTextUI = nullptr, *ReplayButtonTextUI = nullptr;
    engine::GameObject* sliderObject = nullptr;
    // The stars towards the super prize (0..1) and the levels played (0..1).
    engine::Image* starsFill = nullptr;
    engine::Image* FillImage = nullptr;
    engine::GameObject* tickImage = nullptr;
    engine::Label* levelNumberText = nullptr;
    engine::Color incompleteColor{0.94f, 0.38f, 0.57f, 1};
    engine::Color completeColor{0.30f, 0.71f, 0.67f, 1};
    float sliderValue = 0.0f;

    void setData(int index, const SpecialEvent& event);
    void EnableUI();
    void inOnClickButton();

private:
    void BindTitle();
};
