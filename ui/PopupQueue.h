#pragma once
// One queue for the popups that open by themselves (the offer popup, the daily reward, the
// hub's notices). Such a popup asks here instead of opening: it opens only once nothing else
// is up (no popup or panel with a dimmer, no screen loaded over the one below, no scene on
// its way), the screen below is one it may open over, and that has held for a short
// settling time. Queued popups open one at a time in the order they
// asked, so a popup the player opened is never covered by one that opened by itself, and
// two automatic popups never show at once.
//
// What counts as "up": every ui::Dimmer carries a PopupPresence, so each popup and panel
// built with the screen kit is seen while its dimmer is active; an additive scene (store,
// settings, the gift box, a popup scene) is seen while it is loaded.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class PopupQueue {
public:
    using Opener = std::function<void()>;
    // Whether the screen below is one the popup may open over.
    using Where = std::function<bool()>;

    // The names the automatic popups wait under.
    static constexpr const char* kAutoOfferPopup = "AutoOfferPopup";
    static constexpr const char* kAutoDailyRewardPopup = "AutoDailyReward";

    // Seconds the screen has to stay free after something was up before a popup opens.
    static constexpr float kSettleSeconds = 0.4f;

    // Opens popup `name` at once when it may (nothing up, settled, nobody queued before it,
    // `over` true); otherwise queues it. Asking again for a queued name keeps its place and
    // takes the new `over` and opener. True when it opened at once.
    static bool Open(const std::string& name, Where over, Opener open);
    // Drops a queued popup (nothing if it is not queued).
    static void Cancel(const std::string& name);
    static bool IsQueued(const std::string& name);
    static int QueuedCount();

    // True while a popup, a panel or a screen is up over the screen below, or a scene is
    // on its way.
    static bool AnythingUp();
    // True when nothing is up and nothing has been for the settling time.
    static bool Settled();

    // Opens the first queued popup that may open now, at most one per call (the update loop
    // calls it every frame; the opener runs after it left the queue).
    static void Pump();
    // Empties the queue and the settling clock (tests).
    static void Reset();
};

// Marks its object as a popup or panel that is up while it is active in the hierarchy
// (ui::Dimmer adds one).
class PopupPresence : public engine::Behaviour {
public:
    PopupPresence();
    ~PopupPresence() override;
    PopupPresence(const PopupPresence&) = delete;
    PopupPresence& operator=(const PopupPresence&) = delete;
    // Whether this one counts now.
    bool Showing() const;
    // Whether any presence counts now.
    static bool AnyShowing();
};
