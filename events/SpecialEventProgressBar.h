#pragma once
// The header of a special event's level list: the star bar towards the super prize, a
// marker per milestone, and the claiming of reached milestones through the reward popups.
// Payouts are credited when claimed; the coin and diamond fly-outs only count up the
// shown amounts.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "events/SpecialEventConfig.h"

class MileStoneRewardPopUp;
class MegaRewardPopup;
class MegaRewardInfoPopup;

// One milestone marker on the bar.
struct MilestoneHandler {
    EventMilestoneRewards rewards;
    bool shown = false;
    std::string targetText, rewardText, rewardIcon;
    bool rewardShown = false, claimedImage = false, giftBoxImage = true;
    float x = 0.0f;
    // Places the marker for a bar of width w reaching total stars; a total of 0 or less
    // (an event without a super prize) puts it at the bar's start.
    void setData(const EventMilestoneRewards& milestone, int total, float width, bool claimed);
};

class SpecialEventProgressHandler : public engine::Behaviour {
public:
    static inline SpecialEventProgressHandler* instance = nullptr;
    static SpecialEventProgressHandler* Instance() { return instance; }
    static constexpr float kAnimationSeconds = 2.0f;
    static constexpr float kNextMilestoneDelay = 1.0f;

    float barWidth = 600.0f;
    std::vector<MilestoneHandler> milestones;
    MileStoneRewardPopUp* milestoneRewardPopup = nullptr;
    MegaRewardPopup* megaRewardPopup = nullptr;
    MegaRewardInfoPopup* megaRewardInfoPopup = nullptr;
    bool eventDetails = true, eventCompletedDetails = false, knobGreen = false;
    std::string totalStarsCollectedText, timerText;
    float slider = 0.0f;
    // Stars required for the super prize; 0 for an event without one.
    int totalStars = 0;
    // The stars of the last play still to animate (set by the level flow).
    static inline int inGameScore = 0;
    // Coins and diamonds the fly-outs are still counting up (display only: already credited).
    int flyingCoins = 0, flyingDiamonds = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The bar's fill for a total against the super prize; 0 without one, at most 1.
    static float Fraction(float stars, int total);
    void updateUI(int total);
    void animateTotalStars(int count);
    bool Animating() const { return m_animating; }
    // Opens the popups for every reached, unclaimed milestone (the milestone popup shows
    // the highest of them); with checkForEnd and none reached, the end check runs.
    void checkMilestonesAndClaim(bool checkForEnd);
    void CheckForMultipleMileStones();
    void claimRewards(const std::vector<int>& indexes);
    void addRewards(int index);
    // Credits one payout at once and starts its fly-out.
    void animateReward(EventRewardType type, int amount);
    void onClickOPenMegaPopup();
    void updateTimer();

private:
    std::vector<int> Reached() const;
    float Stars() const;
    bool m_animating = false;
    float m_elapsed = 0.0f, m_fromSlider = 0.0f, m_fromStars = 0.0f;
};
