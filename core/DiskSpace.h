#pragma once
// The one free-disk rule of the game: 20 MB or less free means no space (saves of the two
// records are refused, level starts are refused).
#include <cstdint>

inline constexpr int64_t kNoSpaceAtOrBelowMB = 20;

// True when the data folder's file system has more than 20 MB free.
bool HasFreeDiskSpaceForSaves();
