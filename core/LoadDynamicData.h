#pragma once
// Keeps the current coin-multiplier and outfit-category texts in the preferences
// ("json_coin_multiplier", "json_multiplayer_coin_multiplier", "json_outfit_category",
// "json_multiplayer_outfit_category"); nothing reads them back yet.
class LoadDynamicData {
public:
    static inline LoadDynamicData* dynamicData = nullptr;
    // Stores the four texts of the content tables.
    static void updateMethod(LoadDynamicData* target);
};
