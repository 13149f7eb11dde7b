#pragma once
// The one-time diamond grant panel of the popup scene as the popup sees it: it takes the
// back key while it shows. A small stand-in until the store subsystem builds the grant.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

class NewUpdateDiamondPanel : public engine::Behaviour {
public:
    // The back key while the panel shows: closes the popup scene.
    void HandleBackButton() {
        ++backPresses;
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    }
    int backPresses = 0;
    // The panel is up (none is, until the grant is built).
    static inline bool IsDiamondUpdatePanelActive = false;
};
