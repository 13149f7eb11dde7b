#pragma once
// The special-event notices of the popup scene, one component per panel: locked (how many
// more levels open the mode), unlocked, coming soon and ended (both counting down to the
// next event), enter, and how to play. Each panel finds its "Body" label and "Ok" button
// on the panel built by the popup scene; the Ok button runs the panel's main action.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
}

class SpecialEventPopupPanel : public engine::Behaviour {
public:
    // The panel's main button.
    virtual void Close();
    // The body label of the panel, its text binding switched off; nullptr when absent.
    engine::Label* BodyLabel();
    // Unloads the popup scene.
    static void UnloadPopup();
};

// The locked popup: how many more levels open the mode, and what the super prize pays.
class SpecialEventsLockedHandler : public SpecialEventPopupPanel {
public:
    static constexpr const char* kPlayXLevels = "se_playXlevels";
    static constexpr const char* kPlayXMoreLevels = "se_playXmorelevels";
    static constexpr const char* kPlayOneMoreLevel = "se_play1morelevel";
    static constexpr const char* kDescription = "weeklyspecialdescription";

    // The calls continue makes into the screens above: the hub's list entries (with the
    // analytics source) and the result screen's next button. The live hub fills its part
    // while it is the live one, the result screen while it is up; each empties its part
    // when it goes, so an empty part means that screen is not up.
    struct Links {
        std::function<void(const std::string&source)> openStyleEvents, openStyleDiary;
        std::function<void()> resultsNext;
        // True while a hub is up.
        bool HubUp() const { return openStyleEvents && openStyleDiary; }
    };
    static inline Links links;

    std::string unlockTextSpecialEvent, detailsText;
    std::string playNowSource;
    void OnEnable() override;
    void OnDisable() override;
    void Close() override { onClickCloseSpecialEventLocked(); }
    void onClickContinueSpecialEventUnlock();
    void onClickCloseSpecialEventLocked();
    // The key and the count of the unlock line for that many levels still to play
    // against that threshold.
    static std::pair<std::string, int> UnlockLine(int remaining, int threshold);
};

// The unlocked popup: the mode has just opened while an event runs.
class SpecialEventUnlockedHandler : public SpecialEventPopupPanel {
public:
    static constexpr const char* kUnlockedMessage = "weeklyspecialunlockedmsg";
    std::string unlockText;
    void OnEnable() override;
    void Close() override { OnClickLetsPlaySpecialEventUnlocked(); }
    void OnClickLetsPlaySpecialEventUnlocked();
    void OnClickCloseSpecialEventUnlocked();
};

// A panel whose text is a prefix followed by the time until the next event starts,
// refreshed 0.1 s after it shows and then every second while it is shown.
class SpecialEventCountdownPanel : public SpecialEventPopupPanel {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The prefix text, a blank, then the time left; the prefix alone once the start has passed.
    static std::string CountdownText(const std::string& prefixKey);

protected:
    virtual void Refresh() = 0;
};

class SpecialEventUnlockedComingSoonHandler : public SpecialEventCountdownPanel {
public:
    static constexpr const char* kPrefix = "eventcomingsoonin";
    std::string comingSoonTextSpecialEventUnlock;
    void Close() override { OnClickCloseSpecialEventUnlocked(); }
    void OnClickCloseSpecialEventUnlocked() { UnloadPopup(); }
    void updateComingSoonTimer();

protected:
    void Refresh() override { updateComingSoonTimer(); }
};

class SpecialEventEndHandler : public SpecialEventCountdownPanel {
public:
    static constexpr const char* kPrefix = "startsin";
    std::string specialEventEndedBanner;
    std::string SpecialEventEndScreenTimer;
    void OnEnable() override;
    void Close() override { onClickOkaySpecialEventEnded(); }
    void onClickOkaySpecialEventEnded();
    void closeEndPopup();
    void updateEndScreenTimerSpecialEvents();

protected:
    void Refresh() override { updateEndScreenTimerSpecialEvents(); }
};

class SpecialEventEnterPopupHandler : public SpecialEventPopupPanel {
public:
    void Close() override { onEnterSpecialEventClicked(); }
    void onEnterSpecialEventClicked();
    void onEnterSpecialEventClose() { UnloadPopup(); }
};

class SpecialEventHowToPlayHandler : public SpecialEventPopupPanel {
public:
    // True for the automatic first showing of the level list.
    static inline bool FTUESpecialEvent = false;
    std::string source;
    void Close() override { onSpecialEventHowToPlayButtonGotIt(); }
    void onSpecialEventHowToPlayButtonGotIt();
    void onSpecialEventHowToPlayButtonClose();

private:
    // Takes the source of this showing and reports the tap on that button.
    void TakeSource(const std::string& buttonName);
};

// The names the popup scene builds its panels with.
using SpecialEventEndPanel = SpecialEventEndHandler;
using SpecialEventUnLockedPanel = SpecialEventUnlockedHandler;
using SpecialEventUnLockedComingSoonPanel = SpecialEventUnlockedComingSoonHandler;
using SpecialEventLockedPanel = SpecialEventsLockedHandler;
using SpecialEventEnterPanel = SpecialEventEnterPopupHandler;
using SpecialEventFTUEPanel = SpecialEventHowToPlayHandler;
