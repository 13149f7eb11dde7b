#pragma once
// The special-event manager: holds the set configuration, the loaded event set and the
// selected event, and answers every special-event question of the game. Level queries
// address the selected event's levels by level index; an index outside the level list,
// or no levels data, answers none, empty or the defaults.
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "core/EventData.h"
#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/OutfitDatas.h"
#include "core/Table.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "events/SpecialEventConfig.h"
#include "events/SpecialEventSet.h"

class SpecialEventFacts;

namespace engine {
class AssetBundle;
class Label;
class WebRequest;
}  // namespace engine

class SpecialEventHandler : public engine::Component {
public:
    static inline SpecialEventHandler* instance = nullptr;
    // The data and content layers' questions about special events read instance
    // (events/SpecialEventAnswers.cpp).
    SpecialEventHandler();
    // The manager's answers to the analytics catalogue's special-event questions (event
    // names, the level's theme and name, levels played, mega-reward stars, bot levels, the
    // milestone reward); they read instance. Installed at start-up.
    static SpecialEventFacts& AnalyticsFacts();
    static constexpr const char* DEBUG_TAG = " :: SpecialEventHandler :: ";
    static constexpr const char* kDefaultBanner = "ui/special_event_banner";
    static constexpr const char* kDefaultNextEventBanner = "ui/special_event_next_banner";
    static constexpr const char* kDefaultLevelSelectBgColor = "#F6D7E4";
    static constexpr const char* kCoinIcon = "ui/icon_coin";
    static constexpr const char* kDiamondIcon = "ui/icon_diamond";
    static constexpr const char* kMegaRewardIcon = "ui/icon_mega_reward";

    SpecialEventConfigSet configSet;
    int selectedSpecialEventId = 0;  // event index of the selected event

    // ---- the manager: set configuration, set bundle, levels bundles ----
    // The set bundle's base address; a set configuration's non-empty "bundleUrl" replaces it.
    static constexpr const char* kContentServerPath = "/content/pmk/Android/3_2/special_events/event1/test1/Android/";
    static inline std::string AssetBundleBaseUrl = std::string("https://content.lookduel.example") + kContentServerPath;
    static inline bool isLoadedConfigration = false;
    static constexpr const char* REMOTE_KEY = "SpecialEvent_Config";
    static constexpr const char* kNoInternetMessage = "Please connect to the network and try again.";
    static constexpr const char* kNoInternetButton = "OK";
    static constexpr const char* kTimeoutPanel = "DownloadTimeout";
    static constexpr float kStallSeconds = 20.0f;
    // Largest set or levels bundle accepted from the network.
    static constexpr std::size_t kMaxBundleBytes = std::size_t{64} * 1024 * 1024;
    // Raised once a set has been instantiated.
    static inline std::vector<std::function<void()>> specialEventAssetInitilizeComplete;
    // Raised once the special-event banners have been downloaded (the hub's tile refreshes).
    static inline std::vector<std::function<void()>> onDownloadedSpecialEventBanners;

    // The progress panel of a levels download (drawn by the special-event screens).
    bool progressUICanvas = false;  // shown
    float progressbar = 0.0f;       // 0..100
    std::string text;
    double m_systemMemoryAvailable = 0;  // MB free when the levels load started
    float m_timeOutTimer = 0.0f;
    float m_downloadProgess = 0.0f;
    std::shared_ptr<engine::WebRequest> levelsDataWebRequest;
    engine::RoutineHandle m_downloadRutine, progressbarRutine;
    engine::RoutineHandle m_setRoutine;  // the set bundle routine of the last configuration
    // What the last levels load ended in (for the screens and tests).
    std::string lastLevelsError;

    void Awake() override;
    void Start() override;
    void Update() override { OnUpdate(); }
    void OnDisable() override;
    void OnDestroy() override;

