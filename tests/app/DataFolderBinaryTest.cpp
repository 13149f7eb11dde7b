// The game binary and its data folder: one game per folder (a second one stops with 2
// and leaves the folder as it was), a folder nothing can be saved in (the game plays on,
// says so once on screen and in one error line, and exits as usual), and a stop signal
// (the game saves and exits).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every entry of a folder (the folder itself too) with its bytes and change time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    const auto stamp = [](const fs::path& p) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
               std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
    };
    out["."] = stamp(dir);
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string rel = fs::relative(e.path(), dir).string();
        out[rel] = stamp(e.path()) + (e.is_regular_file() ? " " + Read(e.path()) : std::string());
    }
    return out;
}

int ErrorLines(const std::string& output) {
    int n = 0;
    for (size_t at = output.find("QLN_ERROR"); at != std::string::npos; at = output.find("QLN_ERROR", at + 1)) ++n;
    return n;
}

TEST(DataFolderBinary, ASecondGameOnTheSameFolderStopsWith2AndLeavesItAsItWas) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path out = dir.Path() / "first.txt";
    const int first = testing_support::StartGameBinary(
        {"--headless", "--offline", "--verbose", "--scene", "MainMenu", "--data-dir", data.string()}, out);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(testing_support::WaitForOutput(out, "Loaded Scene MainMenu")) << Read(out);
    // Held still, the first game writes nothing while the second one runs.
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    const auto before = Snapshot(data);
    const auto second = testing_support::RunGameBinaryCapture(
        {"--headless", "--offline", "--fixed-step", "--frames", "120", "--data-dir", data.string()});
    const auto after = Snapshot(data);
    ::kill(first, SIGCONT);
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("another game is running on the data folder " + data.string()), std::string::npos)
        << second.output;
    EXPECT_EQ(before, after);
    // The first game goes on and, stopped as Ctrl-C or a logout would, saves and exits.
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(testing_support::WaitGameBinary(first), 0) << Read(out);
    EXPECT_TRUE(fs::exists(data / "PlayerState.bin"));
    EXPECT_NE(Read(data / "prefs.json").find("CONTENT_MOVED"), std::string::npos);
    // With the first game gone, the folder is free again.
    const auto third = testing_support::RunGameBinaryCapture(
        {"--headless", "--offline", "--fixed-step", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(third.status, 0) << third.output;
}

// Named pipes in the place of the saved files: the game refuses each at once (never
// waiting in open() for a writer), says so, sets it aside and plays on from defaults.
TEST(DataFolderBinary, APipeInThePlaceOfASavedFileIsRefusedAtOnce) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const std::vector<std::string> files = {"Store/receipts.json", "PlayerState.bin", "Data/RewardsCollactionData.bin"};
    for (const auto& f : files) {
        fs::create_directories((data / f).parent_path());
        ASSERT_EQ(::mkfifo((data / f).c_str(), 0600), 0) << f;
    }
    const fs::path out = dir.Path() / "out.txt";
    const int pid = testing_support::StartGameBinary(
        {"--headless", "--offline", "--fixed-step", "--frames", "120", "--data-dir", data.string()}, out);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1200 && !ended; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game hung on a pipe\n" << Read(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(out);
    const std::string log = Read(out);
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        EXPECT_NE(log.find((data / f).string() + " could not be read (not a regular file)"), std::string::npos) << log;
        EXPECT_TRUE(fs::is_fifo(data / (f + ".broken")));
    }
}

TEST(DataFolderBinary, WithNothingSavableTheGamePlaysOnAndSaysSoOnceOnScreenAndInTheLog) {
    testing_support::TempDir dir;
    const fs::path file = dir.Path() / "not-a-folder";
    std::ofstream(file) << "a file\n";
    const fs::path readOnly = dir.Path() / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into a read-only folder all the same: that case then says nothing.
    const bool readOnlyHolds = ::access(readOnly.c_str(), W_OK) != 0;
    struct Case {
        const char* what;
        fs::path dataDir;
    };
    for (const Case& c : {Case{"a data-dir naming a file", file}, Case{"a folder under a file", file / "sub"},
                          Case{"a read-only folder", readOnly}}) {
        if (c.dataDir == readOnly && !readOnlyHolds) continue;
        const auto r = testing_support::RunGameBinaryCapture({"--headless", "--offline", "--fixed-step", "--verbose",
                                                              "--frames", "240", "--data-dir", c.dataDir.string()});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.output;
        const std::string said = "Progress cannot be saved: " + c.dataDir.string() + " is not writable";
        EXPECT_NE(r.output.find("QLN_ERROR: " + said), std::string::npos) << c.what << "\n" << r.output;
        EXPECT_EQ(ErrorLines(r.output), 1) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find("[SaveNotice:] shown: " + said), std::string::npos) << c.what << "\n" << r.output;
    }
    fs::permissions(readOnly, fs::perms::owner_all);
}

}  // namespace
