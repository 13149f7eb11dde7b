/*
 * Runs the gift box screen, its coin boxes and the button that leads to it. ShowRewardScreen
 * chooses between the waiting view with its countdown and the boxes, based on RewardSystem.
 * Opening a box fixes the amount, credits the wallet, restarts the timer and shows the won panel;
 * a second video credits the same amount once more. isFreeButtonTapped and isVIPButtonTapped tell
 * the first opening from the doubling, so the same callbacks serve both steps. Video callbacks
 * reach the screen through the static instance, which Awake sets and OnDestroy clears.
 */
#include "rewards/RewardInterface.h"

#include <algorithm>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardSystem.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "ui/Yielder.h"

namespace {
using C = QLNGameConstants;

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}
// A label with a TextLocalize gets the key and is refreshed through that component; other labels
// get the translated text directly.
void SetKey(engine::Label* label, const std::string& key) {
    if (!label) return;
    if (auto* localize = label->gameObject().GetComponent<TextLocalize>()) {
        localize->key = key;
        localize->OnLocalize();
    } else {
        label->text = TextLocalization::Get(key);
    }
}
void SetPicture(engine::Image* image, const std::vector<std::string>& names, size_t index) {
    // A missing image or an index past the list leaves the picture as it is.
    if (!image || index >= names.size()) return;
    image->sprite = ui::UiSprite(names[index]);
}
// Reads an amount back from its label, so the player is given the number on display. A missing
// label or a negative number counts as 0.
int Number(engine::Label* label) { return label ? std::max(0, C::TryParseToInt(label->text)) : 0; }
std::string Chapter() { return QLNFireBaseEvents::ChapterName(); }
int Level() { return (GameDatas::instance ? GameDatas::instance->contestId : 0) + 1; }
}  // namespace

// ---------------------------------------------------------------- values and counting

const std::vector<int>& RewardInterface::BuiltInCoins() {
    static const std::vector<int> v{100, 150, 200, 250, 300};
    return v;
}
const std::vector<int>& RewardInterface::BuiltInDiamonds() {
    static const std::vector<int> v{1, 1, 1, 1, 1};
    return v;
}

// The index wraps in both directions, so a stored index stays usable when the list changes length:
// with the five built-in coin values, 7 gives position 2 (200) and -1 gives position 4 (300). An
// empty list falls back to the built-in one, and negative values become 0.
int RewardInterface::ValueAt(const std::vector<int>& list, const std::vector<int>& builtIn, int index) {
    const std::vector<int>& values = list.empty() ? builtIn : list;
    if (values.empty()) return 0;
    const int n = static_cast<int>(values.size());
    const int at = ((index % n) + n) % n;
    return std::max(0, values[static_cast<size_t>(at)]);
}

// Counting from 100 to 200 over 0.5 s, a frame of 0.1 s moves t by 0.2 and returns 120. A time of
// zero or less finishes in one step, which also avoids the division, and the cap at 1 prevents
// overshooting.
int RewardInterface::Tally::Step(float dt) {
    // Each frame moves by its own elapsed time (at least a small step), so a count always ends.
    const float step = time <= 0 ? 1.0f : std::max(dt, 1.0f / 240.0f) / time;
    t = std::min(1.0f, t + step);
    return from + static_cast<int>(static_cast<float>(to - from) * t);
}

// Several counts can overlap, for example when a doubling starts while the first count still runs.
// m_counting holds how many are under way, and the close button is released by the last one to
// finish.
engine::Routine RewardInterface::Count(engine::Label* text, int from, int to, float time) {
    ++m_counting;
    Tally tally{from, to, time, 0};
    SetText(text, std::to_string(from));
    while (!tally.Done()) {
        co_await engine::NextFrame();
        SetText(text, std::to_string(tally.Step(engine::Time::deltaTime())));
    }
    --m_counting;
    if (closeButton2 && m_counting == 0) closeButton2->interactable = true;
}

// ---------------------------------------------------------------- life of the screen

