/*
 * Gives two buttons the same Close, which hides the popup, clears the shared loading flag and
 * requests the scene's unload.
 */
#include "ui/PopupDownloadTimeout.h"

#include "core/QLNGameConstants.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

void PopupDownloadTimeout::Start() {
    SetPositiveAction([this] { Close(); });
    SetNeutralAction([this] { Close(); });
}

void PopupDownloadTimeout::Close() {
    PopupBase::Close();
    QLNGameConstants::isLoading = false;
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
}
