#pragma once
// The daily-reward popup ("DailyReward", over the hub): it shows the amounts of the current
// set, collects them one second later and offers to double them for a rewarded video.
// A collect credits every amount through the wallet and reports the collect to the manager
// when it starts, so both are saved before anything flies; the flies and the counting header
// only show it. A back key or close during the run loses nothing, and a set is never paid
// twice; a doubling credits once per granted video.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "rewards/RewardCollection.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine
class PopupTransaction;
class RewardCurrencyPrefab;

class DailyRewardsScene : public engine::Behaviour {
public:
    static constexpr const char* kTag = "DailyRewardsScene::: ";
    static constexpr const char* kSourceAuto = "auto";
    static constexpr const char* kSourceHome = "home_screen";
    static constexpr const char* kStoreSource = "daily_rewards";
    static constexpr const char* kVideoPlacement = "rv_daily_reward_video";
    static constexpr int kCoinPieces = 10;
    static inline DailyRewardsScene* Instance = nullptr;
    static inline std::string OpenedFromSource = kSourceAuto;

    // What the builder lends the screen: the header's counters and the fly effects.
    struct Fly {
        // Flies pieces of a currency from an object to the header, counting the header's number
        // from `from` up to from + amount.
        std::function<void(CurrencyType type, int amount, int from, engine::GameObject* start)> start;
        std::function<bool()> running;  // a fly is still on its way
    };
    Fly fly;
    engine::GameObject* m_header = nullptr;
    engine::GameObject *m_collectPanel = nullptr, *m_claimPanel = nullptr, *m_doubleItPanel = nullptr;
    engine::GameObject *doublePanel = nullptr, *m_collectedPanel = nullptr;
    engine::Label *m_coinClaimedText = nullptr, *m_diamondClaimedText = nullptr;
    engine::GameObject *m_coinClaimedObject = nullptr, *m_diamondClaimedObject = nullptr;
    engine::GameObject *m_coinPack = nullptr, *m_diamondPack = nullptr, *m_currencyPack = nullptr;
    engine::GameObject *m_particleSystemEffect = nullptr, *m_coinShowerEffects = nullptr;
    engine::Label* dailyRewardsTitle = nullptr;
    // "Day N of M": where the shown set sits on the chain.
    engine::Label* m_dayText = nullptr;
    engine::Button* closeButton = nullptr;
    PopupTransaction* m_popupTransaction = nullptr;
    std::function<RewardCurrencyPrefab&(engine::GameObject& parent)> m_rewardCurrencyPrefab;
    // Canvas units per unit of the collected labels' positions below.
    float labelScale = 1.0f;

    std::string m_rewardSetId;
    std::vector<QLN::DailyRewards::Reward> m_rewardList;
    std::vector<QLN::DailyRewards::RewardType> m_rewardTypeList;
    std::vector<RewardCurrencyPrefab*> claimRewardCurrencyPrefabList, doubleItRewardCurrencyPrefabList;
    int m_totalCoinRewardCount = 0, m_totalDiamondRewardCount = 0;
    int forTextMultiply = 1;
    bool isDoubleIt = false;
    // Collects credited on this opening (the first, then one per granted doubling).
    int creditedRuns = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickCollectButton();
    void OnClickCollectDouble();
    void OnClickCloseButton();
    void OnBackButtonHandler() { OnClickCloseButton(); }
    // The doubling video paid out.
    void GiveDoubleCoins();
    // A collect run is on (the close button waits for it).
    bool IsCollecting() const { return m_collecting; }

    // Label positions of the collected panel: both currencies (coins first, as the claim and
    // doubled rows list them, on one line), or one, centred.
    static constexpr float kBothDiamondX = 85, kBothDiamondY = -40, kBothCoinX = -85, kBothCoinY = -40;
    static constexpr float kOneDiamondX = 0, kOneDiamondY = -40, kOneCoinX = 0, kOneCoinY = -40;
    // The text key of the day line ("Day {0} of {1}").
    static constexpr const char* kDayKey = "daily_reward_day";
    // The day of the set keyed key on the chain (1 for the first set) and the chain's length;
    // 0 and the length for a key not on it.
    static std::pair<int, int> DayOnChain(const QLN::DailyRewards::RewardCollection& chain, const std::string& key);

private:
    void InitDailyRewardsData();
    void RewardClaimed();
    // Credits the amounts and reports the collect; then the flies show it.
    void Credit();
    engine::Routine StartAnimation();
    bool m_collecting = false, m_closing = false, m_collectStarted = false;
    ScreenPresence::Registration m_presence;
};
