/*
 * Runs two timed perks, coins and diamonds, on one set of shared steps that take a small record
 * describing the perk. A perk's lasting state is one preference string: the time of its last
 * claim, or empty while the perk is available. A claim writes the stamp, and the repeating check
 * then lowers the availability flag until the interval has passed, when it raises the flag,
 * announces the perk and empties the stamp. The flag is derived from the stamp, so it follows a
 * claim at the next check.
 */
#include "rewards/TimedRewardedPerks.h"

#include <random>
#include <set>

#include "analytics/QLNFireBaseEvents.h"
#include "core/Installed.h"
#include "rewards/ClaimNowAnnouncer.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "rewards/RewardClock.h"
#include "ui/TextLocalization.h"
#include "ui/Yielder.h"

namespace {
using C = QLNGameConstants;

// Both bounds are inclusive, so callers pass the last index and not the size.
int DefaultRandom(int lo, int hi) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(lo, hi)(engine);
}
int Draw(int lo, int hi) {
    return TimedRewardedPerks::random ? TimedRewardedPerks::random(lo, hi) : DefaultRandom(lo, hi);
}

// Stamps that did not read, logged once each per run.
std::set<std::string>& LoggedBadStamps() {
    static std::set<std::string> keys;
    return keys;
}

// The stamp of a perk; nullopt for none (empty) or one that does not read (logged once).
std::optional<int64_t> Stamp(const char* key) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto at = rewards::RewardClock::ParseO(text);
    // The insert reports true only for a key not yet in the set, and a stamp that reads never
    // reaches it. Without this the per-second check could repeat the error.
    if (!at && LoggedBadStamps().insert(key).second)
        engine::Log::Error(std::string("[TimedRewardedPerks:] ") + key +
                           " does not read, the perk counts as available: " + text.substr(0, 64));
    return at;
}

// The perks count by the clock of the daily rewards: the world clock when it answers, else its
// last answer advanced by the boot clock; the device clock only where there is no time feed.
int64_t Now() { return rewards::RewardClock::ServerNowMs(); }

// Widened to double before multiplying: a float holds every whole number only up to 16,777,216,
// under five hours in milliseconds.
int64_t IntervalMs(float intervalSeconds) {
    return static_cast<int64_t>(static_cast<double>(intervalSeconds) * 1000.0);
}

// Milliseconds left, zero or negative once the interval has passed. With a 3600 s interval and a
// claim 600 s ago it gives 3,600,000 - 600,000 = 3,000,000. No stamp also gives the whole
// interval, so this number alone does not tell an available perk from one just claimed.
int64_t Remaining(const char* key, float intervalSeconds) {
    const int64_t interval = IntervalMs(intervalSeconds);
    auto stamp = Stamp(key);
    if (!stamp) return interval;
    const int64_t now = Now();
    // A clock behind the claim counts nothing: the whole interval is still to come.
    if (now < *stamp) return interval;
    return interval - (now - *stamp);
}
}  // namespace

// The availability flag is a member pointer because it belongs to the object, while the animation
// flag is a plain pointer to a shared static. Records are built anew for each call, so the
// interval is read from the constants each time.
struct TimedRewardedPerks::Perk {
    const char* key;
    float interval;
    bool TimedRewardedPerks::*avail;
    bool* canShowAnim;
    CurrencyType currency;
    bool isDiamond;
};

void TimedRewardedPerks::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void TimedRewardedPerks::Start() {
    if (instance != this) return;
    UpdateNowTime();
    Yielder::InvokeRepeatingAfterYield([this] { UpdateNowTime(); }, 0.0f, 1.0f, kTickId, this);
}

void TimedRewardedPerks::OnDestroy() {
    // A duplicate destroyed in Awake also ends here, and must not clear the pointer to the
    // surviving object.
    if (instance == this) instance = nullptr;
}

void TimedRewardedPerks::OnApplicationFocus(bool focused) {
    if (focused) UpdateNowTime();
}

void TimedRewardedPerks::OnApplicationPause(bool paused) {
    if (paused) UpdateNowTime();
}

void TimedRewardedPerks::UpdateNowTime() {
    CheckCoinReward();
    CheckDiamondReward();
}

void TimedRewardedPerks::CheckCoinReward() {
    Check({kCoinStampKey, C::BridalPerksCoinsIntervalTime(), &TimedRewardedPerks::coinTimedRewardAvail,
           &C::canShowCoinRewardAnim, CurrencyType::Coin, false});
}

