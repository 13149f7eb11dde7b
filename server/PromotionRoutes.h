#pragma once
// The promotion routes of the local content server: the creatives and the sample video made
// from the art (under kPromoPath), the promotion feed, and the remote configuration with
// "{content_server}" in its values replaced by this server's own address, so a fresh start
// against the server downloads what the served documents name.
#include <filesystem>
#include <string>
#include <vector>

namespace server {

class ContentServer;

inline constexpr const char* kPromoPath = "/promo/";
inline constexpr const char* kPromoFeedPath = "/promo/feed.json";
inline constexpr const char* kContentServerToken = "{content_server}";

// Serves every PNG and MP4 of promoArt (letters, digits, "_" and "-" in their names) as
// kPromoPath + its name, the feed, and root's "remote_config.json" with the token replaced.
// Returns the files served.
std::vector<std::string> AddPromotionRoutes(ContentServer& server, const std::filesystem::path& promoArt);

// Serves the offer pictures of uiArt ("offer_picture_N.png") under kPromoPath too, the
// pictures the served special offers name. Returns the files served.
std::vector<std::string> AddOfferPictureRoutes(ContentServer& server, const std::filesystem::path& uiArt);

// The promotion feed with its addresses on base ("http://127.0.0.1:PORT").
std::string PromotionFeedJson(const std::string& base);

}  // namespace server
