#pragma once
// The styling screen's announced ad break. Once the in-game interstitial timer is due and an
// interstitial is loaded, a badge slides in with the reward for watching and counts 3, 2, 1,
// 0; at 0 the interstitial shows. When it closes, the reward is credited and saved at once,
// then coins or diamonds fly from the badge to the counter, and a remove-ads badge is offered
// for a few seconds. Nothing starts while the player is ad-free, offline, in the store, the
// settings or the pause screen, or watching an unlock video, nor without a configured reward.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class CurrencyTransactionAnim;
namespace engine {
class GameObject;
class Label;
}  // namespace engine

class AdPanelUIHandler : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[QLNAdHelper:] ";
    static constexpr const char* kRemoveAdsSku = "com.quilloran.pmk.removeads";
    static constexpr const char* kBadgeButton = "auto_ingame_int_ads_badge";
    // The badges' resting places (local x) on screen and off it.
    static constexpr float kBadgeShownX = 12, kBadgeHiddenX = -400;
    static constexpr float kSlideSeconds = 0.5f, kNoAdsSeconds = 7.0f, kFlySeconds = 0.5f;

    static inline AdPanelUIHandler* Instance = nullptr;
    // A break is running (counting down, waiting for its ad, paying or offering no ads).
    static inline bool AdIntimateButtonAnimating = false;
    // Whether the store sells the product (sku): the store's catalogue when it is set, else
    // the products of the services configuration. A product it does not know is not bought.
    static inline std::function<bool(const std::string& sku)> productExists;

    // Set by the screen's builder.
    engine::GameObject* ADCommingBadge = nullptr;  // its first child is where the reward flies from
    engine::GameObject* NoAdsBadge = nullptr;
    engine::Label* interstitialAdTimerTxt = nullptr;
    CurrencyTransactionAnim* m_coinCurrencyTransactionAnim = nullptr;
    CurrencyTransactionAnim* m_daimondCurrencyTransactionAnim = nullptr;
    engine::GameObject* m_coinRewardIcon = nullptr;
    engine::GameObject* m_diamondRewardIcon = nullptr;
    engine::Label* m_coinBalanceText = nullptr;  // the counters the reward counts up
    engine::Label* m_diamondBalanceText = nullptr;
    engine::Label* ReawardValueText = nullptr;
    engine::GameObject* RewardLayout = nullptr;
    engine::GameObject* CoinIcon = nullptr;
    engine::GameObject* DaimondIcon = nullptr;
    std::vector<engine::GameObject*> EnableHud, DisableHud;

    float MaxHoldTime = 1.0f;
    bool CheckAds = true;
    bool isActivated = false;
    std::string m_currentProductId;

    // Checks whether a break may start now; starts it, or asks for an interstitial to load.
    void CanShowAd();
    // The break's interstitial closed: credits and saves its reward, then flies it.
    void OnCloseInterstitialRewardedAd();
    // The remove-ads badge's button: starts the purchase of the remove-ads product.
    void OnClickNoAds();
    // Ends the break at once (a rewarded video started): badges back and hidden, idle again.
    void ResetAdBadge();
    // The break's state, for tests and the screen: counting down or waiting for the ad.
    bool BadgeShowing() const;
    bool NoAdsShowing() const;

    // Builds the badges, the reward counters and the currency flies under canvas (all hidden).
    static AdPanelUIHandler& Create(engine::GameObject& canvas);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Blocked() const;
    void StartBreak();
    void ShowReward();
    void HudRewardView(bool on);
    engine::Routine Countdown();
    engine::Routine PayAndOffer(CurrencyTransactionAnim* fly);
    engine::Routine NoAdsRoutine();
    void PlaceBadges();
    float m_currentholdTime = 0;
    float ADCommingBadge_Original_X = kBadgeHiddenX;
    float NoAdsBadge_Original_X = kBadgeHiddenX;
    engine::RoutineHandle m_badgeRoutine, m_noAdsRoutine;
};
