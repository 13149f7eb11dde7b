/*
 * Runs the intro up to the hand-over to the main menu. FillProgressBar either offers the tap
 * control or steps its bar until it is full; both routes end in checkInternetAndProceed. Online,
 * that schedules onTapped; offline, it opens a panel whose retry calls itself again until the
 * connection is back or its time is used up. The static SessionCounter outlives the scene, which
 * is how the next intro knows that it is a later visit.
 */
#include "shell/IntroScript.h"

#include <cmath>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/DateMaster.h"
#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "core/DefaultValues.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

namespace {
constexpr float kProceedDelay = 0.5f, kRetryProceedDelay = 2.0f, kPollSeconds = 1.0f;
constexpr float kFull = 100.0f, kReadyAt = 99.0f;
constexpr float kFillDelay = 1.0f, kFillPeriod = 1.0f, kMenuDelay = 1.0f;
constexpr engine::Vec2 kPhoneTapPosition{0, -569}, kPhoneBarPosition{2, -549};

// A missing object counts as hidden.
bool Shown(engine::GameObject* go) { return go && go->ActiveSelf(); }
}  // namespace

void IntroScript::Awake() { instance = this; }

void IntroScript::OnEnable() {
    // The owner and the name together identify this subscription; OnDisable must pass the same
    // pair to remove it.
    UpdateManager::OnUpdateAction.Add(this, "DoUpdate", [this] { DoUpdate(); });
    // Moves the stored step on when the intro is entered: 0 becomes 10 once a level has been
    // played, and 4 becomes 5. Other values stay as they are.
    if (QLNGameConstants::LevelsPlayed() > 0 && QLNGameConstants::FTUE() == 0) QLNGameConstants::FTUE(10);
    else if (QLNGameConstants::FTUE() == 4) QLNGameConstants::FTUE(5);
}

void IntroScript::Start() {
    GAHelper::LogFireBaseEvent("display_ftue_intro_screen", "action", "shown", true);
    if (QLNGameConstants::ftue_intro_shown() != 1) QLNGameConstants::ftue_intro_shown(1);
    ui::Show(exitPanel, false);
}

void IntroScript::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, "DoUpdate"); }

void IntroScript::OnDestroy() {
    // Clears the pointer only if it is still this object, so a late destroy can't wipe out a newer
    // intro's registration.
    if (instance == this) instance = nullptr;
}

bool IntroScript::CheckInternet() { return NetworkStatus::Reachability() != NetworkStatus::NotReachable; }

void IntroScript::checkInternetAndProceed() {
    if (!CheckInternet()) {
        QLNFireBaseEvents::Display_No_Internet_Start(kSource, "shown", 0, "");
        ui::Show(NoInternetUI, true);
        engine::Log::Info(std::string(kTag) + "offline: showing the no-internet panel");
        return;
    }
    // Set only on the online path, so an offline attempt can be repeated, while further taps
    // during the half-second wait queue nothing more.
    if (!calledTapButton) {
        Invoke("onTapped", kProceedDelay, [this] { onTapped(); });
        calledTapButton = true;
    }
}

void IntroScript::retryClicked() {
    if (CheckInternet()) {
        if (!RemoteConfigManager::HasFetchCompleted()) RemoteConfigManager::fetchAgain();
        ui::Show(CheckingInternetUI, true);
        QLNFireBaseEvents::Display_No_Internet_Start(kSource, "tap", 1, "Retry");
        // Several retries can each queue this call; m_left in onTapped reduces them to one load.
        Invoke("onTapped", kRetryProceedDelay, [this] { onTapped(); });
        return;
    }
    // With the limit at 3, calls raise time to 1, 2 and 3, one second apart; the fourth finds 3 <
    // 3 false, hides the checking line and resets time, so the next press starts a fresh round.
    if (time < checkTime) {
        time += 1.0f;
        engine::Log::Info(std::string(kTag) + "still offline, trying again (" + std::to_string(static_cast<int>(time)) +
                          ")");
        // True only on the first failed call of a round, so the polls that follow don't log the
        // tap again.
        if (!Shown(CheckingInternetUI)) {
            ui::Show(CheckingInternetUI, true);
            QLNFireBaseEvents::Display_No_Internet_Start(kSource, "tap", 0, "Retry");
        }
        Invoke("retryClicked", kPollSeconds, [this] { retryClicked(); });
        return;
    }
    ui::Show(CheckingInternetUI, false);
    time = 0.0f;
}

