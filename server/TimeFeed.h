#pragma once
// The time services of the local content server: the UTC time feed
// (GET /feeds/utcnow?e=1, "currentDateTime" = epoch milliseconds as digits) and the
// world clock (GET /worldclock, "currentDateTime" = "yyyy-MM-dd'T'HH:mm+00:00").
#include <cstdint>
#include <functional>

#include "server/ContentServer.h"

namespace server {

inline constexpr const char* kTimeFeedPath = "/feeds/utcnow";
inline constexpr const char* kWorldClockPath = "/worldclock";

// Adds both routes; nowMs gives the current UTC time in epoch milliseconds (tests pass
// a fixed clock; empty: the system clock).
void AddTimeRoutes(ContentServer& contentServer, std::function<int64_t()> nowMs = {});
// The feed's and the world clock's JSON answers for an instant.
std::string TimeFeedAnswer(int64_t epochMs);
std::string WorldClockAnswer(int64_t epochMs);

}  // namespace server
