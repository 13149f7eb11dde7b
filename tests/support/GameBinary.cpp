/*
 * Runs the game program as a child process for tests and hands back its exit status or its output.
 * Spawn starts the child and Wait turns its end into one number; the public functions combine the
 * two. A test can block until the game ends, with or without capturing its output, or start it in
 * the background, poll its output file for a text and then collect its status.
 */
#include "support/GameBinary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace testing_support {
namespace {

// The equals sign is part of each prefix, so only these two exact variables are dropped and others
// that merely begin alike are kept.
std::vector<std::string> Environment(bool withDisplay) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        if (!withDisplay && (kv.rfind("DISPLAY=", 0) == 0 || kv.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
        env.push_back(kv);
    }
    return env;
}

// Spawns the binary; out, when >= 0, receives its stdout and stderr.
int Spawn(const std::vector<std::string>& args, bool withDisplay, int out) {
    std::vector<std::string> argv = {GameBinary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = Environment(withDisplay);
    std::vector<char*> cargv, cenv;
    // The pointers refer into the strings of argv and env, so both vectors must be complete before
    // this and stay unchanged until the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) {
        // The duplicates lose the close-on-exec flag that the callers set on out, so the child
        // keeps its output streams but not the original descriptor.
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    // A failed Spawn gives -1, which waitpid would take as any child, so it is turned away first.
    // A child ended by a signal reports 128 plus its number: signal 9 gives 137.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::filesystem::path GameBinary() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "app" / GAME_NAME;
    // With the variable unset, the game is looked for beside the test's own folder: a test at
    // build/tests/t leads to build/app.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / GAME_NAME;
}

int RunGameBinary(const std::vector<std::string>& args, bool withDisplay) { return Wait(Spawn(args, withDisplay, -1)); }

GameRun RunGameBinaryCapture(const std::vector<std::string>& args) {
    GameRun r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return r;
    const int pid = Spawn(args, false, fds[1]);
    // The parent's write end must be closed, or the read loop would never see the end of the
    // output.
    close(fds[1]);
    std::array<char, 4096> buf{};
    // Read to the end before waiting: a child that fills the pipe blocks until someone reads, and
    // would never exit.
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;) r.output.append(buf.data(), size_t(n));
    close(fds[0]);
    r.status = Wait(pid);
    return r;
}

int StartGameBinary(const std::vector<std::string>& args, const std::filesystem::path& output) {
    // Truncated so that WaitForOutput cannot match text left by an earlier run.
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const int pid = Spawn(args, false, fd);
    close(fd);
    return pid;
}

int WaitGameBinary(int pid) { return Wait(pid); }

// Reads the whole file afresh about every 50 ms. Only the sleeps count towards the limit, and a
// limit of zero returns false without looking.
bool WaitForOutput(const std::filesystem::path& output, const std::string& text, double limitSeconds) {
    for (double waited = 0; waited < limitSeconds; waited += 0.05) {
        std::ifstream in(output);
        const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (seen.find(text) != std::string::npos) return true;
        usleep(50000);
    }
    return false;
}

}  // namespace testing_support