void RewardInterface::Awake() {
    // The video callbacks look the screen up through this pointer when they run.
    instance = this;
    m_presence.Set(ScreenClass::RewardInterface, this,
                   {.back = [this] { Goback(); },
                    .panelShowing =
                        [this] {
                            return (RewardScreenPanel && RewardScreenPanel->ActiveInHierarchy()) ||
                                   (CoinsWonPanel && CoinsWonPanel->ActiveInHierarchy());
                        }});
    ui::Hide(CoinAnimation);
    ui::Hide(ConfettiAnimation);
}

void RewardInterface::Start() {
    RewardsOpen = true;
    isVIPButtonTapped = false;
    RewardCoins = C::Rewards;
    VIPRewardDiamonds = C::VIPRewardDiamonds;
    // Waits frame by frame until RewardSystem is initialized, since the view depends on its state;
    // without a RewardSystem it goes on at once. The screen is passed as a parameter, not
    // captured: the coroutine keeps its parameters, while the lambda object is gone after this
    // statement.
    StartRoutine([](RewardInterface* self) -> engine::Routine {
        while (RewardSystem::instance && !RewardSystem::instance->isInitialized) co_await engine::NextFrame();
        self->ShowRewardScreen();
    }(this));
}

void RewardInterface::OnEnable() { QLNFireBaseEvents::OpenGiftBox("shown", Chapter(), Level()); }

void RewardInterface::OnDisable() {
    QLNFireBaseEvents::OpenGiftBox("close", Chapter(), Level());
    // The flag is read before it is cleared below, so the close event is sent only if the VIP box
    // was opened or claimed during this showing.
    if (isVIPButtonTapped) QLNFireBaseEvents::DisplayClaimReward("close", Chapter(), 0);
    isVIPButtonTapped = isFreeButtonTapped = false;
}

void RewardInterface::OnDestroy() {
    m_presence.Release();
    // A newer screen may already have registered itself, and its pointer must stay.
    if (instance == this) instance = nullptr;
    RewardsOpen = false;
}

void RewardInterface::Update() {
    if (!TimeRemainingPanel || !TimeRemainingPanel->ActiveInHierarchy() || !RewardSystem::instance) return;
    const int64_t remaining = RewardSystem::instance->GetRemainingTime();
    // When the countdown runs out the whole screen is built again, because ShowRewardScreen
    // decides whether the boxes may appear.
    if (remaining <= 0) {
        ShowRewardScreen();
        return;
    }
    SetText(TimerText, rewards::ClockParts::FromMs(remaining).Text());
}

void RewardInterface::ShowRewardScreen(bool) {
    ui::Hide(CoinAnimation);
    ui::Hide(ConfettiAnimation);
    // Has RewardSystem bring its availability up to date before GiftAvailable is asked below; a
    // gift already unlocked by video skips this.
    if (!RewardSystem::IsRewardAvailablebyVideo() && RewardSystem::instance)
        RewardSystem::instance->CheckifRewardsAvailable();
    ui::Hide(RewardScreenPanel);
    ui::Hide(CoinsWonPanel);
    // The labels do more than display: FreeBoxOpened and VIPBoxOpened read the amounts back from
    // them on a first opening.
    SetText(m_CoinText, std::to_string(ValueAt(RewardCoins, BuiltInCoins(), C::EndScreenCoinIndex())));
    SetText(m_VIP_DiamondText,
            std::to_string(ValueAt(VIPRewardDiamonds, BuiltInDiamonds(), C::EndScreenDiamondIndex())));
    const bool available = RewardSystem::GiftAvailable();
    ui::Show(TimeRemainingPanel, !available);
    // The video offer appears only while waiting and while the unlock has not been used;
    // handleRewardScreen clears that flag.
    ui::Show(CollectNowButton, !available && RewardSystem::IsRewardsUnlockablebyVideo());
    // The waiting panel keeps its title once the video unlock is used up.
    ui::Show(Title_2, !available);
    ui::Show(Title, available);
    ui::Show(BoxesPanel, available);
    ui::Show(deactiveBoxPanel, !available);
    if (!available && RewardSystem::instance)
        SetText(TimerText, rewards::ClockParts::FromMs(RewardSystem::instance->GetRemainingTime()).Text());
    ui::Show(RewardScreenPanel);
}

