#pragma once
// The styling screen: the controller of the "Ingame" scene, where the player dresses the
// model for one level. Reached through instance (none outside the scene). The lock panel
// and the submission answer through the hooks below; the preview's card and popup, the
// hints and the level info panel are reached through the parts the scene builder hands over.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/PixelImage.h"
#include "ui/ScreenPresence.h"

class CanvasCategory;
class CharacterModel;
class InCompleteStylingPopup;
class InGameScoreReport;
class LevelInfoPanel;
class LockedItemPanel;
class PreviewSubmission;
class StoragePermission;
class ToggleClosetPopup;
class ToggleNoInternetPopup;
class TogglePreviewLockedPopup;
class EventInfo;
class Table;
class ThumbnailContentHolderHandler;
class SidePanelUIHandler;
namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// A subscription list with (canRefresh, state), for OnUpdateMandatoryItem.
class MandatoryNotification {
public:
    using Handler = std::function<void(bool canRefresh, int state)>;
    // Adds a handler; returns the id to remove it with.
    int Add(Handler h);
    void Remove(int id);
    // Calls every handler; a handler that throws is logged and the rest still run.
    void Raise(bool canRefresh, int state);
    void Clear() { m_handlers.clear(); }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_next = 1;
};

// The calls other components of the styling session answer, connected by the screen's
// builder (BuildIngameScene) and dropped with the screen. Call them through the methods
// below: an unset hook is a builder's fault and logs an error line naming it.
struct StylingHooks {
    // A priced item the player cannot afford / can afford was tapped (its id).
    std::function<void(const std::string&itemId)> displayNotEnoughCoin, displayLockedScreen;
    // An open lock panel is to close.
    std::function<void()> hideLockScreen;
    // A worn locked item is to be taken off (before the tabs are rebuilt).
    std::function<void()> removeLockedItem;
    // The look is submitted (the submit button, or the sign-in panel's submit).
    std::function<void()> submit;

    void DisplayNotEnoughCoin(const std::string& itemId) const;
    void DisplayLockedScreen(const std::string& itemId) const;
    void HideLockScreen() const;
    void RemoveLockedItem() const;
    void Submit() const;
};

class InGameScript : public engine::Component {
public:
    static inline InGameScript* instance = nullptr;
    static constexpr const char* kTag = "[InGameScript:] ";
    static constexpr const char* kNoCharacterError =
        "[InGameScript:] QLN_ERROR: SOMETHING WENT WRONG COULDN'T INSTANTIATE CHARACTER ";
    static constexpr const char* kZoomInSprite = "styling_zoom_in";
    static constexpr const char* kZoomOutSprite = "styling_zoom_out";
    // The make-up footer's alpha while the face is zoomed in.
    static constexpr float kFooterZoomedAlpha = 0.7f;
    static constexpr const char* kCategoryCountLog = "[InGameScript:] myCats.Count:::::::::::::::::::::";

    // Mandatory-category state: 0 when the screen opens, 1 once the player was told which
    // mandatory categories are empty.
    static inline int mandatoryState = 0;
    static inline MandatoryNotification OnUpdateMandatoryItem;
    static inline bool hijabAlertShownForHair = false, hijabAlertShownForJewellery = false,
                       hijabAlertShownForDress = false;
    static inline StylingHooks hooks;

    // True when the running level is played against a bot.
    static bool isMultiPlayerGameplay();
    // Shuffles in place (one pass over the game's random source) and returns the list.
    static std::vector<Table>& shuffleList(std::vector<Table>& list);

