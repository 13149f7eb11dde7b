#pragma once
// The currency header: the coin and diamond balances at the top of a screen, each with a
// button to the store, and the claim-now animation of the timed free rewards. Every enabled
// header listens to the player state's balance changes and redraws at once; several may be
// enabled together (the hub's and the store's own).
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// Multicast handler lists of the enabled headers, in subscription order.
template <class R, class... A>
class HeaderDelegate {
public:
    int Add(std::function<R(A...)> fn) {
        m_handlers.push_back({++m_next, std::move(fn)});
        return m_next;
    }
    void Remove(int id) {
        std::erase_if(m_handlers, [id](const auto& h) { return h.first == id; });
    }
    size_t Count() const { return m_handlers.size(); }
    void Clear() { m_handlers.clear(); }
    // Calls every handler on a copy (a handler may unsubscribe); the last answer, or R{}.
    R Invoke(A... args) {
        auto copy = m_handlers;
        if constexpr (std::is_void_v<R>) {
            for (auto& [id, fn] : copy) fn(args...);
        } else {
            R last{};
            for (auto& [id, fn] : copy) last = fn(args...);
            return last;
        }
    }

private:
    std::vector<std::pair<int, std::function<R(A...)>>> m_handlers;
    int m_next = 0;
};

class HeaderCoinHandler : public engine::Component {
public:
    static constexpr const char* kTag = "HeaderCoinHandler: ";

    using CoinValueChangedDelegate = HeaderDelegate<void, int>;
    using DiamondValueChangedDelegate = HeaderDelegate<void, int>;
    using ShowClaimNowDelegate = HeaderDelegate<bool, CurrencyType>;
    static inline CoinValueChangedDelegate coinValueChangedDelegate;
    static inline DiamondValueChangedDelegate diamondValueChangedDelegate;
    static inline ShowClaimNowDelegate showClaimNowDelegate;

    // One extra listener each, outside the headers (tests and the data layer's own checks).
    static inline std::function<void(int)> onCoinChanged;
    static inline std::function<void(int)> onDiamondChanged;

    bool canShowAnim = true;
    engine::Label* m_coinValueText = nullptr;
    engine::Button* m_storeButtonCoin = nullptr;
    engine::GameObject* m_plusObjectCoin = nullptr;
    engine::Label* m_diamondValueText = nullptr;
    engine::Button* m_storeButtonDiamond = nullptr;
    engine::GameObject* m_diamondPanel = nullptr;
    engine::GameObject* m_plusObjectDiamond = nullptr;
    // The claim-now animation's default clip: played by calling it (the header's own clip
    // brings up the claim-now button of the currency just announced, pulsing).
    std::function<void()> m_claimNowAnim;
    // The currency of the last claim-now announcement (what the clip shows).
    CurrencyType claimNowCurrency = CurrencyType::None;
    engine::GameObject* m_coinClaimNowButton = nullptr;
    engine::GameObject* m_diamondClaimNowButton = nullptr;

    engine::Label* CoinValueText() const { return m_coinValueText; }
    engine::Label* DiamondValueText() const { return m_diamondValueText; }

    // Every enabled header redraws its coin number (the balance setter calls it, clamped).
    static void OnCoinValueChanged(int value);
    static void OnDiamondValueChanged(int value);
    // Every enabled header's ShowClaimNow in order; the last answer, false with none enabled.
    static bool OnShowClaimNow(CurrencyType currencyType);

    void CoinValueChanged(int value);
    void DiamondValueChanged(int value);
    // Plays the claim-now animation once when that currency's shared flag is set, clearing it.
    bool ShowClaimNow(CurrencyType currencyType);
    void OnClickCoinButton();
    void OnClickDiamondButton();
    void OnClickClaimButton();
    // storeAccessed from the screen open now (unchanged when none of the listed is open).
    static void InitStoreAccessedFrom();
    // The analytics source of a claim, from storeAccessed and the game mode; never empty.
    static std::string GetSource();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // A header strip at the top of parent: coin and diamond halves with their store buttons.
    static HeaderCoinHandler& Build(engine::GameObject& parent, const std::string& name = "CurrencyHeader");

private:
    void OpenStore(bool coin);
    int m_coinId = 0, m_diamondId = 0, m_claimId = 0, m_coinMessage = 0, m_diamondMessage = 0;
    float m_claimPulse = 0;
};