void RewardInterface::ShowVideo(const char* placement, std::function<void()> reward) {
    // The reward is copied here and moved in the next statement, so the two lines cannot change
    // places. Both are set before the video is requested, so the callback is in place when it
    // ends.
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = reward;
    QLNAdHelper::OnRewardedVideoWatched = std::move(reward);
    QLNAdHelper::ShowRewardedVideo(placement, false);
}

void RewardInterface::AdvanceIndices(bool diamondsFirst) {
    // At least 1, because the length is used as a divisor below.
    const int coins =
        static_cast<int>(std::max<size_t>(1, (RewardCoins.empty() ? BuiltInCoins() : RewardCoins).size()));
    const int diamonds = static_cast<int>(
        std::max<size_t>(1, (VIPRewardDiamonds.empty() ? BuiltInDiamonds() : VIPRewardDiamonds).size()));
    // Brings the stored index into range before adding one, then wraps: with five values 4 goes to
    // 0, and an out-of-range 7 counts as 2 and goes to 3.
    auto coin = [&] { C::EndScreenCoinIndex(((C::EndScreenCoinIndex() % coins + coins) % coins + 1) % coins); };
    auto diamond = [&] {
        C::EndScreenDiamondIndex(((C::EndScreenDiamondIndex() % diamonds + diamonds) % diamonds + 1) % diamonds);
    };
    if (diamondsFirst) {
        diamond();
        coin();
    } else {
        coin();
        diamond();
    }
    // Saved at once, so the next gift uses the advanced positions even after a restart.
    GameDataManager::SaveGameData();
}

// ---------------------------------------------------------------- the free box

void RewardInterface::WatchVideoToDoubleCoins() {
    const std::string label = isVIPButtonTapped ? "rv_freegift_double_coins_vip" : kFreeDoublePlacement;
    GAHelper::LogFireBaseEvent("tap_video_button", "source", label, true);
    QLNFireBaseEvents::TapVideoButton(label, true, "gift_box");
    // The screen may be closed while the video plays, so the callback captures nothing and does
    // nothing when no instance is left.
    ShowVideo(kFreeDoublePlacement, [] {
        if (instance) instance->FreeBoxOpened();
    });
}

// Serves both the first opening and the doubling. A first opening needs an available gift; a
// doubling is allowed once, guarded by m_freeDoubled, because the timer has already been reset by
// then.
void RewardInterface::FreeBoxOpened() {
    const bool doubling = isFreeButtonTapped;
    if (doubling ? m_freeDoubled : !RewardSystem::GiftAvailable()) return;
    // A doubling repeats the amount won, not the label: the positions have moved on, and a
    // refreshed label would show the next gift.
    const int coins = doubling ? _coinsWon : Number(m_CoinText);
    TotalRewardCoinsEarned = _coinsWon = coins;
    SetPicture(BoxWon, Rboxes, 0);
    SetPicture(m_PackImage, ItemSprites, 0);
    if (!doubling) {
        QLNFireBaseEvents::SelectGiftBox(Chapter(), "free_gift");
        AdvanceIndices(false);
    }
    ClaimCoins(coins, doubling);
    QLNFireBaseEvents::ClaimFreeGiftBox(Chapter(), coins);
}

