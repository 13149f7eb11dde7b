#pragma once
// The free gift box ("Rewards"): a free coin box opened with a tap and a VIP diamond box
// opened by a rewarded video, each doubled by another video; while no gift is available the
// boxes wait with a countdown, and a video can unlock the gift at once. Box values come from
// the two value lists at the saved indices, which wrap within their lists (an empty list uses
// the built-in one). Every claim is credited through the wallet and saved before the running
// balance counts up; the count only shows it, and always ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class RewardInterface : public engine::Behaviour {
public:
    static constexpr const char* kFreeDoublePlacement = "rv_freegift_rewards_video";
    static constexpr const char* kVipPlacement = "rv_vipgift_diamonds";
    static constexpr const char* kVipDoublePlacement = "rv_double_vipgift_diamonds";
    static constexpr const char* kUnlockPlacement = "rv_freegift_resettimer_video";
    static inline RewardInterface* instance = nullptr;
    static inline bool RewardsOpen = false;

    // Screen parts, set by the builder.
    engine::GameObject *RewardScreenPanel = nullptr, *Title = nullptr, *Title_2 = nullptr,
                       *TimeRemainingPanel = nullptr;
    engine::Label* TimerText = nullptr;
    engine::Button* CollectNowButton = nullptr;
    engine::GameObject *BoxesPanel = nullptr, *deactiveBoxPanel = nullptr;
    engine::Label *m_CoinText = nullptr, *m_VIP_DiamondText = nullptr;
    engine::GameObject* CoinsWonPanel = nullptr;
    engine::Label* titleText = nullptr;
    engine::Image *BoxWon = nullptr, *m_PackImage = nullptr;
    engine::GameObject *m_coinPack = nullptr, *m_claimPanel = nullptr, *m_doubleItPanel = nullptr,
                       *m_claimedPanel = nullptr;
    engine::Label *CoinsWon = nullptr, *CoinDoubleIt = nullptr, *coinClaimedText = nullptr;
    engine::GameObject *m_doublecoinclaim = nullptr, *m_vip_diamondclaim = nullptr, *m_vip_doublediamondclaim = nullptr;
    engine::Label *m_DoublecoinText = nullptr, *m_VIP_DiamondDoubleText = nullptr, *vipDiamondClaimedText = nullptr;
    engine::Label *TotalCoinsDisplay = nullptr, *TotalDiamondDisplay = nullptr;
    engine::Button* closeButton2 = nullptr;
    engine::GameObject *CoinAnimation = nullptr, *ConfettiAnimation = nullptr;
    // Picture names: closed boxes (0 free, 1 VIP), packs (0 coins, 1 diamonds), open boxes (0 silver, 1 gold).
    std::vector<std::string> Rboxes, ItemSprites, BoxOpen;

    std::vector<int> RewardCoins, VIPRewardDiamonds;
    bool isFreeButtonTapped = false, isVIPButtonTapped = false;
    int _coinsWon = 0, TotalRewardCoinsEarned = 0, TotalRewardDiamondsEarned = 0;
    float coinTallyTime = 3.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowRewardScreen(bool byvideo = false);
    void FreeBoxOpened();
    void WatchVideoToDoubleCoins();
    void WatchVideoForVIPGift();
    void VIPBoxOpened();
    void WatchVideoToResetRewardTimer();
    void handleRewardScreen();
    void GiveDoubleCoins();
    void RewardBoxOpened(int coins, int boxNo);
    void CloseCoinsWonPanel();
    void CloseRewardInterface();
    void openStore();
    void Goback();
    void ChangeSprite();

    // The value at index of list, wrapping; an empty list reads the built-in one.
    static int ValueAt(const std::vector<int>& list, const std::vector<int>& builtIn, int index);
    static const std::vector<int>& BuiltInCoins();
    static const std::vector<int>& BuiltInDiamonds();
    // A counting run of the running balance is on.
    bool IsCounting() const { return m_counting > 0; }

    // One counting step: t moves by this frame's share of the time; shown value at t.
    struct Tally {
        int from = 0, to = 0;
        float time = 0, t = 0;
        // Advances by dt seconds; the shown value. Ends (Done) once t reaches 1.
        int Step(float dt);
        bool Done() const { return t >= 1.0f; }
    };

private:
    void ClaimCoins(int amount, bool doubling);
    void ClaimDiamonds(int amount, bool doubling);
    void AdvanceIndices(bool diamondsFirst);
    engine::Routine Count(engine::Label* text, int from, int to, float time);
    void ShowVideo(const char* placement, std::function<void()> reward);
    bool m_freeDoubled = false, m_vipDoubled = false;
    int m_counting = 0;
    ScreenPresence::Registration m_presence;
};

// An older layout's coin box: its tap opens its coins on the gift-box screen.
class RewardBox : public engine::Behaviour {
public:
    engine::Button* BoxButton = nullptr;
    int coins = 0;
    void Start() override;
};

// The gift button: the countdown to the next gift while none is available, the gift's
// animation while one is; its tap opens the gift box. Each button refreshes under an id of
// its own, so disabling one stops no other display.
class RewardButton : public engine::Behaviour {
public:
    engine::Label* timer = nullptr;
    engine::GameObject *timerPatch = nullptr, *m_availableImage = nullptr, *m_giftBoxAnimation = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateRewardButton();
    void OpenRewardScreen(const std::string& action = "");
    const std::string& TimerId() const { return m_id; }

private:
    std::string m_id;
};
