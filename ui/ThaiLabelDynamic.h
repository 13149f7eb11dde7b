#pragma once
// Settings some Thai labels carry; no behaviour (the engine draws Thai in its Thai face).
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
}

class ThaiLabelDynamic : public engine::Behaviour {
public:
    engine::Label* label = nullptr;
    std::string cachedFont;
    bool setFontSize = false;
    int fontSize = 26;
};
