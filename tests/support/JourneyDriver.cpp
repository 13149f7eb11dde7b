/*
 * Launches the game binary as a child process and plays it over a Unix socket, on which this side
 * listens and the game connects. Start opens the socket, spawns the process and waits for its
 * first line. After that an action is one text line sent through Command, which blocks until one
 * JSON line comes back. Two fields carry the state between calls: a positive m_pid is a child
 * still to be waited for, and an m_fd of 0 or more is a connection that takes commands. Fail
 * gathers a screenshot and the screen's text over that same connection before it throws.
 */
#include "support/JourneyDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/GameBinary.h"

extern char** environ;

namespace testing_support {
namespace {

// Each byte outside letters, digits, '-' and '_' becomes '_', so "shop-open it!" gives
// "shop-open_it_" and a '/' in a step's name cannot point into another folder. The cast matters
// because isalnum is undefined for negative char values.
std::string SafeFileName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    // Leaves room for the ".png" added later within the usual limit of 255 bytes for a file name.
    if (s.size() > 200) s.resize(200);
    return s;
}

// Copies this process's environment without the variables that would make a run depend on the
// machine, then adds the journey's own values. DISPLAY is dropped in either case and comes back
// only when a display is given.
std::vector<std::string> GameEnvironment(const std::string& locale, const std::filesystem::path& stateDir,
                                         const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool drop = false;
        // The names end in '=' so that only the whole name matches: "LANG=" does not catch
        // "LANGUAGE=en", which therefore needs its own entry.
        for (const char* name :
             {"DISPLAY=", "WAYLAND_DISPLAY=", "LC_ALL=", "LC_MESSAGES=", "LANG=", "LANGUAGE=", "XDG_STATE_HOME="})
            if (kv.rfind(name, 0) == 0) drop = true;
        // In a window SDL picks its own video and render drivers.
        if (!display.empty())
            for (const char* name : {"SDL_VIDEODRIVER=", "SDL_RENDER_DRIVER=", "ASAN_OPTIONS="})
                if (kv.rfind(name, 0) == 0) drop = true;
        if (!drop) env.push_back(kv);
    }
    env.push_back("LANG=" + locale);
    env.push_back("LC_ALL=" + locale);
    env.push_back("XDG_STATE_HOME=" + stateDir.string());
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
        env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the X client libraries keep memory until exit
    }
    return env;
}

}  // namespace

// An unset or empty GAME_BINARY_DIR means the current directory. A folder that cannot be created
// raises nothing here, since this runs while another failure is being reported.
std::filesystem::path JourneyFailureFolder() {
    const char* dir = std::getenv("GAME_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(dir && *dir ? dir : ".") / "journey-failures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::filesystem::path JourneyFailureScreenshot(const std::string& journey, const std::string& step) {
    return JourneyFailureFolder() / (SafeFileName(journey + "-" + step) + ".png");
}

JourneyGame::JourneyGame(JourneyOptions options) : m_options(std::move(options)) {
    char tmpl[] = "/tmp/journey-XXXXXX";  // short: a socket's path has room for ~100 bytes
    // mkdtemp writes the chosen name over the X's, so the template must be a writable array. If it
    // fails, m_socketDir stays empty, which the destructor checks before removing anything.
    if (char* made = mkdtemp(tmpl)) m_socketDir = made;
}

JourneyGame::~JourneyGame() {
    if (m_pid > 0) {
        // An exception leaving a destructor would end the whole test program, so a failed quit is
        // swallowed and KillGame settles the process either way. It returns at once if Command has
        // already reaped the child.
        try {
            if (m_fd >= 0) Command("quit", 30);
        } catch (...) {
        }
        KillGame();
    }
    if (m_fd >= 0) ::close(m_fd);
    if (m_listenFd >= 0) ::close(m_listenFd);
    std::error_code ec;
    if (!m_socketDir.empty()) std::filesystem::remove_all(m_socketDir, ec);
}

// Waits before it kills, so a game that is already quitting can finish. A hung one costs the full
// 200 x 0.1 s before SIGKILL. On return the child has been reaped and m_pid is -1.
void JourneyGame::KillGame() {
    if (m_pid <= 0) return;
    for (int i = 0; i < 200; ++i) {  // up to 20 s to end by itself
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        usleep(100000);
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

void JourneyGame::Start() {
    if (m_pid > 0) Fail("the game is already running");
    // The count gives each start its own socket name and output file ("s1" and
    // "game-output-1.txt", then "s2"), so a restart keeps the earlier run's output.
    ++m_starts;
    const std::filesystem::path socketPath = m_socketDir / ("s" + std::to_string(m_starts));
    // Listening begins before the game is spawned, so its connect cannot come too early.
    // Close-on-exec keeps the child from inheriting this end.
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 1) != 0)
        throw JourneyFailure("cannot listen on " + socketPath.string() + ": " + std::strerror(errno));

    std::vector<std::string> argv = {GameBinary().string(),      "--fixed-step", "--data-dir",
                                     m_options.dataDir.string(), "--drive",      socketPath.string()};
    if (m_options.display.empty()) argv.insert(argv.begin() + 1, "--headless");
    if (!m_options.serverUrl.empty()) {
        argv.push_back("--content-server");
        argv.push_back(m_options.serverUrl);
    }
    argv.insert(argv.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());
    // Lies beside the data folder, so starts on the same data folder share it too.
    const std::filesystem::path stateDir = m_options.dataDir.parent_path() / "state";
    std::vector<std::string> env = GameEnvironment(m_options.locale, stateDir, m_options.display);
    // These arrays point into the strings of argv and env, so neither vector may change between
    // here and the spawn.
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    m_outputFile = m_options.dataDir.parent_path() / ("game-output-" + std::to_string(m_starts) + ".txt");
    // The child gets the file only as its stdout and stderr: dup2 clears close-on-exec on the
    // copies, while the original descriptor closes at exec.
    const int out = ::open(m_outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
    }
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (out >= 0) ::close(out);
    if (rc != 0) throw JourneyFailure("cannot start " + argv[0] + ": " + std::strerror(rc));
    m_pid = pid;

    // The game connects once its start-up has built the first scene.
    for (int waited = 0; m_fd < 0; waited += 100) {
        // Waits in slices of 100 ms, so a game that dies during start-up is noticed soon and not
        // only when the 180 s are over.
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) m_fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_fd >= 0) break;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw JourneyFailure("step '" + m_step + "': the game ended before it took commands:\n" + Output());
        }
        if (waited > 180000) Fail("the game did not connect to its drive socket within 180 s");
    }
    ::close(m_listenFd);
    m_listenFd = -1;
    ::unlink(socketPath.c_str());
    // Bytes left from the previous process would otherwise be read as this one's first answer.
    m_buffer.clear();
    // An empty line sends nothing; it only waits for the line the game sends by itself on
    // connecting.
    const nlohmann::json ready = Command("", 120);
    if (!ready.value("ready", false)) Fail("the game's first answer was not ready: " + ready.dump());
}