// Credits amount on each call, so a doubling adds the second half: 150 for the box and 150 after
// the video make 300.
void RewardInterface::ClaimCoins(int amount, bool doubling) {
    // Read before the credit, so the count on screen starts at the old balance.
    const int from = QLNPlayerState::CoinBalance();
    C::CoinsEarnedForRewards(C::CoinsEarnedForRewards() + amount);
    {
        // The credit and the claim's mark in one write of the player state.
        QLNPlayerState::SaveTogether together;
        Wallet::Credit(CurrencyType::Coin, amount, WalletSource::Reward);
        if (RewardSystem::instance) RewardSystem::instance->ResetTimer();
    }
    QLNFireBaseEvents::TotalCoinsEarned("gift_box", amount);
    // Disabled before the count starts; Count enables it again when it ends.
    if (closeButton2) closeButton2->interactable = false;
    SetText(TotalDiamondDisplay, std::to_string(QLNPlayerState::DiamondBalance()));
    StartRoutine(Count(TotalCoinsDisplay, from, from + amount, coinTallyTime));
    engine::Invoker::Invoke(this, "ChangeSprite", 0.5f, [this] { ChangeSprite(); });
    ui::Hide(m_claimPanel);
    ui::Hide(m_doubleItPanel);
    ui::Hide(RewardScreenPanel);
    ui::Hide(m_vip_diamondclaim);
    ui::Show(CoinsWonPanel);
    ui::Show(m_claimedPanel);
    SetKey(titleText, "wowtext");
    if (!doubling) {
        // From here on FreeBoxOpened treats a call as a doubling.
        isFreeButtonTapped = true;
        ui::Show(m_doublecoinclaim);
        SetText(m_DoublecoinText, std::to_string(2 * amount));
        SetText(coinClaimedText, std::to_string(amount));
    } else {
        m_freeDoubled = true;
        QLNFireBaseEvents::WatchRewaredVideoEndScreenGift(Chapter(), amount, kFreeDoublePlacement, true);
        ui::Hide(m_doublecoinclaim);
        // The label shows both credits together, while the event above reports this step's amount.
        SetText(coinClaimedText, std::to_string(2 * amount));
    }
}

// ---------------------------------------------------------------- the VIP box

void RewardInterface::WatchVideoForVIPGift() {
    // Logged for the choice of the box, not for the doubling video. The same flag selects the
    // placement below and, once the video is watched, the branch in VIPBoxOpened.
    if (!isVIPButtonTapped) QLNFireBaseEvents::SelectGiftBox(Chapter(), "vip_gift");
    GAHelper::LogFireBaseEvent("tap_video_button", "source", "reward_video_free_gift_vip", true);
    const char* placement = isVIPButtonTapped ? kVipDoublePlacement : kVipPlacement;
    ShowVideo(placement, [] {
        if (instance) instance->VIPBoxOpened();
    });
    QLNFireBaseEvents::TapVideoButton(placement, !isVIPButtonTapped, "gift_box");
}

// Works like FreeBoxOpened, with m_vipDoubled guarding the second step. The doubling uses the
// stored total, which the first opening took from the label.
void RewardInterface::VIPBoxOpened() {
    const bool doubling = isVIPButtonTapped;
    if (doubling ? m_vipDoubled : !RewardSystem::GiftAvailable()) return;
    const int diamonds = doubling ? TotalRewardDiamondsEarned : Number(m_VIP_DiamondText);
    TotalRewardDiamondsEarned = diamonds;
    SetPicture(BoxWon, Rboxes, 1);
    SetPicture(m_PackImage, ItemSprites, 1);
    if (!doubling) AdvanceIndices(true);
    ClaimDiamonds(diamonds, doubling);
}

