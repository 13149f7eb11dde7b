#pragma once
// The reward popups of the special-event header: the milestone popup (pays one milestone,
// doubles it once for a rewarded video), the super-prize popup (the same, then back to
// the event-set screen) and the super-prize information popup. A payout is credited to
// the balance and saved the moment it is claimed; the fly-out only shows it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "events/SpecialEventConfig.h"

class SpecialEventProgressHandler;

// Credits one payout and saves the player data; 0 or less, or a combined type, pays nothing.
void CreditSpecialEventReward(EventRewardType type, int amount);

// What the video offer of a popup needs: one callback at a time, dropped once it has paid
// or the popup goes away before the video ends.
class SpecialEventRewardVideo {
public:
    // Shows a rewarded video for that placement; onWatched runs once when it has paid.
    void Show(const std::string& placement, std::function<void()> onWatched);
    // Drops the callback still waiting on a video.
    void Detach();
    bool Waiting() const { return m_waiting; }

private:
    bool m_waiting = false;
};

class MileStoneRewardPopUp : public engine::Behaviour {
public:
    static constexpr const char* kVideoPlacement = "rv_milestone_reward_double";
    SpecialEventProgressHandler* header = nullptr;
    EventMilestoneRewards m_reward;
    int rewardIndex = -1;
    EventReward eventReward;
    std::string rewardTexts, rewardTextsAdsMultipier;
    std::string rewardIcons, rewardIconsAdsMultipler;
    bool shown = false, rewardsShown = false, doubleRewardButton = false, closeButton = false;
    bool closeGiftBox = true, openGiftBox = false;
    bool canClose = false;

    void setData(const EventMilestoneRewards& milestone, int index);
    void openPopup();
    // Pays every payout of the milestone and records the claim. The first claim of an
    // opening (start effect) pays; a second one before the video does nothing.
    void actualClaim(bool startEffect);
    void closeAvailable();
    void AdsClaim();
    void adsCallback();
    void close();
    void ResetUI();
    void OnDestroy() override { m_video.Detach(); }

private:
    void Pay();
    bool m_paid = false, m_doubled = false;
    SpecialEventRewardVideo m_video;
};

class MegaRewardPopup : public engine::Behaviour {
public:
    static constexpr const char* kVideoPlacement = "rv_mega_reward_double";
    SpecialEventProgressHandler* header = nullptr;
    EventMilestoneRewards m_reward;
    int rewardIndex = -1;
    std::vector<std::string> rewardTexts, rewardTextsAdsMultipier, rewardIcons, rewardIconsAdsMultipler;
    std::vector<bool> rewards;
    bool claimButtonInteractable = false;
    bool shown = false, doubleRewardButton = false, closeButton = false, animationPlayed = false;
    bool canClaimReward = false, canClose = false, isDubleItused = false;

    void setData(const EventMilestoneRewards& milestone, bool canClaim, int index);
    void openMegaPopup();
    void claim(bool startEffect);
    void closeAvailable();
    void Adsclaim();
    void adsCallback();
    void close();
    void OnDestroy() override { m_video.Detach(); }

private:
    void Pay();
    bool m_paid = false, m_doubled = false;
    SpecialEventRewardVideo m_video;
};

class MegaRewardInfoPopup : public engine::Behaviour {
public:
    std::vector<std::string> rewardTexts, rewardIcons;
    std::vector<bool> rewards;
    bool isActive = false, shown = false;
    // Times the popup reported itself shown (analytics stand-in; tests read it).
    int shownReports = 0;
    void setData(const EventMilestoneRewards& milestone, int index);
    void openMegaRewardInfoPopup();
    void close();
    void letsPlay() { close(); }
};
