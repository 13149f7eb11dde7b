#pragma once
// File names for pictures and videos downloaded from an address and kept in the data folder
// (offer pictures, promotion creatives). The name is made from the address's last path part
// without its extension, reduced to letters, digits and "._-", followed by a short hash of the
// whole address, so no address can name a file outside the folder and two addresses that end
// in the same file name never share a file.
#include <filesystem>
#include <string>

namespace content {

// "https://host/a/Offer%201.png?x=1" -> "Offer1_<8 hex digits>" + suffix. An address whose
// last part has no usable characters gives "img_<hash>" + suffix.
std::string CacheFileName(const std::string& url, const std::string& suffix = ".upsell");

// folder / CacheFileName(url, suffix).
std::filesystem::path CacheFilePath(const std::filesystem::path& folder, const std::string& url,
                                    const std::string& suffix = ".upsell");

}  // namespace content
