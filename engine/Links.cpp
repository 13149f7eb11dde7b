#include "engine/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

struct LinkState {
    bool recordOnly = false;
    std::vector<std::string> opened;
    std::vector<pid_t> children;  // xdg-open runs not yet reaped
};
LinkState& S() {
    static LinkState s;
    return s;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Links::IsOpenable(const std::string& url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    else return false;
    if (url.size() <= schemeEnd || url[schemeEnd] == '/' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Links::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("[Links:] refused to open an address that is not http or https");
        return false;
    }
    if (S().recordOnly) {
        S().opened.push_back(url);
        return true;
    }
    // xdg-open gets the address as its only argument; nothing passes through a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        // The machine has no browser opener: the caller tells the player.
        Log::Warning("[Links:] xdg-open could not be started");
        return false;
    }
    // xdg-open ends quickly once the browser is asked; earlier runs are reaped here.
    auto& children = S().children;
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    children.push_back(pid);
    S().opened.push_back(url);
    return true;
}

void Links::SetRecordOnly(bool recordOnly) { S().recordOnly = recordOnly; }
const std::vector<std::string>& Links::Opened() { return S().opened; }
void Links::ClearOpened() { S().opened.clear(); }

}  // namespace engine
