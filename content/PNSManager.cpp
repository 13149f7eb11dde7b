/*
 * Takes push messages from the local inbox to an opened link. TryInitiatingPNS stores the
 * preference and subscribes the live manager; Subscribe passes on the token and starts the
 * repeating poll. Each polled message goes through OnMessageReceived, which asks IsAllowedLink
 * before opening anything. Two flags on the manager keep the subscription and the opened link to
 * one each.
 */
#include "content/PNSManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "analytics/AdjustEventHandler.h"
#include "core/QLNGameConstants.h"
#include "core/ServiceConfigs.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "ui/LinkOpener.h"

namespace {
constexpr const char* kPollTag = "PNSPollInbox";
constexpr const char* kLinkKey = "open_url";
constexpr const char* kSender = "local-push";

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool PNSManager::PNSActivated() { return engine::Prefs::GetInt(kActivatedPref, 0) == 1; }
void PNSManager::PNSActivated(bool value) { engine::Prefs::SetInt(kActivatedPref, value ? 1 : 0); }

void PNSManager::TryInitiatingPNS() {
    PNSActivated(true);
    // Without a live manager only the preference is stored; the next manager's Start reads it and
    // comes back here.
    if (instance) instance->Subscribe();
}

void PNSManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!pnsConfig) pnsConfig = QLNGameConstants::PNS_CONFIG.get();
}

void PNSManager::Start() {
    if (instance == this && PNSActivated()) TryInitiatingPNS();
}

void PNSManager::OnDestroy() {
    if (instance != this) return;
    // The repeating call captures this, so it has to be cancelled before the object goes away.
    engine::Invoker::Cancel(this, kPollTag);
    instance = nullptr;
}

void PNSManager::Subscribe() {
    if (m_subscribed) return;
    m_subscribed = true;
    OnTokenReceived(kSender, platform::PushInbox::Instance().Token());
    engine::Invoker::InvokeRepeating(this, kPollTag, kPollSeconds, kPollSeconds, [this] { PollInbox(); });
}

void PNSManager::PollInbox() {
    platform::PushInbox::Instance().Poll(
        [this](const platform::PushMessage& m) { OnMessageReceived(m.from.empty() ? kSender : m.from, m); });
}

void PNSManager::OnTokenReceived(const std::string&, const std::string& token) {
    pnstoken = token;
    AdjustEventHandler::SetDeviceToken(token);
}

bool PNSManager::IsAllowedLink(const std::string& link) const {
    constexpr std::string_view kScheme = "https://";
    if (link.size() <= kScheme.size() || Lower(link.substr(0, kScheme.size())) != kScheme) return false;
    if (!engine::Links::IsOpenable(link)) return false;
    const std::string rest = link.substr(kScheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    std::string host = Lower(rest.substr(0, end));
    if (host.find('@') != std::string::npos) return false;  // no user part before the host
    if (const auto colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    // The services configuration may be read after this manager woke.
    const PNSConfig* config = pnsConfig ? pnsConfig : QLNGameConstants::PNS_CONFIG.get();
    if (!config) return false;
    for (const std::string& allowed : config->AllowedLinkHosts)
        if (host == Lower(allowed)) return true;
    return false;
}

void PNSManager::OnMessageReceived(const std::string& sender, const platform::PushMessage& message) {
    // Standard exceptions end here as a log line, so one bad message does not break the poll that
    // delivered it.
    try {
        engine::Log::Info(std::string(DEBUG_TAG) + "message from " + sender);
        if (message.data.empty()) return;
        std::string link;
        for (const auto& [key, value] : message.data)
            if (key == kLinkKey) link = value;  // the last one wins
        // Stops for a message without a link, one that was not tapped, and any that comes after a
        // link was opened.
        if (link.empty() || isPNSURLOpened || !message.opened) return;
        if (!IsAllowedLink(link)) {
            engine::Log::Info(std::string(DEBUG_TAG) + "ignored a link that is not https on an allowed host: " + link);
            // The flag is still unset, so a later message with an allowed link can open.
            return;
        }
        // Set before the call, so a link that throws while opening still uses up the one chance.
        isPNSURLOpened = true;
        ui::OpenLink(link);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: NOTIFICATION RECEIVED error: " + e.what() +
                           " with stacktrace: (none)");
    }
}
