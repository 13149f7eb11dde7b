#pragma once
// The special-event notices of the popup scene, one component per panel. Small stand-ins
// until the special-event screens are built: each panel only shows, and its button closes
// the popup scene.
#include "engine/Component.h"
#include "shell/LevelLoader.h"
#include "shell/Strings.h"

class SpecialEventPopupPanel : public engine::Behaviour {
public:
    void Close() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
};
class SpecialEventEndPanel : public SpecialEventPopupPanel {};
class SpecialEventUnLockedPanel : public SpecialEventPopupPanel {};
class SpecialEventUnLockedComingSoonPanel : public SpecialEventPopupPanel {};
class SpecialEventLockedPanel : public SpecialEventPopupPanel {};
class SpecialEventEnterPanel : public SpecialEventPopupPanel {};
class SpecialEventFTUEPanel : public SpecialEventPopupPanel {};
