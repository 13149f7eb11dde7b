#pragma once
// The game service (sign-in, achievements) as the screens see it: a static facade over
// the local game-services account. Each request carries its own one-shot answer, set up
// before the request is made, so an answer that comes at once is never missed and two
// requests in flight never take each other's answer.
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameServiceAccount;

class GooglePlus {
public:
    static constexpr const char* GoogleAuthentication_PlayerPrefsKey = "GoogleAuthentication_SignedIn";
    // 1 once a sign-in succeeded on this install.
    static constexpr const char* kSignedInOncePrefsKey = "googlesingout";
    // The offline notice of the achievements button comes at most once in this time.
    static constexpr float kOfflineNoticeSeconds = 8.0f;

    static bool IsSignedIn();
    // Asks the service to sign in; the answer stores the player's identity (success) or
    // stops the automatic sign-in of later starts (failure).
    static void SignIn();
    static void SignOut();
    // A sign-in without any dialog (for a player who signed in before).
    static void SilentSignIn();
    // Online: the achievements screen (signing in first when signed out). Offline: a
    // toast, at most one every kOfflineNoticeSeconds of game time.
    static void AchievementDashboard();
    // Asks the service to unlock the achievement id; the answer is logged only.
    static void Achievement(const std::string& id);
    static void ReportAchievement(const std::string& id) { Achievement(id); }

    // The purchases' view of the game service (installed at start-up): IsSignedIn and Achievement.
    static GameServiceAccount& Account();

    // Listeners of a successful sign-in; Add returns an id for Remove.
    static int AddOnSignInSuccess(std::function<void()> fn);
    static void RemoveOnSignInSuccess(int id);

    // Counters and the order of unlock requests, read by tests.
    static inline int signInRequests = 0;
    static inline int silentSignInRequests = 0;
    static inline int achievementScreensShown = 0;
    static inline std::vector<std::string> reportedAchievements;
    // Game time of the last offline notice.
    static inline float previousClickedTime = -1000.0f;

private:
    static inline std::map<int, std::function<void()>> s_onSignInSuccess;
    static inline int s_nextId = 0;
};