// The diamond counterpart of ClaimCoins: the wallet credit and the timer reset share one
// SaveTogether scope. The diamond balance counts up, while the coin balance, which does not
// change, is written directly.
void RewardInterface::ClaimDiamonds(int amount, bool doubling) {
    const int from = QLNPlayerState::DiamondBalance();
    C::DiamondsEarnedForRewards(C::DiamondsEarnedForRewards() + amount);
    {
        QLNPlayerState::SaveTogether together;
        Wallet::Credit(CurrencyType::Diamond, amount, WalletSource::Reward);
        if (RewardSystem::instance) RewardSystem::instance->ResetTimer();
    }
    if (closeButton2) closeButton2->interactable = false;
    ui::Hide(m_coinPack);
    ui::Hide(RewardScreenPanel);
    ui::Hide(m_claimPanel);
    ui::Hide(m_doubleItPanel);
    ui::Hide(m_claimedPanel);
    ui::Show(CoinsWonPanel);
    ui::Show(m_vip_diamondclaim);
    SetText(TotalCoinsDisplay, std::to_string(QLNPlayerState::CoinBalance()));
    StartRoutine(Count(TotalDiamondDisplay, from, from + amount, 0.3f));
    engine::Invoker::Invoke(this, "ChangeSprite", 0.5f, [this] { ChangeSprite(); });
    SetKey(titleText, "wowtext");
    QLNFireBaseEvents::WatchRewaredVideoEndScreenGift(Chapter(), amount, doubling ? kVipDoublePlacement : kVipPlacement,
                                                      false);
    if (!doubling) {
        SetText(m_VIP_DiamondDoubleText, std::to_string(2 * amount));
        ui::Show(m_vip_doublediamondclaim);
        QLNFireBaseEvents::DisplayClaimReward("shown", Chapter(), amount);
        SetText(vipDiamondClaimedText, std::to_string(amount));
        // Set after the first claim, so the next VIP video asks for the doubling placement and
        // OnDisable reports the claim display as closed.
        isVIPButtonTapped = true;
    } else {
        m_vipDoubled = true;
        ui::Hide(m_vip_doublediamondclaim);
        SetText(vipDiamondClaimedText, std::to_string(2 * amount));
    }
}

// Both claims schedule this half a second after the won panel opens. It recognises the closed box
// by its sprite name and swaps in the matching open one: silver takes the first picture, gold,
// yellow and pink the second. Other names keep their picture, but the animations and the coin pack
// appear in each case.
void RewardInterface::ChangeSprite() {
    if (BoxWon && BoxWon->sprite) {
        const std::string name = BoxWon->sprite->Name();
        if (name.find("Gift_SilverShine2") != std::string::npos) {
            SetPicture(BoxWon, BoxOpen, 0);
        } else if (name.find("Gift_GoldShine2") != std::string::npos ||
                   name.find("Gift_YellowShine2") != std::string::npos ||
                   name.find("Gift_PinkShine") != std::string::npos) {
            SetPicture(BoxWon, BoxOpen, 1);
        }
    }
    ui::Show(CoinAnimation);
    ui::Show(ConfettiAnimation);
    ui::Show(m_coinPack);
}

// ---------------------------------------------------------------- unlock by video, coin boxes, leaving

void RewardInterface::WatchVideoToResetRewardTimer() {
    ShowVideo(kUnlockPlacement, [] {
        if (instance) instance->handleRewardScreen();
    });
}

void RewardInterface::handleRewardScreen() {
    GameDatas::video_count_source = "double_coin";
    QLNFireBaseEvents::RewardsByWatchVideo(kUnlockPlacement, 0, 0, 0, 0, 0);
    QLNFireBaseEvents::WatchRewaredVideoEndScreenGift(Chapter(), 0, "freegift_resettimer_video", false);
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    // Uses up the unlock and marks the gift as available. Both flags must change before
    // ShowRewardScreen, which reads them to replace the waiting view with the boxes; the save
    // comes last and follows both changes.
    RewardSystem::IsRewardsUnlockablebyVideo(false);
    RewardSystem::IsRewardAvailablebyVideo(true);
    ShowRewardScreen(true);
    GameDataManager::SavePlayerData();
}

// Does the counting and reporting for a doubled win; the wallet is not touched here.
void RewardInterface::GiveDoubleCoins() {
    GameDatas::video_count_source = "free_gift";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    QLNFireBaseEvents::TotalCoinsEarned("gift_box_double", 2 * _coinsWon);
}

