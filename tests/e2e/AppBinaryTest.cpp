// Runs the built game binary headless, as CI and players do.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;

int RunGame(const std::vector<std::string>& args, bool withDisplay = false) {
    return testing_support::RunGameBinary(args, withDisplay);
}
std::filesystem::path Binary() { return GameBinary(); }

TEST(GameBinary, HeadlessFixedStepRunEndsCleanly) {
    ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
    testing_support::TempDir data;
    EXPECT_EQ(RunGame({"--headless", "--frames", "120", "--fixed-step", "--data-dir", data.Path().string()}), 0);
    EXPECT_TRUE(std::filesystem::is_directory(data.Path()));
}

TEST(GameBinary, BadInvocationsExitWithTwo) {
    testing_support::TempDir data;
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "12", "--data-dir", data.Path().string()},   // no display and not headless
        {"--headless", "--frames", "many"},
        {"--headless", "--frames", ""},
        {"--headless", "--frames", "1", "--data-dir", ""},
        {"--headless", "--frames", "99999999999999999999999"},
        {"--headless", "--no-such-flag"},
    };
    for (const auto& args : cases) EXPECT_EQ(RunGame(args), 2) << args[0] << " " << args[1] << " " << args.back();
}

TEST(GameBinary, HelpAndVersionExitWithZero) {
    EXPECT_EQ(RunGame({"--help"}), 0);
    EXPECT_EQ(RunGame({"--version"}), 0);
}

}  // namespace
