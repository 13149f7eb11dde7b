/*
 * Works out the game's folders from environment variables, the binary's location and system
 * defaults, and keeps them in one process-wide state. Init fills in the data, state and content
 * folders and should run before they are read; the art and bundle folders are looked up on first
 * use and then remembered. Init also records whether the data folder could be made, and
 * CheckDataFolderWritable tests it further with a real file.
 */
#include "engine/Paths.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct PathState {
    fs::path data, content, state, art, bundles;
    // Changes together with problem. The probe only ever turns it false, so a folder that failed
    // once counts as unwritable until the next Init.
    bool writable = true;
    std::string problem;
    std::optional<int64_t> freeOverride;
};
PathState& S() {
    static PathState s;
    return s;
}

fs::path XdgDir(const char* var, const char* fallbackUnderHome) {
    const char* v = std::getenv(var);
    // The XDG rules call relative paths invalid, so one is ignored just like an unset or empty
    // variable.
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
    const char* home = std::getenv("HOME");
    fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
    return base / fallbackUnderHome;
}

// GAME_ASSETS_DIR wins without a check that it exists. Otherwise the first existing folder is
// taken: for /opt/x/bin/game that is /opt/x/bin/assets, then the assets under /opt/x/share, then
// those under /usr/share.
fs::path FindContent(const fs::path& exePath) {
    if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = exePath;
    if (exe.empty()) exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> candidates;
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path() / ".." / "share" / GAME_NAME / "assets");
    }
    candidates.push_back(fs::path("/usr/share") / GAME_NAME / "assets");
    for (const auto& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
    // None exists: the first candidate is still returned, so the caller gets a non-empty path to
    // work with or report.
    return candidates.front();
}
// A build output folder: the environment variable, <folder>/ beside the binary, or the
// build tree's <folder>/ one folder up (benchmarks and tools live in sub-folders of the build).
fs::path FindBuildFolder(const char* envVar, const char* folder) {
    if (const char* env = std::getenv(envVar); env && *env) return fs::path(env);
    std::error_code ec;
    // On failure this gives an empty path instead of throwing, and only the /usr/share candidate
    // is left.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> candidates;
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / folder);
        candidates.push_back(exe.parent_path() / ".." / folder);
        candidates.push_back(exe.parent_path() / ".." / "share" / GAME_NAME / folder);
    }
    candidates.push_back(fs::path("/usr/share") / GAME_NAME / folder);
    for (const auto& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
    return candidates.front();
}
}  // namespace

void Paths::Init(const std::optional<fs::path>& dataDir, const fs::path& exePath) {
    PathState& s = S();
    // Made absolute so that a later change of working directory does not move the folder.
    s.data = dataDir ? fs::absolute(*dataDir) : XdgDir("XDG_DATA_HOME", ".local/share") / GAME_NAME;
    s.state = XdgDir("XDG_STATE_HOME", ".local/state") / GAME_NAME;
    s.content = FindContent(exePath);
    std::error_code ec;
    fs::create_directories(s.data, ec);
    s.writable = !ec;
    s.problem = ec ? ec.message() : std::string();
    // Reuses ec, which is why the data folder's outcome is read out first.
    fs::create_directories(s.state, ec);
}

bool Paths::CheckDataFolderWritable() {
    PathState& s = S();
    if (!s.writable) return false;
    // A file made and removed again: the one test that holds for permissions, owners,
    // read-only mounts and access rules alike.
    std::string probe = (s.data / ".write-check-XXXXXX").string();
    // mkstemp overwrites the X's in place, so afterwards probe holds the real name that unlink
    // needs. It creates a new file and cannot touch an existing one.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        s.writable = false;
        s.problem = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool Paths::DataFolderWritable() { return S().writable; }
const std::string& Paths::DataFolderProblem() { return S().problem; }

// A reference into the shared state: its value changes with a later Init.
const fs::path& Paths::PersistentData() { return S().data; }
const fs::path& Paths::Content() { return S().content; }
const fs::path& Paths::State() { return S().state; }
const fs::path& Paths::Art() {
    // Empty means not looked up yet, so SetArt with an empty path brings the search back on the
    // next call.
    if (S().art.empty()) S().art = FindBuildFolder("GAME_ART_DIR", "art");
    return S().art;
}
void Paths::SetArt(const fs::path& dir) { S().art = dir; }
const fs::path& Paths::Bundles() {
    if (S().bundles.empty()) S().bundles = FindBuildFolder("GAME_BUNDLES_DIR", "bundles");
    return S().bundles;
}
void Paths::SetBundles(const fs::path& dir) { S().bundles = dir; }
void Paths::SetContent(const fs::path& dir) { S().content = dir; }
void Paths::SetState(const fs::path& dir) { S().state = dir; }

int64_t FreeDiskMB() {
    if (S().freeOverride) return *S().freeOverride;
    struct statvfs st {};
    // Before Init there is no data folder, so the current one is measured.
    fs::path where = S().data.empty() ? fs::current_path() : S().data;
    if (::statvfs(where.c_str(), &st) != 0) return 0;
    // Widened to 64 bits before multiplying so large disks do not overflow. The division rounds
    // down: 300 blocks of 4096 bytes are 1228800 bytes, which gives 1.
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize) / (1024 * 1024);
}

void SetFreeDiskMBForTests(std::optional<int64_t> mb) { S().freeOverride = mb; }

}  // namespace engine
