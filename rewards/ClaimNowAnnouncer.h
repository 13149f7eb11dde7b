#pragma once
// Where the timed perks (rewards/TimedRewardedPerks.h) announce that a perk can be claimed:
// the currency header above them. The economy layer implements it
// (economy/HeaderClaimNow.cpp); the start-up installs it (shell/InstallServices.cpp).
#include "core/GameVariables.h"

class ClaimNowAnnouncer {
public:
    virtual ~ClaimNowAnnouncer() = default;

    // Plays the claim-now announcement of that currency; true when an open header played it.
    virtual bool ShowClaimNow(CurrencyType type) = 0;
};
