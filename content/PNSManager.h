#pragma once
// Push messages: switched on once (remembered in the preference "PNSActivated", so later
// runs switch on at start by themselves), the registration token handed to attribution,
// and the link of a tapped notification opened, at most once per run. The local push inbox
// is read once a second while push is on. A link opens only when it is https on a host of
// the push configuration's "AllowedLinkHosts"; any other is ignored with a log line.
#include <string>

#include "engine/Component.h"
#include "platform/PushInbox.h"
#include "ui/BaseManager.h"

class PNSConfig;

class PNSManager : public BaseManager {
public:
    static inline PNSManager* instance = nullptr;
    static constexpr const char* DEBUG_TAG = "[PNS:] ";
    static constexpr const char* kActivatedPref = "PNSActivated";
    static constexpr float kPollSeconds = 1.0f;

    // The preference "PNSActivated" (true is 1).
    static bool PNSActivated();
    static void PNSActivated(bool value);
    // Switches push on: remembered, and the handlers subscribed (once, however often this
    // is called).
    static void TryInitiatingPNS();

    const PNSConfig* pnsConfig = nullptr;  // taken from the services configuration at wake
    std::string pnstoken;
    bool isPNSURLOpened = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const platform::PushMessage& message);
    // Whether a push message may open link: https, a plain host among the allowed ones.
    bool IsAllowedLink(const std::string& link) const;
    // Reads the inbox now (the repeating call does this once a second).
    void PollInbox();
    bool Subscribed() const { return m_subscribed; }

private:
    void Subscribe();
    bool m_subscribed = false;
};
