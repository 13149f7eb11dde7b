#pragma once
// The styling screen's ad break as the ad wrapper sees it: the panel that counts down to an
// interstitial and pays its reward. Implemented by the shell over the styling screen's panel
// (shell/ShellScreens.cpp), installed at start-up (Installed<AdBreakPanel>).
class AdBreakPanel {
public:
    virtual ~AdBreakPanel() = default;
    // The ad break is counting down to its ad.
    virtual bool Running() = 0;
    // Ends the ad break without an ad (nothing when no panel exists).
    virtual void Reset() = 0;
    // The panel exists (its reward has somewhere to go).
    virtual bool Exists() = 0;
};
