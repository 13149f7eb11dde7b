#include "events/SpecialEventProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Invoke.h"
#include "engine/Time.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgression.h"
#include "events/SpecialEventRewardPopups.h"
#include "shell/LevelLoader.h"
#include "shell/Strings.h"

namespace {

constexpr const char* kTimerTag = "updateTimer";
constexpr const char* kNextMilestoneTag = "ResetAndCheckForMultipleMilestones";
constexpr int kFlyIcons = 10;

SpecialEventProgression* Current() {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getCurrentEventProgression() : nullptr;
}

bool Claimed(int index) {
    const SpecialEventProgression* p = Current();
    return p && p->isRewardClaimedForIndex(index);
}

std::string Count(float stars, int total) {
    return std::to_string(static_cast<int>(std::ceil(stars))) + "/" + std::to_string(total);
}

}  // namespace

void MilestoneHandler::setData(const EventMilestoneRewards& milestone, int total, float width, bool claimed) {
    rewards = milestone;
    targetText = std::to_string(milestone.starsRequired);
    const EventReward first = milestone.milestoneRewards.empty() ? EventReward{} : milestone.milestoneRewards.front();
    rewardText = std::to_string(first.reward);
    rewardIcon = SpecialEventHandler::instance ? SpecialEventHandler::instance->getRewardIcon(first.rewardType) : "";
    rewardShown = !claimed;
    x = SpecialEventProgressHandler::Fraction(static_cast<float>(milestone.starsRequired), total) * width - 10.0f;
    claimedImage = claimed;
    giftBoxImage = !claimed;
}

float SpecialEventProgressHandler::Fraction(float stars, int total) {
    if (total <= 0) return 0.0f;
    return std::clamp(stars / static_cast<float>(total), 0.0f, 1.0f);
}

void SpecialEventProgressHandler::Awake() { instance = this; }

void SpecialEventProgressHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float SpecialEventProgressHandler::Stars() const {
    const SpecialEventProgression* p = Current();
    return p ? p->TotatlStars() : 0.0f;
}

void SpecialEventProgressHandler::Start() {
    SpecialEventHandler* h = SpecialEventHandler::instance;
    const auto mega = h ? h->getMegaReward() : std::nullopt;
    totalStars = mega ? mega->starsRequired : 0;
    updateUI(totalStars);
    const int pending = inGameScore;
    if (pending <= 0) {
        totalStarsCollectedText = " " + Count(Stars(), totalStars);
        slider = Fraction(Stars(), totalStars);
        checkMilestonesAndClaim(false);
    } else {
        const SpecialEventProgression* p = Current();
        const float actual = p ? p->TotatlStarsActual() : 0.0f;
        totalStarsCollectedText = Count(Stars() - static_cast<float>(pending), totalStars);
        slider = Fraction(actual - static_cast<float>(pending), totalStars);
        animateTotalStars(pending);
        inGameScore = 0;
    }
    if (const SpecialEventProgression* p = Current()) timerText = p->getRemainingTime1();
    engine::Invoker::InvokeRepeating(this, kTimerTag, 0.1f, 1.0f, [this] { updateTimer(); });
}

void SpecialEventProgressHandler::updateTimer() {
    if (const SpecialEventProgression* p = Current()) timerText = p->getRemainingTime1();
}

void SpecialEventProgressHandler::updateUI(int /*total*/) {
    for (MilestoneHandler& m : milestones) m.shown = false;
    SpecialEventHandler* h = SpecialEventHandler::instance;
    if (!h) return;
    const bool superClaimed = h->getMegaReward() && Claimed(h->getMegaRewardIndex());
    eventDetails = !superClaimed;
    eventCompletedDetails = superClaimed;
    const std::vector<EventMilestoneRewards> list = h->GetMilestoneRewards();
    if (milestones.size() < list.size()) milestones.resize(list.size());
    if (const auto mega = h->getMegaReward()) {
        const int index = h->getMegaRewardIndex();
        MilestoneHandler& last = milestones[list.size() - 1];
        last.shown = true;
        last.setData(*mega, mega->starsRequired, barWidth, Claimed(index));
        if (megaRewardPopup)
            megaRewardPopup->setData(*mega, Stars() >= static_cast<float>(mega->starsRequired) && !Claimed(index), index);
        if (megaRewardInfoPopup) megaRewardInfoPopup->setData(*mega, index);
    }
    // The ordinary milestones: every entry but the last (the super prize's place).
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        milestones[i].shown = true;
        milestones[i].setData(list[i], totalStars, barWidth, Claimed(static_cast<int>(i)));
    }
    knobGreen = Stars() > 0.0f;
}

