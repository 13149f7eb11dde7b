#pragma once
// Press feedback relative to the object's own scale: at set-up fromScale becomes its current
// scale and toScale that scale times the toScale factors (0.95 unless set before).
#include "ui/ButtonScale.h"

class ButtonScale_2 : public ButtonScale {
public:
    void Awake() override;
};
