#pragma once
// The loading screens' bar: a rounded track with a rose fill, as a slider from 0 to
// maxValue that players cannot drag.
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

engine::Slider& ProgressBar(engine::GameObject& parent, std::string name, engine::Rect r, float maxValue);
