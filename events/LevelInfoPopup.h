#pragma once
// The level info popup: shows the level's brief over the level list before a level without
// an opponent starts, and runs the prompt chain as it opens (the feedback form or the
// rate-us panel, else the notification opt-in and the chapter and special-event unlocks).
// Either start button starts the level a quarter of a second later, once.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// The prompt chain that runs as a level brief opens: the feedback form or the rate-us panel,
// else the notification opt-in, the chapter unlock and the special-event unlock, each under its
// own counters. The level info popup runs it in full; the opponent search runs it reduced (its
// own source text, no chapter unlock, no unlock-popup guard). The owner is the component whose
// timed calls carry the opt-in's delay.
class LevelPromptChain {
public:
    struct Options {
        // The source of the feedback and rate-us reports and of FeedbackSource.
        const char* source;
        // Full chain: the chapter unlock runs before the special-event check, whose first step
        // waits for an unlock popup to close.
        bool chapterUnlock = true;
        // Prefix of the log line of a failed notification opt-in.
        const char* pnsError;
    };
    LevelPromptChain(engine::Component& owner, Options options) : m_owner(owner), m_options(options) {}
    virtual ~LevelPromptChain() = default;

    // The rate-us panel of the owner's layout.
    engine::GameObject* internalAppRater = nullptr;
    bool isAppRaterShown = false;
    bool isFeedbackShown = false;
    bool isMultiplayerUnlocked = false;
    const Options& ChainOptions() const { return m_options; }

    void handlPopups();
    void openFeedbackPopup();
    void InitPNSPopup();
    void actualPNSInit();
    void showAppRater();
    void InitUnlockChapter();
    // The special-event unlock; also asked by the popup scene once an unlock panel closes.
    void checkSpecialEventUnlock();
    // The rest of the chain, once the feedback form has closed.
    void checkForChapterUnlock();
    void OnPressRateNow();
    // 1 close, 2 later, 3 device back.
    void OnClickLaterOrCloseRateUs(int Button_No);
    bool RateUsPanelShowing() const;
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

protected:
    // Levels completed in the two modes together.
    static int Total();

private:
    engine::Component& m_owner;
    Options m_options;
};

class LevelInfoPopup : public engine::Behaviour, public LevelPromptChain {
public:
    LevelInfoPopup() : LevelPromptChain(*this, {.source = kSource, .chapterUnlock = true, .pnsError = kPnsError}) {}
    static inline LevelInfoPopup* Instance = nullptr;
    // Set by the replay actions before they restart a level: the next popup skips its chain
    // once and clears it.
    static inline bool isReplayed = false;
    static constexpr const char* kPrefabPath = "Prefab/Popups/LevelInfoPopup";
    static constexpr const char* kSource = "ingame_info_popup";
    static constexpr const char* kPnsError = "Level INFO : QLN_ERROR: PNS ERROR: ";

    // Opens the popup over the current scene (made when none exists) with the action that
    // starts the level, then runs the prompt chain unless the level is a replay.
    static void CreateInfoPopup(std::function<void()> a_OnClose);
    // The same with a tip line shown under the brief; isReplay marks a replayed level.
    static void CreateInfoPopup(const std::string& tip, std::function<void()> onClose, bool isReplay = false);

    // Layout wiring, set by the popup's builder.
    engine::Button* m_CloseButton = nullptr;
    engine::Button* m_CloseButtonBack = nullptr;
    engine::Label* m_EventName = nullptr;
    engine::Label* m_EventDescription = nullptr;
    engine::Label* m_Tip = nullptr;

    int delayClose = 250;  // milliseconds
    std::function<void()> OnCloseAction;
    bool m_NotFirstTime = false;
    bool closing = false;
    // The brief is on screen (until the level starts or the back key closes it).
    bool isOpen = false;
    std::string shownTip;

    void Awake() override;
    void OnDestroy() override;

    void ShowTip(std::function<void()> a_OnClose, bool atStart);
    // Either start button: starts the level after delayClose, once.
    void CloseAfterSomeTime();
    // Starts the level now: the opener's action, then the level-start report.
    void Close();
    void TriggerFirebase();
    // The back key while the popup exists; true when the popup took it.
    bool handleDevicebackButon();
    // Closes the popup without starting the level (reports the button), showing the list again.
    void CloseButtonHandler(const std::string& buttonName);

private:
    engine::Routine StartAfterDelay();
    ScreenPresence::Registration m_presence;
};
