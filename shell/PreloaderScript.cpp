/*
 * Takes the game from launch to its next scene. Awake prepares the services and limits, Start runs
 * the session steps once the data root is ready, and UpdateProgress, a static that other code
 * calls, fills the bar. A full bar and the timeout both end in LoadIntro, where m_leaving lets
 * only the first call through. The bar's value is kept outside the object and is tied to the live
 * preloader through instance.
 */
#include "shell/PreloaderScript.h"

#include <cmath>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/ByteBuffer.h"
#include "content/DateMaster.h"
#include "core/GameDatas.h"
#include "core/PackedDate.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "shell/QLNCoreServicesMain.h"
#include "shell/SoundManager.h"
#include "core/Strings.h"
#include "ui/Yielder.h"

namespace {

constexpr float kFullBar = 100.0f;
// File-level so that the static functions can reach it. It outlives a preloader, which is why
// Awake resets it and Progress answers 0 without an instance.
float g_progress = 0.0f;

// Stores the day's midnight, not the moment, so the count goes by dates: playing at 23:50 and
// again at 00:10 is one day apart.
void StoreDay(PreloaderScript::TimePoint now) {
    engine::Prefs::SetString(DateMaster::kLastSavedDateKey, PackedDate::ToText(PackedDate::LocalMidnight(now)));
}

}  // namespace

// The limit itself counts as low: 1280 MB gives 45 frames, 1281 gives 60.
int PreloaderScript::FrameRateForMemory(int memoryMB) {
    return memoryMB <= kLowMemoryMB ? kLowMemoryFrameRate : kFrameRate;
}

float PreloaderScript::Progress() { return instance ? g_progress : 0.0f; }

void PreloaderScript::Awake() {
    GAHelper::TEST_DEBUG_EVENTS(true);
    engine::Log::Info(std::string(kHelloLog) + engine::Paths::PersistentData().string());
    // From here on only errors reach the log, unless the player asked for every line
    // (--verbose): the logger's own filter already says which, so it is kept as set.
    instance = this;
    // instance and this reset come before the services start, so progress reported during
    // Initialize is added to 0 and not wiped.
    g_progress = 0.0f;
    QLNCoreServicesMain::Initialize();
    engine::Time::SetTargetFrameRate(FrameRateForMemory(engine::SystemInfo::SystemMemoryMB()));
    ByteBuffer::SetSize(kFileCacheMB);
    ByteBuffer::Initialize();
    if (crashReporterObject) crashReporterObject->SetActive(false);
}

// Without a working data root neither the session steps nor the timeout is scheduled.
void PreloaderScript::Start() {
    if (!GameDatas::instance || GameDatas::instance->StartUpFailed()) return;
    // The session is counted on the saved player state, which the data root reads in its own
    // Start; when that comes after this one, the steps wait a frame for it.
    if (GameDatas::instance->LifecycleState().started) {
        RunStartSteps(std::chrono::system_clock::now());
    } else {
        // The data root is checked again inside the call, because it can fail or go away during
        // the wait.
        Invoke("RunStartSteps", 0.0f, [this] {
            if (GameDatas::instance && !GameDatas::instance->StartUpFailed())
                RunStartSteps(std::chrono::system_clock::now());
        });
    }
    // Set on both paths and not cancelled when the bar fills; GoOnWithoutAnswers checks for itself
    // whether it is still needed.
    Invoke("GoOnWithoutAnswers", kResponseTimeoutSeconds, [this] { GoOnWithoutAnswers(); });
}

void PreloaderScript::OnDestroy() {
    // If a newer preloader has already registered itself, its pointer is kept.
    if (instance == this) instance = nullptr;
}

void PreloaderScript::RunStartSteps(TimePoint now) {
    // The raised number is stored and reused for the events below, so a saved 4 is reported as 5
    // throughout.
    const int sessions = QLNGameConstants::SessionCount() + 1;
    QLNGameConstants::SessionCount(sessions);
    // Kept at once: a run that ends before any other save still counts. The item tables were
    // written by the records' load just before; nothing here changes them.
    QLNPlayerState::SavePlayerRecord();
    QLNFireBaseEvents::GetSessionCount();
    if (engine::Prefs::GetInt(kGracePlayShownKey, 0) == 1 && QLNGameConstants::NetworkAvailable(false))
        GAHelper::LogFireBaseEvent("graceplay_popup", "internet_on", "1", false);
    GAHelper::LogFireBaseEvent("app_open", "version", QLNGameConstants::ApplicationVersionText, false);
    GAHelper::LogFireBaseEvent("app_open", "session_count", sessions, true);
    GAHelper::LogFireBaseEvent("session_count", "session", sessions, true);
    GAHelper::UserProperty("session_count", sessions);
    if (QLNGameConstants::IAP_VIEW_COUNT() > 0) GAHelper::UserProperty("IAP_viewed", 1);
    GAHelper::UserProperty("intent_iap", engine::Prefs::GetInt(kIapClickedKey, 0) == 1 ? 1 : 0);
    CountPlayDays(now);
    GAHelper::UserProperty("unlock_style_event", QLNGameConstants::MultiPlayerUnlocked() == 1 ? 1 : 0);
    GAHelper::UserProperty("unlock_voting", QLNGameConstants::VotingUnlocked() ? 1 : 0);
    GAHelper::UserProperty("unlock_special_event", QLNGameConstants::TriggeredUnlockSpecialEvent() == 1 ? 1 : 0);
    QLNGameConstants::EventTriggered = true;
    if (GameDatas::instance) GameDatas::instance->HandleUpdateScenario();
    SoundManager::PlayTitleMusic();  // looping; silenced when the player turned sound off
}

