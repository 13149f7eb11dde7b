#pragma once
// The level-info popup as the data and content code use it: created on demand, shows a
// tip and runs its close action when the player closes it. A small stand-in until the
// events screens are built.
#include <functional>
#include <memory>
#include <string>

class LevelInfoPopup {
public:
    static inline LevelInfoPopup* Instance = nullptr;
    // The level being started is a replay (its follow-up prompts are skipped).
    static inline bool isReplayed = false;

    // Creates the popup when none exists, shows the tip with the close action, and runs
    // the follow-up prompts unless the level is a replay.
    static void CreateInfoPopup(const std::string& tip, std::function<void()> onClose, bool isReplay = false) {
        if (!Instance) {
            static std::unique_ptr<LevelInfoPopup> popup;
            popup = std::make_unique<LevelInfoPopup>();
            Instance = popup.get();
        }
        Instance->shownTip = tip;
        Instance->closeAction = std::move(onClose);  // replaces, never adds a second listener
        Instance->isOpen = true;
        if (!isReplay) ++Instance->followUpPromptsRun;
    }
    // The player closed the popup.
    void Close() {
        isOpen = false;
        if (auto action = std::move(closeAction)) action();
    }
    // The back key closes the open popup; true when it took the key.
    bool handleDevicebackButon() {
        if (!isOpen) return false;
        Close();
        return true;
    }
    // Asked when the style-events-unlocked panel closes.
    void checkSpecialEventUnlock() { ++specialEventUnlockChecks; }

    std::string shownTip;
    std::function<void()> closeAction;
    bool isOpen = false;
    int followUpPromptsRun = 0;
    int specialEventUnlockChecks = 0;
};
