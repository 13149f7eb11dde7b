// The content server's request paths: the raw path decoded as the HTTP layer does, then
// resolved under the root. Nothing outside the root is ever served, whatever the path.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "server/ContentServer.h"

namespace {

std::filesystem::path g_root;
std::filesystem::path g_canonicalRoot;

void Write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

bool Inside(const std::filesystem::path& file) {
    auto r = g_canonicalRoot.begin();
    auto f = file.begin();
    for (; r != g_canonicalRoot.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return false;
    return f != file.end();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    // data/served/ is the root; a secret beside it, links leading out and in circles.
    const auto base = engine::Paths::PersistentData();
    g_root = base / "served";
    Write(g_root / "config.json", "{}");
    Write(g_root / "bundles" / "dress.zip", "zip");
    Write(g_root / "a b" / "%41.txt", "odd name");
    Write(base / "secret.txt", "secret");
    std::error_code ec;
    std::filesystem::create_directory_symlink(base, g_root / "out", ec);
    std::filesystem::create_symlink(base / "secret.txt", g_root / "secret-link", ec);
    std::filesystem::create_symlink(g_root / "loop", g_root / "loop", ec);
    g_canonicalRoot = std::filesystem::canonical(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw = fuzzing::Text(data, size);
    for (const std::string& path : {server::DecodeRequestPath(raw), raw}) {
        const server::ResolvedFile resolved = server::ResolveRequestFile(g_root, path);
        if (resolved.status == 200) {
            if (!Inside(resolved.file)) fuzzing::Broken("a path outside the root was served: " + path);
            if (!std::filesystem::is_regular_file(resolved.file)) fuzzing::Broken("a non-file was served");
        } else if (resolved.status != 400 && resolved.status != 403 && resolved.status != 404) {
            fuzzing::Broken("an unexpected status");
        }
    }
    return 0;
}
