// Runs the built game binary headless, as CI and players do.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

// The game binary of the same build: $GAME_BINARY_DIR/app, else beside this test's tests/ folder.
std::filesystem::path Binary() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR"); dir && *dir) return std::filesystem::path(dir) / "app" / GAME_NAME;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / GAME_NAME;
}

// Runs the binary with args and an environment without a display; returns its exit code.
int RunGame(const std::vector<std::string>& args, bool withDisplay = false) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        if (!withDisplay && (kv.rfind("DISPLAY=", 0) == 0 || kv.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
        env.push_back(kv);
    }
    std::vector<std::string> argv = {Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), cenv.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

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
