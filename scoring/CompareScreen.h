#pragma once
// The compare screen as the other screens see it: its instance (null unless it is open)
// and its video-retry flag. A small stand-in until the compare screen is built.
class CompareScreen {
public:
    static inline CompareScreen* instance = nullptr;
    bool searchingAdsRetryButton = false;
};