    // --- read by other components ---
    std::string EventType;
    std::string eventCategory;
    MyGame::Category currentCategory = MyGame::Category::Dress;
    bool isGamePlayActive = false;
    bool submitCreation = false;
    // A submission of the look is running (from the submit button or the sign-in panel).
    bool IsSubmitting() const { return m_isSubmitting; }
    bool isZoomedCamera = false;
    bool isBGOpen = false;
    // The searching-for-ads popup's retry was answered "yes" while this screen is up.
    void MarkSearchingAdsRetry() { m_searchingAdsRetryButton = true; }
    bool SearchingAdsRetryMarked() const { return m_searchingAdsRetryButton; }
    bool m_canShowAds = false;
    std::string pauseScreenProductId;
    // The tapped locked item, as its thumbnail tells it: the thumbnail's picture, the item,
    // its price and the type it was tapped as ("perfect", "hot", "free" or "locked").
    void TappedLockedItem(std::shared_ptr<engine::Sprite> picture, const std::string& item,
                          const std::optional<LockedItemCategory>& price, const std::string& itemType);
    const std::string& ItemType() const { return m_itemType; }
    const std::string& currentItem() const { return m_currentItem; }
    const std::shared_ptr<engine::Sprite>& selectedThumbNailSprite() const { return m_selectedThumbNailSprite; }
    const std::optional<LockedItemCategory>& lockedItemCategory() const { return m_tappedPrice; }
    int VideoCount = 0;
    bool isItemLocked = false, lockedItemApplied = false;
    int lockedItemID = 0;
    std::string CANVASOPTION;
    std::vector<std::string> UnlockedLimitedTimeItems;
    // Lists the item as unlocked for a limited time (a name already listed stays once).
    void AddUnlockedLimitedTimeItem(const std::string& itemName) {
        if (std::find(UnlockedLimitedTimeItems.begin(), UnlockedLimitedTimeItems.end(), itemName) ==
            UnlockedLimitedTimeItems.end())
            UnlockedLimitedTimeItems.push_back(itemName);
    }
    // Shows the video count of the item whose video was just counted.
    void ShowVideoCount(int videoCount) { VideoCount = videoCount; }
    // The hijab (or hijab dress) worn by the player's model, as its model reports it, and the
    // last hijab piece put on with the item type it was tapped as (for the hint's report).
    bool IsHijabApplied() const { return m_isHijabApplied; }
    void IsHijabApplied(bool value) { m_isHijabApplied = value; }
    bool IsHijabDressApplied() const { return m_isHijabDressApplied; }
    void IsHijabDressApplied(bool value) { m_isHijabDressApplied = value; }
    // Records name as the hijab piece worn, with the tapped item's type.
    void RecordHijab(const std::string& name) {
        m_hijabName = name;
        m_hijabItemType = m_itemType;
    }
    const std::string& HijabName() const { return m_hijabName; }
    const std::string& HijabItemType() const { return m_hijabItemType; }
    std::string GA_ITEMUSED;
    std::map<MyGame::Category, int> mandatoryItems;
    std::vector<MyGame::SubCategory> mySubcat;
    bool IsMakeupOpen() const { return isMakeupOpen; }
    bool isMakeupOpen = false;

    // The player's model (null until the screen starts, or when it could not be made).
    CharacterModel* m_playerCharacter = nullptr;
    // Submissions handed to the submit hook (counted for the look's callers).
    int uploads = 0;
    int refreshCount = 0;

    // The level's categories and the player's look record (held by the level context).
    static std::vector<MyGame::Category>& ItemCategory();
    static EventInfo& myEvent();
    // Hot, perfect and relevant item ids of the level (filled on first use).
    const std::vector<std::string>& GetRecommended();
    const std::vector<std::string>& GetMustHave();
    const std::vector<std::string>& GetRelevant();

    // The current look: what each category wears and whether it is only tried on.
    struct LookEntry {
        MyGame::Category category;
        int index;     // > 0: worn
        bool triedOn;  // a locked item worn for trying on
    };
    std::vector<LookEntry> CurrentLook() const;
    // The dressed model (and background) drawn off screen at width x height; an empty
    // image when there is no display or no model.
    engine::PixelImage DrawLookOffscreen(int width, int height);
    // The object that holds the background and the model (what the look picture draws).
    engine::GameObject* LookRoot() const { return m_lookRoot; }

