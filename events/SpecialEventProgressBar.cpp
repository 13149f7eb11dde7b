/*
 * Runs the event header: a star bar with milestone markers, a countdown, a banner and the popups
 * that hand out milestone rewards. Refresh reads the event's state through SpecialEventHandler,
 * fills plain display fields and the marker data, and either shows the totals at once or starts a
 * count-up from the stars just won. Update moves those fields while the count runs, and LateUpdate
 * copies them into the labels, slider and markers through ShowParts. When the count settles,
 * reached and unclaimed milestones open their popups, and CheckForMultipleMileStones repeats the
 * check until none is left. The layout must exist before any of this shows, so Awake builds it
 * ahead of Start.
 */
#include "events/SpecialEventProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/SpecialEventsListManager.h"
#include "events/SpecialEventSet.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalize.h"
#include "ui/TitleCase.h"

namespace {

constexpr const char* kTimerTag = "updateTimer";
// Also serves as the guard in CheckForMultipleMileStones: while a call with this tag is waiting, a
// second one is not queued.
constexpr const char* kNextMilestoneTag = "ResetAndCheckForMultipleMilestones";
// Used twice: as the number of icons that fly, and as the number of steps in which animateReward
// counts the flying amount down.
constexpr int kFlyIcons = 10;
// Appended to the numeric event id to form the title's text key, so event 7 reads
// "7_specialevents".
constexpr const char* kTitleSuffix = "_specialevents";
constexpr const char* kCompletedKey = "se_event_completed";

// Layout, in the header's own reference units (1080 x 560, y up, rects from their bottom-left).
// The star count and the timer stand between the milestones' rewards (up to y 216) and the banner.
constexpr ui::Rect kBackground{0, 0, 1080, 560}, kBanner{30, 284, 1020, 256}, kTitle{70, 290, 940, 80},
    kCountStar{40, 224, 56, 56}, kCount{110, 220, 420, 62}, kTimer{540, 220, 500, 62}, kBarStar{16, 88, 88, 88},
    kCompleted{40, 60, 1000, 150}, kKnob{0, 0, 64, 64}, kCoinTarget{960, 540, 10, 10}, kDiamondTarget{820, 540, 10, 10},
    kFlyFrom{535, 130, 10, 10};
// A marker is a 20-wide strip of the bar's height at its place; its parts stand around it.
constexpr float kMarkerWidth = 20;
// Offsets are relative to the 20-wide strip, so negative values hang over its left or lower edge.
// The gift and target rects are centred on the strip's middle at x 10: -22 + 64/2 = 10, -50 +
// 120/2 = 10 and -55 + 130/2 = 10. Keep that sum when resizing one, or it drifts off its place on
// the bar.
constexpr ui::Rect kMarkerGift{-22, -8, 64, 60}, kMarkerTarget{-50, -60, 120, 52}, kMarkerRewardIcon{-44, 54, 50, 50},
    kMarkerRewardText{8, 52, 100, 54}, kSuperGift{-55, -42, 130, 130}, kSuperTarget{-50, -92, 120, 50};
constexpr engine::Color kGreen{0.36f, 0.74f, 0.42f, 1}, kGray{0.72f, 0.70f, 0.72f, 1};
constexpr float kPunch = 0.2f;
constexpr int kPunchVibrato = 10;

constexpr auto UiArtName = special_event_look::UiArt;

ui::TextLook Look(float size, engine::Color color = ui::colors::kInk,
                  engine::TextStyle::Align align = engine::TextStyle::MiddleCenter) {
    return special_event_look::Text(size, color, align);
}

void SetIcon(engine::GameObject& go, const std::string& path) {
    if (auto* image = go.GetComponent<engine::Image>()) image->sprite = ui::UiSprite(UiArtName(path));
}

// Null when there is no handler, and callers also allow for a handler without a progression, so
// check the result before each use.
SpecialEventProgression* Current() {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getCurrentEventProgression() : nullptr;
}

// Without a progression this answers false, so a marker then shows its gift and not its check
// mark.
bool Claimed(int index) {
    const SpecialEventProgression* p = Current();
    return p && p->isRewardClaimedForIndex(index);
}

// Rounds the stars up, so a count in motion shows whole numbers: 22.5 of 50 reads "23/50".
std::string Count(float stars, int total) {
    return std::to_string(static_cast<int>(std::ceil(stars))) + "/" + std::to_string(total);
}

}  // namespace

