#pragma once
// Runs the game binary (or any program) as a process of its own and reports on it: its
// output lines as they come, the moment and the process CPU (user + system) at which a line
// holding a marker first came, its exit status and its peak resident memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct GameProcessRun {
    int status = -1;                      // the exit status (-1: not started or killed)
    double seconds = 0;                   // spawn to exit
    std::optional<double> markerSeconds;  // spawn to the first line holding the marker
    std::optional<double> markerCpuMs;    // the process's CPU time when that line came
    double cpuMs = 0;                     // the process's CPU time in all
    double peakRssMb = 0;
    std::string output;
};

// The game binary beside this benchmark's build folder (GAME_BINARY_DIR overrides).
inline std::filesystem::path GameBinaryPath() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR")) return std::filesystem::path(dir) / "app" / "lookduel";
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "lookduel";
}

// CPU time (user + system) of a running process, from /proc, in ms.
inline double ProcessCpuMsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline GameProcessRun RunProcess(const std::vector<std::string>& args, const std::string& marker = {}) {
    GameProcessRun run;
    int pipeFds[2];
    if (args.empty() || ::pipe(pipeFds) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return run;
    }
    FILE* out = ::fdopen(pipeFds[0], "r");
    char line[4096];
    while (out && std::fgets(line, sizeof line, out)) {
        run.output += line;
        if (!marker.empty() && !run.markerSeconds && std::strstr(line, marker.c_str())) {
            run.markerCpuMs = ProcessCpuMsOf(pid);
            run.markerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    if (out) std::fclose(out);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}
