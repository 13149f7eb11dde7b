#pragma once
// The game's own local game-services account: sign-in, the local player, the twelve
// achievements and their screen. Its state is kept in "<folder>/state.json" (folder:
// GameServices/ in the data folder). Answers come at once, before the call returns, on
// the main thread. A failure mode refuses every sign-in and unlock; a signed-out mode
// starts with the account signed out and allows no automatic sign-in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class GameServicesMode { Normal, Fail, SignedOut };
// "normal" (or empty), "fail", "signed-out"; nullopt for anything else.
std::optional<GameServicesMode> ParseGameServicesMode(std::string_view text);

struct GameServicesPlayer {
    std::string id;
    std::string userName;
    std::string avatarUrl;
};

class LocalGameServices {
public:
    using AuthCallback = std::function<void(bool ok, const std::string& message)>;
    using UnlockCallback = std::function<void(bool ok, const std::string& error)>;
    using Listener = std::function<void(const std::string& message)>;
    enum class Event { SignedIn, SignInFailed, SignedOut };

    static LocalGameServices& Instance();

    // Points the service at its folder and reads its state (a damaged file is set aside and
    // the account starts empty). playerName empty: the login name. avatarUrl: the picture
    // new accounts get.
    void Configure(std::filesystem::path folder, GameServicesMode mode, std::string playerName, std::string avatarUrl);
    // Forgets everything in memory (tests); the state file stays.
    void Reset();

    // Signs in at once: the account is made on the first sign-in (id made once) and the
    // state saved. done and the SignedIn / SignInFailed listeners hear the answer.
    void Authenticate(const AuthCallback& done);
    // Signs out (state saved); the SignedOut listeners hear it.
    void SignOut();
    bool IsAuthenticated() const { return m_state.signedIn; }
    // Whether a start may sign in by itself (false in the signed-out mode).
    bool AllowsAutomaticSignIn() const { return m_mode != GameServicesMode::SignedOut; }
    GameServicesPlayer LocalUser() const;

    // Unlocks an achievement (time of the first unlock kept; a second unlock keeps it).
    // Fails when signed out, in the failure mode, or for an id not of the twelve.
    void UnlockAchievement(const std::string& id, const UnlockCallback& done);
    // The achievement ids the service knows, in their order (set by the game).
    void SetAchievementIds(std::vector<std::string> ids) { m_ids = std::move(ids); }
    const std::vector<std::string>& AchievementIds() const { return m_ids; }
    // id -> unlock time (seconds since 1970, UTC).
    const std::map<std::string, std::int64_t>& Achievements() const { return m_state.achievements; }

    // The service's achievements screen: drawn by the presenter the game sets.
    void SetAchievementsPresenter(std::function<void()> presenter) { m_presenter = std::move(presenter); }
    void ShowAchievementsUI();
    int AchievementsScreensShown() const { return m_screensShown; }

    int AddListener(Event event, Listener listener);
    void RemoveListener(int id);

    const std::filesystem::path& StateFile() const { return m_stateFile; }
    // The clock of unlock times (tests fix it).
    void SetClock(std::function<std::int64_t()> now) { m_now = std::move(now); }

private:
    struct State {
        bool signedIn = false;
        std::string playerId;
        std::string playerName;
        std::string avatarUrl;
        std::map<std::string, std::int64_t> achievements;
    };
    void Load();
    bool Save() const;
    void Raise(Event event, const std::string& message);

    State m_state;
    GameServicesMode m_mode = GameServicesMode::Normal;
    std::filesystem::path m_stateFile;
    std::string m_configuredName;
    std::string m_configuredAvatar;
    std::vector<std::string> m_ids;
    std::function<void()> m_presenter;
    std::function<std::int64_t()> m_now;
    int m_screensShown = 0;
    std::map<int, std::pair<Event, Listener>> m_listeners;
    int m_nextListener = 0;
};

// What DesktopLoginName gives when no login name is found; screens show their own word instead.
inline constexpr const char* kNoLoginName = "Player";
// The login name of this desktop's user (kNoLoginName when none is found).
std::string DesktopLoginName();

}  // namespace platform
