#pragma once
// The currency header's claim-now announcement for the timed perks (rewards/ClaimNowAnnouncer.h),
// a static object of this layer; the start-up installs it (shell/InstallServices.cpp).
class ClaimNowAnnouncer;

ClaimNowAnnouncer& HeaderClaimNow();
