/*
 * Checks the file name on save and load, and on load also creates the first file.
 */
#include "core/BaseDataObject.h"

#include <filesystem>

#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/Log.h"

void BaseDataObject::Save() {
    if (fileName.empty()) engine::Log::Error(kEmptyFileNameError);
}

void BaseDataObject::Load() {
    if (fileName.empty()) {
        engine::Log::Error(kEmptyFileNameError);
        return;
    }
    if (pathInPersistant.empty()) return;
    std::error_code ec;
    // An existing file is never overwritten here; the error_code overload reports failures without
    // throwing.
    if (!std::filesystem::exists(pathInPersistant, ec))
        engine::WriteFileAtomic(pathInPersistant, SavedStringFile::Encode(ToJsonText()));
}
