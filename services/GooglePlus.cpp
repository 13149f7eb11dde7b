/*
 * Passes sign-in and achievement requests on to the local account and handles each answer in a
 * callback given with the request. A successful sign-in stores the player's identity first and
 * then runs the registered listeners, so they can read it. All state is static and shared by every
 * caller.
 */
#include "services/GooglePlus.h"

#include "core/QLNGameConstants.h"
#include "economy/GameServiceAccount.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "platform/LocalGameServices.h"
#include "services/ServiceToast.h"

namespace {
platform::LocalGameServices& Client() { return platform::LocalGameServices::Instance(); }
constexpr const char* kNoInternetKey = "nointernetpopuptext";
class GooglePlusAccount final : public GameServiceAccount {
public:
    bool IsSignedIn() override { return GooglePlus::IsSignedIn(); }
    void ReportAchievement(const std::string& id) override { GooglePlus::Achievement(id); }
};
}  // namespace

// Created on the first call and kept for the rest of the run, so callers may hold on to the
// reference.
GameServiceAccount& GooglePlus::Account() {
    static GooglePlusAccount account;
    return account;
}

bool GooglePlus::IsSignedIn() { return Client().IsAuthenticated(); }

void GooglePlus::SignIn() {
    ++signInRequests;
    // This request's own answer, handed over with the request.
    Client().Authenticate([](bool ok, const std::string& message) {
        if (!ok) {
            engine::Log::Info("GooglePlus: Sign In Failed: " + message);
            engine::Prefs::SetInt(GoogleAuthentication_PlayerPrefsKey, 1);
            return;
        }
        const platform::GameServicesPlayer player = Client().LocalUser();
        QLNGameConstants::GooglePlayerId(player.id);
        QLNGameConstants::GooglePlayerName(player.userName);
        QLNGameConstants::GooglePlayerAvatarUrl(player.avatarUrl);
        auto listeners = s_onSignInSuccess;  // a listener may remove itself
        // The copy keeps the loop valid while listeners change the map. The lookup skips one that
        // an earlier listener has just removed; one added meanwhile waits for the next sign-in.
        for (auto& [id, fn] : listeners)
            if (s_onSignInSuccess.count(id)) fn();
    });
}

void GooglePlus::SignOut() { Client().SignOut(); }

void GooglePlus::SilentSignIn() {
    ++silentSignInRequests;
    SignIn();
}

void GooglePlus::AchievementDashboard() {
    if (!QLNGameConstants::NetworkAvailable(false)) {
        const float now = engine::Time::time();
        // After a notice at 100 s, a tap at 105 s is silent and one at 108 s shows it again.
        // Silent taps do not extend the wait.
        if (now - previousClickedTime < kOfflineNoticeSeconds) return;
        previousClickedTime = now;
        ServiceToast::Show(kNoInternetKey);
        return;
    }
    // This tap only signs in; the achievements screen needs another tap afterwards.
    if (!IsSignedIn()) {
        SignIn();
        return;
    }
    ++achievementScreensShown;
    Client().ShowAchievementsUI();
}

void GooglePlus::Achievement(const std::string& id) {
    reportedAchievements.push_back(id);
    // The callback keeps its own copy of id, since the caller's string may be gone when the answer
    // comes.
    Client().UnlockAchievement(id, [id](bool ok, const std::string& error) {
        if (ok) engine::Log::Info("GooglePlus: Achievement Success: " + id + ", true");
        else engine::Log::Info("GooglePlus: Achievement Failed: " + id + ", " + error);
    });
}

// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
int GooglePlus::AddOnSignInSuccess(std::function<void()> fn) {
    s_onSignInSuccess[++s_nextId] = std::move(fn);
    return s_nextId;
}

void GooglePlus::RemoveOnSignInSuccess(int id) { s_onSignInSuccess.erase(id); }
