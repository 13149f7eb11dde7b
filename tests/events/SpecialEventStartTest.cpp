// The game binary with the special events: a first start against the local content server
// takes the served set configuration and the packaged sample set; a second start offline
// reads the cached configuration and set; a first start offline loads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "server/ContentServer.h"
#include "server/TimeFeed.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The saved set progression of a data folder; null when there is none.
nlohmann::json SavedSetProgression(const fs::path& dataDir) {
    const std::string text = QLNGameConstants::GetSavedData((dataDir / "PlayerState.bin").string());
    // With exceptions turned off, text that is not JSON, empty text included, parses to a
    // discarded value, so a bad save ends as null just as one without the key does.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("specialEventSetProgression")) return nullptr;
    return doc["specialEventSetProgression"];
}

// Looks at each QLN_ERROR marker and searches the rest of its line for SpecialEvent. A name that
// stands before the marker, or on the next line, does not count.
bool SpecialEventErrorIn(const std::string& output) {
    std::size_t at = 0;
    while ((at = output.find("QLN_ERROR", at)) != std::string::npos) {
        const std::size_t end = output.find('\n', at);
        // On a last line without a newline, end is npos: substr then runs to the end of the
        // output, and the next find from npos ends the loop.
        if (output.substr(at, end - at).find("SpecialEvent") != std::string::npos) return true;
        at = end;
    }
    return false;
}

class SpecialEventStart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(testing_support::GameBinary())) << testing_support::GameBinary();
        auto served = engine::ReadFileBytes(engine::Paths::Content() / "server" / "remote_config.json");
        ASSERT_TRUE(served);
        m_remote = *served;
        server::AddTimeRoutes(m_server);
        // The handler reads m_remote through this at each request, so the member must be filled
        // before the server starts and must outlive its last request.
        m_server.AddRoute("GET", "/remote_config.json", [this](const server::Request&) {
            server::Response r;
            r.body = m_remote;
            return r;
        });
        ASSERT_GT(m_server.Start(), 0);
    }
    // m_remote is declared after m_server and so is destroyed before it. Stopping here ends the
    // serving while the string the route reads still exists.
    void TearDown() override { m_server.Stop(); }

    testing_support::TempDataDir m_dir;  // finds the source tree's assets/
    testing_support::TempDir m_root, m_data;
    server::ContentServer m_server{m_root.Path()};
    std::string m_remote;
};

TEST_F(SpecialEventStart, FirstStartOnlineCachesTheSetAndAnOfflineStartReadsIt) {
    // Both runs use this one folder, so the second finds what the first has written.
    const fs::path data = m_data / "player";
    auto first = testing_support::RunGameBinaryCapture(
        {"--headless", "--frames", "240", "--data-dir", data.string(), "--content-server", m_server.BaseUrl()});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(SpecialEventErrorIn(first.output)) << first.output;
    EXPECT_TRUE(fs::exists(data / "SpecialEventConfigSet.json"));
    EXPECT_TRUE(fs::exists(data / "SpecialEventConfig.json"));
    const nlohmann::json progression = SavedSetProgression(data);
    // The checks below index a const value, which cannot add a missing key, so the test stops here
    // if no progression was saved. The size is asserted before elements 0 and 1 for the same
    // reason.
    ASSERT_TRUE(progression.is_object()) << first.output;
    EXPECT_EQ(progression["eventSetID"], 1);
    EXPECT_EQ(progression["bundleName"], "se_set_1");
    ASSERT_EQ(progression["eventSetsProgression"].size(), 2u);
    EXPECT_EQ(progression["eventSetsProgression"][0]["eventID"], 101);
    EXPECT_EQ(progression["eventSetsProgression"][1]["eventID"], 102);

    // This run is given no server address, only the folder the first one filled.
    auto second = testing_support::RunGameBinaryCapture(
        {"--headless", "--frames", "120", "--data-dir", data.string(), "--offline", "--verbose"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(SpecialEventErrorIn(second.output)) << second.output;
    EXPECT_NE(second.output.find("set se_set_1 ready with 2 events"), std::string::npos) << second.output;
    EXPECT_EQ(SavedSetProgression(data)["eventSetID"], 1);
}

TEST_F(SpecialEventStart, FirstStartOfflineLoadsNoSet) {
    const fs::path data = m_data / "offline";
    auto run = testing_support::RunGameBinaryCapture(
        {"--headless", "--frames", "120", "--data-dir", data.string(), "--offline"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(SpecialEventErrorIn(run.output)) << run.output;
    EXPECT_FALSE(fs::exists(data / "SpecialEventConfigSet.json"));
    // Either outcome means no set: no progression saved at all, or one whose set ID is still -1.
    const nlohmann::json progression = SavedSetProgression(data);
    if (progression.is_object()) {
        EXPECT_EQ(progression["eventSetID"], -1);
    }
    EXPECT_FALSE(fs::exists(data / "bundles" / "se_set_1"));
}

}  // namespace
