/*
 * Asks the world clock for its time and turns the answer into an offset from the device clock. Run
 * takes the address from Url, fetches until a request is answered or the retries run out, then
 * hands the body to OffsetOf. Its result struct and retry count are held by reference across the
 * waits, so both must outlive the routine.
 */
#include "rewards/WorldClock.h"

#include "content/DateMaster.h"
#include "content/ServerClock.h"
#include "core/AppConfig.h"
#include "core/NetworkStatus.h"
#include "core/QLNServicesConstants.h"
#include "engine/Log.h"
#include "rewards/RewardClock.h"

namespace rewards {

namespace {
constexpr float kRequestTimeoutSeconds = 20.0f;
}

std::string WorldClockSync::Url() {
    if (!DateMaster::configuredWorldClockUrl.empty()) return DateMaster::configuredWorldClockUrl;
    const auto& app = QLNServicesConstants::APP_CONFIG;
    return app && app->WorldClockUrl ? *app->WorldClockUrl : std::string();
}

bool WorldClockSync::OffsetOf(const std::string& body, int64_t deviceMs, int64_t& offsetMs, std::string& why) {
    offsetMs = 0;
    // An empty body gives offset 0 without an error; Run still leaves answered false for it.
    if (body.empty()) return true;
    auto clock = ServerClock::Parse(body, why);
    if (!clock) return false;
    auto at = clock->DateTime();
    if (!at) {
        why = "currentDateTime is not a date-time";
        return false;
    }
    // Positive when the world clock is ahead: 10000 ms against a device time of 7000 ms gives
    // 3000.
    offsetMs = std::chrono::duration_cast<std::chrono::milliseconds>(at->time_since_epoch()).count() - deviceMs;
    return true;
}

engine::Routine WorldClockSync::Run(WorldClockSync& out, int& retries, int maxRetries) {
    const std::string url = Url();
    out.configured = !url.empty();
    // No address, or a game started offline: no answer.
    if (url.empty() || NetworkStatus::IsForcedOffline()) {
        out.offsetMs = 0;
        co_return;
    }
    for (;;) {
        ServerClock::Fetched fetched;
        co_await ServerClock::Fetch(url, kRequestTimeoutSeconds, fetched);
        if (fetched.answered) {
            std::string why;
            int64_t offset = 0;
            // The device time is read after the fetch, so the wait for the answer does not count
            // into the offset.
            if (!OffsetOf(fetched.body, RewardClock::DeviceNowMs(), offset, why))
                engine::Log::Error("REWARD SYSTEM InitializeDate: clockJson: " + fetched.body.substr(0, 512) +
                                   " Message: " + why);
            else out.answered = !fetched.body.empty();
            out.offsetMs = offset;
            co_return;
        }
        // With maxRetries 3 and retries 0, up to four requests go out.
        if (retries < maxRetries) {
            ++retries;
            engine::Log::Info("Error Loading World Clock. Retrying connection " + std::to_string(retries));
            continue;
        }
        out.errorConnect = true;
        out.errorMessage = fetched.error;
        out.offsetMs = 0;
        engine::Log::Error("Error Loading World Clock:" + fetched.error);
        co_return;
    }
}

}  // namespace rewards