    // --- set-up ---
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Each step: limited-time unlocks that ended leave the list, and a worn one leaves the
    // look (its category is emptied; the mandatory rule is checked again).
    void Update() override;

    // Lets the bundle loader unload the loaded bundles a little later.
    void UnloadBundles();
    // Offers the new content (the popup's "NewContentAlert" panel) when the network is
    // reachable; without it the no-internet panel says so.
    void downloadAll();
    // A bot match's screen has loaded (told by the opponent search, which then loads the
    // bot's look): the level info panel's badge leaves its waiting state.
    void StartOnlineTimer();

    // Reloads the thumbnails of the selected tabs (ignored while a submission runs).
    void RefreshThumbnails();
    // The level's default background.
    void SetDefaultBg();
    void loadActualImages();
    // The packaged image name of a theme's default background.
    static std::string DefaultBackgroundName(const std::string& theme);
    // The model family of a model name ("" for others).
    static std::string HandleModelName(const std::string& modelName);
    // A picture file's sprite, of the size its header names, its pixels decoded on a worker
    // (clear until they are in, and for good when the data past the header are damaged,
    // logged); null when missing, or (logged) unreadable, above the picture cap, or naming no
    // size or one beyond the picture limits.
    static std::shared_ptr<engine::Sprite> LoadPNG(const std::string& filePath);
    // The lower-tab label word for a tab of the selected side category.
    static std::string LowerTabWord(MyGame::SubCategory tab, MyGame::Category sideCategory);

    void getMySubCategories(bool normal);
    void addLowerButton(MyGame::SubCategory cat);
    void loadThumbnailBundles();
    // A wardrobe's pictures could not be fetched offline: the no-internet hint (not for
    // Hair or Skintone).
    void showToggleNoInternetPopup();
    void LoadMyThumbNails();
    // Waits a frame at a time for the thumbnail panels, then has them show the row (a later
    // request replaces one still waiting).
    engine::Routine Loadthumbnails(MyGame::Category cat, MyGame::SubCategory sCat, bool isShop);

    // --- applying items ---
    void takeActionFromThumbnail(const Table& table, engine::Color overlay, bool isLocked);
    void takeActionFromThumbnail(const Table& table);
    void takeActionFromLockedThumbnail(const Table& table);
    void InitPreviewButton();
    void UpdateMandatoryItem(bool canRefresh, int state);
    bool AllMandatoryItemApplied() const;
    void ClearAccessory();
    void performSideCanvasClick(MyGame::Category cat);
    void performLowerCanvasClick(MyGame::SubCategory cat);
    void openBG();
    void ToggleMakeup();
    void OpenSelectedCanvas(MyGame::Category category);
    void onClickMakeupLocked();
    void hideOtherCategoryPanel();
    void onClickOtherCategoryNO();
    void onBackPressed();
    void OnBackButtonHandler(bool isFromDeviceBackButton);
    // The pause button: the pause screen, with the feedback and settings sources of a pause.
    void onClickPauseButton();
    // Pauses the level (the pause screen) unless the preview or the brief shows or an
    // in-game purchase is running; the purchase mark is cleared either way.
    void PauseGame(const std::string& source);
    // Closes the colour choice panel (when the screen has one).
    void hideMultiColorPanel();
    // The brief's own buttons open and close it; these two are kept for the controls that
    // name them and do nothing.
    void showTipPanel(bool /*triggerEvent*/) {}
    void hideTipPanel() {}
    // The submit button: hands the look to the submit hook once per submission.
    void uploadPicOnServer();
    // The sign-in panel's submit: the look goes up as a running submission.
    void SubmitFromSignIn();
    void onClickSubmit();
    void onClickPreview();
    void onClickPreviewGrey();