void IntroScript::onTapped() {
    // The normal hand-over and a retry may both have asked; the hub loads once.
    if (m_left) return;
    m_left = true;
    // Makes FillProgressBar::Start choose the tap control the next time the intro is built.
    FillProgressBar::SessionCounter = 1;
    // Without a DateMaster the install day is reported as 1.
    const int installDay = DateMaster::instance ? static_cast<int>(DateMaster::instance->returnInstallationDay()) : 1;
    GAHelper::LogFireBaseEvent("install_day_count", "count", installDay, false);
    if (QLNGameConstants::FTUEIntro() != 1) {
        GAHelper::LogFireBaseEvent("display_ftue_intro_screen", "action", "tap", true);
        QLNGameConstants::FTUEIntro(1);
    }
    GAHelper::LogFireBaseEvent("screen", "tap_to_continue", "tap", true);
    auto& gm = QLN::GameManager::Instance();
    // Cleared before the load, so requests left over from an earlier screen don't reach the menu.
    gm.fromIngame = gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    GameDatas::isSetting = false;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO, false, engine::LoadSceneMode::Single);
}

void IntroScript::noExit() {
    ui::Show(exitPanel, !Shown(exitPanel));
    engine::Log::Info(std::string(kTag) + (Shown(exitPanel) ? "exit panel shown" : "exit panel hidden"));
}

void IntroScript::yesExit() {
    if (engine::Application* app = engine::Application::Instance()) app->Quit();
}

void IntroScript::GameOnExit() {
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    if (QLNGameConstants::DEFAULT_VALUES && QLNGameConstants::DEFAULT_VALUES->ExitAdURL)
        ui::OpenLink(*QLNGameConstants::DEFAULT_VALUES->ExitAdURL);
}

void IntroScript::DoUpdate() {
    // Ignored while a load is under way, so the exit panel can't be toggled during a scene change.
    if (!QLNGameConstants::isLoading && engine::Input::GetKeyDown(engine::Key::Escape)) noExit();
}

void FillProgressBar::Start() {
    if (SessionCounter != 0) {
        ui::Show(tapToContinue, true);
        if (progressBar) progressBar->gameObject().SetActive(false);
        return;
    }
    ui::Show(tapToContinue, false);
    if (progressBar) progressBar->gameObject().SetActive(true);
    Yielder::InvokeRepeatingAfterYield([this] { WaitToFill(); }, kFillDelay, kFillPeriod,
                                       std::string(Yielder::kCommonId), this);
}

void FillProgressBar::WaitToFill() {
    if (!progressBar) return;
    // The steps give 35, 70 and then 105, cut to 100, so the third one fills the bar.
    progressBar->SetValue(std::fmin(kFull, progressBar->Value() + kStep));
    // This step keeps repeating after the bar is full, so calledIntro limits the hand-over to one.
    // If another scene is active, nothing is scheduled and a later step tries again.
    if (std::ceil(progressBar->Value()) >= kReadyAt && !calledIntro &&
        LevelLoader::GetActiveSceneName() == Strings::SCENE_INTRO) {
        Invoke("LoadMainMenu", kMenuDelay, [this] { LoadMainMenu(); });
        calledIntro = true;
    }
}

void FillProgressBar::LoadMainMenu() {
    // The instance is looked up now, after the delay, because the intro may have gone in the
    // meantime.
    if (IntroScript::instance) IntroScript::instance->checkInternetAndProceed();
}

void iOSIntroScreenManager::LayOut(int screenWidth, int screenHeight, bool tallNotched, bool phone) {
    if (!introImage) return;
    auto pick = [](const std::vector<std::shared_ptr<engine::Sprite>>& list) -> std::shared_ptr<engine::Sprite> {
        if (list.empty()) return nullptr;
        return list[engine::Random::Range(0, static_cast<int>(list.size()) - 1)];
    };
    auto& rect = introImage->gameObject().Rect();
    // Tall notched screens get only their art and a smaller scale; the bar and tap control keep
    // the builder's positions.
    if (tallNotched) {
        introImage->sprite = pick(ratio2IntroSprites);
        rect.localScale = {kTallScale, kTallScale};
    } else {
        const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
        // The ratio is height over width and must match exactly: 1280 by 800 gives 1.6, while 1920
        // by 1080 gives about 1.78 and comes here only if phone is set.
        if (ratio == kPhoneRatio || phone) {
            introImage->sprite = pick(introSprites);
            if (tapToContinue) tapToContinue->Rect().anchoredPosition = kPhoneTapPosition;
            if (progressBar) progressBar->Rect().anchoredPosition = kPhoneBarPosition;
        } else if (!tabletSprite.empty()) {
            introImage->sprite = tabletSprite.front();
        }
    }
    // Must follow the sprite choice, because the size is taken from the sprite; it replaces the
    // builder's 560 by 560.
    introImage->SetNativeSize();
}
