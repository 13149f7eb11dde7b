#pragma once
// The local content server in the test's own process, started as `./dev run` starts the
// server program: the content's server folder, the time feed, the bundles that do not ship
// with the game (the pack list's "list_to_download") with the CRC list written when they
// were built, and the special-event bundles.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"
#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "server/FeedbackRoute.h"
#include "server/PromotionRoutes.h"
#include "server/SpecialEventRoutes.h"
#include "server/TimeFeed.h"

namespace testing_support {

class LocalContentServer {
public:
    LocalContentServer() : m_server(engine::Paths::Content() / "server") {}
    // Serving root's documents (its "remote_config.json") in place of the content's.
    explicit LocalContentServer(const std::filesystem::path& root) : m_server(root) {}
    ~LocalContentServer() { m_server.Stop(); }
    // Where the feedback route keeps its posts: in the data folder of the test.
    static std::filesystem::path Outbox() { return engine::Paths::PersistentData() / "feedback_outbox.jsonl"; }
    // The base address, or "" when the server did not start.
    std::string Start() {
        m_clock.Serve(m_server);
        server::AddFeedbackRoute(m_server, Outbox());
        std::ifstream in(engine::Paths::Content() / "AssetPackList.json");
        const std::string packList((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto json = nlohmann::json::parse(packList, nullptr, false);
        std::vector<std::string> names;
        if (json.is_object() && json.contains("list_to_download") && json["list_to_download"].is_array())
            for (const auto& n : json["list_to_download"])
                if (n.is_string()) names.push_back(n.get<std::string>());
        server::AddBundleRoutes(m_server, engine::Paths::Bundles(), names, packList);
        server::AddSpecialEventRoutes(m_server, engine::Paths::Bundles());
        server::AddPromotionRoutes(m_server, engine::Paths::Art() / "promo");
        server::AddOfferPictureRoutes(m_server, engine::Paths::Art() / "ui");
        return m_server.Start(0) > 0 ? m_server.BaseUrl() : std::string();
    }

    // Moves the server's time feed and world clock forward (days passing between two starts).
    void AdvanceWorldClock(std::chrono::milliseconds by) { m_clock.Advance(by); }
    int64_t WorldClockMs() const { return m_clock.NowMs(); }

private:
    server::MovableClock m_clock;  // before the server, which answers with it until it stops
    server::ContentServer m_server;
};

}  // namespace testing_support
