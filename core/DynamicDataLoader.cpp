/*
 * Mirrors the coin multiplier and outfit category texts into the preference store. Awake settles
 * which instance stays, Start does the first load and updateMethod repeats it. The text accessors
 * are static and go straight to the preferences, so no instance holds a copy.
 */
#include "core/DynamicDataLoader.h"

#include "core/GameDataManager.h"
#include "core/Resources.h"
#include "engine/Prefs.h"

namespace {
constexpr const char* kSpCoinMultiplier = "CoinMultiplier/coinMultiplierDataUrl";
constexpr const char* kMpCoinMultiplier = "CoinMultiplier/multiplayer_coin_multiplier_url";
}  // namespace

// A surplus instance being destroyed must not clear the pointer to the one that stays.
LoadDynamicData::~LoadDynamicData() {
    if (dynamicData == this) dynamicData = nullptr;
}

void LoadDynamicData::Awake() {
    if (dynamicData == nullptr) {
        m_survivesSceneLoads = true;
        dynamicData = this;
    } else if (dynamicData != this) {
        m_destroyRequested = true;
    }
}

void LoadDynamicData::Start() {
    // A surplus instance still gets its first frame, so it must leave the shared flags and
    // preferences alone.
    if (m_destroyRequested) return;
    isShowingWritePermission = true;
    isShowingLocationPermission = true;
    if (!isCoinageDataLoaded) LoadValuesOffline();
}

// Clears the loaded flag, then loads without consulting it.
void LoadDynamicData::updateMethod() {
    isCoinageDataLoaded = false;
    LoadValuesOffline();
}

// Overwrites all four preferences whatever they hold, unlike LoadValuesOffline, which keeps a text
// that is already there. The unnamed parameter serves only to select this overload.
void LoadDynamicData::updateMethod(LoadDynamicData*) {
    engine::Prefs::SetString(kCoinMultiplierKey, GameDataManager::SinglePlayerCoinMultiplierData());
    engine::Prefs::SetString(kMultiplayerCoinMultiplierKey, GameDataManager::MultiPlayerCoinMultiplierData());
    engine::Prefs::SetString(kOutfitCategoryKey, GameDataManager::SinglePlayerOutfitCategoryData());
    engine::Prefs::SetString(kMultiplayerOutfitCategoryKey, GameDataManager::MultiPlayerOutfitCategoryData());
}

void LoadDynamicData::LoadValuesOffline() {
    const std::string sp = json_coin_multiplier();
    // A stored text is written back unchanged. When the built-in text is missing too, an empty one
    // is stored, so the next load tries the resource again.
    json_coin_multiplier(sp.empty() ? LoadTextResource(kSpCoinMultiplier).value_or(std::string()) : sp);
    const std::string mp = json_multiplayer_coin_multiplier();
    json_multiplayer_coin_multiplier(mp.empty() ? LoadTextResource(kMpCoinMultiplier).value_or(std::string()) : mp);
}

std::string LoadDynamicData::json_coin_multiplier() { return engine::Prefs::GetString(kCoinMultiplierKey); }
void LoadDynamicData::json_coin_multiplier(const std::string& v) { engine::Prefs::SetString(kCoinMultiplierKey, v); }
std::string LoadDynamicData::json_multiplayer_coin_multiplier() {
    return engine::Prefs::GetString(kMultiplayerCoinMultiplierKey);
}
void LoadDynamicData::json_multiplayer_coin_multiplier(const std::string& v) {
    engine::Prefs::SetString(kMultiplayerCoinMultiplierKey, v);
}
std::string LoadDynamicData::json_outfit_category() { return engine::Prefs::GetString(kOutfitCategoryKey); }
void LoadDynamicData::json_outfit_category(const std::string& v) { engine::Prefs::SetString(kOutfitCategoryKey, v); }
std::string LoadDynamicData::json_multiplayer_outfit_category() {
    return engine::Prefs::GetString(kMultiplayerOutfitCategoryKey);
}
void LoadDynamicData::json_multiplayer_outfit_category(const std::string& v) {
    engine::Prefs::SetString(kMultiplayerOutfitCategoryKey, v);
}