// Gives -1 when no game runs, so Restart then simply starts one. Any other return is 0, because a
// non-zero exit throws.
int JourneyGame::Quit() {
    if (m_pid <= 0) return -1;
    Command("quit", 60);
    int status = 0;
    for (int i = 0; i < 1200; ++i) {  // saving on quit: up to 120 s under the sanitizers
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) break;
        if (i == 1199) Fail("the game did not end after quit");
        usleep(100000);
    }
    m_pid = -1;
    ::close(m_fd);
    m_fd = -1;
    // A game ended by signal 11 gives 128 + 11 = 139.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code != 0)
        throw JourneyFailure("step '" + m_step + "': the game exited with " + std::to_string(code) + ":\n" + Output());
    return code;
}

void JourneyGame::Restart() {
    Quit();
    Start();
}

void JourneyGame::Step(const std::string& what) { m_step = what; }

// Sends one line and returns the next JSON line. Answers carry no number that ties them to a
// command, so the pairing rests on reading exactly one answer for each line sent.
nlohmann::json JourneyGame::Command(const std::string& line, int timeoutSeconds) {
    if (m_fd < 0) throw JourneyFailure("step '" + m_step + "': the game is not running");
    if (!line.empty()) {
        const std::string out = line + "\n";
        if (::send(m_fd, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size()))
            throw JourneyFailure("step '" + m_step + "': the game went away (" + line + ")\n" + Output());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // The buffer is looked at before the clock and the socket, because one read may bring part
        // of a line or more than one. What follows the newline stays for the next call.
        if (const size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
            const std::string answer = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            auto j = nlohmann::json::parse(answer, nullptr, false);
            if (j.is_discarded()) throw JourneyFailure("step '" + m_step + "': an answer that is not JSON: " + answer);
            return j;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // The game is ended on a timeout, since a late answer would be taken for the reply to
            // the next command.
            KillGame();
            throw JourneyFailure("step '" + m_step + "': no answer to '" + line + "' in " +
                                 std::to_string(timeoutSeconds) + " s\n" + Output());
        }
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        // 0 means the game closed its end, a negative value a read error. m_fd is cleared so that
        // later calls report that the game is not running.
        if (n <= 0) {
            ::close(m_fd);
            m_fd = -1;
            KillGame();
            throw JourneyFailure("step '" + m_step + "': the game went away during '" + line + "'\n" + Output());
        }
        m_buffer.append(chunk, size_t(n));
    }
}

nlohmann::json JourneyGame::Find(const Control& c) { return Command("find " + c.kind + " " + c.value); }

