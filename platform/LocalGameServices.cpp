#include "platform/LocalGameServices.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform {
namespace {
constexpr const char* kTag = "[LocalGameServices:] ";
constexpr const char* kStateFileName = "state.json";

std::string NewPlayerId() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "local:";
    for (int i = 0; i < 16; ++i) id += kHex[rd() % 16];
    return id;
}
}  // namespace

std::optional<GameServicesMode> ParseGameServicesMode(std::string_view text) {
    if (text.empty() || text == "normal") return GameServicesMode::Normal;
    if (text == "fail") return GameServicesMode::Fail;
    if (text == "signed-out") return GameServicesMode::SignedOut;
    return std::nullopt;
}

std::string DesktopLoginName() {
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    if (const char* v = getlogin(); v && *v) return v;
    return kNoLoginName;
}

LocalGameServices& LocalGameServices::Instance() {
    static LocalGameServices services;
    return services;
}

void LocalGameServices::Configure(std::filesystem::path folder, GameServicesMode mode, std::string playerName,
                                  std::string avatarUrl) {
    m_mode = mode;
    m_stateFile = folder.empty() ? std::filesystem::path() : folder / kStateFileName;
    m_configuredName = playerName.empty() ? DesktopLoginName() : std::move(playerName);
    m_configuredAvatar = std::move(avatarUrl);
    m_state = {};
    Load();
    if (m_mode == GameServicesMode::SignedOut) m_state.signedIn = false;
}

void LocalGameServices::Reset() {
    m_state = {};
    m_mode = GameServicesMode::Normal;
    m_stateFile.clear();
    m_presenter = nullptr;
    m_screensShown = 0;
    m_listeners.clear();
    m_now = nullptr;
}

void LocalGameServices::Load() {
    if (m_stateFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(m_stateFile, ec)) return;
    auto bytes = engine::ReadFileBytes(m_stateFile, engine::file_caps::kRecord);
    try {
        if (!bytes) throw std::runtime_error("unreadable");
        const auto j = nlohmann::json::parse(*bytes);
        m_state.signedIn = j.value("signedIn", false);
        m_state.playerId = j.value("playerId", "");
        m_state.playerName = j.value("playerName", "");
        m_state.avatarUrl = j.value("avatarUrl", "");
        if (auto a = j.find("achievements"); a != j.end() && a->is_object())
            for (auto& [id, t] : a->items())
                if (t.is_number_integer()) m_state.achievements[id] = t.get<std::int64_t>();
    } catch (const std::exception& e) {
        m_state = {};
        engine::KeepAsideBroken(m_stateFile, std::string("the game-services state cannot be read: ") + e.what());
    }
}

bool LocalGameServices::Save() const {
    if (m_stateFile.empty()) return true;
    nlohmann::json j;
    j["signedIn"] = m_state.signedIn;
    j["playerId"] = m_state.playerId;
    j["playerName"] = m_state.playerName;
    j["avatarUrl"] = m_state.avatarUrl;
    j["achievements"] = nlohmann::json::object();
    for (const auto& [id, t] : m_state.achievements) j["achievements"][id] = t;
    return engine::WriteFileAtomic(m_stateFile, j.dump(2) + "\n");
}

void LocalGameServices::Authenticate(const AuthCallback& done) {
    if (m_mode == GameServicesMode::Fail) {
        const std::string message = "the local game service refuses sign-ins (--game-services fail)";
        if (done) done(false, message);
        Raise(Event::SignInFailed, message);
        return;
    }
    if (m_state.playerId.empty()) m_state.playerId = NewPlayerId();
    if (m_state.playerName.empty()) m_state.playerName = m_configuredName;
    if (m_state.avatarUrl.empty()) m_state.avatarUrl = m_configuredAvatar;
    m_state.signedIn = true;
    if (!Save()) engine::Log::Info(std::string(kTag) + "the state could not be saved");
    if (done) done(true, "");
    Raise(Event::SignedIn, "");
}

void LocalGameServices::SignOut() {
    if (!m_state.signedIn) return;
    m_state.signedIn = false;
    Save();
    Raise(Event::SignedOut, "");
}

GameServicesPlayer LocalGameServices::LocalUser() const {
    return {m_state.playerId, m_state.playerName, m_state.avatarUrl};
}

void LocalGameServices::UnlockAchievement(const std::string& id, const UnlockCallback& done) {
    std::string error;
    if (m_mode == GameServicesMode::Fail) error = "the local game service refuses unlocks (--game-services fail)";
    else if (!m_state.signedIn) error = "not signed in";
    else if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) error = "unknown achievement " + id;
    if (!error.empty()) {
        if (done) done(false, error);
        return;
    }
    if (!m_state.achievements.count(id)) {
        const std::int64_t now =
            m_now
                ? m_now()
                : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
        m_state.achievements[id] = now;
        Save();
    }
    if (done) done(true, "");
}

void LocalGameServices::ShowAchievementsUI() {
    ++m_screensShown;
    if (m_presenter) m_presenter();
}

int LocalGameServices::AddListener(Event event, Listener listener) {
    m_listeners[++m_nextListener] = {event, std::move(listener)};
    return m_nextListener;
}

void LocalGameServices::RemoveListener(int id) { m_listeners.erase(id); }

void LocalGameServices::Raise(Event event, const std::string& message) {
    auto listeners = m_listeners;  // a listener may remove itself
    for (auto& [id, entry] : listeners)
        if (entry.first == event && m_listeners.count(id)) entry.second(message);
}

}  // namespace platform
