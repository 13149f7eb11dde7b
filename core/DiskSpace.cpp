/*
 * Applies the limit strictly: 20 MB free fails, 21 passes.
 */
#include "core/DiskSpace.h"

#include "engine/Paths.h"

bool HasFreeDiskSpaceForSaves() { return engine::FreeDiskMB() > kNoSpaceAtOrBelowMB; }
