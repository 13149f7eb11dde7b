#pragma once
// The reward popups of the special-event header: the milestone popup (pays one milestone,
// doubles it once for a rewarded video), the super-prize popup (the same, then back to
// the event-set screen) and the super-prize information popup. A payout is credited to
// the balance and saved the moment it is claimed; the fly-out only shows it.
//
// Each popup lays out its panel when it wakes, as a child of its object covering the whole
// canvas (wherever the header sits), hidden until opened; the panel follows the popup's
// state every frame. The milestone popup's gift box opens the reward (`actualClaim` with
// true), the super prize's claim button claims it, the video buttons double it.
#include <functional>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"
#include "engine/Component.h"
#include "events/SpecialEventConfig.h"
#include "ui/ScreenKit.h"

class SpecialEventProgressHandler;
namespace engine {
class GameObject;
}

// The panel every reward popup shows: a dimmer and a card with a title and a close button,
// covering the canvas above the list.
class SpecialEventRewardPanel {
public:
    // Builds it under owner (hidden); the card's title shows the key's text.
    engine::GameObject& Build(engine::GameObject& owner, const std::string& name, const std::string& titleKey);
    // Shows or hides it, keeping it over the whole canvas.
    void Show(bool shown);
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
};

// What the star header and its popups share of their look: a label's look (one line
// unless wrap), and an art path under art/ ("ui/icon_coin") as its UI art name ("icon_coin").
namespace special_event_look {
ui::TextLook Text(float size, engine::Color color = ui::colors::kInk,
                  engine::TextStyle::Align align = engine::TextStyle::MiddleCenter, bool wrap = false);
std::string UiArt(const std::string& path);
}  // namespace special_event_look

// The amounts the reward analytics report for a milestone: its last coin and last diamond payouts.
std::pair<int, int> SpecialEventRewardAmounts(const EventMilestoneRewards& milestone);

// Credits one payout to the wallet as an earned event reward (the earned totals rise with
// the balance) and saves the player data; 0 or less, or a combined type, pays nothing.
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
    void HandleFirebaseEvent(GameAction action, const std::string& buttonName, bool byVideo);
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override { m_video.Detach(); }
    SpecialEventRewardPanel panel;

private:
    void Pay();
    bool m_paid = false, m_doubled = false;
    bool m_coinEffect = false, m_diamondEffect = false;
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
    void HandleFirebaseEvent(GameAction action, const std::string& buttonName, bool byVideo);
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override { m_video.Detach(); }
    SpecialEventRewardPanel panel;
    // The text the super prize's analytics line was last logged with.
    static constexpr const char* kLogLine = "display_spl_event_bonus_reward::::::::";

private:
    void Pay();
    bool m_paid = false, m_doubled = false;
    bool m_coinEffect = false, m_diamondEffect = false;
    SpecialEventRewardVideo m_video;
};

class MegaRewardInfoPopup : public engine::Behaviour {
public:
    std::vector<std::string> rewardTexts, rewardIcons;
    std::vector<bool> rewards;
    bool isActive = false, shown = false;
    // Times the popup reported itself shown.
    int shownReports = 0;
    void setData(const EventMilestoneRewards& milestone, int index);
    void openMegaRewardInfoPopup();
    void close() { Hide("close"); }
    void letsPlay() { Hide("lets_play"); }
    void Awake() override;
    void LateUpdate() override;
    SpecialEventRewardPanel panel;

private:
    void Hide(const std::string& buttonName);
};
