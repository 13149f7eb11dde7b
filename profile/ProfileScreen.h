#pragma once
// The profile screen of the "Profile" scene: the player's name and picture, the statistics,
// the looks and closet tabs, the preview of a saved look with share and replay, and the
// thumbnail-bundle cache of the closet. It takes the "Loading" overlay away once its
// statistics are filled; the back key closes the storage prompt, then the preview, then
// the screen.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "profile/ProfileBundleCache.h"
#include "profile/ProfileData.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Slider;
class Sprite;
class Toggle;
}  // namespace engine
class PreGameScript;
class StoragePermission;
class MyLooksPreviewPanel;
class ProfileScreenMyLooksPanelUI;
class ProfileScreenMyClosetsPanelUI;
namespace QLN {
class Pellucan;
}

class ProfileScreenGameDetailsUI : public engine::Behaviour {
public:
    engine::GameObject* m_playerDetailsPanel = nullptr;
    engine::Label* m_playerNameText = nullptr;
    engine::Image* m_playerImage = nullptr;
    engine::Slider* m_progressSlider = nullptr;
    engine::Label *m_averageScore = nullptr, *m_levelsPlayed = nullptr, *m_coinEarned = nullptr,
                  *m_diamondEarned = nullptr, *m_averageRating = nullptr, *m_totalWins = nullptr,
                  *m_closetValue = nullptr, *m_diamondClosetValue = nullptr;
    void Awake() override;
    void SetUserData();
    void SetGameDetails();
    void InitProfileScreenGameDetail();
    void OnClickProfileImage();
};

class ProfileScreen : public engine::Behaviour {
public:
    static inline ProfileScreen* Instance = nullptr;
    static constexpr const char* DEBUG_TAG = ProfileBundleCache::DEBUG_TAG;

    ProfileScreenGameDetailsUI* m_gameDetailsUI = nullptr;
    ProfileScreenMyLooksPanelUI* m_myLooksPanelUI = nullptr;
    ProfileScreenMyClosetsPanelUI* m_myClosetsPanelUI = nullptr;
    MyLooksPreviewPanel* m_myLooksPreviewPanel = nullptr;
    StoragePermission* m_storagePermission = nullptr;
    engine::GameObject* m_loadingPanel = nullptr;
    QLN::Pellucan* m_share = nullptr;

    int TotalLevelsPlayed = 0;
    int AverageScore = 0, AverageRating = 0;
    int TotalCoinValue = 0, TotalDiamondValue = 0;
    profile_data::Statistics Stats;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The mode's average (rounded half to even); TotalLevelsPlayed becomes its count.
    int SetGameData(MyGame::GameMode gameMode);
    void CalculateTotalCoins();
    void InitData();
    void PreviewMyLooks(int level, int score, std::shared_ptr<engine::Sprite> sprite, MyGame::GameMode gameMode,
                        const std::filesystem::path& file = {});
    // Shares the saved picture (after the storage check); the PNG written, or nothing.
    std::optional<std::filesystem::path> ShareMyLooks(const std::filesystem::path& file);
    // Starts the style-diary level again; false (logged) for a level outside the list.
    bool ReplayLevel(int level, const std::string& eventName);
    // The replayed level's precaching; then the profile closes, so the level's brief that it
    // opens (over the hub) is the screen on top.
    engine::Routine PrecacheThenMakeWay(PreGameScript* pre);
    void SetActiveLoading(bool active);
    void OnBackButtonHandler();
    void OnClickBackButton();
    void OnValueChanged_LooksCloset(engine::Toggle& toggleObject);

    // The closet's bundles (see ProfileBundleCache).
    engine::Routine GetThumb(std::string itemId, std::string assetBundleName,
                             ProfileBundleCache::SpriteCallback onThumbLoaded);
    bool IsBundleCached(const std::string& bundleName) const { return m_bundles.IsBundleCached(bundleName); }
    void UnloadAllBundles() { m_bundles.UnloadAllBundles(); }
    ProfileBundleCache& Bundles() { return m_bundles; }

    engine::GameObject* m_looksPanel = nullptr;   // the looks tab's object
    engine::GameObject* m_closetPanel = nullptr;  // the closet tab's object

private:
    ProfileBundleCache m_bundles;
    ScreenPresence::Registration m_presence;
};
