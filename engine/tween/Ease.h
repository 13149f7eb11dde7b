#pragma once
// Ease curves for tweens (the usual Penner set).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
};

// Eased progress for t in [0,1]: exactly 0 at t <= 0 and exactly 1 at t >= 1; in between
// it may leave [0,1] (Back and Elastic overshoot).
float EaseValue(Ease ease, float t);

// The curve's name as written above ("OutBack"), for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
