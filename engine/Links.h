#pragma once
// Opening a web address in the player's browser: only http and https addresses, handed
// to xdg-open as its one argument (no shell). In tests and headless runs the address is
// recorded instead of opened.
#include <string>
#include <vector>

namespace engine {

class Links {
public:
    // True when the address was handed on (or recorded); false, with a log line, for
    // anything that is not a plain http/https address or when xdg-open cannot start.
    static bool Open(const std::string& url);
    // Whether an address may be opened: http:// or https://, a host, no spaces or
    // control characters.
    static bool IsOpenable(const std::string& url);
    // Record instead of open (headless runs and tests).
    static void SetRecordOnly(bool recordOnly);
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace engine
