/*
 * Pairs an answer of the world clock with the boot clock and boot identity at that moment, stores
 * the three as one space-separated preference, and later works out the current time from them.
 * Record writes the text, Kept parses it back, and NowMs adds the boot-clock time passed since.
 * The reading is not held in memory, so NowMs parses the preference on each call.
 */
#include "content/TrustedTime.h"

#include <time.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

#include "core/Installed.h"
#include "engine/Prefs.h"

namespace {

struct Reading {
    int64_t epochMs = 0, bootMs = 0;
    std::string boot;
};

bool Number(const std::string& text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Reading> Kept() {
    std::istringstream in(engine::Prefs::GetString(TrustedTime::kReadingKey, ""));
    std::string ms, boot, id;
    Reading r;
    // Fewer than three fields, a number with trailing characters, or an epoch of zero or less
    // counts as no reading.
    if (!(in >> ms >> boot >> id) || !Number(ms, r.epochMs) || !Number(boot, r.bootMs) || r.epochMs <= 0)
        return std::nullopt;
    r.boot = id;
    return r;
}

}  // namespace

int64_t TrustedTime::BootClockMs() {
    if (Installed<BootClock>::IsInstalled()) return Installed<BootClock>::Get().NowMs();
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

std::string TrustedTime::BootId() {
    if (Installed<BootClock>::IsInstalled()) return Installed<BootClock>::Get().Id();
    static const std::string id = [] {
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string line;
        std::getline(in, line);
        return line.empty() ? std::string("unknown") : line;
    }();
    return id;
}

void TrustedTime::Record(int64_t epochMs) {
    if (epochMs <= 0) return;
    const std::string boot = BootId();
    const int64_t bootMs = BootClockMs();
    engine::Prefs::SetString(kReadingKey, std::to_string(epochMs) + " " + std::to_string(bootMs) + " " + boot);
}

std::optional<int64_t> TrustedTime::NowMs() {
    const auto r = Kept();
    if (!r) return std::nullopt;
    if (r->boot != BootId()) return r->epochMs;
    // A reading of 1000000 kept at boot time 5000 and asked for at 8000 gives 1003000. A boot
    // clock at or behind the kept one gives the bare reading, so the result is never below it.
    const int64_t since = BootClockMs() - r->bootMs;
    return since > 0 ? r->epochMs + since : r->epochMs;
}

int64_t TrustedTime::NowOrDeviceMs() {
    if (auto t = NowMs()) return *t;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void TrustedTime::ResetForTests() {}
