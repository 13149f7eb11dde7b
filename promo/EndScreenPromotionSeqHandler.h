#pragma once
// The end-screen promotion sequence as the data layer sees it: its built-in sequence,
// then the saved one from "Data/PromoSeqData.bin". A small stand-in until
// cross-promotion is built.
#include <string>

class EndScreenPromotionSeqHandler {
public:
    static constexpr const char* kSavedFile = "/Data/PromoSeqData.bin";
    static inline std::string filePath;
    static inline std::string sequenceText;
    static void Init();
};

class PromoCaching {
public:
    static inline int stopRequests = 0;
    // The upsell creative is cached.
    static inline bool upsellLoaded = false;
    static inline int loadAllRequests = 0;
    // Loads every cached promotion's data (none yet: the offer pass is done at once, and the
    // offer cards show their built-in pictures).
    static void LoadAllPromotionData() {
        ++loadAllRequests;
        upsellLoaded = true;
    }
    // Stops the promotion-creative downloads in progress (none yet).
    static void StopPromotionDataRoutine() { ++stopRequests; }
};
