// Runs the built game binary headless, as CI and players do.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/render/PixelImage.h"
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

// Each start counts one session in the saved player state (the hub's second-start offers and
// daily reward read it), whatever order the start-up objects start in.
TEST(GameBinary, EachStartCountsOneSessionInTheSavedPlayerState) {
    testing_support::TempDir data;
    for (int start = 1; start <= 3; ++start) {
        ASSERT_EQ(
            RunGame({"--headless", "--frames", "60", "--fixed-step", "--offline", "--data-dir", data.Path().string()}),
            0);
        const auto bytes = engine::ReadFileBytes(data.Path() / "PlayerState.bin", engine::file_caps::kRecord);
        ASSERT_TRUE(bytes);
        const auto text = SavedStringFile::Decode(*bytes);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("\"SessionCount\":" + std::to_string(start) + ","), std::string::npos)
            << "start " << start;
    }
}

TEST(GameBinary, BadInvocationsExitWithTwo) {
    testing_support::TempDir data;
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "12", "--data-dir", data.Path().string()},  // no display and not headless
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

// The opponent's items as the verbose log names them when the bot's look is drawn.
std::string OpponentItems(const std::string& output) {
    std::istringstream lines(output);
    std::string line, items;
    for (std::getline(lines, line); lines; std::getline(lines, line))
        if (const size_t at = line.find("CATEGORY: "); at != std::string::npos) items += line.substr(at + 10) + " ";
    return items;
}

// A fixed-step run repeats exactly: the compare screen opened by name, twice from a fresh
// data folder, draws the same opponent and the same picture, pixel for pixel.
TEST(GameBinary, TwoFixedStepRunsOfTheCompareScreenAreIdentical) {
    testing_support::TempDir dir;
    std::string opponent[2];
    std::optional<engine::PixelImage> picture[2];
    for (int run = 0; run < 2; ++run) {
        const auto shot = dir.Path() / ("compare" + std::to_string(run) + ".png");
        const testing_support::GameRun r = testing_support::RunGameBinaryCapture(
            {"--headless", "--fixed-step", "--verbose", "--frames", "600", "--scene", "CompareScreen", "--data-dir",
             (dir.Path() / ("data" + std::to_string(run))).string(), "--screenshot", shot.string()});
        ASSERT_EQ(r.status, 0) << r.output;
        opponent[run] = OpponentItems(r.output);
        picture[run] = engine::LoadPng(shot);
        ASSERT_TRUE(picture[run]) << shot;
    }
    EXPECT_FALSE(opponent[0].empty()) << "the bot's look was not drawn";
    EXPECT_EQ(opponent[0], opponent[1]);
    const engine::ImageDiff d = engine::CompareImages(*picture[0], *picture[1], 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0);
}

}  // namespace
