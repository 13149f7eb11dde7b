// The game binary run headless against the local content server.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "server/ContentServer.h"
#include "server/TimeFeed.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

// Starts the built game as a child process against a local server and checks which starting coin
// balance ends up in its saved player state. The fixture serves a copy of the remote configuration
// with the balance changed and counts the fetches. Each test runs the game with different flags on
// its own data folder, waits for it to exit, then compares the fetch count and the saved balance.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using testing_support::GameBinary;

// Runs the game and returns its exit status.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {GameBinary().string()};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of all, so all must be complete before they are taken and
    // must outlive the spawn call.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waiting for the exit means the game has finished writing before a test opens its file.
    waitpid(pid, &status, 0);
    // A game ended by a signal gives -1, which no normal exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// CoinBalance as saved in the player-state file of a data folder.
int SavedCoinBalance(const fs::path& dataDir) {
    const std::string text = QLNGameConstants::GetSavedData((dataDir / "PlayerState.bin").string());
    // With exceptions off, unreadable text comes back as a discarded value and the caller sees -1.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("CoinBalance")) return -1;
    return doc["CoinBalance"].get<int>();
}

class RemoteConfigE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary();
        auto served = engine::ReadFileBytes(engine::Paths::Content() / "server" / "remote_config.json");
        ASSERT_TRUE(served);
        auto doc = nlohmann::json::parse(*served);
        // Differs from the 2500 of an offline start, so the saved number shows which source was
        // used.
        doc["coin_balance"] = 4321;
        ASSERT_TRUE(engine::WriteFileAtomic(m_root / "remote_config.json", doc.dump()));
        server::AddTimeRoutes(m_server);
        m_server.AddRoute("GET", "/remote_config.json", [this](const server::Request&) {
            ++m_fetches;
            server::Response r;
            r.body = engine::ReadFileBytes(m_root / "remote_config.json").value_or("{}");
            return r;
        });
        ASSERT_GT(m_server.Start(), 0);
    }
    // Stopped before the members go, since the route uses m_fetches, which is destroyed ahead of
    // m_server.
    void TearDown() override { m_server.Stop(); }

    testing_support::TempDataDir m_dir;  // finds the source tree's assets/
    testing_support::TempDir m_root;
    testing_support::TempDir m_data;
    server::ContentServer m_server{m_root.Path()};
    std::atomic<int> m_fetches{0};
};

TEST_F(RemoteConfigE2E, RemoteStartingBalanceReachesTheSavedPlayerState) {
    const fs::path data = m_data / "remote";
    ASSERT_EQ(RunGame({"--headless", "--frames", "240", "--data-dir", data.string(), "--remote-config",
                       m_server.BaseUrl() + "/remote_config.json"}),
              0);
    EXPECT_EQ(m_fetches.load(), 1);
    EXPECT_EQ(SavedCoinBalance(data), 4321);
}

TEST_F(RemoteConfigE2E, ContentServerFlagPointsEveryClientAtIt) {
    const fs::path data = m_data / "server";
    // Only the base address is passed; the game has to find /remote_config.json under it.
    ASSERT_EQ(
        RunGame({"--headless", "--frames", "240", "--data-dir", data.string(), "--content-server", m_server.BaseUrl()}),
        0);
    EXPECT_EQ(m_fetches.load(), 1);
    EXPECT_EQ(SavedCoinBalance(data), 4321);
}

TEST_F(RemoteConfigE2E, OfflineStartsOnDefaults) {
    const fs::path data = m_data / "offline";
    ASSERT_EQ(RunGame({"--headless", "--frames", "240", "--data-dir", data.string(), "--offline", "--remote-config",
                       m_server.BaseUrl() + "/remote_config.json"}),
              0);
    // The address is given as well, yet --offline must win: no fetch at all.
    EXPECT_EQ(m_fetches.load(), 0);
    EXPECT_EQ(SavedCoinBalance(data), 2500);
}

}  // namespace