// Turns one milestone into what its marker displays; the caller sets the shown flag itself. Just
// the first reward of the list is displayed, and an empty list falls back to a default
// EventReward.
void MilestoneHandler::setData(const EventMilestoneRewards& milestone, int total, float width, bool claimed) {
    rewards = milestone;
    targetText = std::to_string(milestone.starsRequired);
    const EventReward first = milestone.milestoneRewards.empty() ? EventReward{} : milestone.milestoneRewards.front();
    rewardText = std::to_string(first.reward);
    rewardIcon = SpecialEventHandler::instance ? SpecialEventHandler::instance->getRewardIcon(first.rewardType) : "";
    rewardShown = !claimed;
    // The left edge of the 20-wide strip, hence the 10 taken off to centre it on its share of the
    // bar. For 30 of 60 stars on a bar 800 wide: 0.5 * 800 - 10 = 390.
    x = SpecialEventProgressHandler::Fraction(static_cast<float>(milestone.starsRequired), total) * width - 10.0f;
    claimedImage = claimed;
    giftBoxImage = !claimed;
}

// Share of the bar from 0 to 1. A total of zero, which Refresh sets when there is no super prize,
// gives 0 instead of a division by zero, and star counts below 0 or beyond the total are clamped.
float SpecialEventProgressHandler::Fraction(float stars, int total) {
    if (total <= 0) return 0.0f;
    return std::clamp(stars / static_cast<float>(total), 0.0f, 1.0f);
}

SpecialEventProgressHandler& SpecialEventProgressHandler::Create(engine::GameObject& parent, engine::Rect r) {
    return ui::Place(parent, "SpecialEventHeader", r).AddComponent<SpecialEventProgressHandler>();
}

void SpecialEventProgressHandler::Awake() {
    // The newest header to wake takes over the pointer. OnDestroy clears it only if it still
    // points at the header being destroyed, so an old header going late does not cut off its
    // successor.
    instance = this;
    // The manager's list keeps its handlers for good: the one handler reaches whichever header
    // is live and enabled, so a header that has gone or is disabled is never called.
    static bool subscribed = false;
    // The flag is static, so later headers do not add a second handler. The lambda captures
    // nothing and looks up instance when it is called, which is what lets one subscription outlive
    // the header that made it.
    if (!subscribed) {
        subscribed = true;
        SpecialEventHandler::onDownloadedSpecialEventBanners.push_back([] {
            if (instance && instance->IsActiveAndEnabled()) instance->updatebanner();
        });
    }
    // An object that already carries the bar keeps its layout; building again would double the
    // parts.
    if (!gameObject().Find("EventDetails/Bar")) BuildLayout();
    MakeMissingPopups();
}

