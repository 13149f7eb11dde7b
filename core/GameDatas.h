#pragma once
// The data root: one object from the first scene to the end of the process. It holds
// the context of the level being played, the built-in default texts other subsystems
// parse, and runs the data layer's start-up in its fixed order, the first-start and
// app-update steps, the migration of old preference keys and the ad-free video count.
#include <functional>
#include <map>
#include <string>

#include "core/GameVariables.h"
#include "core/Table.h"
#include "engine/Component.h"
#include "core/TextAsset.h"

class GameDatas : public engine::Component {
public:
    static inline GameDatas* instance = nullptr;
    static constexpr const char* kTag = "[GameDatas:] ";
    static constexpr int kMinimumFreeDiskMB = 20;

    // Context of the current level.
    MyGame::GameMode gameMode = MyGame::GameMode::NONE;
    int SinglePlayerEventID = 0, MultiPlayerEventID = 0, SpecialEventID = 0, contestId = 0;
    std::string eventName, eventDescription, onlineInGameBG;
    std::string EventCount = "0";
    std::string _tagText;
    // The submitted look's score and the bot's, whole numbers 0..10 (set by the submission
    // before it loads "CompareScreen" or "ScoreScene"; the look itself is the mode's
    // EventInfo record of the selected event).
    float myCurrentScore = 0, botScore = 0;
    // The bot opponent's look of the next bot match (only the first list is read), drawn by
    // the level context; the opponent's items offered for sale on the compare screen.
    std::vector<std::vector<Table>> BotLook, purchasableItems;
    int timeSpent = 0;
    int HairColorNo = 0;
    std::string AlsoPlayData;  // the parsed also-play list, as JSON text
    std::map<int, std::string> playedEventSort;
    std::function<void()> OnRewardVideoWatched;
    // The side canvas last selected on the styling screen (its category as a number; null: none).
    struct SideCanvas {
        int myCat = 0;
    };
    SideCanvas* sideCanvasSelected = nullptr;
    bool canReloadPromoCaching = false;
    int m_systemMemoryAvailable = 0;
    bool audioListenerEnabled = true;

    // Built-in default texts (formats owned by the offers, rewards and promotion code).
    TextAsset daily_rewards_collection, endScreen_Promo_data_Android, special_offer_data_Android,
        alspPlayDefaultDataAndroid, specialOffer_Seq_data, PauseScreen_Promo_data_android;

    static inline bool isSetting = false;
    static inline std::string video_count_source;

    // Creation: a second copy destroys itself; the first reads the services
    // configuration. Start-up stops (StartUpFailed) when it is unusable.
    void Awake() override;
    // First frame: the fixed start-up order, then the language.
    void Start() override;
    void OnDestroy() override;
    bool StartUpFailed() const { return m_startUpFailed; }

    // The first-start and update steps; once per process (the preloader calls it).
    void HandleUpdateScenario();
    void HandleDBChangesForUpdateScenarios();
    void HandleLevelSelectIssue();
    void ResetLanguageToEnglish();
    // Free space of the data storage in MB into m_systemMemoryAvailable; true above 20.
    bool DiskSpaceAvailable();
    // Counts one paid rewarded video towards the ad-free state.
    void ManageNoAdByVideo();
    // Starts the asset-bundle service again.
    void InitAssetBundleAPI();

    static bool isMultiplayer();
    static bool isSinglePlayer();
    static bool isSpecialEventMode();
    bool isListenerActive() const { return audioListenerEnabled; }
    void setListenerToggle() { audioListenerEnabled = !audioListenerEnabled; }
    // Android API level; 0 on this platform.
    static int GetSDKLevel() { return 0; }
    // U+0336 after every character (crossed-out old prices).
    static std::string StrikeThrough(const std::string& text);

    // Take-and-delete reads of old preference keys.
    static int TakePrefsInt(const std::string& key, int def);
    static std::string TakePrefsString(const std::string& key, const std::string& def);
    static float TakePrefsFloat(const std::string& key, float def);
    static bool TakePrefsBool(const std::string& key, bool def);
    // The legacy preference facility has no stored keys on this platform: the default.
    static bool TakeLegacyPrefsBool(const std::string& key, bool def);
    static float TakeLegacyPrefsFloat(const std::string& key, float def);
    static int TakeLegacyPrefsInt(const std::string& key, int def);
    // The one-time migration of old keys (each finishes at the next frame).
    engine::Routine UpdatePlayerStateScriptObj();
    engine::Routine UpdateQLNPlayerState();

    const TextAsset& GetEndScreenPromoData() const { return endScreen_Promo_data_Android; }
    const TextAsset& GetSpecialOfferData() const { return special_offer_data_Android; }
    const TextAsset& GetAlsoPlayDefaultData() const { return alspPlayDefaultDataAndroid; }

    // The step names the start-up logs, in their order.
    static const char* const kStartUpSteps[];
    // True for the steps the data root runs itself; the others belong to other layers
    // (core/StartUpSteps.h), as do the first-start and update steps they own.
    static bool IsOwnStartUpStep(const std::string& name);

private:
    void FirstStartSteps();
    void InstallDayStep();
    void SelectStartLanguage();
    bool m_startUpFailed = false;
    bool m_updateScenarioDone = false;
};
