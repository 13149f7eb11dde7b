// The lookduel-server program: flags, the port file, the ready line and a clean stop.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The server program sits beside the tests folder in the build tree.
fs::path ServerProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "server" / "lookduel-server";
}

// A started program; killed and reaped on the way out if the test did not wait for it.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // the child's stdout

    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out) std::fclose(out);
    }
    // Waits for the exit; its code, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        const bool reaped = pid > 0 && waitpid(pid, &status, 0) == pid;
        pid = -1;
        if (!reaped) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

void Spawn(Child& child, const std::vector<std::string>& args) {
    std::vector<char*> argv;  // built before fork: the child only calls async-signal-safe functions
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    child.pid = pid;
    child.out = fdopen(pipeFds[0], "r");
}

std::string ReadLine(FILE* in) {
    std::string line;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) line.push_back(static_cast<char>(c));
    return line;
}

TEST(ServerProgram, ServesTheRootWritesThePortAndStopsOnSignals) {
    const fs::path program = ServerProgram();
    ASSERT_TRUE(fs::exists(program)) << program;
    for (int stopSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(stopSignal);
        testing_support::TempDir dir;
        std::ofstream(dir / "config.json") << R"({"served":true})";
        const fs::path portFile = dir / "port.txt";
        Child child;
        Spawn(child,
              {program.string(), "--root", dir.Path().string(), "--port", "0", "--port-file", portFile.string()});
        ASSERT_GT(child.pid, 0);
        const std::string ready = ReadLine(child.out);  // blocks until the server is up
        int port = 0;
        std::ifstream(portFile) >> port;
        ASSERT_GT(port, 0);
        EXPECT_EQ(ready, "listening on http://127.0.0.1:" + std::to_string(port));

        httplib::Client client("127.0.0.1", port);
        auto result = client.Get("/config.json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->body, R"({"served":true})");

        kill(child.pid, stopSignal);
        EXPECT_EQ(child.Wait(), 0);
    }
}

TEST(ServerProgram, BadArgumentsExitWithUsage) {
    const fs::path program = ServerProgram();
    ASSERT_TRUE(fs::exists(program)) << program;
    testing_support::TempDir dir;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--port", "70000"}, {"--port", "12x"}, {"--what", "1"}, {"--root"}}) {
        std::vector<std::string> full = {program.string()};
        full.insert(full.end(), args.begin(), args.end());
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        Child child;
        Spawn(child, full);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(child.Wait(), 2);
    }
    Child missingRoot;
    Spawn(missingRoot, {program.string(), "--root", (dir / "nope").string()});
    EXPECT_EQ(missingRoot.Wait(), 1);
}

}  // namespace
