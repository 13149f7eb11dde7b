#pragma once
// Push notifications as the data layer sees them. A small stand-in until device
// services are built.
class PNSManager {
public:
    static inline bool activated = false;
    // Marks push notifications as activated.
    static void TryInitiatingPNS() { activated = true; }
};
