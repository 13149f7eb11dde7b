#pragma once
// Sizes a decorative line image to the width of its text (first frame, and whenever
// the text changes: call InitLine).
#include "engine/Component.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class MatchLineForText : public engine::Behaviour {
public:
    engine::Label* m_text = nullptr;
    engine::RectTransform* m_imageLine = nullptr;
    float offsets = 0.0f;

    // Line width = the text's one-line width + offsets + 10; height kept; x scale 1.
    void InitLine();
    void Start() override { InitLine(); }
};
