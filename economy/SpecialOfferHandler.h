#pragma once
// The special-offer data as the data layer sees it: loaded at start-up from its saved
// file, and its cached offer images forgotten on a new install or version. A small
// stand-in until the store is built.
#include <string>

class SpecialOfferHandler {
public:
    static constexpr const char* kSavedFile = "Data/SpecialOfferData.bin";
    static inline std::string savedData;
    static inline int deletedImagePaths = 0;
    // Whether a special offer may be shown on the main menu (no offers yet: the switch).
    static inline bool canShowInMain = false;
    static bool CanShowSpecialOfferInMain() { return canShowInMain; }
    // Loads the saved offer text (empty when none).
    static void Init();
    // Forgets every cached offer image path.
    static void DeleteAllOfferImagePath();
};