    // --- the preview (the look with its score card, submit and restyle) ---
    // Shows the preview panel over the full figure; the styling controls hide.
    void onClickPreviewButton();
    // Back to styling: the preview and the incomplete-styling popup hide, the controls show.
    void hidePreviewPanel();
    bool IsPreviewShowing() const;
    // The preview's submit: submits, or in a level against a bot with a mandatory category
    // still empty shows the incomplete-styling popup instead.
    void onClickSendToClient();
    // Sets submitCreation; clears it when a mandatory category is empty in a bot level.
    void CheckForMissingOutfit();
    // Opens the incomplete-styling popup with the level's mandatory categories.
    void ShowFinishStyleAlert();
    // A submission stopped before scoring (no network): the screen is no longer submitting
    // and stays on the preview until restyle or the back key.
    void OnSubmissionStopped();
    // The preview's restyle: back to styling, gameplay active, the submission reset.
    void onClickRestyle();
    // The confirmation of leaving the level: to the style diary through the loading screen.
    void OnClickYesButtonEventFromSinglePlayer();
    // The tip button: the level info panel unless it already shows.
    void OnClickShowTip();
    // A bot match's time left for the level info panel (0 or less hides a shown panel).
    void ShowTimeDescription(int timeRemaining);

    // --- pictures and sharing from the preview ---
    static constexpr const char* kCameraFlashAnimation = "camera_flash";
    static constexpr float kPictureStepDelay = 0.5f;
    static constexpr float kFlashFadeSeconds = 0.45f;
    static constexpr const char* kShareClickEvent = "share_click";
    // The camera button: the look saved as a picture; half a second later the camera sound
    // and the flash, half a second after that the perfect-snap panel (while the preview
    // still shows) and the button usable again. Ignored while a picture is being taken.
    void onclickCameraBtn();
    bool IsTakingPicture() const { return m_takingPicture; }
    // The share panel over the hidden preview, and back.
    void gotoNextSharePanel();
    void hideSharePanel();
    // The share panel's share: half a second later the look is shared (export folder and
    // toast) and the preview returns. A second tap during the wait shares nothing more.
    void ShareScreenShotClicked();
    // The perfect-snap panel's share: the panel hides, half a second later the share is
    // counted and the look shared as above.
    void onClickPerfectSnapBtn();
    void HidePerfectSnapPopup();
    // The brand showcase popup of the popup scene.
    void showCaseYourBrand();

    // --- face zoom ---
    struct HairCameraProps {
        std::string modelId;
        engine::Vec2 localPosition;  // the face point the zoom centres on, model-local
        float fieldOfView;           // degrees
    };
    void UpdateZoomCamFOV();
    void ToggleZoom();
    bool getIsZoomed() const { return isZoomedCamera; }
    // The zoomed camera's current field of view and position (model-local focus point).
    float ZoomFieldOfView() const { return m_camFov; }
    engine::Vec2 ZoomPosition() const { return m_camPos; }
    // Sets the zoomed camera directly (applies it to the model view).
    void SetZoomCamera(float fov, engine::Vec2 position);
    float zoomInCamFOV = 40, zoomOutCamFOV = 116;
    engine::Vec2 zoomInCamPosition{0, 0}, zoomOutCamPosition{0, 0};
    std::vector<HairCameraProps> hairCameraProperties;

