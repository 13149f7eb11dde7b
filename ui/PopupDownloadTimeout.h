#pragma once
// The "DownloadTimeout" panel of the popup scene: its positive and neutral buttons both close
// the popup scene (and end the loading state); the negative button has no action.
#include "ui/PopupBase.h"

class PopupDownloadTimeout : public PopupBase {
public:
    void Start() override;
    // Closes the popup, ends the loading state and unloads the popup scene.
    void Close() override;
};
