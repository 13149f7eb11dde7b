/*
 * Decides by scheme and host text whether an address may be used; one that starts with none of the
 * three lower-case prefixes is refused.
 */
#include "core/UrlPolicy.h"

namespace UrlPolicy {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string Host(const std::string& url, std::size_t schemeLength) {
    std::string rest = url.substr(schemeLength);
    // Cuts the path, then the user part, then the port: "user@localhost:8080/a" becomes
    // "localhost".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host is taken before the port cut, because it holds colons itself.
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

bool IsFileUrl(const std::string& url) { return StartsWith(url, "file://"); }

std::string FilePath(const std::string& url) { return IsFileUrl(url) ? url.substr(7) : std::string(); }

bool IsAllowed(const std::string& url) {
    if (IsFileUrl(url)) return !FilePath(url).empty();
    if (StartsWith(url, "https://")) return !Host(url, 8).empty();
    if (StartsWith(url, "http://")) {
        const std::string host = Host(url, 7);
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

}  // namespace UrlPolicy