void SpecialEventProgressHandler::animateTotalStars(int count) {
    const SpecialEventProgression* p = Current();
    m_fromSlider = slider;
    m_fromStars = (p ? p->TotatlStarsActual() : 0.0f) - static_cast<float>(count);
    m_elapsed = 0.0f;
    m_animating = true;
}

void SpecialEventProgressHandler::Update() {
    if (!m_animating) return;
    m_elapsed += engine::Time::deltaTime();
    const float t = std::min(1.0f, m_elapsed / kAnimationSeconds);
    const float target = Stars();
    slider = m_fromSlider + (Fraction(target, totalStars) - m_fromSlider) * t;
    totalStarsCollectedText = Count(m_fromStars + (target - m_fromStars) * t, totalStars);
    if (t < 1.0f) return;
    m_animating = false;
    totalStarsCollectedText = Count(target, totalStars);
    checkMilestonesAndClaim(false);
}

std::vector<int> SpecialEventProgressHandler::Reached() const {
    std::vector<int> out;
    if (!SpecialEventHandler::instance) return out;
    const float stars = Stars();
    const auto list = SpecialEventHandler::instance->GetMilestoneRewards();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (stars >= static_cast<float>(list[i].starsRequired) && !Claimed(static_cast<int>(i)))
            out.push_back(static_cast<int>(i));
    return out;
}

void SpecialEventProgressHandler::checkMilestonesAndClaim(bool checkForEnd) {
    const std::vector<int> reached = Reached();
    claimRewards(reached);
    if (!checkForEnd || !reached.empty()) return;
    SpecialEventSetProgression& set = QLNGameConstants::SpecialEventSetProgression();
    const SpecialEventProgression* p = Current();
    if (!set.EndPopupShown() && p && p->isEventCompletedAndNewEventNotStartedYet()) {
        set.EndPopupShown(true);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, "SpecialEventEnd");
    }
}

void SpecialEventProgressHandler::claimRewards(const std::vector<int>& indexes) {
    for (int i : indexes) addRewards(i);
}

void SpecialEventProgressHandler::addRewards(int index) {
    SpecialEventHandler* h = SpecialEventHandler::instance;
    if (!h) return;
    const auto milestone = h->GetMilestoneReward(index);
    if (!milestone) return;
    if (milestone->isMegaReward) {
        if (megaRewardPopup) megaRewardPopup->openMegaPopup();
    } else if (milestoneRewardPopup) {
        milestoneRewardPopup->setData(*milestone, index);
        milestoneRewardPopup->openPopup();
    }
}

void SpecialEventProgressHandler::CheckForMultipleMileStones() {
    // One delayed pass: it opens the highest milestone still reached, whose close starts the
    // next; with none left it runs the end check.
    if (engine::Invoker::IsInvoking(this, kNextMilestoneTag)) return;
    engine::Invoker::Invoke(this, kNextMilestoneTag, kNextMilestoneDelay, [this] {
        if (milestoneRewardPopup) milestoneRewardPopup->ResetUI();
        checkMilestonesAndClaim(true);
    });
}

void SpecialEventProgressHandler::animateReward(EventRewardType type, int amount) {
    if (amount <= 0) return;
    CreditSpecialEventReward(type, amount);
    if (type == EventRewardType::Coins) flyingCoins += amount;
    else if (type == EventRewardType::Dimonds) flyingDiamonds += amount;
    // The fly-out counts the shown amount down as its icons land; the balance is already paid.
    for (int i = 1; i <= kFlyIcons; ++i)
        engine::Invoker::Invoke(this, "flyout", 0.1f * static_cast<float>(i), [this, type, amount, i] {
            const int landed = amount * i / kFlyIcons - amount * (i - 1) / kFlyIcons;
            (type == EventRewardType::Coins ? flyingCoins : flyingDiamonds) -= landed;
        });
}

void SpecialEventProgressHandler::OnApplicationPause(bool paused) {
    // Payouts are credited when claimed; a pause only makes sure they are on disk.
    if (paused) QLNPlayerState::Save();
}

void SpecialEventProgressHandler::onClickOPenMegaPopup() {
    if (megaRewardInfoPopup) megaRewardInfoPopup->openMegaRewardInfoPopup();
}
