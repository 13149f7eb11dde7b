#pragma once
// The special-offer carousel's left and right steps (the store screen fills them in); the
// swipe detector calls them.
#include "engine/Component.h"

class CarouselHandler : public engine::Behaviour {
public:
    // Previous item (left button).
    virtual void OnClickLeftButton() {}
    // Next item (right button).
    virtual void OnClickRightButton() {}
};
