#pragma once
// Keeps the Thai face loaded for the whole run: the first loader becomes Instance and
// survives scene changes; a later one removes itself.
#include <string>

#include "engine/Component.h"

class ThaiLoader : public engine::Behaviour {
public:
    static inline ThaiLoader* Instance = nullptr;
    std::string thaiFont = "Thai";  // the engine's face name

    void Awake() override;
    void OnDestroy() override;
};
