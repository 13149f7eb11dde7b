#pragma once
// Clips everything below this object, for drawing and for the pointer, to its rect.
#include "engine/Component.h"

namespace engine {

class RectMask : public Component {
public:
    bool ClipsChildren() const override { return true; }
};

}  // namespace engine
