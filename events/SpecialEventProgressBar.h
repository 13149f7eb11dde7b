#pragma once
// The header of a special event's level list: the star bar towards the super prize, a
// marker per milestone, and the claiming of reached milestones through the reward popups.
// Payouts are credited when claimed; the coin and diamond fly-outs only count up the
// shown amounts.
//
// Placing it: give the header's object a rect of kWidth x kHeight (reference units) at the
// top of the level list, then add the component; `Create` does both. When it wakes it lays
// out its own children (banner, title, timer, star count, bar, markers) in that rect and,
// for any of its three reward popups not set beforehand, makes one as a child. The popups
// cover the whole canvas above the list (drawn at kPopupSortingOrder) however the header
// is placed. The bar fills left to right in every language, as the game's other bars do.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "events/SpecialEventConfig.h"

class MileStoneRewardPopUp;
class MegaRewardPopup;
class MegaRewardInfoPopup;
class CurrencyTransactionAnim;
namespace engine {
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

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
    // The header's size in reference units, and where the bar sits inside it.
    static constexpr float kWidth = 1080.0f, kHeight = 560.0f;
    static constexpr engine::Rect kBar{110, 110, 840, 44};
    // Draw order of the reward popups and of the coin and diamond fly-outs above them.
    static constexpr int kPopupSortingOrder = 40, kFlySortingOrder = 45;

    // Makes the header as a child of parent at r (the top of a full-canvas list by default).
    static SpecialEventProgressHandler& Create(engine::GameObject& parent,
                                               engine::Rect r = {0, 1920 - kHeight, kWidth, kHeight});

    // The bar's width (the built bar's, once laid out); markers are placed along it.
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
    // Reads the selected event again (banner, title, super prize, milestones, stars): at the
    // start, and when the event's levels data arrives after the list opened.
    void Refresh();
    // The selected event's banner in bannerBg (also when the manager says the banners arrived).
    void updatebanner();
    void Update() override;
    void LateUpdate() override;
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
    // Credits one payout at once and starts its fly-out from `from` (the header's middle
    // when null); the fly-out only shows the payout.
    void animateReward(EventRewardType type, int amount, engine::GameObject* from = nullptr);
    void onClickOPenMegaPopup();
    void updateTimer();

    // The laid-out parts (null until the header wakes).
    engine::Image* bannerBg = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* timerLabel = nullptr;
    engine::Label* totalStarsLabel = nullptr;
    engine::Slider* sliderWidget = nullptr;
    engine::Image* knobImage = nullptr;
    engine::GameObject* starImage = nullptr;
    engine::GameObject* eventDetailsObject = nullptr;
    engine::GameObject* eventCompletedObject = nullptr;
    CurrencyTransactionAnim* m_CoinAnimation = nullptr;
    CurrencyTransactionAnim* m_diamondAnimation = nullptr;
    // The marker objects on the bar, one per entry of milestones.
    std::vector<engine::GameObject*> markerObjects;

private:
    std::vector<int> Reached() const;
    float Stars() const;
    void BuildLayout();
    void MakeMissingPopups();
    engine::GameObject& MarkerObject(std::size_t i, bool superPrize);
    void ShowParts();
    bool m_animating = false;
    float m_elapsed = 0.0f, m_fromSlider = 0.0f, m_fromStars = 0.0f;
    float m_punchLeft = 0.0f;
};
