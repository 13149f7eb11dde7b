#pragma once
// The local content server as `./dev run` starts it (the server program of this build on a
// free loopback port, over the shipped content's server folder and the built bundles), for
// benchmarks that run the game against it; stopped when the object goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/ShippedAssets.h"

// The build folder this benchmark was built in (GAME_BINARY_DIR overrides).
inline std::filesystem::path BenchBuildDir() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR")) return dir;
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// The local content server, as `./dev run` starts it, for the whole run.
class ContentServerProcess {
public:
    ContentServerProcess() {
        std::string templ = (std::filesystem::temp_directory_path() / "scene-frames-XXXXXX").string();
        m_dir = ::mkdtemp(templ.data());
        const std::filesystem::path assets = ShippedAssets();
        const std::filesystem::path portFile = m_dir / "port";
        m_pid = ::fork();
        if (m_pid == 0) {
            const std::string server = (BenchBuildDir() / "server" / GAME_NAME "-server").string();
            const std::string root = (assets / "server").string(), bundles = (BenchBuildDir() / "bundles").string(),
                              packs = (assets / "AssetPackList.json").string(), port = portFile.string();
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(server.c_str(), server.c_str(), "--root", root.c_str(), "--port", "0", "--port-file", port.c_str(),
                    "--bundles", bundles.c_str(), "--pack-list", packs.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 100 && m_url.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(portFile);
            int port = 0;
            if (in >> port && port > 0) m_url = "http://127.0.0.1:" + std::to_string(port);
        }
    }
    ~ContentServerProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    const std::string& Url() const { return m_url; }
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    pid_t m_pid = -1;
    std::string m_url;
};
