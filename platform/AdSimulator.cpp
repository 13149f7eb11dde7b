/*
 * Runs each ad format as a small state machine over a simulated clock, m_now, which Tick moves
 * forward. Start-up and loads schedule a callback through After; when it falls due it changes the
 * ready flags and queues a notification through Post. Shows and closes change the state and the
 * view at once but only queue their notifications, so the client's handlers run from Tick and not
 * inside the call that caused them. Both full-screen formats share m_showing, so one ad at a time
 * can be on screen.
 */
#include "platform/AdSimulator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr const char* kNoFillText = "No ads to show";
constexpr const char* kShowFailedText = "Show failed: the ad could not be played";
constexpr const char* kNotLoadedText = "Show failed: no ad is loaded";
constexpr const char* kBusyText = "Show failed: another ad is on screen";
constexpr const char* kPrecision = "estimated";
// A handler that keeps asking for more cannot hold the frame forever.
constexpr int kMaxDeliveriesPerTick = 1000;

template <class F, class... A>
void Raise(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

std::optional<AdSimMode> ParseAdSimMode(std::string_view text) {
    if (text == "fill") return AdSimMode::Fill;
    if (text == "no-fill") return AdSimMode::NoFill;
    if (text == "fail-show") return AdSimMode::FailShow;
    if (text == "not-ready") return AdSimMode::NotReady;
    return std::nullopt;
}

AdSimulator::AdSimulator(AdSimulatorOptions options) : m_options(options) {}

std::optional<AdKind> AdSimulator::ShowingKind() const {
    if (!m_showing) return std::nullopt;
    return m_showing->kind;
}

int AdSimulator::CountdownLeft() const {
    if (!m_showing) return 0;
    const int total = m_showing->kind == AdKind::RewardedVideo ? m_options.videoSeconds : m_options.interstitialSeconds;
    const double left = total - (m_now - m_showing->openedAt);
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is used up. The
    // small subtraction absorbs error from summed frame times: 4.0000000001 reads 4, not 5.
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

// The order matters: the clock moves, due answers run, the ad on screen advances, then the queue
// is delivered, so notifications posted by the earlier steps can go out in the same tick. A pause
// stops only the clock; queued notifications are still delivered.
void AdSimulator::Tick(double seconds) {
    if (!m_paused && seconds > 0) m_now += seconds;
    // Scheduled answers that are due, earliest first (ones scheduled meanwhile wait a tick).
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    // Due callbacks are moved out before any runs, because one may call After and grow
    // m_scheduled, which would invalidate iterators into it.
    std::vector<Scheduled> due;
    auto split =
        std::find_if(m_scheduled.begin(), m_scheduled.end(), [&](const Scheduled& s) { return s.due > m_now; });
    due.assign(std::make_move_iterator(m_scheduled.begin()), std::make_move_iterator(split));
    m_scheduled.erase(m_scheduled.begin(), split);
    for (auto& s : due) s.fn();
    if (m_showing) {
        if (m_showing->kind == AdKind::RewardedVideo && !m_showing->granted && CountdownLeft() == 0) Grant();
        if (m_options.autoCloseSeconds > 0 && m_now - m_showing->openedAt >= m_options.autoCloseSeconds) {
            // Closing by timer counts as watching to the end: with autoCloseSeconds 3 and
            // videoSeconds 10, the video is granted at 3 seconds with 7 still on the countdown.
            // Granting before Close queues the reward ahead of rvClosed.
            if (m_showing->kind == AdKind::RewardedVideo && !m_showing->granted) Grant();
            Close();
        }
        UpdateCountdown();
    }
    for (int delivered = 0; !m_queue.empty() && delivered < kMaxDeliveriesPerTick;) {
        // Handlers may post while the batch runs; those notifications land in the emptied m_queue
        // and form the next batch of this same tick. The limit is checked between batches, so a
        // started batch always finishes and the remainder waits for the next tick.
        auto batch = std::move(m_queue);
        m_queue.clear();
        for (auto& fn : batch) {
            fn();
            ++delivered;
        }
    }
}

void AdSimulator::Init(const std::string&, const std::vector<std::string>& adUnits) {
    const bool withInterstitial = std::find(adUnits.begin(), adUnits.end(), kAdUnitInterstitial) != adUnits.end();
    if (m_initStarted) {
        // A second start-up initialises the interstitial unit (and the videos with it).
        if (withInterstitial && !m_interstitialUnitReady) {
            m_interstitialUnitReady = true;
            LoadVideo();
        }
        // A repeated start-up schedules nothing of its own and does not raise initCompleted again.
        return;
    }
    m_initStarted = true;
    m_interstitialUnitReady = m_options.mode != AdSimMode::NotReady;
    After(m_options.initSeconds, [this] {
        Post([this] { Raise(m_events.initCompleted); });
        LoadVideo();
    });
}

void AdSimulator::LoadVideo() {
    // Calls while a video is loading or available are dropped, so overlapping requests give one
    // load. In no-fill mode nothing is scheduled and no availability notification follows.
    if (m_videoLoading || m_videoAvailable || !m_interstitialUnitReady || m_options.mode == AdSimMode::NoFill) return;
    m_videoLoading = true;
    After(m_options.loadSeconds, [this] {
        m_videoLoading = false;
        m_videoAvailable = true;
        Post([this] { Raise(m_events.rvAvailabilityChanged, true); });
    });
}

void AdSimulator::LoadBanner() {
    if (!m_initStarted || !m_interstitialUnitReady) {
        Post([this] {
            Raise(m_events.bannerLoadFailed, AdError{kErrorNotInitialised, "Banner unit is not initialised"});
        });
        return;
    }
    After(m_options.loadSeconds, [this] {
        if (m_options.mode == AdSimMode::NoFill) {
            Post([this] { Raise(m_events.bannerLoadFailed, AdError{kErrorNoFill, kNoFillText}); });
            return;
        }
        m_bannerLoaded = true;
        Post([this] { Raise(m_events.bannerLoaded); });
    });
}

void AdSimulator::DisplayBanner() {
    if (!m_bannerLoaded || m_bannerVisible) return;
    m_bannerVisible = true;
    if (m_view) m_view->ShowBanner(true);
    // Reported on each change from hidden to visible, so hiding and displaying again counts a
    // second impression.
    ReportImpression("banner", "");
}

void AdSimulator::HideBanner() {
    if (!m_bannerVisible) return;
    m_bannerVisible = false;
    if (m_view) m_view->ShowBanner(false);
}

void AdSimulator::DestroyBanner() {
    HideBanner();
    m_bannerLoaded = false;
}

void AdSimulator::LoadInterstitial() {
    if (!m_interstitialUnitReady) {
        Post([this] {
            Raise(m_events.interLoadFailed, AdError{kErrorNotInitialised, kInterstitialNotInitialisedText});
        });
        return;
    }
    // A request made while one is loading or ready gets no notification of its own.
    if (m_interstitialLoading || m_interstitialReady) return;
    m_interstitialLoading = true;
    After(m_options.loadSeconds, [this] {
        m_interstitialLoading = false;
        if (m_options.mode == AdSimMode::NoFill) {
            Post([this] { Raise(m_events.interLoadFailed, AdError{kErrorNoFill, kNoFillText}); });
            return;
        }
        m_interstitialReady = true;
        Post([this] { Raise(m_events.interReady); });
    });
}

void AdSimulator::ShowInterstitial(const std::string& placement) {
    const char* failure = m_showing                               ? kBusyText
                          : m_options.mode == AdSimMode::FailShow ? kShowFailedText
                          : !m_interstitialReady                  ? kNotLoadedText
                                                                  : nullptr;
    if (failure) {
        // Without this the interstitial would still count as ready and the next LoadInterstitial
        // would return early. A busy refusal in the other modes keeps the loaded ad for a later
        // show.
        if (m_options.mode == AdSimMode::FailShow) m_interstitialReady = false;
        Post([this, failure] { Raise(m_events.interShowFailed, AdError{kErrorShowFailed, failure}); });
        return;
    }
    m_interstitialReady = false;
    Open(AdKind::Interstitial, placement);
    Post([this] {
        Raise(m_events.interOpened);
        Raise(m_events.interShowSucceeded);
    });
    ReportImpression("interstitial", placement);
}

void AdSimulator::ShowRewardedVideo(const std::string& placement) {
    const char* failure = m_showing                               ? kBusyText
                          : m_options.mode == AdSimMode::FailShow ? kShowFailedText
                          : !m_videoAvailable                     ? kNotLoadedText
                                                                  : nullptr;
    // Unlike an interstitial, a failed show leaves the video available; callers have no load call
    // for videos, and LoadVideo runs only from Init and after a video closes.
    if (failure) {
        Post([this, failure] { Raise(m_events.rvShowFailed, AdError{kErrorShowFailed, failure}); });
        return;
    }
    m_videoAvailable = false;
    Open(AdKind::RewardedVideo, placement);
    Post([this] {
        Raise(m_events.rvAvailabilityChanged, false);
        Raise(m_events.rvOpened);
        Raise(m_events.rvStarted);
    });
    ReportImpression("rewarded_video", placement);
}

void AdSimulator::Open(AdKind kind, const std::string& placement) {
    m_showing = Showing{kind, placement, m_now, false};
    // CountdownLeft is never negative, so -1 makes UpdateCountdown send the first value even if it
    // equals the last one of the previous ad.
    m_lastCountdown = -1;
    if (m_view) m_view->ShowFullScreen(kind);
    UpdateCountdown();
}

// Needs an ad in m_showing. The placement is copied into the callback because Close may empty
// m_showing before the queue is delivered.
void AdSimulator::Grant() {
    m_showing->granted = true;
    Post([this, placement = m_showing->placement] {
        Raise(m_events.rvEnded);
        Raise(m_events.rvRewarded, placement);
    });
}

void AdSimulator::PlayerClose() {
    if (!m_showing) return;
    // The close button of an interstitial shows only after its countdown.
    if (m_showing->kind == AdKind::Interstitial && CountdownLeft() > 0) return;
    Close();
}

// Needs an ad in m_showing, whose kind is read before the reset. A video starts loading its
// successor here; the next interstitial waits for a LoadInterstitial call.
void AdSimulator::Close() {
    const AdKind kind = m_showing->kind;
    m_showing.reset();
    if (m_view) m_view->HideFullScreen();
    if (kind == AdKind::RewardedVideo) {
        Post([this] { Raise(m_events.rvClosed); });
        LoadVideo();
    } else {
        Post([this] { Raise(m_events.interClosed); });
    }
}

void AdSimulator::UpdateCountdown() {
    if (!m_showing) return;
    const int left = CountdownLeft();
    // Tick calls this every frame, but the view hears only of a changed whole second.
    if (left == m_lastCountdown) return;
    m_lastCountdown = left;
    if (m_view) m_view->SetCountdown(left);
}

void AdSimulator::ReportImpression(const std::string& unit, const std::string& placement) {
    AdImpression data{unit, m_options.revenuePerImpression, kPrecision, placement};
    Post([this, data] { Raise(m_events.impression, data); });
}

}  // namespace platform