// Compares the stored day with today. The same day, or a clock set back, gives 0 or less and
// changes nothing.
void PreloaderScript::CountPlayDays(TimePoint now) {
    const std::string key = DateMaster::kLastSavedDateKey;
    // A missing or unreadable stored day starts the count afresh from today.
    auto stored = engine::Prefs::HasKey(key) ? PackedDate::FromText(engine::Prefs::GetString(key)) : std::nullopt;
    if (!stored) {
        StoreDay(now);
        return;
    }
    const int days = DateMaster::CalendarDaysBetween(*stored, now);
    // Played yesterday: a count of 3 becomes 4, and today becomes the stored day.
    if (days == 1) {
        QLNGameConstants::ConsecutiveDay(QLNGameConstants::ConsecutiveDay() + 1);
        GAHelper::UserProperty("consec_days_played", QLNGameConstants::ConsecutiveDay());
        StoreDay(now);
    } else if (days > 1) {
        GAHelper::UserProperty("days_since_lastplay", QLNGameConstants::ConsecutiveDay());
        // After a gap the count restarts at 0, so playing again the next day makes it 1.
        QLNGameConstants::ConsecutiveDay(0);
        StoreDay(now);
    }
}

void PreloaderScript::UpdateProgress(float percent) {
    if (!instance) return;
    g_progress = std::fmin(kFullBar, std::fmax(0.0f, g_progress + percent));
    if (instance->progressBar) instance->progressBar->SetValue(g_progress);
    // Rounded up, so a sum of fractions that ends at 99.2 already counts as full.
    const int shown = static_cast<int>(std::ceil(g_progress));
    engine::Log::Info(std::string(kProgressLog) + std::to_string(shown));
    if (shown >= kFullBar && LevelLoader::GetActiveSceneName() == Strings::SCENE_PRELOADER) {
        PreloaderScript* self = instance;
        // Each message after the bar is full schedules another call; m_leaving makes the extra
        // ones harmless.
        Yielder::InvokeAfterYield([self] { self->LoadIntro(); }, self->whenFull.introDelaySeconds, self);
    }
}

void PreloaderScript::UpdateProgressBar(const std::string& response) {
    engine::Log::Info(std::string(kUpdateProgressLog) + response);
}

// Other stages, such as 0 or 3, stay as they are.
void PreloaderScript::SetFTUE() {
    const int stage = QLNGameConstants::FTUE();
    if (stage == 1 || stage == 2) QLNGameConstants::FTUE(3);
}

void PreloaderScript::LoadIntro() {
    if (m_leaving) return;  // a late start-up message asks again; the intro loads once
    m_leaving = true;
    // Runs before the exit is chosen, so the stage also moves on when leaveTo is used.
    SetFTUE();
    if (whenFull.leaveTo) {
        whenFull.leaveTo();
        return;
    }
    LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER, false, engine::LoadSceneMode::Single);
}

// Can cut the delay short: with the bar full at 9.5 s, this leaves at 10 s and the delayed call at
// 10.5 s finds m_leaving set.
void PreloaderScript::GoOnWithoutAnswers() {
    if (m_leaving || LevelLoader::GetActiveSceneName() != Strings::SCENE_PRELOADER) return;
    engine::Log::Warning(std::string(kTag) + "the services did not all answer within " +
                         std::to_string(static_cast<int>(kResponseTimeoutSeconds)) + " s (bar at " +
                         std::to_string(static_cast<int>(std::ceil(g_progress))) + "); going on offline");
    LoadIntro();
}

void PreloaderScript::alertButtonClickedEvent(const std::string&) {
    if (engine::Application* app = engine::Application::Instance()) app->Quit();
}
