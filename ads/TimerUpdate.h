#pragma once
// The countdown of a searching-for-ads popup: it shows the seconds left (the first tick
// runs at once, so a 30 s search shows 29 first and times out after 29 s), polls for a
// rewarded video once a second and plays it with the reward its caller stored
// (GameDatas::OnRewardVideoWatched), and when time is up shows the try-again view. The
// countdown and the search are one chain, one per showing, on the engine's unscaled clock:
// disabling the popup stops both. A popup with a search of its own hands it in as
// m_SearchStep, which then runs in the chain in place of the built-in one. The screens it
// tells (the no-internet alert, the styling and compare screens) it reaches through
// core/Screens.h.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class TimerUpdate : public engine::Behaviour {
public:
    static constexpr const char* kRemoteKey = "looking_for_ads_timer";
    static constexpr std::int16_t kAuthoredMaxTime = 30;

    std::int16_t m_MaxTime = kAuthoredMaxTime;
    engine::GameObject* m_TimerPopup = nullptr;
    engine::GameObject* m_TimerEndPopup = nullptr;
    engine::Label* m_TimerText = nullptr;
    // The host's search, once a second before the tick: true when the search is over (a video
    // shown, the popup left). Empty: the built-in search (rewarded videos only).
    std::function<bool()> m_SearchStep;
    // Told when time is up, before the try-again view shows.
    std::function<void()> m_OnTimeUp;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Time is up: the try-again view.
    void TogglePopup();
    void OnClickYes();
    void OnClickNo();
    // Searches again from the top (the full time, a tick at once), without a report.
    void Restart();
    std::int16_t CurrentTimer() const { return m_currentTimer; }

private:
    void Tick();
    void StopSearch();
    // The built-in search step: true when the search is over.
    bool FindAd();
    engine::Routine Search();
    engine::RoutineHandle m_FindAdRoutine;
    std::int16_t m_currentTimer = 0;
};