void SpecialEventProgressHandler::BuildLayout() {
    engine::GameObject& root = gameObject();
    // Applies to an object with no parent that is narrower than the header. A placed header, such
    // as one from Create, keeps the rect it was given.
    if (!root.Parent() && root.Rect().Size().x < kWidth) {
        // A bare object: the header takes the top of the canvas.
        root.Rect().SetAnchor({0, 0});
        root.Rect().pivot = {0, 0};
        root.Rect().anchoredPosition = {0, engine::kCanvasHeight - kHeight};
        root.Rect().SetSize({kWidth, kHeight});
    }
    ui::SlicedPanel(root, "Background", kBackground, "panel_rounded", ui::colors::kPaper);
    bannerBg = &ui::Icon(root, "Banner", kBanner, UiArtName(SpecialEventHandler::kDefaultBanner));
    // The title, the star count and the timer are one line each, fitted to their width only, so
    // a script with a tall line box (Arabic) keeps the size of the others.
    titleText = &ui::OneLine(ui::Text(root, "Title", kTitle, "", Look(60, ui::colors::kWhite)));
    titleText->bold = true;

    engine::GameObject& details = ui::Fill(root, "EventDetails");
    eventDetailsObject = &details;
    ui::Icon(details, "CountStar", kCountStar, "icon_star");
    totalStarsLabel = &ui::OneLine(
        ui::Text(details, "StarsCollected", kCount, "", Look(52, ui::colors::kInk, engine::TextStyle::MiddleLeft)));
    timerLabel = &ui::OneLine(
        ui::Text(details, "Timer", kTimer, "", Look(44, ui::colors::kRose, engine::TextStyle::MiddleRight)));
    engine::GameObject& track = ui::SlicedPanel(details, "Bar", kBar, "bar_track");
    auto& slider = track.AddComponent<engine::Slider>();
    // The bar is for display: input is switched off and its value comes from ShowParts.
    slider.interactable = false;
    slider.transition = engine::Selectable::Transition::None;
    slider.fillRect = &ui::SlicedPanel(track, "Fill", {0, 0, kBar.w, kBar.h}, "bar_fill");
    engine::GameObject& handleArea = ui::Place(track, "HandleArea", {0, 0, kBar.w, kBar.h});
    knobImage = &ui::Icon(handleArea, "Knob", {0, 0, kKnob.w, kKnob.h}, "se_knob");
    ui::PivotAtCentre(knobImage->gameObject());
    slider.handleRect = &knobImage->gameObject();
    slider.SetValue(0, true);
    sliderWidget = &slider;
    // updateUI places the markers with this width, so it has to match the track's real width.
    barWidth = kBar.w;
    starImage = &ui::Icon(details, "StarImage", kBarStar, "icon_star").gameObject();
    // With the pivot in the middle, the punch scales the star around its centre instead of its
    // corner.
    ui::PivotAtCentre(*starImage);

    engine::GameObject& completed = ui::Fill(root, "EventCompletedDetails");
    eventCompletedObject = &completed;
    ui::Label(completed, "Completed", kCompleted, kCompletedKey, Look(60, ui::colors::kRose));
    // Starts hidden; from then on ShowParts switches this block and the details block from the two
    // flags set in updateUI.
    completed.SetActive(false);

    engine::GameObject& coinTarget = ui::Place(root, "CoinTarget", kCoinTarget);
    engine::GameObject& diamondTarget = ui::Place(root, "DiamondTarget", kDiamondTarget);
    ui::Place(root, "FlyFrom", kFlyFrom);
    // Builds a full-size layer above the header's other parts, holding one currency animation that
    // ends at the given target. The reference to root is good for this call, and the lambda is not
    // kept.
    auto fly = [&root](const char* name, engine::GameObject& to) {
        engine::GameObject& go = ui::Fill(root, name);
        go.sortingOrder = kFlySortingOrder;
        auto& anim = go.AddComponent<CurrencyTransactionAnim>();
        anim.m_endPoint = &to;
        return &anim;
    };
    m_CoinAnimation = fly("CoinFly", coinTarget);
    m_diamondAnimation = fly("DiamondFly", diamondTarget);
}

// Fills in just the popups and header links that are still null, so ones assigned beforehand are
// kept. The reward popups get a link back to this header; the info popup gets none.
void SpecialEventProgressHandler::MakeMissingPopups() {
    engine::GameObject& root = gameObject();
    auto child = [&root](const char* name) -> engine::GameObject& {
        engine::GameObject& go = root.CreateChild(name);
        go.Rect().SetAnchor({0, 0});
        go.Rect().pivot = {0, 0};
        return go;
    };
    if (!milestoneRewardPopup)
        milestoneRewardPopup = &child("MileStoneRewardPopUp").AddComponent<MileStoneRewardPopUp>();
    if (!megaRewardPopup) megaRewardPopup = &child("MegaRewardPopup").AddComponent<MegaRewardPopup>();
    if (!megaRewardInfoPopup) megaRewardInfoPopup = &child("MegaRewardInfoPopup").AddComponent<MegaRewardInfoPopup>();
    if (!milestoneRewardPopup->header) milestoneRewardPopup->header = this;
    if (!megaRewardPopup->header) megaRewardPopup->header = this;
}

