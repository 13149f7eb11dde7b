#pragma once
// Gives a screen element one of three prepared placements: phone, tablet or tall
// screen (the tall one only when its x scale is set). Applied on the element's first
// frame, after its builder has filled the values.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class iOSResolutionHandler : public engine::Behaviour {
public:
    bool m_dontUseThis = false;
    bool m_onlyScale = false;
    engine::RectTransform* scrollViewRect = nullptr;  // resized with the element when set

    engine::Vec2 position_iPhone{0, 0}, deltaSize_iPhone{100, 100}, scale_iPhone{1, 1}, scrollViewDelta_iPhone{0, 0};
    engine::Vec2 position_iPad{0, 0}, deltaSize_iPad{100, 100}, scale_iPad{1, 1}, scrollViewDelta_iPad{0, 0};
    engine::Vec2 position_x{0, 0}, deltaSize_x{100, 100}, scale_x{0, 0}, scrollViewDelta_x{0, 0};

    bool transformForIPhoneX = false;
    engine::Vec2 positionXPoco{0, 650};
    engine::RectTransform* thisObject = nullptr;  // the element's own (set up on its first frame)
    bool onlyCoinHeader = false;

    // The device model (empty on desktop), for iPhone13.
    static inline std::string deviceModel;

    void HandleResolution();
    // On a tall screen the coin header takes positionXPoco.
    void CheckIfThisISPOCO();
    // Whether the device model is one of the four iPhone 13 models.
    static bool iPhone13();

    void Start() override;
};
