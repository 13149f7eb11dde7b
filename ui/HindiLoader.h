#pragma once
// Keeps the Hindi face loaded for the whole run: the first loader becomes Instance and
// survives scene changes; a later one removes itself.
#include <string>

#include "engine/Component.h"

class HindiLoader : public engine::Behaviour {
public:
    static inline HindiLoader* Instance = nullptr;
    std::string hindiFont = "Hindi";  // the engine's face name

    void Awake() override;
    void OnDestroy() override;
};
