#pragma once
// The compare screen ("CompareScreen"): the player's and the bot's models side by side,
// two score bars filled one after the other, the winner's side marked, confetti, then an
// idle countdown (paused during rewarded videos and the searching-for-ads countdown,
// and charged for the time the app was away) before the result screen. It also offers the
// opponent's items for sale. The other screens see its instance and its video-retry flag.
#include <chrono>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

class CompareScreen : public engine::Component {
public:
    static inline CompareScreen* instance = nullptr;
    static constexpr const char* kTag = "[CompareScreen:] ";
    // The searching-for-ads popup's retry was answered "yes" while this screen is up.
    void MarkSearchingAdsRetry() { m_searchingAdsRetryButton = true; }
    bool SearchingAdsRetryMarked() const { return m_searchingAdsRetryButton; }

    // The local clock the focus rule reads (tests replace it).
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static inline Clock now;
    // Whether the player's look of this event was complete before the submission marked
    // it, told by the submission; unset: read from the record when the screen opens.
    static inline std::optional<bool> submittedLookWasComplete;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // Where each glitter sits on its bar, by the score's band.
    static float PlayerGlitterX(float score);
    static float OpponentGlitterX(float score);
    // The winner's side: the player's only above the bot (a tie is a loss, as on the result screen).
    static bool PlayerSideWins(float playerScore, float botScore);

    // One frame of the reveal (the bars move, then the winner shows).
    void showAnimation();
    // The closing effect has played: show next and start the idle countdown.
    void turnOnConfettiAnim();
    void CheckForTimer();
    // Books the match and loads the result screen; once per screen.
    void ShowEndScreen();
    void buyOpponentAssets();
    void onClickYes();
    void onClickNo();
    void onBackClick() {}

    int timeRemaining = 0;
    int idleTime = 60;
    bool NextButtonEnabled = false;
    bool scoreDisplayed = false;
    bool playerGlitterShown = false, opponentGlitterShown = false;
    bool EndScreenShown() const { return m_endScreenShown; }
    // Holds (true) or lets go (false) the idle countdown while a popup searches for an ad.
    void PauseTimer(bool paused) { m_pauseTimer = paused; }
    bool TimerPaused() const { return m_pauseTimer; }

    struct Widgets {
        engine::Slider* playerBar = nullptr;
        engine::Slider* botBar = nullptr;
        engine::Label* playerScoreText = nullptr;
        engine::Label* botScoreText = nullptr;
        // The paper pill behind the opponent's score, shown with it.
        engine::GameObject* botScorePill = nullptr;
        engine::Label* playerName = nullptr;
        engine::Label* botName = nullptr;
        engine::GameObject* botAvatar = nullptr;
        engine::Image* playerImage = nullptr;
        engine::GameObject* playerGlitter = nullptr;
        engine::GameObject* botGlitter = nullptr;
        engine::GameObject* winPatch = nullptr;
        engine::GameObject* confetti = nullptr;
        engine::GameObject* nextButton = nullptr;
        engine::GameObject* opponentModel = nullptr;
        engine::GameObject* exitPopup = nullptr;
        engine::Label* countdown = nullptr;
    } ui;

private:
    void IdleTick();
    bool m_searchingAdsRetryButton = false;
    bool m_pauseTimer = false;
    bool m_endScreenShown = false;
    bool m_recorded = false;
    bool m_wasCracked = false;
    std::chrono::system_clock::time_point m_deviceTime{};
    bool m_away = false;
    ScreenPresence::Registration m_presence;
};

// Plays the closing effect once the win patch shows, then tells the compare screen.
class EffectsScript : public engine::Component {
public:
    static constexpr float kConfettiSeconds = 1.5f;
    engine::GameObject* confettiAnim = nullptr;
    engine::GameObject* nextButton = nullptr;
    void Play();
    void turnOnConfettiAnim();
};
