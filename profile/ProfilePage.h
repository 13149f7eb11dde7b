#pragma once
// The profile page, the second screen the "Profile" scene can hold (nothing in the game
// opens it; tests do): the statistics by the same rules as the profile screen, the
// style-diary and style-event galleries of saved-look cards (newest name first, pages of
// four), the closet's item cards, and the look viewer with share, replay, more designs and
// close. Its own back handling closes the storage prompt, then the viewer, then the page.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/PixelImage.h"
#include "profile/ProfileBundleCache.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Scene;
class Slider;
class Sprite;
}  // namespace engine
class StoragePermission;
namespace QLN {
class Pellucan;
}

// One saved-look card of the page's galleries.
class CreationScripts : public engine::Behaviour {
public:
    engine::Image* modelImage = nullptr;
    engine::Image* crownImage = nullptr;
    engine::Label* eventNameText = nullptr;
    engine::Label* scoreText = nullptr;
    // The header's name, and the two names given as plain text (init).
    engine::Label *eventNameHeaderText = nullptr, *eventNameTextMultiplayer = nullptr,
                  *eventNameHeaderMultiplayer = nullptr;
    engine::Image* bgImage = nullptr;
    std::filesystem::path m_file;
    int m_level = -1;  // -1: the name holds no valid level (no replay, no designs)
    bool IsOffline() const;
    // Fills the card from a saved picture's path; only the path and isWon are read.
    void initObject(const std::string& profileLocation, const std::string& themeName, const std::string& score,
                    const std::string& bgURL, const std::string& isWon);
    // Fills the card from given values: the plain names show themeName, the score text score,
    // the background the downloaded "online_images/bg/" picture named by bgURL's last part.
    void init(const std::string& profileLocation, const std::string& themeName, const std::string& score,
              const std::string& bgURL, const std::string& isWon);
    // The picture of a PNG file; null when there is none or it does not decode.
    static std::shared_ptr<engine::Sprite> LoadPNG(const std::string& filePath);
    void openFullScreenView();
};

// One closet card: an item's thumbnail.
class UnlockOutfitScript : public engine::Behaviour {
public:
    engine::Image* itemImage = nullptr;
    std::string m_itemId;
    bool m_done = false;  // the thumbnail request ended (with or without a picture)
    void initObject(const std::string& itemID, int arrIndex);
    engine::Routine HandleImageDisplay(std::string itemID);
};

class ProfilePage : public engine::Behaviour {
public:
    static inline ProfilePage* instance = nullptr;
    static constexpr const char* OFFLINE = "offline";
    static constexpr const char* ONLINE = "online";
    static inline std::string currentMode = "closet";
    static constexpr int kPageSize = 4;
    static constexpr const char* kTabSelected = "button_pink";
    static constexpr const char* kTabUnselected = "button_purple";

    StoragePermission* storagePermission = nullptr;
    QLN::Pellucan* uni = nullptr;
    engine::GameObject *unlockItemContent = nullptr, *closetScroller = nullptr, *styleDiaryLooksPanel = nullptr,
                       *styleEventLooksPanel = nullptr, *ParentOutfitHolderStyleDiary = nullptr,
                       *ParentOutfitHolderStyleEvent = nullptr, *sharePanel = nullptr, *closeButton = nullptr,
                       *shareButtons = nullptr, *loadingScreen = nullptr, *btnLoadMore = nullptr, *btnReplay = nullptr,
                       *btnDesigns = nullptr, *btnShare = nullptr, *playerImageObject = nullptr,
                       *defaultImage = nullptr;
    engine::Label *userName = nullptr, *averageScore = nullptr, *averageRate = nullptr, *levelsPlayed = nullptr,
                  *eventParticipated = nullptr, *closetValue = nullptr, *coinsEarned = nullptr,
                  *styleEventName = nullptr, *styleDiaryName = nullptr, *styleDiarySharePanelScore = nullptr;
    engine::GameObject *itemAlert = nullptr, *lookAlertStyleDiary = nullptr, *lookAlertStyleEvent = nullptr;
    engine::Image* playerImage = nullptr;
    engine::Image* m_displayScreenShot = nullptr;
    // The two top tabs (my looks, my closet), the closet's load-more button and content.
    engine::Image *myLookButton = nullptr, *myClosetButton = nullptr;
    engine::Label *myLookText = nullptr, *myClosetText = nullptr;
    engine::GameObject *btnLoadMore_Closet = nullptr, *closetContentView = nullptr;
    engine::Slider* progressBar = nullptr;
    std::function<CreationScripts&(engine::GameObject& parent)> CreationPrefab;
    std::function<UnlockOutfitScript&(engine::GameObject& parent)> unlockedItemPrefab;

    std::optional<std::string> screenShot;  // the picture on view, the PNG bytes it was saved as, for sharing
    int singlePlayerLevelToReplay = -1;
    int viewLevel = -1;  // the level of the look on view
    MyGame::GameMode viewMode = MyGame::GameMode::SinglePlayer;
    std::filesystem::path viewFile;
    int styleDiaryViewStartCounter = 0, styleEventsViewStartCounter = 0;
    bool loadMoreClicked = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void setDetails();
    // The closet value: coin prices of the coin-bought unlocked items (stored when computed).
    int CalculateTotalCoins();
    engine::Routine StartSinglePlayer();
    engine::Routine FetchMultiplayerData();
    void openLooks();
    void openStyleDiary();
    void openStyleEvent();
    void DisplayStyleEvent();
    void LoadMoreEvents();
    void openCloset();
    void initializeProfileData();
    // The opening: the my-looks tab drawn selected, the style diary's first page, then the
    // closet scrolled to its top.
    engine::Routine StartLoadingItems();
    void FlipButtonSprite(engine::Image* buttonImage, engine::Label* buttonText, bool isSignal,
                          const std::string& buttonName);
    // Both top tabs take taps or not.
    void disableButtons(bool isInteractable);
    void DisplayMultiplayer();
    // A style-event card from given values (a picture larger than 8 x 8 pixels only).
    void addmyLooks(const std::string& location, const std::string& theme, const std::string& score,
                    const std::string& bgURL, const std::string& isWon);
    void openPageCloset();
    void LoadMoreItems();
    void openStore();
    void profilePicClick();

    // The look viewer.
    void DisplayScreenShot(std::shared_ptr<engine::Sprite> sprite, const std::string& eventName);
    void FullScreenView(const std::string& scoreText, bool btnActive);
    void showShareOption();
    void closeSharePanel();
    void SetActiveButtonScreenShot(bool active);
    void generateScreenshot();
    void ShowNativeShare();
    void Share();
    // The picture on view made ready for sharing (null when none was generated).
    const std::optional<std::string>& GetShareTexture2D() const { return screenShot; }
    // Report the social network chosen and make the picture ready; nothing is shared here.
    void SocialShareFacebook();
    void ShareInstagram();
    bool ReplayStyleDiary();
    void MoreDesigns();
    void OnBackButtonPressed();
    void goBack();

    ProfileBundleCache& Bundles() { return m_bundles; }
    // Cards of a gallery, in order (tests).
    std::vector<CreationScripts*> Cards(bool styleDiary) const;
    bool Loading() const { return m_loading; }

private:
    void SocialShare(const char* source);
    engine::Routine LoadPage(bool styleDiary);
    bool m_loading = false;
    ProfileBundleCache m_bundles;
};

// The "Profile" scene holding the profile page in place of the profile screen.
void BuildProfilePageScene(engine::Scene& scene);
