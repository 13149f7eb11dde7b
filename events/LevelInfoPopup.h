#pragma once
// The level info popup: shows the level's brief over the level list before a level without
// an opponent starts, and runs the prompt chain as it opens (the feedback form or the
// rate-us panel, else the notification opt-in and the chapter and special-event unlocks).
// Either start button starts the level a quarter of a second later, once.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "shell/ScreenPresence.h"

namespace engine { class Button; class GameObject; class Label; }

class LevelInfoPopup : public engine::Behaviour {
public:
    static inline LevelInfoPopup* Instance = nullptr;
    // Set by the replay actions before they restart a level: the next popup skips its chain
    // once and clears it.
    static inline bool isReplayed = false;
    static constexpr const char* kPrefabPath = "Prefab/Popups/LevelInfoPopup";
    static constexpr const char* kSource = "ingame_info_popup";

    // Opens the popup over the current scene (made when none exists) with the action that
    // starts the level, then runs the prompt chain unless the level is a replay.
    static void CreateInfoPopup(std::function<void()> a_OnClose);
    // The same with a tip line shown under the brief; isReplay marks a replayed level.
    static void CreateInfoPopup(const std::string& tip, std::function<void()> onClose, bool isReplay = false);

    // Layout wiring, set by the popup's builder.
    engine::Button* m_CloseButton = nullptr;
    engine::Button* m_CloseButtonBack = nullptr;
    engine::GameObject* internalAppRater = nullptr;
    engine::Label* m_EventName = nullptr;
    engine::Label* m_EventDescription = nullptr;
    engine::Label* m_Tip = nullptr;

    int delayClose = 250;  // milliseconds
    std::function<void()> OnCloseAction;
    bool isAppRaterShown = false;
    bool isFeedbackShown = false;
    bool isMultiplayerUnlocked = false;
    bool m_NotFirstTime = false;
    bool closing = false;
    // The brief is on screen (until the level starts or the back key closes it).
    bool isOpen = false;
    std::string shownTip;

    void Awake() override;
    void OnDestroy() override;

    void ShowTip(std::function<void()> a_OnClose, bool atStart);
    // The prompt chain.
    void handlPopups();
    void openFeedbackPopup();
    void InitPNSPopup();
    void actualPNSInit();
    void showAppRater();
    void InitUnlockChapter();
    // The special-event unlock; also asked by the popup scene once an unlock panel closes.
    void checkSpecialEventUnlock();
    // The rest of the chain, called by the feedback form once it has closed.
    void checkForChapterUnlock();
    void OnPressRateNow();
    // 1 close, 2 later, 3 device back.
    void OnClickLaterOrCloseRateUs(int Button_No);
    // Either start button: starts the level after delayClose, once.
    void CloseAfterSomeTime();
    // Starts the level now: the opener's action, then the level-start report.
    void Close();
    void TriggerFirebase();
    // The back key while the popup exists; true when the popup took it.
    bool handleDevicebackButon();
    // Closes the popup without starting the level (reports the button), showing the list again.
    void CloseButtonHandler(const std::string& buttonName);
    static int64_t getCurrentEpochTime();

    // The special-event answers the unlock check needs, from the special-event manager
    // (tests replace them).
    struct SpecialEventQueries {
        std::function<bool()> isSpecialEventAvailable;
        std::function<int()> getSpecialEventUnlockLevel;
        std::function<bool()> firstEventRunning;
        std::function<bool()> firstEventEndedNextNotStarted;
        std::function<bool()> isRewardAvailableToCollect;
    };
    static SpecialEventQueries& SpecialEvents();

private:
    // Levels completed in the two modes together.
    static int Total();
    engine::Routine StartAfterDelay();
    ScreenPresence::Registration m_presence;
};
