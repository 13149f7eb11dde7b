#pragma once
// The game service (sign-in, achievements) as the screens see it. A small stand-in until
// the device services are built: signing in and out succeeds at once.
#include <functional>
#include <map>
#include <string>
#include <vector>

class GooglePlus {
public:
    static inline bool signedIn = false;
    static inline int achievementScreensShown = 0;
    static bool IsSignedIn() { return signedIn; }
    static inline int signInRequests = 0;
    static void SignIn() {
        ++signInRequests;
        signedIn = true;
        auto listeners = s_onSignInSuccess;  // a listener may remove itself
        for (auto& [id, fn] : listeners) fn();
    }
    static void SignOut() { signedIn = false; }
    // A sign-in without any dialog (for a player who signed in before); succeeds at once.
    static inline int silentSignInRequests = 0;
    static void SilentSignIn() {
        ++silentSignInRequests;
        SignIn();
    }
    static void AchievementDashboard() { ++achievementScreensShown; }
    // Reports an achievement as unlocked (recorded here, in order).
    static inline std::vector<std::string> reportedAchievements;
    static void ReportAchievement(const std::string& id) { reportedAchievements.push_back(id); }
    // Unlocks an achievement in the game service (here: reported as above).
    static void Achievement(const std::string& id) { ReportAchievement(id); }
    // Listeners of a successful sign-in; Add returns an id for Remove.
    static int AddOnSignInSuccess(std::function<void()> fn) {
        s_onSignInSuccess[++s_nextId] = std::move(fn);
        return s_nextId;
    }
    static void RemoveOnSignInSuccess(int id) { s_onSignInSuccess.erase(id); }

private:
    static inline std::map<int, std::function<void()>> s_onSignInSuccess;
    static inline int s_nextId = 0;
};
