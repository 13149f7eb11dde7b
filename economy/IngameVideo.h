#pragma once
// The styling screen's item video panel as the item tables see it: its counter of
// watched videos. A small stand-in until the store and offers are built; instance is
// set only while the panel exists.
#include "core/GameVariables.h"

class IngameVideo {
public:
    static inline IngameVideo* instance = nullptr;
    // Shows count watched videos (useOnce: the one-time video offer's count).
    void UpdateVideoCounter(int count, bool useOnce) {
        shownCount = count;
        shownUseOnce = useOnce;
    }
    // Makes the one-time video offer usable again (a video search was left).
    void resetOneTimeUse() { ++oneTimeUseResets; }
    // The lock panel's video buttons: placed for the item's currency, the counter shown
    // or hidden, the watch button hidden in the not-enough panel.
    void HandleButtonPlacements(MyGame::CurrencyType currencyType) { placedFor = currencyType; ++placements; }
    void DisplayCounter(bool show) { counterShown = show; }
    void HideWatchVideo() { watchVideoShown = false; }
    MyGame::CurrencyType placedFor = MyGame::CurrencyType::None;
    int placements = 0;
    bool counterShown = false;
    bool watchVideoShown = true;
    int shownCount = 0;
    int oneTimeUseResets = 0;
    bool shownUseOnce = false;
};
