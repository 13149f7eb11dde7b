#pragma once
// The rewards of the styling screen's ad break: a small list of coin or diamond amounts, the
// authored one below until remote configuration ("InterstitialAdReward_Config") replaces it,
// given one break after another in list order (or shuffled), each once per cycle before any
// repeats. The cycle lasts the whole run, across styling sessions.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Label;
}

enum class InterstitialRewardType { Coins = 0, Dimonds = 1 };

struct InterstitialReward {
    InterstitialRewardType rewardType = InterstitialRewardType::Coins;
    int rewardValue = 0;
};

// The reward configuration (authored; replaced as a whole by the remote text, never saved).
class InsterstitialAdRewardScriptable {
public:
    bool isRandom = false;
    std::vector<InterstitialReward> interstitialRewards;

    bool IsRandom() const { return isRandom; }
    const std::vector<InterstitialReward>& InterstitialRewards() const { return interstitialRewards; }
    // {"isRandom":bool,"interstitialRewards":[{"rewardType":int,"rewardValue":int},...]}
    std::string getJson() const;
    // Empty text changes nothing; a missing key reads as false or 0. Text that does not parse
    // (or an element that is not an object) is logged and keeps what was read before it.
    void setJson(const std::string& json);
    // The authored rewards: 50 coins, 2 diamonds, 100 coins, in that order.
    static InsterstitialAdRewardScriptable Authored();
};

// The reward of the current break and the indexes not yet given in this cycle (per process).
struct InterstialAdConstant {
    static inline int rewardIndex = -1;
    static inline std::vector<int> rewardList;
    // Draws the next reward of a cycle over count rewards (first in order, or a uniformly random
    // one of those left) into rewardIndex; -1 when count is 0.
    static int DrawReward(int count, bool isRandom);
    static void ResetForTests() {
        rewardIndex = -1;
        rewardList.clear();
    }
};

class InterstitialAdRewardHandler : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = " :: InterstitialAdRewardHandler :: ";
    static constexpr const char* kRemoteKey = "InterstitialAdReward_Config";
    static constexpr const char* kDisableTimerPref = "DisableTimerADS";

    static inline InterstitialAdRewardHandler* instance = nullptr;
    static inline bool isLoadedConfigration = false;

    InsterstitialAdRewardScriptable config = InsterstitialAdRewardScriptable::Authored();
    engine::Label* timerText = nullptr;

    // The preference "DisableTimerADS" (1: true).
    static bool DisableTimer();
    static void DisableTimer(bool value);
    void ToggleTimer();

    // Out-of-range indexes read as coins and 0.
    InterstitialRewardType GetRewardType(int index) const;
    int GetRewardValue(int index) const;
    const std::vector<InterstitialReward>& GetRewards() const { return config.InterstitialRewards(); }
    bool IsRandom() const { return config.IsRandom(); }
    void initInterstitialAdRewardConfig(const std::string& json);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigLoaded();
    int m_loadedId = -1;
};
