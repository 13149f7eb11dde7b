#pragma once
// The one-time diamond grant of the popup scene ("NewDiamondUpdate"): it shows the starting
// diamonds; the claim flies them (at most 100 pieces, 0.1 s apart) into the panel's own small
// header, then closes, adds them to the balance and the earned total, marks the grant given,
// saves and unloads the popup scene. The back key does nothing while it shows.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class PopupTransaction;
class CurrencyTransactionAnim;

class NewUpdateDiamondPanel : public engine::Behaviour {
public:
    static constexpr int kMaxPieces = 100;
    // The panel is up (the hub reads it).
    static inline bool IsDiamondUpdatePanelActive = false;

    engine::Label* m_diamondText = nullptr;
    engine::Label* m_headerDiamondText = nullptr;
    engine::GameObject* m_diamondImage = nullptr;
    PopupTransaction* m_popupTransaction = nullptr;
    engine::GameObject* m_currencyHeader = nullptr;
    CurrencyTransactionAnim* m_currencyTransactionAnim = nullptr;
    engine::GameObject* m_endPoint = nullptr;
    bool isClaiming = false;
    int m_totalDiamond = 0, m_diamondCount = 0, m_reachedCount = 0;
    // Back presses seen while the panel showed (each does nothing).
    int backPresses = 0;

    // The number of pieces a grant flies.
    static int Pieces(int total) { return total < kMaxPieces ? total : kMaxPieces; }

    void OnClickClaimButton();
    void HandleBackButton() { ++backPresses; }
    void OnCompleteUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_completed = false;
};
