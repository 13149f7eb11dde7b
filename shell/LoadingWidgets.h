#pragma once
// Two loading indicators: LoadingAnim (an image that fills and empties, or one that turns)
// and LoadingAssetsTextDisplay (a rotating tip, "preloader_text_1" to "_4", every 7 s).
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

enum class LoadingType { None = 0, Filled = 1, Rotate = 2 };

class LoadingAnim : public engine::Component {
public:
    engine::Image* m_loadingImage = nullptr;  // filled image
    engine::Image* m_rotateImage = nullptr;   // turning image
    float m_speed = 1.0f;                     // fill per second
    float m_rotSpeed = 0.5f;                  // degrees per second, clockwise
    LoadingType m_type = LoadingType::None;
    // The fill's direction now (true: filling).
    bool clockwise = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fill();
    engine::Routine Rotate();
};

class LoadingAssetsTextDisplay : public engine::Component {
public:
    static constexpr const char* kKeyPrefix = "preloader_text_";
    static constexpr int kTips = 4;
    static constexpr float kFirstDelay = 0.1f, kPeriod = 7.0f;
    engine::Label* textBox = nullptr;
    int iter = 1;  // the next tip, 1 to 4

    void Start() override;
    void OnDisable() override;
    // Shows the next tip.
    void DisplayText();
};

// Shows the localised text of key on the label (through its localiser when it has one).
void ShowKey(engine::Label& label, const std::string& key);