    // Scene parts the builder hands over (found by name in the scene).
    struct Parts {
        engine::GameObject* lookRoot = nullptr;   // background + model area (the "camera" view)
        engine::GameObject* modelArea = nullptr;  // parent of the model
        engine::Image* bgsSprite = nullptr;       // the background layer
        engine::GameObject* lowerPanel = nullptr;
        engine::GameObject* lowerTabPanel = nullptr;
        engine::GameObject* previewPanel = nullptr;
        engine::GameObject* otherCategoryPanel = nullptr;
        engine::GameObject* PreviewButton = nullptr;
        engine::GameObject* PreviewButtonGrey = nullptr;
        engine::GameObject* ButtonClear = nullptr;
        engine::GameObject* zoomButton = nullptr;
        engine::Image* zoomButtonImage = nullptr;
        engine::GameObject* makeUpFooter = nullptr;
        engine::GameObject* multiColorPanel = nullptr;  // the colour choice of an item (none built yet)
        engine::GameObject* submitButton = nullptr;
        engine::GameObject* submitButtonOnline = nullptr;
        engine::GameObject* m_BackButton = nullptr;
        SidePanelUIHandler* sidePanel = nullptr;
        // The styling controls the preview hides (side panel, lower panel, top buttons).
        engine::GameObject* uiPanel = nullptr;
        engine::GameObject* btnSendToClient = nullptr;
        engine::GameObject* btnRestyle = nullptr;
        engine::GameObject* btnScreenshot = nullptr;
        engine::GameObject* btnShare = nullptr;
        engine::GameObject* tipButton = nullptr;
        // Over the preview: the panel offering to share a picture just taken, the share
        // panel, and the white flash of the camera.
        engine::GameObject* perfectSnapPanel = nullptr;
        engine::GameObject* sharePanel = nullptr;
        engine::Image* cameraEffect = nullptr;
        // The leave-the-level question the back key ends on.
        engine::GameObject* backPopup = nullptr;
        // The collaborating components (any may be missing; the screen then skips them).
        InGameScoreReport* inGameScoreReport = nullptr;
        InCompleteStylingPopup* inCompleteStylingPopup = nullptr;
        PreviewSubmission* submission = nullptr;
        StoragePermission* storagePermission = nullptr;  // asked before a picture is saved or shared
        LevelInfoPanel* m_levelInfoPanel = nullptr;
        TogglePreviewLockedPopup* togglePreviewLockPopup = nullptr;
        ToggleClosetPopup* toggleClosetPopup = nullptr;
        ToggleNoInternetPopup* toggleNoInternetPopup = nullptr;
        LockedItemPanel* lockPanel = nullptr;
    } parts;
    engine::Image* bgsSprite() const { return parts.bgsSprite; }
    // The category of the selected side tile (None before the first).
    MyGame::Category SelectedSideCategory() const;
    // Builds one lower tab under the tab bar (the tab template; set by the scene builder).
    std::function<CanvasCategory&(engine::GameObject& bar, int index)> lowerTabPrefab;
    // Where the model area rests under the full-body camera.
    engine::Vec2 modelAreaHome{0, 0};

private:
    engine::RoutineHandle m_loadThumbnails;
    bool m_isSubmitting = false;
    bool m_isHijabApplied = false, m_isHijabDressApplied = false;
    std::string m_hijabName, m_hijabItemType;
    std::string m_itemType, m_currentItem;
    std::shared_ptr<engine::Sprite> m_selectedThumbNailSprite;
    std::optional<LockedItemCategory> m_tappedPrice;
    bool m_searchingAdsRetryButton = false;
    void InitHotPerfectItems();
    void setEventDetails();
    void getMyCategories();
    void ShowHijabHint(MyGame::Category cat);
    void ApplyCamera();
    void onClickShareBtn();
    void ClearSubmissionFlags();
    void PlayCameraFlash();
    bool m_takingPicture = false;
    static std::string SideCategoryName(MyGame::Category c);
    engine::GameObject* m_lookRoot = nullptr;
    std::optional<std::vector<std::string>> m_recommended, m_mustHave, m_relevant;
    int m_mandatorySubscription = 0;
    float m_camFov = 116;
    engine::Vec2 m_camPos{0, 0};
    bool m_zooming = false;
    bool m_fullBodyCamera = false;  // the preview shows the whole figure whatever the tab
    ScreenPresence::Registration m_presence;
    MyGame::Category m_lockedCategory = MyGame::Category::None;
    MyGame::Category m_sideCategory = MyGame::Category::None;
    std::string m_theme;
};
