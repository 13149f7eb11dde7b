/*
 * Switches between the rate-us popup and the panel it covers, reports to analytics and opens the
 * rate link or the feedback form; SetActive is the one place where both objects change.
 */
#include "services/RateUsPopup.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "core/ServiceConfigs.h"
#include "core/Strings.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "ui/LevelLoader.h"
#include "ui/LinkOpener.h"

using C = QLNGameConstants;

void RateUsPopup::SetActive(bool show) {
    gameObject().SetActive(show);
    if (coveredPanel) coveredPanel->SetActive(!show);
    QLNFireBaseEvents::DisplayRateUs(show);
}

void RateUsPopup::OnClickRateUsButton() {
    QLNFireBaseEvents::RateUsAction("rate_now");
    if (!C::NetworkAvailable(true)) return;  // the notice is up; the popup stays
    // Marked and saved before the link is looked up, so rating counts as done even when no usable
    // link is configured.
    C::RateUsDone(true);
    GameDataManager::SavePlayerData();
    const auto& config = C::RATE_US_CONFIG;
    if (config && config->Android && engine::Links::IsOpenable(*config->Android)) ui::OpenLink(*config->Android);
    else engine::Log::Warning("RateUsPopup: no usable rate link in the services configuration");
    SetActive(false);
}

void RateUsPopup::OnClickFeedbackButton() {
    C::FeedbackSource = "levelend";
    QLNFireBaseEvents::RateUsAction("feedback");
    QLNFireBaseEvents::FeedBack("levelend", "shown");
    QLNFireBaseEvents::FeedbackAction("shown", "levelend");
    if (C::NetworkAvailable(true)) LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
    // Hidden online and offline alike, unlike rating, where being offline keeps the popup up.
    SetActive(false);
}

void RateUsPopup::OnClickCloseButton() { SetActive(false); }