// Returns the marker for that place on the bar, creating it on first use. Both kinds must have
// children named "Target" and "Claimed", because ShowParts uses those without a null check; the
// gift box and reward parts exist on ordinary markers alone.
engine::GameObject& SpecialEventProgressHandler::MarkerObject(std::size_t i, bool superPrize) {
    while (markerObjects.size() <= i) markerObjects.push_back(nullptr);
    engine::GameObject* track = gameObject().FindDeep("Bar");
    // A place that held an ordinary milestone can become the super prize's place when the list
    // changes. The ordinary marker lacks the button, so it is destroyed and built anew.
    if (markerObjects[i] && markerObjects[i]->Find("SuperGift") == nullptr && superPrize) {
        engine::GameObject::Destroy(markerObjects[i]);
        markerObjects[i] = nullptr;
    }
    if (markerObjects[i]) return *markerObjects[i];
    engine::GameObject& m = ui::Place(*track, "Milestone" + std::to_string(i), {0, 0, kMarkerWidth, kBar.h});
    if (superPrize) {
        auto& gift = ui::IconButton(m, "SuperGift", kSuperGift, UiArtName(SpecialEventHandler::kMegaRewardIcon));
        // Tapping the gift opens the information popup, not the one that pays the prize.
        gift.onClick.AddListener([this] { onClickOPenMegaPopup(); });
        ui::Icon(m, "Claimed", {-20, -10, 60, 60}, "icon_check");
        ui::Text(m, "Target", kSuperTarget, "", Look(40));
    } else {
        ui::Icon(m, "GiftBox", kMarkerGift, "icon_gift");
        ui::Icon(m, "Claimed", kMarkerGift, "icon_check");
        ui::Text(m, "Target", kMarkerTarget, "", Look(40));
        ui::Icon(m, "RewardIcon", kMarkerRewardIcon, "icon_coin");
        ui::Text(m, "RewardText", kMarkerRewardText, "", Look(44, ui::colors::kInk, engine::TextStyle::MiddleLeft));
    }
    markerObjects[i] = &m;
    return m;
}

// Puts the header's state into its laid-out parts.
void SpecialEventProgressHandler::ShowParts() {
    // The slider pointer stands for the whole layout: BuildLayout sets it together with the
    // labels, knob and star used below.
    if (!sliderWidget) return;
    eventDetailsObject->SetActive(eventDetails);
    eventCompletedObject->SetActive(eventCompletedDetails);
    sliderWidget->SetValue(slider, true);
    knobImage->color = knobGreen ? kGreen : kGray;
    totalStarsLabel->text = totalStarsCollectedText;
    timerLabel->text = timerText;
    const std::size_t count =
        SpecialEventHandler::instance ? SpecialEventHandler::instance->GetMilestoneRewards().size() : 0;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const MilestoneHandler& data = milestones[i];
        // The super prize must be both the last entry of the current list and flagged as mega. The
        // milestones vector may be longer than the list, so its own size cannot be used for this
        // test.
        const bool superPrize = i + 1 == count && data.rewards.isMegaReward;
        // A hidden entry beyond the markers made so far needs no object, so none is created just
        // to be switched off.
        if (!data.shown && i >= markerObjects.size()) continue;
        engine::GameObject& m = MarkerObject(i, superPrize);
        m.SetActive(data.shown);
        if (!data.shown) continue;
        m.Rect().anchoredPosition = {data.x, 0};
        m.Find("Target")->GetComponent<engine::Label>()->text = data.targetText;
        m.Find("Claimed")->SetActive(data.claimedImage);
        if (engine::GameObject* gift = m.Find("GiftBox")) gift->SetActive(data.giftBoxImage);
        if (engine::GameObject* icon = m.Find("RewardIcon")) {
            icon->SetActive(data.rewardShown);
            SetIcon(*icon, data.rewardIcon);
        }
        if (engine::GameObject* text = m.Find("RewardText")) {
            text->SetActive(data.rewardShown);
            text->GetComponent<engine::Label>()->text = data.rewardText;
        }
    }
    // The star at the bar's start punches while the count goes up.
    float scale = 1.0f;
    // t runs from 0 to 1 over the animation. The sine's argument comes to 10 pi * t, which is five
    // full swings, and the factor 1 - t lets them die out. At t = 0.05 the sine is 1 and the scale
    // is 1 + 0.2 * 0.95 = 1.19; at the end it is back at 1.
    if (m_punchLeft > 0.0f) {
        const float t = 1.0f - m_punchLeft / kAnimationSeconds;
        scale += kPunch * std::sin(t * 3.14159265f * 2.0f * kPunchVibrato / 2.0f) * (1.0f - t);
    }
    starImage->Rect().localScale = {scale, scale};
}

