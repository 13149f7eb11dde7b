/*
 * Adds GET routes for the pictures and videos found in art folders, builds a feed whose picture
 * links point under the same path, and serves a configuration file with the server's address
 * filled in. Folders are scanned once, when routes are added, but contents are read on each
 * request: an edited file shows at once, a new one needs another scan. The address is also asked
 * for per request, since the port is not known until the server has started.
 */
#include "server/PromotionRoutes.h"

#include <fstream>
#include <iterator>
#include <regex>

#include <nlohmann/json.hpp>

#include "server/ContentServer.h"

namespace server {

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file; the routes here
// answer both with 404.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty, as an empty string is found at every position and
    // the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string PromotionFeedJson(const std::string& base) {
    const std::string creatives = base + kPromoPath;
    nlohmann::ordered_json multi = nlohmann::ordered_json::object();
    for (int n = 1; n <= 3; ++n)
        multi[std::to_string(n)] = {
            {"image_url", creatives + "alsoplay_" + std::to_string(n) + ".png"},
            {"click_url", "https://play.lookduel.example/store/apps/details?id=feed" + std::to_string(n)}};
    nlohmann::ordered_json more = {
        {"one",
         {{"image_url", creatives + "alsoplay_2.png"},
          {"click_url", "https://play.lookduel.example/store/apps/details?id=com.quilloran.Pirouelle"},
          {"campaign", "PRL_more_games"}}},
        {"two",
         {{"image_url", creatives + "alsoplay_3.png"},
          {"click_url", "https://play.lookduel.example/store/apps/details?id=com.quilloran.Inkovar"},
          {"campaign", "IKVR_more_games"}}}};
    return nlohmann::ordered_json{{"result", {{"ingame_multi_promo", multi}, {"more_games", more}}}}.dump();
}

std::vector<std::string> AddOfferPictureRoutes(ContentServer& server, const std::filesystem::path& uiArt) {
    std::vector<std::string> served;
    static const std::regex kName("offer_picture_[0-9]+\\.png");
    std::error_code ec;
    // With the error_code forms, a folder that is missing or unreadable ends the loop at once and
    // the result is an empty list.
    for (std::filesystem::directory_iterator it(uiArt, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || !std::regex_match(name, kName)) continue;
        // The handler needs its own copy of the path, since the iterator's entry changes as the
        // loop moves on.
        const std::filesystem::path file = it->path();
        server.AddRoute("GET", kPromoPath + name, [file](const Request&) {
            Response r;
            r.contentType = "image/png";
            r.body = ReadAll(file);
            if (r.body.empty()) r.status = 404;
            return r;
        });
        served.push_back(name);
    }
    return served;
}

std::vector<std::string> AddPromotionRoutes(ContentServer& server, const std::filesystem::path& promoArt) {
    std::vector<std::string> served;
    // The whole name has to match, case included, so "a.PNG" and "a.b.png" get no route.
    // "feed.json" cannot match either, so no art file takes the feed's path.
    static const std::regex kName("[A-Za-z0-9_-]+\\.(png|mp4)");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(promoArt, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || !std::regex_match(name, kName)) continue;
        const std::filesystem::path file = it->path();
        const bool video = it->path().extension() == ".mp4";
        server.AddRoute("GET", kPromoPath + name, [file, video](const Request&) {
            Response r;
            r.contentType = video ? "video/mp4" : "image/png";
            r.body = ReadAll(file);
            if (r.body.empty()) r.status = 404;
            return r;
        });
        served.push_back(name);
    }
    // The handlers keep this plain pointer, so the server must be alive whenever one runs.
    ContentServer* self = &server;
    server.AddRoute("GET", kPromoFeedPath, [self](const Request&) {
        Response r;
        r.body = PromotionFeedJson(self->BaseUrl());
        return r;
    });
    const std::filesystem::path config = server.Root() / "remote_config.json";
    // Routes win over files, which keeps the plain file under the root, with its tokens
    // unreplaced, from being sent for this path.
    server.AddRoute("GET", "/remote_config.json", [self, config](const Request&) {
        Response r;
        r.body = ReadAll(config);
        if (r.body.empty()) {
            r.status = 404;
            return r;
        }
        // Inside JSON strings the token stands for this server's address.
        r.body = ReplaceAll(std::move(r.body), kContentServerToken, self->BaseUrl());
        return r;
    });
    return served;
}

}  // namespace server
