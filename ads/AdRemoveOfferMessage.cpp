/*
 * Builds a remove-ads text label and decides, whenever its object is enabled, whether the label is
 * visible. OnEnable weighs the remote switch against the purchase record and goes to Show or Hide,
 * which keep m_isEnabled in step with the label. A counter shared by all messages ties the
 * analytics report to the first enable of the run.
 */
#include "ads/AdRemoveOfferMessage.h"

#include "core/DataObjectHolder.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/ScreenKit.h"

namespace {
bool ProductBought() {
    // Without a data holder this reads as not bought, so remote configuration alone decides.
    return DataObjectHolder::instance && DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased == 1;
}
}  // namespace

void AdRemoveOfferMessage::OnEnable() {
    ++counter;
    if (!QLNGameConstants::ShowRemoveAdOfferMessage() || ProductBought()) Hide();
    else Show();
}

void AdRemoveOfferMessage::Show() {
    engine::Log::Info("display_no_ads_text Counter " + std::to_string(counter));
    // OnEnable has already raised the counter, so 1 means the first enable of the run. If that one
    // was hidden, the next sees 2 and reports nothing.
    if (screen != GameScreen::float_button && counter == 1)
        QLNFireBaseEvents::LogInGameAction(screen, GameItemCategory::no_ads_text, GameAction::shown);
    ui::Show(messageLabel, true);
    m_isEnabled = true;
}

void AdRemoveOfferMessage::Hide() {
    engine::Log::Info("display_no_ads_text Counter Disabled");
    ui::Show(messageLabel, false);
    m_isEnabled = false;
}

AdRemoveOfferMessage& AdRemoveOfferMessage::Create(engine::GameObject& parent, float x, float y, float w, float h,
                                                   GameScreen screen) {
    auto& holder = ui::Place(parent, "AdRemoveOfferMessage", {x, y, w, h});
    auto& message = holder.AddComponent<AdRemoveOfferMessage>();
    message.screen = screen;
    message.messageLabel =
        &ui::Label(holder, "Message", {0, 0, w, h}, "no_ads_offer_text", {h * 0.6f, ui::colors::kRoseText})
             .gameObject();
    message.messageLabel->SetActive(false);
    return message;
}
