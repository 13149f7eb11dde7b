/*
 * Keeps a sale tag on a button in step with the special offers and asks the hub for its offer
 * popup. Enabling runs one check at once and registers a tick, which counts time and runs the next
 * check when the interval is up. The two share m_canUpdate: a check sets it as its last step, so
 * time is counted only between finished checks.
 */
#include "economy/SaleAvailable.h"

#include "core/Installed.h"
#include "core/NetworkStatus.h"
#include "core/Screens.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/StoreScene.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"
#include "ui/UpdateManager.h"

namespace {
constexpr const char* kUpdateMethod = "SaleAvailable.Tick";
}

void SaleAvailable::Awake() { ui::Hide(saleImage); }

void SaleAvailable::OnEnable() {
    m_canUpdate = false;
    CheckForOffer();
    // OnDisable removes by the same pair, this and kUpdateMethod; the callback holds a bare this,
    // so it must not outlive the component.
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { Tick(); });
}

void SaleAvailable::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod); }

void SaleAvailable::Tick() {
    if (!m_canUpdate) return;
    m_timeCount += engine::Time::deltaTime();
    if (m_timeCount < m_timeInterval) return;
    m_timeCount = 0;
    m_canUpdate = false;
    CheckForOffer();
    // Ends the short first wait: 0.5 s becomes 5 s, while an interval set above 1 s is kept. The
    // new value also survives a disable and enable.
    if (m_timeInterval <= 1.0f) m_timeInterval = 5.0f;
}

void SaleAvailable::CheckForOffer() {
    ++checks;
    const bool hubOpen = ScreenPresence::IsPresent(ScreenClass::MainMenuScript);
    if (NetworkStatus::Reachability() != NetworkStatus::NotReachable) {
        ui::Show(saleImage, showSaleTag && SpecialOfferHandler::CanShowSpecialOfferInStore());
        if (SpecialOfferHandler::CanShowSpecialOfferInMain() && hubOpen && !StoreScene::Instance &&
            !ScreenPresence::IsPresent(ScreenClass::PrivacyPolicyScript) &&
            !Installed<Screens>::Get().HubUpdatePanelActive())
            Installed<Screens>::Get().ShowHubUpsellPopup();
    } else {
        if (hubOpen) Installed<Screens>::Get().ShowHubUpsellPopup();
        ui::Hide(saleImage);
    }
    m_canUpdate = true;
}

namespace {
constexpr float kTagW = 120, kTagH = 80;
constexpr float kTagOnEdge = 16;    // how far the tag reaches down over the button's top edge
constexpr float kTagOverhang = 20;  // how far it reaches past the button's right edge
}  // namespace

SaleAvailable& AddSaleBadge(engine::GameObject& button) {
    // On a 300 x 100 button the tag runs from x = 300 - 120 + 20 = 200 to 320, and starts at y =
    // 100 - 16 = 84.
    const ui::Rect r = button.Rect().LocalRect();
    // The tag rides on the button's top edge, over the gap above it, never over its icon.
    engine::GameObject& tag =
        ui::Place(button, "SaleTag", {r.w - kTagW + kTagOverhang, r.h - kTagOnEdge, kTagW, kTagH});
    tag.AddComponent<engine::Image>().sprite = ui::UiSprite("offer_tag");
    ui::OneLine(ui::Label(tag, "Text", {10, 14, kTagW - 20, kTagH - 24}, "sale_tag_text", {32, ui::colors::kWhite}));
    auto& sale = button.AddComponent<SaleAvailable>();
    sale.saleImage = &tag;
    tag.SetActive(false);
    return sale;
}
