#pragma once
// The time services of the local content server: the UTC time feed
// (GET /feeds/utcnow?e=1, "currentDateTime" = epoch milliseconds as digits) and the
// world clock (GET /worldclock, "currentDateTime" = "yyyy-MM-dd'T'HH:mm+00:00").
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "server/ContentServer.h"

namespace server {

inline constexpr const char* kTimeFeedPath = "/feeds/utcnow";
inline constexpr const char* kWorldClockPath = "/worldclock";

// Adds both routes; nowMs gives the current UTC time in epoch milliseconds (tests pass
// a fixed clock; empty: the system clock).
void AddTimeRoutes(ContentServer& contentServer, std::function<int64_t()> nowMs = {});
// The system clock moved forward by what Advance added: the world clock of a test that
// lets days pass between two starts of the game. Safe to read from the server's thread.
class MovableClock {
public:
    int64_t NowMs() const;
    void Advance(std::chrono::milliseconds by) { m_offsetMs += by.count(); }
    // Adds the time routes answering with this clock's time.
    void Serve(ContentServer& contentServer) {
        AddTimeRoutes(contentServer, [this] { return NowMs(); });
    }

private:
    std::atomic<int64_t> m_offsetMs{0};
};
// The feed's and the world clock's JSON answers for an instant.
std::string TimeFeedAnswer(int64_t epochMs);
std::string WorldClockAnswer(int64_t epochMs);

}  // namespace server