void TimedRewardedPerks::CheckDiamondReward() {
    Check({kDiamondStampKey, C::BridalPerksDiamondsIntervalTime(), &TimedRewardedPerks::diamondTimedRewardAvail,
           &C::canShowDiamondRewardAnim, CurrencyType::Diamond, true});
}

void TimedRewardedPerks::Check(const Perk& perk) {
    // Stamp gives nullopt for both empty and unreadable text, so emptiness is tested apart: empty
    // text only raises the flag, unreadable text also takes the announcing path below.
    const bool hasText = !engine::Prefs::GetString(perk.key, "").empty();
    auto stamp = Stamp(perk.key);
    if (!hasText) {
        this->*perk.avail = true;
        return;
    }
    // Forward time only: a clock that went back pays nothing until it is one interval past
    // the claim.
    const int64_t now = Now();
    if (!stamp || (now >= *stamp && now - *stamp >= IntervalMs(perk.interval))) {
        this->*perk.avail = true;
        if (Installed<ClaimNowAnnouncer>::Get().ShowClaimNow(perk.currency)) isDiamondAvailRecently = perk.isDiamond;
        // Emptying the stamp makes this branch run once per claim; later checks leave at the empty
        // test instead of announcing every second.
        engine::Prefs::SetString(perk.key, "");
        return;
    }
    *perk.canShowAnim = true;
    this->*perk.avail = false;
}

int64_t TimedRewardedPerks::GetRemainingTimeForCoinReward() {
    return Remaining(kCoinStampKey, C::BridalPerksCoinsIntervalTime());
}

int64_t TimedRewardedPerks::GetRemainingTimeForDiamondReward() {
    return Remaining(kDiamondStampKey, C::BridalPerksDiamondsIntervalTime());
}

// The draw is 0 to 8: 0 to 4 picks the first notification text, 5 to 8 the second. The stamp is
// saved before the notification is requested, and the interval is handed over in seconds.
void TimedRewardedPerks::Claim(const Perk& perk) {
    randomInt = Draw(0, 8);
    engine::Prefs::SetString(perk.key, rewards::RewardClock::FormatO(Now()));
    engine::Prefs::Save();
    const bool second = randomInt > 4;
    QLNFireBaseEvents::PNSLocalNotification(perk.isDiamond ? "diamonds" : "coins",
                                            TextLocalization::Get(second ? "pnsheading4" : "pnsheading3"),
                                            TextLocalization::Get(second ? "pnsline4" : "pnsline3"), perk.interval);
}

void TimedRewardedPerks::CoinRewardsClaimed() {
    Claim({kCoinStampKey, C::BridalPerksCoinsIntervalTime(), &TimedRewardedPerks::coinTimedRewardAvail,
           &C::canShowCoinRewardAnim, CurrencyType::Coin, false});
}

void TimedRewardedPerks::DiamondRewardsClaimed() {
    Claim({kDiamondStampKey, C::BridalPerksDiamondsIntervalTime(), &TimedRewardedPerks::diamondTimedRewardAvail,
           &C::canShowDiamondRewardAnim, CurrencyType::Diamond, true});
}

// Avoids repeating the previous index, not the previous value, so equal entries can follow each
// other. An empty list leaves the index untouched.
int TimedRewardedPerks::PickOther(const std::vector<int>& values, int& previousIndex, int fallback) {
    if (values.empty()) return fallback;
    if (values.size() == 1) {
        previousIndex = 0;
        return values.front();
    }
    const int n = static_cast<int>(values.size());
    int index = previousIndex;
    // A fixed number of draws, then the next index: never loops without end on a bad random.
    for (int tries = 0; index == previousIndex && tries < 64; ++tries) index = Draw(0, n - 1);
    // Also catches an out-of-range result from a replaced random source. With three values,
    // previous index 2 and every draw 2, it takes (2 + 1) % 3 = 0.
    if (index == previousIndex || index < 0 || index >= n) index = (previousIndex + 1) % n;
    previousIndex = index;
    return values[static_cast<size_t>(index)];
}

int TimedRewardedPerks::GetRandomBridalPerksCoinsValToClaim() {
    return PickOther(C::BridalPerksRandomCoinValuesArr(), prevRandomCoinValIndex, 1000);
}

int TimedRewardedPerks::GetRandomBridalPerksDiamondsValToClaim() {
    return PickOther(C::BridalPerksRandomDiamondValuesArr(), prevRandomDiamondValIndex, 2);
}

void TimedRewardedPerks::ResetForTests() {
    random = nullptr;
    LoggedBadStamps().clear();
}
