#include "ui/PopupDownloadTimeout.h"

#include "core/QLNGameConstants.h"
#include "shell/LevelLoader.h"

namespace {
constexpr const char* kPopUpScene = "PopUp";
}

void PopupDownloadTimeout::Start() {
    SetPositiveAction([this] { Close(); });
    SetNeutralAction([this] { Close(); });
}

void PopupDownloadTimeout::Close() {
    PopupBase::Close();
    QLNGameConstants::isLoading = false;
    LevelLoader::UnloadAdditive(kPopUpScene);
}
