#include "events/SpecialEventRewardPopups.h"

#include <string>
#include <utility>

#include "ads/QLNAdHelper.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Invoke.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventProgression.h"
#include "shell/LevelLoader.h"
#include "shell/Strings.h"

namespace {

constexpr const char* kCloseTag = "closeAvailable";
constexpr float kCloseDelay = 1.0f;

std::string IconOf(EventRewardType type) {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getRewardIcon(type) : std::string{};
}

SpecialEventProgression* Current() {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getCurrentEventProgression() : nullptr;
}

// Pays every payout of a milestone through the header (its fly-out), or straight to the
// balance without one.
void PayAll(SpecialEventProgressHandler* header, const EventMilestoneRewards& m) {
    for (const EventReward& r : m.milestoneRewards) {
        if (header) header->animateReward(r.rewardType, r.reward);
        else CreditSpecialEventReward(r.rewardType, r.reward);
    }
}

}  // namespace

void CreditSpecialEventReward(EventRewardType type, int amount) {
    if (amount <= 0) return;
    if (type == EventRewardType::Coins) QLNPlayerState::CoinBalance(QLNPlayerState::CoinBalance() + amount);
    else if (type == EventRewardType::Dimonds) QLNPlayerState::DiamondBalance(QLNPlayerState::DiamondBalance() + amount);
    else return;
    QLNPlayerState::Save();
}

// ---- the video offer ----

void SpecialEventRewardVideo::Show(const std::string& placement, std::function<void()> onWatched) {
    m_waiting = true;
    QLNAdHelper::OnRewardedVideoWatched = [this, onWatched = std::move(onWatched)] {
        if (!m_waiting) return;
        m_waiting = false;
        onWatched();
    };
    QLNAdHelper::ShowRewardedVideo(placement, false);
}

void SpecialEventRewardVideo::Detach() {
    if (m_waiting) QLNAdHelper::OnRewardedVideoWatched = nullptr;
    m_waiting = false;
}

// ---- milestone popup ----

void MileStoneRewardPopUp::setData(const EventMilestoneRewards& milestone, int index) {
    doubleRewardButton = false;
    const SpecialEventProgression* p = Current();
    rewardsShown = p && p->isRewardClaimedForIndex(index);
    m_reward = milestone;
    rewardIndex = index;
    eventReward = milestone.milestoneRewards.empty() ? EventReward{} : milestone.milestoneRewards.front();
    rewardIcons = rewardIconsAdsMultipler = IconOf(eventReward.rewardType);
    rewardTexts = std::to_string(eventReward.reward);
    rewardTextsAdsMultipier = std::to_string(2LL * eventReward.reward);
    m_paid = m_doubled = false;
}

void MileStoneRewardPopUp::openPopup() {
    shown = true;
    canClose = false;
    closeButton = false;
}

void MileStoneRewardPopUp::actualClaim(bool startEffect) {
    if (startEffect && m_paid) return;  // one payout per claim
    if (startEffect) doubleRewardButton = true;
    if (!canClose) engine::Invoker::Invoke(this, kCloseTag, kCloseDelay, [this] { closeAvailable(); });
    Pay();
}

void MileStoneRewardPopUp::Pay() {
    m_paid = true;
    PayAll(header, m_reward);
    rewardsShown = true;
    closeGiftBox = false;
    openGiftBox = true;
    if (SpecialEventProgression* p = Current()) p->claimReward(rewardIndex);
}

void MileStoneRewardPopUp::closeAvailable() {
    canClose = true;
    closeButton = true;
}

void MileStoneRewardPopUp::AdsClaim() {
    if (!m_paid || m_doubled) return;
    m_video.Show(kVideoPlacement, [this] { adsCallback(); });
}

void MileStoneRewardPopUp::adsCallback() {
    if (!m_paid || m_doubled) return;
    m_doubled = true;
    m_video.Detach();
    actualClaim(false);
    rewardTexts = std::to_string(2LL * eventReward.reward);
    doubleRewardButton = false;
}

void MileStoneRewardPopUp::close() {
    if (!canClose) return;
    m_video.Detach();
    shown = false;
    if (header) {
        header->updateUI(header->totalStars);
        header->CheckForMultipleMileStones();
    }
}

