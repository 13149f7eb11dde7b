#pragma once
// The game-service sign-in. A small stand-in until the device services are built: a sign-in
// is only counted.
class GooglePlus {
public:
    static void SignIn() { ++signInRequests; }
    static inline int signInRequests = 0;
};
