#pragma once
// The countdown of a store video tile: while its timed perk waits the tile shows the time
// left ("HH:MM:SS" of the hours component) and its button is off; while the perk is
// available (or the perks are off) it shows the video panel. Each display refreshes under an
// id of its own, so disabling one stops no other.
#include <string>

#include "economy/StoreSlot.h"
#include "engine/Math.h"

class TimerDisplay : public StoreSlot {
public:
    engine::Label* timer = nullptr;
    engine::GameObject *timerPanel = nullptr, *videoPanel = nullptr;
    engine::Image *iconImg = nullptr, *iconGlowCoinImg = nullptr, *iconGlowDiamondImg = nullptr;
    engine::Color inactiveColor{0.6f, 0.6f, 0.6f, 0.6f}, activeColor{1, 1, 1, 1};
    WatchVideoSlot* watchvideoSlot = nullptr;
    int64_t timelapsed = 0;  // ms left, as last shown
    engine::Button* thisButton = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void UpdateRewardButton();
    const std::string& TimerId() const { return m_id; }

private:
    std::string m_id;
    bool m_wasAvailable = false, m_started = false;
};
