#pragma once
// What the Thai and Hindi loaders share: their object outlives scene changes and the
// face is opened once now, so the first label in that script draws without a pause.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

void KeepFontLoaded(engine::Component& loader, const std::string& face);
