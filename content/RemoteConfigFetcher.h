#pragma once
// Fetches the remote-configuration document: file:// is read at once, https:// and
// http:// on the loopback host go through the engine's web requests (polled per
// frame). Any other address is refused. Bodies longer than the cap fail.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class RemoteConfigFetcher {
public:
    struct Result {
        bool ok = false;
        bool reachedHost = true;  // false for a transport failure (no connection)
        std::string body;
        std::string error;
    };
    virtual ~RemoteConfigFetcher() = default;
    // A fetch in flight, or nullptr with error set for an address we refuse.
    static std::unique_ptr<RemoteConfigFetcher> Start(const std::string& url, std::size_t maxBytes, std::string& error);
    // The outcome once done; nullopt while in flight.
    virtual std::optional<Result> Poll() = 0;
};
