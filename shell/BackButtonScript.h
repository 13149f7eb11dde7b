#pragma once
// The back-key dispatcher: reads the device back key once per frame and hands it to the
// single most relevant screen present, in a fixed priority order (ScreenPresence). The
// on-screen back buttons of some screens call backButtonPressed too. It also carries the
// routines that go back to the hub and re-enter a mode once the hub is up.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class BackButtonScript : public engine::Component {
public:
    static inline BackButtonScript* instance = nullptr;
    // Longest wait, in real seconds, for the hub to appear before a re-entry gives up.
    static constexpr float kHubWaitSeconds = 10.0f;

    // Dispatches one back press now; exactly one row's action runs (or none).
    void backButtonPressed();
    // Back to the hub, then into style events.
    void showStyleEvents();
    // The re-entry routines: cover the change with "Loading", wait for the hub, enter the mode.
    engine::Routine enumClickOnlineContest();
    engine::Routine enumClickStyleDiary();

    // Rows 18 and 19: clears the navigation flags and loads the hub.
    static void GoBackToHub();
    // Names the action the last press took ("" if none), for the log and tests.
    static inline std::string lastAction;

    // The first dispatcher stays for the whole run; a later one destroys its own object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ReEnter(int screenNum, bool styleEvents);
    void CheckBackKey();
};
