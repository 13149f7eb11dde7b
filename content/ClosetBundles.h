#pragma once
// The closet's bundles: one named bundle at a time, registered for its canvas among the
// styling canvases. Part of the asset-bundle service's object. Main thread only.
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Routine.h"

class StylingCanvases;

class ClosetBundles {
public:
    virtual ~ClosetBundles() = default;

    // Loads one named bundle for the closet and registers it for the canvas (once; a
    // second request for a name being loaded waits for it). A bundle that is not on disk
    // is downloaded and stored like a level download (checked, temporary file and rename);
    // a failed download is logged and leaves nothing registered. Without a network the
    // styling screen shows its no-internet hint before the fetch is tried.
    engine::Routine LoadMyClosetBundle(MyGame::ItemCanvas itemCanvas, std::string bundleName);
    std::vector<std::string> m_myClosetBundleLoading;

protected:
    // The canvases the closet's bundles are registered for.
    virtual StylingCanvases& ClosetCanvases() = 0;
};
