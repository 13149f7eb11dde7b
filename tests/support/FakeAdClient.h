#pragma once
// A scripted ad-mediation client for tests: it records every call, answers the ready
// questions from its fields, and raises the notifications a test asks for. With
// autoComplete, a rewarded show answers at once as a real video watched to its end would
// (opened, granted, closed) and an interstitial show opens and closes; otherwise the test
// raises the notifications itself. Install it with QLNAdHelper::UseClient.
#include <string>
#include <vector>

#include "ads/QLNAdHelper.h"
#include "platform/AdMediationClient.h"

class FakeAdClient : public platform::AdMediationClient {
public:
    bool videoReady = false;
    bool interstitialReady = false;
    bool autoComplete = true;
    std::vector<std::string> calls;               // "Init", "LoadBanner", "LoadInterstitial", ...
    std::vector<std::string> shownVideos;         // placements of rewarded shows
    std::vector<std::string> shownInterstitials;  // placements of interstitial shows
    std::vector<std::vector<std::string>> inits;  // the ad units of every Init
    std::string userId;
    bool consent = false, bannerDisplayed = false, paused = false;
    platform::AdClientEvents events;

    FakeAdClient() { QLNAdHelper::UseClient(this); }
    ~FakeAdClient() override {
        if (QLNAdHelper::Client() == this) QLNAdHelper::UseClient(nullptr);
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    void SetEvents(platform::AdClientEvents e) override { events = std::move(e); }
    void Init(const std::string&, const std::vector<std::string>& units) override {
        calls.push_back("Init");
        inits.push_back(units);
    }
    void SetConsent(bool c) override { consent = c; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetAdaptersDebug(bool) override {}
    void OnPause(bool p) override { paused = p; }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void DisplayBanner() override {
        calls.push_back("DisplayBanner");
        bannerDisplayed = true;
    }
    void HideBanner() override {
        calls.push_back("HideBanner");
        bannerDisplayed = false;
    }
    void DestroyBanner() override {
        calls.push_back("DestroyBanner");
        bannerDisplayed = false;
    }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override {
        shownInterstitials.push_back(placement);
        if (!autoComplete) return;
        interstitialReady = false;
        if (events.interShowSucceeded) events.interShowSucceeded();
        if (events.interClosed) events.interClosed();
    }
    bool IsRewardedVideoAvailable() override { return videoReady; }
    void ShowRewardedVideo(const std::string& placement) override {
        shownVideos.push_back(placement);
        if (!autoComplete) return;
        if (events.rvOpened) events.rvOpened();
        if (events.rvRewarded) events.rvRewarded(placement);
        if (events.rvClosed) events.rvClosed();
    }
};
