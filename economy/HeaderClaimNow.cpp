/*
 * Forwards claim-now requests to HeaderCoinHandler::OnShowClaimNow through one adapter object,
 * built on first use and kept until exit.
 */
#include "economy/HeaderClaimNow.h"

#include "economy/HeaderCoinHandler.h"
#include "rewards/ClaimNowAnnouncer.h"

namespace {

class Announcer final : public ClaimNowAnnouncer {
public:
    bool ShowClaimNow(CurrencyType type) override { return HeaderCoinHandler::OnShowClaimNow(type); }
};

}  // namespace

ClaimNowAnnouncer& HeaderClaimNow() {
    static Announcer announcer;
    return announcer;
}
