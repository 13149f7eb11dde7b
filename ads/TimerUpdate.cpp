/*
 * Counts down the seconds of a rewarded-video search and polls for a video along the way. Restart
 * refills the counter, ticks once and starts a coroutine that waits a second, runs a search step
 * and then ticks, until the step reports an end or time runs out. The routine handle is the shared
 * state: showing, hiding, retrying and timing out all pass through StopSearch, which keeps the
 * search to one chain.
 */
#include "ads/TimerUpdate.h"

#include <limits>

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/RemoteConfigManager.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"

namespace {
constexpr float kSecond = 1.0f;
}  // namespace

void TimerUpdate::Awake() {
    // A remote time of 0 or less (or past 16 bits) keeps the authored one.
    const int remote = RemoteConfigManager::FetchInt(kRemoteKey, m_MaxTime);
    if (remote > 0 && remote <= std::numeric_limits<std::int16_t>::max()) m_MaxTime = static_cast<std::int16_t>(remote);
}

void TimerUpdate::OnEnable() {
    Restart();
    Installed<Screens>::Get().PauseCompareTimer(true);
}

void TimerUpdate::OnDisable() {
    StopSearch();
    Installed<Screens>::Get().PauseCompareTimer(false);
}

void TimerUpdate::Restart() {
    StopSearch();  // one chain per showing
    m_currentTimer = m_MaxTime;
    Tick();
    if (m_currentTimer > 0 && gameObject().ActiveInHierarchy()) m_FindAdRoutine = StartRoutine(Search());
}

void TimerUpdate::Tick() {
    --m_currentTimer;
    if (m_TimerText) m_TimerText->text = std::to_string(m_currentTimer);
    if (m_currentTimer <= 0) TogglePopup();
}

void TimerUpdate::StopSearch() {
    if (m_FindAdRoutine) StopRoutine(m_FindAdRoutine);
    m_FindAdRoutine = {};
}

engine::Routine TimerUpdate::Search() {
    for (;;) {
        co_await engine::WaitSecondsRealtime(kSecond);
        // The search runs before the tick, so a video found in the last second still plays instead
        // of giving way to the try-again view.
        if (m_SearchStep ? m_SearchStep() : FindAd()) co_return;
        Tick();
        if (m_currentTimer <= 0) co_return;
    }
}

bool TimerUpdate::FindAd() {
    const std::string placement = QLNFireBaseEvents::AD_PLACEMENT;
    if (!QLNGameConstants::NetworkAvailable(false)) {
        Installed<Screens>::Get().CloseNoInternetAlert();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return true;
    }
    if (QLNAdHelper::IsRewardedVideoAvailable()) {
        Installed<Screens>::Get().CloseNoInternetAlert();
        // With no stored reward, the callback already held by QLNAdHelper stays as it is rather
        // than being replaced by an empty one.
        if (GameDatas::instance && GameDatas::instance->OnRewardVideoWatched)
            QLNAdHelper::OnRewardedVideoWatched = GameDatas::instance->OnRewardVideoWatched;
        QLNAdHelper::ShowRewardedVideo(placement, false);
        return true;
    }
    return false;
}

void TimerUpdate::TogglePopup() {
    if (m_OnTimeUp) m_OnTimeUp();
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("shown", QLNFireBaseEvents::AD_PLACEMENT);
    m_currentTimer = m_MaxTime;
    if (m_TimerEndPopup) m_TimerEndPopup->SetActive(true);
    if (m_TimerPopup) m_TimerPopup->SetActive(false);
    // The counter was refilled above, so the zero test in Search cannot see the timeout; this stop
    // is what ends the chain.
    StopSearch();
}

void TimerUpdate::OnClickYes() {
    Installed<Screens>::Get().MarkSearchingAdsRetry();
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("yes", QLNFireBaseEvents::AD_PLACEMENT);
    if (m_TimerEndPopup) m_TimerEndPopup->SetActive(false);
    // The popup goes active before Restart, which starts no chain on an object that is inactive in
    // the hierarchy.
    if (m_TimerPopup) m_TimerPopup->SetActive(true);
    Restart();
}

void TimerUpdate::OnClickNo() {
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("no", QLNFireBaseEvents::AD_PLACEMENT);
    Installed<Screens>::Get().CloseNoInternetAlert();
}