void MileStoneRewardPopUp::ResetUI() {
    closeGiftBox = true;
    openGiftBox = false;
}

// ---- super-prize popup ----

void MegaRewardPopup::setData(const EventMilestoneRewards& milestone, bool canClaim, int index) {
    m_reward = milestone;
    rewardIndex = index;
    doubleRewardButton = false;
    const SpecialEventProgression* p = Current();
    const bool claimed = p && p->isRewardClaimedForIndex(index);
    const std::size_t n = milestone.milestoneRewards.size();
    rewards.assign(n, claimed);
    rewardTexts.resize(n);
    rewardTextsAdsMultipier.resize(n);
    rewardIcons.resize(n);
    rewardIconsAdsMultipler.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const EventReward& r = milestone.milestoneRewards[k];
        rewardIcons[k] = rewardIconsAdsMultipler[k] = IconOf(r.rewardType);
        rewardTexts[k] = std::to_string(r.reward);
        rewardTextsAdsMultipier[k] = std::to_string(2LL * r.reward);
    }
    claimButtonInteractable = canClaimReward = canClaim;
    if (!shown) m_paid = m_doubled = false;
}

void MegaRewardPopup::openMegaPopup() {
    shown = true;
    canClose = false;
    closeButton = false;
    animationPlayed = canClaimReward;
}

void MegaRewardPopup::claim(bool startEffect) {
    if (startEffect && (m_paid || !canClaimReward)) return;  // one payout per claim
    if (!canClose) engine::Invoker::Invoke(this, kCloseTag, kCloseDelay, [this] { closeAvailable(); });
    if (startEffect) doubleRewardButton = true;
    Pay();
}

void MegaRewardPopup::Pay() {
    m_paid = true;
    PayAll(header, m_reward);
    rewards.assign(m_reward.milestoneRewards.size(), true);
    if (SpecialEventProgression* p = Current()) p->claimReward(rewardIndex);
    claimButtonInteractable = false;
}

void MegaRewardPopup::closeAvailable() {
    canClose = true;
    closeButton = true;
}

void MegaRewardPopup::Adsclaim() {
    if (!m_paid || m_doubled) return;
    m_video.Show(kVideoPlacement, [this] { adsCallback(); });
}

void MegaRewardPopup::adsCallback() {
    if (!m_paid || m_doubled) return;
    m_doubled = true;
    m_video.Detach();
    for (std::size_t k = 0; k < m_reward.milestoneRewards.size(); ++k)
        rewardTexts[k] = std::to_string(2LL * m_reward.milestoneRewards[k].reward);
    isDubleItused = true;
    claim(false);
    doubleRewardButton = false;
}

void MegaRewardPopup::close() {
    if (!canClose) return;
    m_video.Detach();
    shown = false;
    if (header) header->updateUI(header->totalStars);
    SpecialEventSetProgression& set = QLNGameConstants::SpecialEventSetProgression();
    const SpecialEventProgression* p = Current();
    if (!set.EndPopupShown() && p && p->isEventCompletedAndNewEventNotStartedYet()) {
        set.EndPopupShown(true);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, "SpecialEventEnd");
    }
    QLN::GameManager& gm = QLN::GameManager::Instance();
    gm.fromIngame = gm.doOpenSpecialEvents = false;
    gm.MainMenuScreenNum = 1;
    LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS);
    canClaimReward = false;
}

// ---- super-prize information ----

void MegaRewardInfoPopup::setData(const EventMilestoneRewards& milestone, int) {
    const std::size_t n = milestone.milestoneRewards.size();
    rewards.assign(n, true);
    rewardTexts.resize(n);
    rewardIcons.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        rewardTexts[k] = std::to_string(milestone.milestoneRewards[k].reward);
        rewardIcons[k] = IconOf(milestone.milestoneRewards[k].rewardType);
    }
}

void MegaRewardInfoPopup::openMegaRewardInfoPopup() {
    if (isActive) return;
    isActive = shown = true;
    ++shownReports;
}

void MegaRewardInfoPopup::close() {
    if (!isActive) return;
    isActive = shown = false;
}
