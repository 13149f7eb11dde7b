// lookduel-server: serves a content folder on 127.0.0.1 until SIGINT or SIGTERM.
//   --root DIR        folder to serve (default: the current folder)
//   --port N          port to bind; 0 (the default) picks a free one
//   --port-file FILE  writes the bound port there, so other tools can find the server
//   --bundles DIR --pack-list FILE  also serves the bundles of DIR named in the pack
//                     list's "list_to_download", with their CRC list
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/BundleRoutes.h"
#include "server/SpecialEventRoutes.h"
#include "server/ContentServer.h"
#include "server/FeedbackRoute.h"
#include "server/PromotionRoutes.h"
#include "server/TimeFeed.h"

namespace {

int Usage(const char* program) {
    std::cerr << "usage: " << program
              << " [--root DIR] [--port N] [--port-file FILE] [--bundles DIR --pack-list FILE]\n";
    return 2;
}

// Writes the port beside the file first and renames it in, so a reader never sees half a number.
bool WritePortFile(const std::filesystem::path& file, int port) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = ".";
    std::filesystem::path portFile;
    std::filesystem::path bundles, packList;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        const char* value = argv[++i];
        if (arg == "--root") {
            root = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value, &end, 10);
            if (!end || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::cerr << "bad --port: " << value << "\n";
                return 2;
            }
            port = static_cast<int>(parsed);
        } else if (arg == "--port-file") {
            portFile = value;
        } else if (arg == "--bundles") {
            bundles = value;
        } else if (arg == "--pack-list") {
            packList = value;
        } else {
            return Usage(argv[0]);
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::cerr << "not a folder: " << root << "\n";
        return 1;
    }

    // Block the stop signals before the server starts its threads, then wait for one here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::ContentServer contentServer(root);
    server::AddTimeRoutes(contentServer);
    server::AddFeedbackRoute(contentServer, server::FeedbackOutboxBeside(root));
    if (!bundles.empty() && !packList.empty()) {
        // Serves the bundles that do not ship with the game: the pack list's "list_to_download".
        std::ifstream in(packList);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto json = nlohmann::json::parse(text, nullptr, false);
        std::vector<std::string> names;
        if (json.is_object() && json.contains("list_to_download") && json["list_to_download"].is_array())
            for (const auto& n : json["list_to_download"])
                if (n.is_string()) names.push_back(n.get<std::string>());
        const auto served = server::AddBundleRoutes(contentServer, bundles, names, text);
        std::cout << "serving " << served.size() << " bundles under " << server::kBundlePath << std::endl;
        const auto events = server::AddSpecialEventRoutes(contentServer, bundles);
        std::cout << "serving " << events.size() << " special-event bundles under " << server::kSpecialEventPath
                  << std::endl;
        // The promotion creatives and video are made beside the bundles, under art/promo.
        const auto promo = server::AddPromotionRoutes(contentServer, bundles.parent_path() / "art" / "promo");
        std::cout << "serving " << promo.size() << " promotion files under " << server::kPromoPath << std::endl;
        const auto offers = server::AddOfferPictureRoutes(contentServer, bundles.parent_path() / "art" / "ui");
        std::cout << "serving " << offers.size() << " offer pictures under " << server::kPromoPath << std::endl;
    }
    if (contentServer.Start(port) < 0) return 1;
    if (!portFile.empty() && !WritePortFile(portFile, contentServer.Port())) {
        std::cerr << "cannot write " << portFile << "\n";
        contentServer.Stop();
        return 1;
    }
    std::cout << "listening on " << contentServer.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    contentServer.Stop();
    return 0;
}
