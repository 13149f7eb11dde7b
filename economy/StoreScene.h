#pragma once
// The store screen as the other screens see it: its instance (null unless the store is
// open) and the timed video rewards waiting to be claimed. A small stand-in until the
// store is built.
class StoreScene {
public:
    static inline StoreScene* Instance = nullptr;
    int obtainedRandomCoinsValToClaim = 0;
    int obtainedRandomDiamondsValToClaim = 0;
};
