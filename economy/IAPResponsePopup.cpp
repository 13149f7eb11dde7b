/*
 * Fills and reports the purchase-failed panel. Enabling it picks one of two labels by language,
 * writes the text and sends "shown"; disabling it sends "close". Both reports name the product and
 * source that IAPManager last recorded as failed.
 */
#include "economy/IAPResponsePopup.h"

#include "analytics/GAHelper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/ChangeFont.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"

namespace {
void Report(const char* action) {
    // The three calls carry one event's parameters, and only the last passes true, so a new
    // parameter belongs before it.
    GAHelper::LogFireBaseEvent(IAPResponsePopup::kEvent, "action", action, false);
    GAHelper::LogFireBaseEvent(IAPResponsePopup::kEvent, "product_id", IAPManager::LastFailedSku, false);
    GAHelper::LogFireBaseEvent(IAPResponsePopup::kEvent, "source", IAPManager::LastFailedSource, true);
}
}  // namespace

void IAPResponsePopup::OnEnable() {
    std::string text =
        m_descriptionText ? TextLocalization::GetText(kTextKey, *m_descriptionText) : TextLocalization::Get(kTextKey);
    const bool hindi = QLNPlayerState::CurrentLanguage() == MyGame::Languages::Hindi;
    if (hindi) {
        const std::string& mail = QLNGameConstants::SupportEmail;
        // find returns 0 for an empty address, so the emptiness check keeps font markup from being
        // inserted at the start of the text.
        if (auto at = text.find(mail); at != std::string::npos && !mail.empty())
            text.replace(at, mail.size(), ChangeFont::GetEnglishFontHTML(mail));
        if (m_descriptionText_Rich) m_descriptionText_Rich->text = text;
    } else if (m_descriptionText) m_descriptionText->text = text;
    if (m_descriptionText_Rich) m_descriptionText_Rich->gameObject().SetActive(hindi);
    if (m_descriptionText) m_descriptionText->gameObject().SetActive(!hindi);
    m_shown = true;
    Report("shown");
}

void IAPResponsePopup::OnDisable() {
    // Pairs each "close" with an earlier "shown".
    if (!m_shown) return;
    m_shown = false;
    Report("close");
}

void IAPResponsePopup::OnClickCloseButon() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }

void IAPResponsePopup::OnClickOkayButon() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
