#include "ads/TimerUpdate.h"

#include <limits>

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/RemoteConfigManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"

namespace {
constexpr const char* kTickTag = "TimerUpdate.Tick";
constexpr float kSecond = 1.0f;
}  // namespace

void TimerUpdate::Awake() {
    // A remote time of 0 or less (or past 16 bits) keeps the authored one.
    const int remote = RemoteConfigManager::FetchInt(kRemoteKey, m_MaxTime);
    if (remote > 0 && remote <= std::numeric_limits<std::int16_t>::max()) m_MaxTime = static_cast<std::int16_t>(remote);
}

void TimerUpdate::OnEnable() {
    m_currentTimer = m_MaxTime;
    StartCountdown();
    StartSearch();
    if (hooks.pauseCompareTimer) hooks.pauseCompareTimer(true);
}

void TimerUpdate::OnDisable() {
    StopCountdown();
    StopSearch();
    if (hooks.pauseCompareTimer) hooks.pauseCompareTimer(false);
}

void TimerUpdate::StartCountdown() {
    StopCountdown();   // one countdown per showing
    Tick();
    InvokeRepeating(kTickTag, kSecond, kSecond, [this] { Tick(); });
}

void TimerUpdate::StopCountdown() { engine::Invoker::Cancel(this, kTickTag); }

void TimerUpdate::Tick() {
    --m_currentTimer;
    if (m_TimerText) m_TimerText->text = std::to_string(m_currentTimer);
    if (m_currentTimer <= 0) TogglePopup();
}

void TimerUpdate::StartSearch() {
    StopSearch();
    if (gameObject().ActiveInHierarchy()) m_FindAdRoutine = StartRoutine(FindAd());
}

void TimerUpdate::StopSearch() {
    if (m_FindAdRoutine) StopRoutine(m_FindAdRoutine);
    m_FindAdRoutine = {};
}

engine::Routine TimerUpdate::FindAd() {
    for (;;) {
        co_await engine::WaitSeconds(kSecond);
        const std::string placement = QLNFireBaseEvents::AD_PLACEMENT;
        if (!QLNGameConstants::NetworkAvailable(false)) {
            if (hooks.closeAlert) hooks.closeAlert();
            LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
            co_return;
        }
        if (QLNAdHelper::IsRewardedVideoAvailable()) {
            if (hooks.closeAlert) hooks.closeAlert();
            if (GameDatas::instance && GameDatas::instance->OnRewardVideoWatched)
                QLNAdHelper::OnRewardedVideoWatched = GameDatas::instance->OnRewardVideoWatched;
            QLNAdHelper::ShowRewardedVideo(placement, false);
            co_return;
        }
    }
}

void TimerUpdate::TogglePopup() {
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("shown", QLNFireBaseEvents::AD_PLACEMENT);
    m_currentTimer = m_MaxTime;
    StopCountdown();
    if (m_TimerEndPopup) m_TimerEndPopup->SetActive(true);
    if (m_TimerPopup) m_TimerPopup->SetActive(false);
    StopSearch();
}

void TimerUpdate::OnClickYes() {
    if (hooks.markRetry) hooks.markRetry();
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("yes", QLNFireBaseEvents::AD_PLACEMENT);
    m_currentTimer = m_MaxTime;
    if (m_TimerEndPopup) m_TimerEndPopup->SetActive(false);
    if (m_TimerPopup) m_TimerPopup->SetActive(true);
    StartCountdown();
    StartSearch();
}

void TimerUpdate::OnClickNo() {
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("no", QLNFireBaseEvents::AD_PLACEMENT);
    if (hooks.closeAlert) hooks.closeAlert();
}
