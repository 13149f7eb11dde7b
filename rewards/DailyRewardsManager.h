#pragma once
// The daily-reward chain: one set per interval of server time, opened over the hub when it
// is available. One long-lived object; it loads its chain from its save file, else from the
// built-in text asset, overlays the remote chain by position, and saves statuses and stamps.
// All time is server time in epoch ms (rewards::RewardClock::ServerNowMs). Its steps are
// named delayed calls on its own object. It asks the hub (its update panel, its what's-new
// popup) and opens its scene through core/Screens.h.
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"
#include "rewards/RewardCollection.h"

namespace QLN::DailyRewards {

class DailyRewardsManager : public engine::Component {
public:
    static constexpr const char* kTag = "[DailyRewardsManager:] ";
    static constexpr const char* kSomethingWentWrong = "[DailyRewardsManager:]  SOMETHING WENT WRONG.....";
    static constexpr const char* kSaveFile = "Data/RewardsCollactionData.bin";
    static constexpr const char* kShownKey = "Daily_Reward_Shown";
    static constexpr const char* kNewUserKey = "Daily_Reward_New_User";
    static constexpr const char* kInstallTimeKey = "NewUserInstallTime";
    static constexpr const char* kNewUserCheckedKey = "Daily_Reward_New_User_Checked";
    static constexpr const char* kRemoteSwitchKey = "show_daily_reward";
    static constexpr const char* kRemoteCollectionKey = "daily_rewards_collection";
    static constexpr const char* kRewardSetFive = "rewardSet5";
    // The delayed calls, by name.
    static constexpr const char* kCheckForDailyRewards = "CheckForDailyRewards";
    static constexpr const char* kUpdateTimerInvoke = "UpdateTimerInvoke";
    static constexpr const char* kInvokeCheckForDailyRewards = "InvokeCheckForDailyRewards";
    static constexpr const char* kCheckInit = "CheckInit";
    static constexpr const char* kCheckToShowNewUser = "CheckToShowDailyRewardsNewUser";

    static inline DailyRewardsManager* Instance = nullptr;
    static inline DailyRewardsManager*& instance = Instance;
    // true: the popup is about to open by itself; false otherwise.
    static inline engine::UiEvent<bool> OnDailyRewardsCheckComplete;
    // What the hub's daily-reward button shows: the time left to the next reward, raised at
    // each check that finds none waiting (TimeLeftText), and a reward waiting.
    static inline engine::UiEvent<std::string> OnRewardTimeLeft;
    static inline engine::UiEvent<> OnRewardAvailable;
    // Hours and minutes left, the minutes rounded up, in the language's unit letters
    // ("05h:12m"); "" when nothing is left.
    static std::string TimeLeftText(int64_t milliseconds);
    static inline int CanShowDailyRewardRemote = 1;
    static inline std::string DailyRewardsData;
    // The set chosen at the last opening (none when the chain has no unlocked set).
    static inline std::optional<RewardSet> CurrentRewardSet;
    static inline bool IsRewardAvailable = false;
    static inline bool IsRemoteDataFetched = false;
    static inline bool isDiamondUpdateShown = false;
    static inline bool isSpeicalOfferShown = false;

    // Preference-backed state.
    static int IsDailyRewardShown();
    static void IsDailyRewardShown(int value);
    static int IsNewUser();
    static void IsNewUser(int value);
    static std::string NewUserInstallTime();
    static void NewUserInstallTime(const std::string& value);
    static int IsNewUserChecked();
    static void IsNewUserChecked(int value);

    RewardCollection m_rewardCollection;
    std::string previousScene;
    float m_invokeTime = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Opens the popup when the screen allows it (the hub's button and the manager itself).
    void OpenDailyRewardPopUp();
    // The scene credited a collect of the set keyed key (collected true), or asks for a check.
    void DailyRewardCollected(bool collected, const std::string& key);

    // The steps, public so the hub and tests can drive them.
    void LoadData();
    void OnRemoteConfigLoaded();
    void UpdateDailyRewardSOData();
    void CheckInit();
    void CheckToShowDailyRewardsNewUser();
    void Init();
    void InvokeCheckForDailyRewards();
    void CheckForDailyRewards();
    void UpdateTimerInvoke();
    void OnSceneLoaded(const std::string& scene);
    void OnSceneUnloaded(const std::string& scene);
    // Writes the collection to its save file; false (logged) when it could not be written.
    bool Save();
    // Marks the collect of the set keyed key in the player state (DailyRewardClaim), to be
    // saved in the write of its credit; the chain file follows (DailyRewardCollected) and is
    // brought in line at the next check when a kill came between.
    static void RecordClaim(const std::string& key);
    // Applies the player state's last claim to the chain when the chain lacks it, and saves.
    void BringChainInLine();
    // A hub screen (the main menu or an events list) is open.
    static bool HubScreenExists();
    // Seconds after the main menu came up that the daily reward waits for the hub's offer
    // popup to open first.
    static constexpr float kOfferFirstSeconds = 10.0f;

    static void ResetForTests();

private:
    void Schedule(const char* name, float seconds, void (DailyRewardsManager::*step)());
    void ResetShownReward();
    bool m_firstSceneSeen = false;
    bool m_openingFromQueue = false;  // the popup queue gave it its turn
    float m_mainMenuSince = 0;        // unscaled time the main menu last came up
    int m_loadedId = 0, m_unloadedId = 0, m_remoteId = 0;
};

}  // namespace QLN::DailyRewards

using QLN::DailyRewards::DailyRewardsManager;