// Presents a win without crediting it: the amount is stored and shown next to its double, and the
// claim and double panels are offered. The second argument is not used.
void RewardInterface::RewardBoxOpened(int coins, int) {
    TotalRewardCoinsEarned = 0;
    _coinsWon = coins;
    SetKey(titleText, "giftbox_header_" + std::to_string(engine::Random::Range(1, 3)));
    ui::Hide(m_coinPack);
    ui::Hide(RewardScreenPanel);
    ui::Show(CoinsWonPanel);
    TotalRewardCoinsEarned = _coinsWon;
    SetText(CoinsWon, std::to_string(TotalRewardCoinsEarned));
    SetText(CoinDoubleIt, std::to_string(2 * TotalRewardCoinsEarned));
    ui::Show(m_claimPanel);
    ui::Show(m_doubleItPanel);
    ui::Hide(m_claimedPanel);
}

void RewardInterface::CloseCoinsWonPanel() { ShowRewardScreen(); }

void RewardInterface::CloseRewardInterface() {
    RewardsOpen = false;
    // Cleared before the scene is unloaded, so OnDisable does not report a claim display as closed
    // on this way out.
    isVIPButtonTapped = false;
    LevelLoader::UnloadAdditive(Strings::SCENE_REWARDS);
}

// Steps back one level at a time: from the won panel to the box screen, and from there out of the
// scene.
void RewardInterface::Goback() {
    if (CoinsWonPanel && CoinsWonPanel->ActiveInHierarchy()) CloseCoinsWonPanel();
    else CloseRewardInterface();
}

void RewardInterface::openStore() {
    C::storeAccessed = "freegift";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

// ---------------------------------------------------------------- RewardBox and the gift button

void RewardBox::Start() {
    if (!BoxButton) return;
    // Copied so that the listener holds the number itself and does not refer to the box when the
    // button is pressed.
    const int value = coins;
    BoxButton->onClick.AddListener([value] {
        if (RewardInterface::instance) RewardInterface::instance->RewardBoxOpened(value, 0);
    });
}

void RewardButton::Awake() {
    // The object's address makes the id differ between live buttons, so OnDisable cancels this
    // button's own repeating call.
    m_id = "UpdateRewardButton#" + std::to_string(reinterpret_cast<uintptr_t>(this));
    ui::Hide(timerPatch);
    ui::Hide(m_availableImage);
    ui::Hide(m_giftBoxAnimation);
}

void RewardButton::OnEnable() {
    Yielder::InvokeRepeatingAfterYield([this] { UpdateRewardButton(); }, 0.1f, 0.5f, m_id, this);
    // Fills the button immediately instead of leaving it until the repeating call first runs.
    UpdateRewardButton();
}

void RewardButton::OnDisable() { Yielder::CancelRepeatingCall(m_id); }

void RewardButton::UpdateRewardButton() {
    RewardSystem* system = RewardSystem::instance;
    // Without a RewardSystem or a network the state of the gift cannot be shown, so timer and
    // pictures are hidden; a later repeat brings them back.
    if (!system || !C::NetworkAvailable(false)) {
        ui::Hide(timer);
        ui::Hide(timerPatch);
        ui::Hide(m_availableImage);
        ui::Hide(m_giftBoxAnimation);
        return;
    }
    const int64_t remaining = system->GetRemainingTime();
    system->CheckifRewardsAvailable();
    // A span already past would carry its sign into the text: -5000 ms would read "00:00:-05", so
    // it is held at zero.
    SetText(timer, rewards::ClockParts::FromMs(std::max<int64_t>(0, remaining)).Text());
    const bool available = RewardSystem::GiftAvailable();
    ui::Show(timer, !available);
    ui::Show(timerPatch, !available);
    ui::Show(m_availableImage, !available);
    ui::Show(m_giftBoxAnimation, available);
}

void RewardButton::OpenRewardScreen(const std::string&) {
    // Without a network the tap ends here and the rewards scene is not loaded.
    if (!C::NetworkAvailable(true)) return;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
}