bool JourneyGame::Appears(const Control& c, int maxFrames) {
    return Command("waitfor " + std::to_string(maxFrames) + " " + c.kind + " " + c.value).value("top", false);
}

// The checks go from the broadest cause to the narrowest: not found, then off screen, and what
// remains is covered. Fail never returns, so the last branch needs no return value.
nlohmann::json JourneyGame::WaitFor(const Control& c, int maxFrames) {
    nlohmann::json j = Command("waitfor " + std::to_string(maxFrames) + " " + c.kind + " " + c.value);
    if (j.value("top", false)) return j;
    if (!j.value("found", false))
        Fail(c.Describe() + " is not on screen after " + std::to_string(maxFrames) + " frames");
    if (!j.value("onScreen", false)) Fail(c.Describe() + " is outside the screen or clipped: " + j.dump());
    Fail(c.Describe() + " is covered by " + j.value("cover", std::string("nothing")) + ": " + j.dump());
}

nlohmann::json JourneyGame::Tap(const Control& c, int maxFrames) {
    const nlohmann::json at = WaitFor(c, maxFrames);
    // x and y are the control's corner: x = 100 with w = 40 taps at 120.
    const float x = at["x"].get<float>() + at["w"].get<float>() / 2,
                y = at["y"].get<float>() + at["h"].get<float>() / 2;
    nlohmann::json tap = TapAt(x, y);
    tap["control"] = at;
    return tap;
}

nlohmann::json JourneyGame::TapAt(float x, float y) {
    return Command("tap " + std::to_string(x) + " " + std::to_string(y));
}

void JourneyGame::Back() { Command("back"); }

void JourneyGame::Drag(float x1, float y1, float x2, float y2, int frames) {
    Command("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
            std::to_string(y2) + " " + std::to_string(frames));
}

void JourneyGame::Wait(int frames) { Command("wait " + std::to_string(frames)); }

std::vector<nlohmann::json> JourneyGame::All(const Control& c) {
    std::vector<nlohmann::json> out;
    // The answer is kept whole while its list is walked; an answer without one is the game's
    // error, told as the step's failure (a missing key of a const object is not there to read).
    const nlohmann::json answer = Command("all " + c.kind + " " + c.value);
    const auto list = answer.is_object() ? answer.find("all") : answer.end();
    if (list == answer.end() || !list->is_array()) Fail("the game did not list " + c.Describe() + ": " + answer.dump());
    for (const auto& j : *list) out.push_back(j);
    return out;
}

nlohmann::json JourneyGame::Labels() { return Command("labels"); }

// Leaves out labels off screen but keeps covered ones, marked with what lies over them, as that
// often explains a tap that was refused.
std::string JourneyGame::ScreenText() {
    std::string out;
    const nlohmann::json all = Labels();
    for (const auto& l : all.value("labels", nlohmann::json::array())) {
        if (!l.value("onScreen", false)) continue;
        out += "  [" + l.value("text", std::string()) + "] " + l.value("path", std::string()) +
               (l.value("top", false) ? "" : " (under " + l.value("cover", std::string()) + ")") + "\n";
    }
    out += "  scenes:";
    for (const auto& s : all.value("scenes", nlohmann::json::array())) out += " " + s.get<std::string>();
    return out;
}

void JourneyGame::Screenshot(const std::filesystem::path& file) {
    if (!Command("screenshot " + file.string()).value("ok", false))
        Fail("cannot write the screenshot " + file.string());
}

void JourneyGame::Fail(const std::string& why) {
    std::string message = m_options.name + ", step '" + m_step + "': " + why;
    // Without a connection there is nothing to ask, so the message goes out with the reason alone.
    if (m_fd >= 0) {
        // Command throws too, when the game hangs or goes away here. Catching that keeps the first
        // reason and adds the second to it. The final throw stands outside the try, or it would be
        // caught as well.
        try {
            const std::filesystem::path shot = JourneyFailureScreenshot(m_options.name, m_step);
            Command("screenshot " + shot.string(), 60);
            message += "\n  screenshot: " + shot.string() + "\n  on screen:\n" + ScreenText();
            std::string said = Output();
            if (said.size() > 2000) said = "..." + said.substr(said.size() - 2000);
            if (!said.empty()) message += "\n  the game said:\n" + said;
        } catch (const std::exception& e) {
            message += std::string("\n  (no screenshot: ") + e.what() + ")";
        }
    }
    throw JourneyFailure(message);
}

// A file that cannot be opened reads as empty text. Of a long one the end is kept: 10000 bytes
// give "..." and the last 6000.
std::string JourneyGame::Output() const {
    std::ifstream in(m_outputFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > 6000) text = "...\n" + text.substr(text.size() - 6000);
    return text;
}

}  // namespace testing_support
