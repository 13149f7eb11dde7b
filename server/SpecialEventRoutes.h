#pragma once
// The special-event half of the local content server: under kSpecialEventPath it serves the
// special-event set and levels bundles of a bundle folder (files named "se_*").
#include <filesystem>
#include <string>
#include <vector>

#include "server/ContentServer.h"

namespace server {

inline constexpr const char* kSpecialEventPath = "/content/pmk/Android/3_2/special_events/event1/test1/Android/";

// Adds one GET route per "se_*" bundle file of folder whose name is a plain bundle name;
// returns the names served.
std::vector<std::string> AddSpecialEventRoutes(ContentServer& contentServer, const std::filesystem::path& folder);

}  // namespace server
