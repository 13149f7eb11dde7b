#pragma once
// One synchronisation with the world clock: a GET of its address, whose "currentDateTime"
// (a date-time text with its zone offset) gives the offset from the device clock. A failed
// request is retried at once while the caller's retry count is below its maximum (the count
// is never reset); an empty address, an empty answer or one that does not read give offset 0.
#include <cstdint>
#include <string>

#include "engine/Routine.h"

namespace rewards {

struct WorldClockSync {
    int64_t offsetMs = 0;       // world-clock time minus device time
    bool answered = false;      // the world clock gave a time that reads (offsetMs is its)
    bool configured = false;    // there is a world clock to ask
    bool errorConnect = false;  // the retries ran out on a request error
    std::string errorMessage;

    // The address: the content server's world clock, else the configured one ("" = none).
    static std::string Url();
    // Runs one synchronisation into out; retries counts this owner's retries.
    static engine::Routine Run(WorldClockSync& out, int& retries, int maxRetries);
    // The offset of a world-clock answer from the device time deviceMs; 0 (why set) when it
    // does not read.
    static bool OffsetOf(const std::string& body, int64_t deviceMs, int64_t& offsetMs, std::string& why);
};

}  // namespace rewards