// Copies the state to the parts each frame, so other methods need only change the fields and must
// not expect a value written straight to a label such as the timer's to last.
void SpecialEventProgressHandler::LateUpdate() {
    if (m_punchLeft > 0.0f) m_punchLeft = std::max(0.0f, m_punchLeft - engine::Time::deltaTime());
    ShowParts();
}

void SpecialEventProgressHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float SpecialEventProgressHandler::Stars() const {
    const SpecialEventProgression* p = Current();
    return p ? p->TotatlStars() : 0.0f;
}

// Refresh runs at once; the timer text is then renewed after 0.1 s and every second from there.
void SpecialEventProgressHandler::Start() {
    Refresh();
    engine::Invoker::InvokeRepeating(this, kTimerTag, 0.1f, 1.0f, [this] { updateTimer(); });
}

void SpecialEventProgressHandler::updatebanner() {
    SpecialEventHandler* h = SpecialEventHandler::instance;
    if (!h || !bannerBg) return;
    const std::string banner = h->getSpecialEventBanner(h->selectedSpecialEventId);
    // If the art cannot be found the present sprite stays, so the default banner remains until a
    // download brings the real one and this runs again.
    if (auto sprite = ui::UiSprite(UiArtName(banner))) bannerBg->sprite = sprite;
}

// Reads the whole event state afresh. The order matters: totalStars comes first because marker
// positions depend on it, and updateUI comes before the milestone check because it gives the super
// prize popup the data that addRewards later opens it with.
void SpecialEventProgressHandler::Refresh() {
    SpecialEventHandler* h = SpecialEventHandler::instance;
    const auto mega = h ? h->getMegaReward() : std::nullopt;
    totalStars = mega ? mega->starsRequired : 0;
    updatebanner();
    const SpecialEvent* event = h ? h->getSpeciEventFromSet(h->selectedSpecialEventId) : nullptr;
    if (event && titleText) {
        const std::string key = std::to_string(event->config.eventId) + kTitleSuffix;
        auto* binding = titleText->gameObject().GetComponent<TextLocalize>();
        // The binding is made once and reused, so a second Refresh changes its key instead of
        // adding another component.
        if (!binding) binding = &titleText->gameObject().AddComponent<TextLocalize>(key);
        binding->key = key;
        binding->OnLocalize();
        // The localized text is read back from the label and title-cased for English alone. The
        // binding is then disabled so that it does not put the uncased text back.
        if (QLNPlayerState::CurrentLanguage() == MyGame::Languages::English) {
            const std::string cased = ui::ToTitleCase(titleText->text);
            engine::Log::Info("Title Case " + cased);
            binding->SetEnabled(false);
            titleText->text = cased;
        }
    }
    updateUI(totalStars);
    const int pending = inGameScore;
    // Without newly won stars the final totals are shown and milestones are checked immediately.
    // Otherwise the check waits until the count-up ends in Update, so a popup does not cover the
    // animation.
    if (pending <= 0) {
        totalStarsCollectedText = " " + Count(Stars(), totalStars);
        slider = Fraction(Stars(), totalStars);
        checkMilestonesAndClaim(false);
    } else {
        const SpecialEventProgression* p = Current();
        const float actual = p ? p->TotatlStarsActual() : 0.0f;
        totalStarsCollectedText = Count(Stars() - static_cast<float>(pending), totalStars);
        // Starts the bar where it stood before the win: with 25 actual stars, 5 of them pending,
        // and a total of 50, it begins at 20/50 = 0.4. animateTotalStars copies this value as its
        // starting point, so it has to be set before that call.
        slider = Fraction(actual - static_cast<float>(pending), totalStars);
        animateTotalStars(pending);
        // Cleared once the animation has taken the count, so another Refresh does not play the
        // same stars again.
        inGameScore = 0;
        // The stars are shown now: the result screen's note of them goes too.
        if (p) {
            engine::Prefs::SetInt(std::to_string(p->eventID) + SpecialEventProgression::kInGameScoreSuffix, 0);
            engine::Prefs::Save();
        }
    }
    // Fills the timer now, so it is not blank until the first repeating call.
    if (const SpecialEventProgression* p = Current()) timerText = p->getRemainingTime1();
}

