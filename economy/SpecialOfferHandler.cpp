#include "economy/SpecialOfferHandler.h"

#include "core/QLNGameConstants.h"
#include "engine/Paths.h"

void SpecialOfferHandler::Init() {
    savedData = QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / kSavedFile).string());
}

void SpecialOfferHandler::DeleteAllOfferImagePath() { ++deletedImagePaths; }
