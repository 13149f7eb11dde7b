#pragma once
// Which screens are on screen now, for the back-key dispatcher. Every screen class the
// dispatcher asks about has a slot here; the screen fills it when it wakes (with the
// handlers the dispatcher calls) and clears it when it is destroyed, so a screen counts as
// present exactly while its instance lives. Hold a ScreenPresence::Registration member:
//
//   void Awake() override { m_presence.Set(ScreenClass::StoreScene, this, {.back = [this] { OnBackButtonHandler(); }});
//   }
//
// and the slot clears itself when the component goes.
#include <functional>

enum class ScreenClass {
    PrivacyPolicyScript,          // consent popup
    LevelInfoPopup,               // level-info popup of the event lists
    SearchOpponent,               // opponent search
    AssetBundleDownloadHelper,    // content downloader
    AssetBundleDownloadHelperV2,  // second content downloader
    PopUp,                        // popup scene
    DailyRewardsScene,            // daily-reward popup
    NoInternetAlert,              // no-internet popup
    RewardInterface,              // gift-box screen
    StoreScene,                   // store
    AssetPurchase,                // buy-these-items screen
    CompareScreen,                // compare screen
    ProfileScreen,                // profile
    LoadingScript,                // loading overlay
    TutorialHandler,              // tutorial
    Settings,                     // settings popup
    SpecialEventsListUIHandler,   // special-event selection screen
    OnlineEventsListsManager,     // style-events list
    OfflineEventsListsManager,    // style-diary list
    SpecialEventsListManager,     // special-event level list
    PromotionsManager,            // promotion popup
    MainMenuScript,               // main-menu hub
    InGameScript,                 // styling screen
    ScoreHandlerScript,           // results screen
    AchievementsScreen,           // the game service's achievements, over every screen
    MoreDesigns,                  // a level's best designs, over the profile
    Count
};

// What the dispatcher may call on a present screen; empty members do nothing / read false.
struct BackHooks {
    // The screen's own back handler, the one the dispatcher's row names.
    std::function<void()> back{};
    // The panel the dispatcher's row asks about: the consent popup's privacy panel, the
    // gift-box screen's reward or coins-won panel, an event list's oops panel.
    std::function<bool()> panelShowing{};
    // Hides that panel (the event lists' oops panel).
    std::function<void()> hidePanel{};
};

class ScreenPresence {
public:
    // Marks the screen present with instance; a later Set replaces the earlier one.
    static void Set(ScreenClass screen, const void* instance, BackHooks hooks);
    // Clears the slot if instance is the one present (a stale clear changes nothing).
    static void Clear(ScreenClass screen, const void* instance);
    static bool IsPresent(ScreenClass screen);
    // The present screen's hooks, or nullptr.
    static const BackHooks* Hooks(ScreenClass screen);
    // Clears every slot (tests).
    static void Reset();

    // Holds one slot and clears it when destroyed.
    class Registration {
    public:
        Registration() = default;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Release(); }
        void Set(ScreenClass screen, const void* instance, BackHooks hooks);
        void Release();

    private:
        ScreenClass m_screen = ScreenClass::Count;
        const void* m_instance = nullptr;
    };
};