void SpecialEventProgressHandler::updateTimer() {
    if (const SpecialEventProgression* p = Current()) timerText = p->getRemainingTime1();
}

void SpecialEventProgressHandler::updateUI(int /*total*/) {
    // Hiding all entries first makes markers from a longer, earlier list disappear, and leaves
    // none showing if there is no handler.
    for (MilestoneHandler& m : milestones) m.shown = false;
    SpecialEventHandler* h = SpecialEventHandler::instance;
    if (!h) return;
    // A claimed super prize ends the event for the header: the bar gives way to the completed
    // message.
    const bool superClaimed = h->getMegaReward() && Claimed(h->getMegaRewardIndex());
    eventDetails = !superClaimed;
    eventCompletedDetails = superClaimed;
    const std::vector<EventMilestoneRewards> list = h->GetMilestoneRewards();
    // Grows but does not shrink, which keeps each index paired with its object in markerObjects.
    if (milestones.size() < list.size()) milestones.resize(list.size());
    // The super prize takes the last place in the list, and its own star requirement is the total,
    // so its marker sits at the bar's full width less 10. Its popup is told here whether the prize
    // can be claimed: enough stars and not yet claimed.
    if (const auto mega = h->getMegaReward()) {
        const int index = h->getMegaRewardIndex();
        MilestoneHandler& last = milestones[list.size() - 1];
        last.shown = true;
        last.setData(*mega, mega->starsRequired, barWidth, Claimed(index));
        if (megaRewardPopup)
            megaRewardPopup->setData(*mega, Stars() >= static_cast<float>(mega->starsRequired) && !Claimed(index),
                                     index);
        if (megaRewardInfoPopup) megaRewardInfoPopup->setData(*mega, index);
    }
    // The ordinary milestones: every entry but the last (the super prize's place).
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        // The loop's bound is written as i + 1 < size because size is unsigned: size - 1 on an
        // empty list would wrap to a huge number. With four entries this handles 0, 1 and 2.
        milestones[i].shown = true;
        milestones[i].setData(list[i], totalStars, barWidth, Claimed(static_cast<int>(i)));
    }
    knobGreen = Stars() > 0.0f;
}

// Only records the starting values; Update does the moving. The list's scroll, its flying stars
// and the punch are given the same duration as the count, so they are timed to end together.
void SpecialEventProgressHandler::animateTotalStars(int count) {
    const SpecialEventProgression* p = Current();
    // The list scrolls to the level just played while its stars fly up to the bar.
    if (SpecialEventsListManager* list = SpecialEventsListManager::instance) {
        list->scrollToPos(kAnimationSeconds);
        list->AddStars(kAnimationSeconds, count);
    }
    engine::Log::Info("animateTotalStars from  :: " + std::to_string(slider));
    m_punchLeft = kAnimationSeconds;
    m_fromSlider = slider;
    m_fromStars = (p ? p->TotatlStarsActual() : 0.0f) - static_cast<float>(count);
    m_elapsed = 0.0f;
    m_animating = true;
}

void SpecialEventProgressHandler::Update() {
    if (!m_animating) return;
    m_elapsed += engine::Time::deltaTime();
    const float t = std::min(1.0f, m_elapsed / kAnimationSeconds);
    // The target is read again each frame, so the count ends on the current total even if that
    // changes on the way. Halfway from 20 to 25 of 50 the label reads "23/50" and the bar,
    // starting at 0.4, stands at 0.45.
    const float target = Stars();
    slider = m_fromSlider + (Fraction(target, totalStars) - m_fromSlider) * t;
    totalStarsCollectedText = Count(m_fromStars + (target - m_fromStars) * t, totalStars);
    if (t < 1.0f) return;
    // Cleared before the milestone check, so the end of the count is handled once.
    m_animating = false;
    totalStarsCollectedText = Count(target, totalStars);
    checkMilestonesAndClaim(false);
}

