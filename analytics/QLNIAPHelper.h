#pragma once
// Reports the internet status ("internet", "status" = "1" or "0") each time it is enabled.
#include "engine/Component.h"

class QLNIAPHelper : public engine::Component {
public:
    void OnEnable() override;
};
