#pragma once
// Puts the local game-services account in a state for a test (in memory only).
#include "platform/LocalGameServices.h"

namespace testing_support {

inline void SetGameServiceSignedIn(bool signedIn) {
    auto& services = platform::LocalGameServices::Instance();
    if (signedIn) services.Authenticate(nullptr);
    else services.SignOut();
}

}  // namespace testing_support
