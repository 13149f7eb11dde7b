#pragma once
// A local ad-mediation client: ads are our own sample creatives, nothing leaves the
// machine. Loads answer after a short simulated latency; a full-screen ad shows a
// countdown, then a close button (closing a video before its countdown ends is a skip:
// no grant); a video watched to its end is granted before it closes. Notifications are
// queued and delivered by Tick, which the frame loop calls on the main thread.
// Modes: fill (ads load and show), no-fill (nothing loads), fail-show (every show fails),
// not-ready (loads fail with the "not initialised" text until the client is initialised
// again).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdMediationClient.h"

namespace platform {

enum class AdSimMode { Fill, NoFill, FailShow, NotReady };

// "fill", "no-fill", "fail-show", "not-ready"; nullopt for anything else.
std::optional<AdSimMode> ParseAdSimMode(std::string_view text);

struct AdSimulatorOptions {
    AdSimMode mode = AdSimMode::Fill;
    double autoCloseSeconds = 0;         // > 0: every full-screen ad closes itself this long after it opened
    double revenuePerImpression = 0.01;  // reported with every impression
    double loadSeconds = 1.0;            // how long a load takes to answer
    double initSeconds = 0.2;            // how long start-up takes to complete
    int interstitialSeconds = 5;         // countdown before an interstitial's close button
    int videoSeconds = 10;               // countdown to a video's end
};

enum class AdKind { Interstitial, RewardedVideo };

// What the simulator draws; the scene view fills it in, tests may leave it out.
class AdSimulatorView {
public:
    virtual ~AdSimulatorView() = default;
    virtual void ShowFullScreen(AdKind kind) = 0;
    // Seconds left on the countdown; 0: the close button shows.
    virtual void SetCountdown(int secondsLeft) = 0;
    virtual void HideFullScreen() = 0;
    virtual void ShowBanner(bool visible) = 0;
};

class AdSimulator : public AdMediationClient {
public:
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorNotInitialised = 510;
    static constexpr int kErrorShowFailed = 520;

    explicit AdSimulator(AdSimulatorOptions options = {});
    void SetView(AdSimulatorView* view) { m_view = view; }
    const AdSimulatorOptions& Options() const { return m_options; }

    // Advances the simulated time by seconds (nothing while paused) and delivers the
    // queued notifications in order.
    void Tick(double seconds);
    // The player's tap on the full-screen ad's close button: a video not watched to the
    // end closes without a grant.
    void PlayerClose();
    bool FullScreenShowing() const { return m_showing.has_value(); }
    std::optional<AdKind> ShowingKind() const;
    // Seconds left on the countdown of the ad on screen (0 when none).
    int CountdownLeft() const;
    bool BannerVisible() const { return m_bannerVisible; }

    void SetEvents(AdClientEvents events) override { m_events = std::move(events); }
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetConsent(bool consent) override { m_consent = consent; }
    void SetUserId(const std::string& id) override { m_userId = id; }
    void SetAdaptersDebug(bool) override {}
    void OnPause(bool paused) override { m_paused = paused; }
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return m_interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() override { return m_videoAvailable; }
    void ShowRewardedVideo(const std::string& placement) override;

private:
    struct Showing {
        AdKind kind;
        std::string placement;
        double openedAt = 0;
        bool granted = false;  // a video's countdown ran out
    };
    struct Scheduled {
        double due;
        std::function<void()> fn;
    };
    void Post(std::function<void()> fn) { m_queue.push_back(std::move(fn)); }
    void After(double seconds, std::function<void()> fn) { m_scheduled.push_back({m_now + seconds, std::move(fn)}); }
    void LoadVideo();
    void Open(AdKind kind, const std::string& placement);
    void Grant();
    void Close();
    void ReportImpression(const std::string& unit, const std::string& placement);
    void UpdateCountdown();

    AdSimulatorOptions m_options;
    AdSimulatorView* m_view = nullptr;
    AdClientEvents m_events;
    double m_now = 0;
    bool m_paused = false;
    bool m_initStarted = false;
    bool m_interstitialUnitReady = false;  // not-ready mode: false until a second start-up
    bool m_consent = false;
    std::string m_userId;
    bool m_interstitialLoading = false, m_interstitialReady = false;
    bool m_videoLoading = false, m_videoAvailable = false;
    bool m_bannerLoaded = false, m_bannerVisible = false;
    std::optional<Showing> m_showing;
    int m_lastCountdown = -1;
    std::vector<std::function<void()>> m_queue;
    std::vector<Scheduled> m_scheduled;
};

}  // namespace platform
