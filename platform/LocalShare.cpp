#include "platform/LocalShare.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kTag = "[LocalShare:] ";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path Home() {
    const std::string home = Env("HOME");
    return home.empty() ? fs::path(".") : fs::path(home);
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" (only
// "$HOME/..." or an absolute path are valid there).
std::optional<fs::path> FromUserDirs() {
    const std::string config = Env("XDG_CONFIG_HOME");
    const fs::path file = (config.empty() ? Home() / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = line.substr(at + 17);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            return rest.empty() ? Home() : Home() / rest;
        }
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

std::string SafeStem(const std::string& stem) {
    std::string safe;
    for (char c : stem) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return safe.empty() ? std::string("look") : safe;
}

}  // namespace

fs::path LocalShare::PicturesFolder() {
    if (const std::string env = Env("XDG_PICTURES_DIR"); !env.empty()) return fs::path(env);
    if (auto dirs = FromUserDirs()) return *dirs;
    return Home() / "Pictures";
}

fs::path LocalShare::ShareFolder() { return PicturesFolder() / kFolderName; }

std::optional<fs::path> LocalShare::SharePicture(const std::string& pngBytes, const std::string& stem,
                                                 const std::string& text, const std::string& subject) {
    if (pngBytes.empty()) {
        engine::Log::Error(std::string(kTag) + "nothing to share");
        return std::nullopt;
    }
    const fs::path folder = ShareFolder();
    const std::string base = SafeStem(stem);
    std::error_code ec;
    fs::path png = folder / (base + ".png");
    for (int n = 1; fs::exists(png, ec) || fs::exists(fs::path(png).replace_extension(".txt"), ec); ++n)
        png = folder / (base + "_" + std::to_string(n) + ".png");
    fs::path txt = png;
    txt.replace_extension(".txt");
    std::ostringstream note;
    note << "Subject: " << subject << "\n" << text << "\n";
    // The note first: a PNG is never left without its text.
    if (!engine::WriteFileAtomic(txt, note.str()) || !engine::WriteFileAtomic(png, pngBytes)) {
        fs::remove(txt, ec);
        engine::Log::Error(std::string(kTag) + "cannot write the shared picture in " + folder.string());
        return std::nullopt;
    }
    engine::Log::Info(std::string(kTag) + "shared " + png.string());
    return png;
}

}  // namespace platform