// Indexes of milestones with enough stars and no claim yet, in list order and with the super prize
// included. With 30 stars, requirements of 10, 20 and 40 and the first one claimed, the result is
// {1}.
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
    // The end popup is considered just when the caller asks for it and no reward is waiting, so it
    // does not compete with a reward popup.
    if (!checkForEnd || !reached.empty()) return;
    SpecialEventSetProgression& set = QLNGameConstants::SpecialEventSetProgression();
    const SpecialEventProgression* p = Current();
    // Shown once per set: the flag is raised before the scene is loaded. The popup scene is
    // unloaded first because the ended panel is loaded into that same scene.
    if (!set.EndPopupShown() && p && p->isEventCompletedAndNewEventNotStartedYet()) {
        set.EndPopupShown(true);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, "SpecialEventEnd");
    }
}

void SpecialEventProgressHandler::claimRewards(const std::vector<int>& indexes) {
    // Ordinary milestones share one popup, so each call replaces the data of the one before. For
    // {0, 1} the popup ends up showing 1, and 0 stays unclaimed for the next pass.
    for (int i : indexes) addRewards(i);
}

// Opens the popup for that milestone; the crediting itself is in animateReward.
void SpecialEventProgressHandler::addRewards(int index) {
    SpecialEventHandler* h = SpecialEventHandler::instance;
    if (!h) return;
    // Counts from 1, so index 0 is stored as 1. It is set before the lookup and therefore changes
    // even if no milestone is found.
    QLNGameConstants::MilestoneRewardCount = index + 1;
    const auto milestone = h->GetMilestoneReward(index);
    if (!milestone) return;
    if (milestone->isMegaReward) {
        // No setData here: updateUI has already given this popup its prize, index and claimable
        // state.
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
        // The same popup object is used for the next milestone, so its old state is reset before
        // the check may fill and open it again.
        if (milestoneRewardPopup) milestoneRewardPopup->ResetUI();
        checkMilestonesAndClaim(true);
    });
}

void SpecialEventProgressHandler::animateReward(EventRewardType type, int amount, engine::GameObject* from) {
    if (amount <= 0) return;
    // The credit comes before any animation, so a missing animation or a header that goes away
    // mid-flight does not cost the player the reward.
    CreditSpecialEventReward(type, amount);
    // Without a source object the icons start from the header's own FlyFrom mark.
    engine::GameObject* start = from ? from : gameObject().Find("FlyFrom");
    if (type == EventRewardType::Coins && m_CoinAnimation)
        m_CoinAnimation->StartAnimation(CurrencyType::Coin, kFlyIcons, start, nullptr, nullptr, nullptr);
    else if (type == EventRewardType::Dimonds && m_diamondAnimation && QLNGameConstants::DiamondRange() >= 1)
        m_diamondAnimation->StartAnimation(CurrencyType::Diamond, std::min(amount, kFlyIcons), start, nullptr, nullptr,
                                           nullptr);
    // Amount credited but still shown as on its way; the delayed calls below take it off again,
    // one step every 0.1 s.
    if (type == EventRewardType::Coins) flyingCoins += amount;
    else if (type == EventRewardType::Dimonds) flyingDiamonds += amount;
    // The fly-out counts the shown amount down as its icons land; the balance is already paid.
    for (int i = 1; i <= kFlyIcons; ++i)
        engine::Invoker::Invoke(this, "flyout", 0.1f * static_cast<float>(i), [this, type, amount, i] {
            // The difference of two rounded-down shares, so the ten steps add up to exactly the
            // amount. For 25 coins the first step is 2 - 0 = 2 and the second 5 - 2 = 3, and the
            // total is 25; a plain 25 / 10 per step would leave 5 behind.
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