    void InitSpecialEventHadndler();
    void OnRemoteConfigLoadedAction();
    // Takes in a set configuration text (empty: the cached one) and starts the set bundle routine.
    void initSpecialEvent(const std::string& configText);
    engine::Routine checkAndDownloadMetaAssetBundle();
    void instantiateSpecialEventObject();
    void checkAndResetSpecialEvents(bool resetProgression);
    void resetAssetBundleData();
    // The player enters the selected event (from the event card: true).
    void EnterEvent(bool fromChapterSelect);
    engine::Routine checkAndDownloadLevelsDataAssetBundle(bool fromChapterSelect);
    void loadLevelsData(bool fromChapterSelect);
    void openSpecialEventsList();
    engine::Routine progress(std::shared_ptr<engine::WebRequest> request, std::string bundleName);
    bool isRequestOn(const std::shared_ptr<engine::WebRequest>& request) const;
    void disposeLevelsWebRequest();
    void cancelDownload(bool fromButton);
    void TimeOut();
    void fetchConfig() {}
    void OnUpdate();
    // The stored version of a cached bundle; -1 when none is stored.
    static int StoredVersion(const std::string& bundleName);

    // Takes in an instantiated set (the set bundle's events); the selected event stays by index.
    void SetEventSet(std::shared_ptr<SpecialEventSet> set);
    // Forgets the set and every levels data loaded with it.
    void ClearEventSet();
    // Parses a levels data for the selected event and keeps it there; false (logged, with
    // the reason in *error) for texts that break their formats: the event gets no levels data.
    bool SetLevelsData(std::shared_ptr<SpecialEventLevelsData> data, std::string* error = nullptr);

    // ---- availability, set and event look ----
    bool isSpecialEventAvailable() const;
    bool isMetaBundleDownloaded() const { return isSpecialEventAvailable(); }
    SpecialEventSet* getEventSet() const { return m_set.get(); }
    // A set configuration's bundle is being read or fetched (its set is on its way).
    bool IsTakingInSet() const { return m_setRoutine.IsRunning(); }
    SpecialEvent* getSpeciEventFromSet(int eventIndex) const;
    SpecialEvent* getFirstSpeciEventFromSet() const { return getSpeciEventFromSet(0); }
    std::string getSpecialEventBanner(int eventIndex) const;
    std::string getNextSpecialEventBanner(int eventIndex) const;
    std::optional<std::string> getSpecialEventModel(int eventIndex) const;
    std::array<float, 2> getSpecialEventModelPos(int eventIndex) const;
    std::array<float, 2> getSpecialEventModelScale(int eventIndex) const;
    std::string LevelSelectBgColor() const;
    std::string SpecialEventBanner() const { return kDefaultBanner; }
    std::string NextEventBanner() const { return kDefaultNextEventBanner; }
    std::string getRewardIcon(EventRewardType type) const;
    bool isCurrentSpecialEventCompleted() const { return false; }

    // ---- progression, timing and unlock ----
    SpecialEventProgression* getCurrentEventProgression() const;
    SpecialEventProgression* getEventProgression(int eventIndex) const;
    SpecialEventProgression* getEventProgressionWithEventId(int eventId) const;
    SpecialEventProgression* getFirstEventProgression() const { return getEventProgression(0); }
    void printAllAvilableProgressions() const;
    static bool IsNewContentOrNewLevelsEvent();
    static bool IsUseNewEventHEadersAndTitle();
    static bool IsExlcluiveContent();
    bool isRewardAvailableToCollect() const;
    // Epoch ms (UTC) at which the next event starts; nothing without a set or a readable time.
    std::optional<int64_t> getNextEventStartTime() const;
    static int getSpecialEventUnlockLevel();
    static int UnlockLevelRemain();
    // The single-player and multiplayer levels played, less the first levels a list opens
    // counted before they are played (opened, no score yet): what the lock texts count.
    static int LevelsPlayedTowardsUnlock();
    // The event id of the current progression; nothing when there is none.
    std::optional<int> currentEventProgressionID() const;

    // ---- milestones of the selected (or given) event ----
    std::vector<EventMilestoneRewards> GetMilestoneRewards() const;
    std::optional<EventMilestoneRewards> GetMilestoneReward(int milestoneIndex) const;
    std::optional<EventMilestoneRewards> getMegaReward() const { return getMegaReward(selectedSpecialEventId); }
    std::optional<EventMilestoneRewards> getMegaReward(int eventIndex) const;
    int getMegaRewardIndex() const { return getMegaRewardIndex(selectedSpecialEventId); }
    int getMegaRewardIndex(int eventIndex) const;

