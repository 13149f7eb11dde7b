#pragma once
// The styling screen's item video panel as the item tables see it: its counter of
// watched videos. A small stand-in until the store and offers are built; instance is
// set only while the panel exists.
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
    int shownCount = 0;
    int oneTimeUseResets = 0;
    bool shownUseOnce = false;
};
