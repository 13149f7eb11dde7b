#pragma once
// The feedback form panel of the popup scene. A small stand-in until the feedback form is
// built: it only shows, and its close button closes the popup scene.
#include "engine/Component.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

class Feedback : public engine::Behaviour {
public:
    void Close() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
};