    // ---- one level of the selected event ----
    SpecialEventLevelsData* LevelsData() const;
    int gettMaxLevels() const;
    int getMaxLevels() const { return gettMaxLevels(); }
    // The number of levels of that event, from its loaded levels data or else from its levels
    // bundle already on this machine (kept in the data folder at its version, or packaged),
    // read without downloading; nothing when neither is there or the bundle does not read.
    std::optional<int> LocalLevelCount(int eventIndex) const;
    Level_Type getLevelType(int level) const;
    bool isLevelSinglePlayer(int level) const;
    // True when the selected special event's level data marks the level as multiplayer.
    bool isMultiplayerGame(int level) const;
    int getActualLevelNumber(int level) const;
    // The configured multiplier where the event's list reaches the index, else the level's own.
    float getCoinMultiplier(int level) const;
    float getCoinMultiplerFromConfig(int level) const;
    const OutfitFilter* getOutfitFilterForCateogory(int level, MyGame::Category category) const;
    std::vector<int> getLevelOrder() const;
    // The special event's item list of that kind; nullptr when it has no levels data.
    std::vector<Table>* GetSourceTable(TableType type);
    const OutfitDatas* getOutfitData(MyGame::Category category) const;
    std::vector<std::string> GetHairPurchaseData(int itemId, const std::string& fieldName) const;
    bool isItemExclusive(MyGame::Category category, const std::string& itemName) const;
    // The special event's own price of the item; nothing for Skintone or without level data.
    std::optional<LockedItemCategory> GetItemCost(MyGame::Category category, const std::string& itemName) const;
    std::vector<std::string> GetTaggedItemsForLevel(int level, MyGame::GameMode mode, const std::string& tag) const;
    // The bundle record of a special-event level by level number; nullptr without one.
    const AssetBundleLevelInfo::AssetBundleLevelInfoData* getAssetBundleLevelInfo(int levelNumber) const;
    std::string GetScoringDataForLevel(int level) const;
    std::optional<std::string> getEventHeader(int level) const;
    int GetEventHeaderIndex(int level) const;
    // The localisation keys of a level's name and details.
    std::pair<std::string, std::string> EventTextKeys(int level) const;
    // Fills the two labels with the level's name and details (a key without text leaves
    // its label as it is).
    void HandleEventsData(int level, engine::Label& nameLabel, engine::Label& detailsLabel) const;

    // ---- catalogue queries for one level ----
    // Never null: an empty catalogue when nothing answers.
    EventsContestDataObject* getEventContest(MyGame::GameMode mode, int level);
    std::string getEventName(int level) const;
    std::string getEventType(int level) const;
    std::string getThemeTagName(int level) const;
    MyGame::SubCategory getSubCategory(int level) const;
    std::vector<std::string> getCanvas(int level) const;
    MyGame::CharacterPose CharacterPose(int level) const;
    std::string MoldelId(int level) const;
    std::string StyleTip(int level) const;
    // The item categories of a special-event level; nothing known: empty.
    std::vector<MyGame::Category> getCategory(int level) const;
    std::vector<MyGame::Category> getCategory(MyGame::GameMode, int level) const { return getCategory(level); }
    std::vector<MyGame::Category> Category(int level, const std::vector<MyGame::Category>& except) const;
    std::vector<std::vector<std::string>> GetBotScoresList(int level, int listType) const;

private:
    SpecialEvent* Selected() const { return getSpeciEventFromSet(selectedSpecialEventId); }
    const SpecialEventLevel* LevelOf(int level) const;
    // Rule A: the main catalogue of the level's mode for a replaying single- or multiplayer level.
    const EventsContestDataObject* RuleA(int level, int* id) const;
    // Rule B: the multiplayer catalogue for a multiplayer level, else the single-player one.
    const EventsContestDataObject* RuleB(int level, int* id) const;
    // MoldelId's rule: Rule A, falling back to the catalogue of the current game mode.
    const EventsContestDataObject* RuleModel(int level, int* id) const;

    std::shared_ptr<SpecialEventSet> m_set;
    std::shared_ptr<engine::AssetBundle> specialEventaMetaAssetBundle;
    EventsContestDataObject m_emptyContest;
    int m_remoteConfigSubscription = -1;
    // Loads a levels bundle into the selected event; false (logged) when it does not load.
    bool KeepLevelsBundle(std::shared_ptr<engine::AssetBundle> bundle, const std::string& where);
    std::string EventEnglishName() const;
};
