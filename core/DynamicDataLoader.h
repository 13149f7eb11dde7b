#pragma once
// Keeps copies of the built-in coin multiplier texts in the preference store: at its
// first frame and after every remote-configuration intake, an empty preference gets the
// built-in text. One instance lives for the process; a later one destroys itself.
// (Written as a plain component: the scene calls Awake when it is created, Start on its
// first frame, and destroys the object when DestroyRequested() is true.)
#include <string>

class LoadDynamicData {
public:
    static constexpr const char* kCoinMultiplierKey = "json_coin_multiplier";
    static constexpr const char* kMultiplayerCoinMultiplierKey = "json_multiplayer_coin_multiplier";
    static constexpr const char* kOutfitCategoryKey = "json_outfit_category";
    static constexpr const char* kMultiplayerOutfitCategoryKey = "json_multiplayer_outfit_category";

    static inline LoadDynamicData* dynamicData = nullptr;

    ~LoadDynamicData();
    // Becomes dynamicData (surviving scene loads) or, when one exists, asks to be destroyed.
    void Awake();
    // Sets the two permission flags, then loads the texts unless they are loaded.
    void Start();
    // Called by the remote intake: loads the texts again.
    void updateMethod();
    // Stores the content tables' four current texts in the preferences (the remote
    // intake's step; target is not used).
    static void updateMethod(LoadDynamicData* target);
    // Fills an empty coin multiplier preference from its built-in text.
    void LoadValuesOffline();

    bool DestroyRequested() const { return m_destroyRequested; }
    bool SurvivesSceneLoads() const { return m_survivesSceneLoads; }

    // Preference-backed texts (empty when unset).
    static std::string json_coin_multiplier();
    static void json_coin_multiplier(const std::string& value);
    static std::string json_multiplayer_coin_multiplier();
    static void json_multiplayer_coin_multiplier(const std::string& value);
    static std::string json_outfit_category();
    static void json_outfit_category(const std::string& value);
    static std::string json_multiplayer_outfit_category();
    static void json_multiplayer_outfit_category(const std::string& value);

    // Process-wide flags (not saved).
    static inline bool isCoinageDataLoaded = false;
    static inline bool isShowingWritePermission = false;
    static inline bool isShowingLocationPermission = false;

private:
    bool m_destroyRequested = false;
    bool m_survivesSceneLoads = false;
};
