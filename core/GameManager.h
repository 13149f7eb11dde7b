#pragma once
// The context of the current level: starts a level (free-space check, bundles present or
// the download screen, precaching), holds the level bundle table and the cross-scene
// flags. Lives for the whole run.
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RVDiscountData.h"
#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "engine/Routine.h"
#include "core/FreeVideoConfig.h"
#include "core/Scoring.h"

namespace engine {
class Sprite;
}
class AssetBundleLevelInfo;

namespace QLN {

// The in-app review service as the level context uses it: a request for the review flow,
// then its launch; each answers later through the poll (nullopt while pending, then the
// error text, empty on success). LocalReviewClient is the offline stand-in.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual void RequestReviewFlow() = 0;
    virtual std::optional<std::string> PollRequest() = 0;
    virtual void LaunchReviewFlow() = 0;
    virtual std::optional<std::string> PollLaunch() = 0;
};
class LocalReviewClient : public ReviewClient {
public:
    // The error every step answers with ("" succeeds) and the polls each takes to answer.
    static inline std::string failWith;
    static inline int pollsToAnswer = 2;
    void RequestReviewFlow() override { m_requestPolls = 0; }
    std::optional<std::string> PollRequest() override { return Answer(m_requestPolls); }
    void LaunchReviewFlow() override { m_launchPolls = 0; }
    std::optional<std::string> PollLaunch() override { return Answer(m_launchPolls); }

private:
    static std::optional<std::string> Answer(int& polls) {
        if (++polls < pollsToAnswer) return std::nullopt;
        return failWith;
    }
    int m_requestPolls = 0, m_launchPolls = 0;
};

class GameManager {
public:
    // The one level-context object, created on first use.
    static GameManager& Instance();

    static constexpr const char* DEBUG_TAG = "[QLN.GameManager:] ";
    static constexpr const char* kNotEnoughSpacePanel = "NotEnoughSpace";
    static constexpr const char* kPopUpScene = "PopUp";
    static constexpr const char* kAssetDownloaderScene = "AssetDownloader";
    // A level starts only with more free space than this, the same rule as for saves.
    static constexpr int kMinimumFreeDiskMB = 20;

    // The callback handed to the last StartLevel.
    static inline std::function<void(bool)> OnLevelAssetsReady;

    // Starts the current level of the data root: refuses with the not-enough-space panel
    // at 20 MB free or less; with every bundle of the level present, calls back with true
    // and precaches; otherwise opens the download screen.
    void StartLevel(std::function<void(bool)> onLevelAssetsReady);
    // Draws one of the event's opponent looks (type-1 best looks of MultiPlayerEventID, or
    // the special event's) into the data root's BotLook, each label once. An event without
    // one gives an empty look. The argument is not used.
    void InitBotBestScores(int level);
    // The 1-based level being played: EventCount + 1 in multiplayer, contestId + 1 otherwise.
    static int GetCurrentLevel();
    // The game mode of the data root (single player without one).
    static MyGame::GameMode CurrentGameMode();
    // The level bundle table, loaded from the shipped lists on first use (core/LevelContent.h);
    // null, with an error line, when none could be made.
    AssetBundleLevelInfo* LevelBundleInfo();
    Scoring& GetScoring(MyGame::GameMode gameMode) {
        return gameMode == MyGame::GameMode::SpecialEvents ? scoringSE : scoring;
    }

    // --- item tests (item ids "<category>_<index>", the current level's lists) ---
    bool IsItemHot(const std::string& itemId) const;
    bool IsItemPerfect(const std::string& itemId) const;
    // The player has unlocked the item with currency.
    bool IsItemLocked(const std::string& itemId) const;
    // For the player as above; for the bot (and a player's item not unlocked): priced.
    bool IsItemLocked(const std::string& itemId, bool isBot) const;
    bool IsItemRelevantLocked(const std::string& itemId, bool isBot) const;
    bool IsItemRelevantUnLocked(const std::string& itemId, bool isBot) const;
    // True when the price list has an entry for the id whose currency is not None.
    static bool IsPriced(const std::string& itemId);

    // --- item-score memo (the first score of a name is kept) ---
    void AddItemWithScore(const std::string& itemName, int score) { ScoredItems.emplace(itemName, score); }
    bool ContainsItemScore(const std::string& itemName) const { return ScoredItems.count(itemName) > 0; }
    // 0 (logged) for a name that is not present.
    int GetItemScore(const std::string& itemName) const;
    void ResetItemScore() { ScoredItems.clear(); }

    // --- per-category scores of the last scored look ---
    void InitUpdateCanvasScore() { GetAllCanvasScore.clear(); }
    void UpdateCanvasScore(MyGame::Category category, int score) { GetAllCanvasScore[category] = score; }

    // --- applied items of the scored look (read by the submission analytics) ---
    void ResetModelAppliedItem();
    // Classes one worn item: free, hot, perfect or locked, and closet / use-once.
    void InitModelAppliedItem(std::string applied_Item, MyGame::Category category);
    void UpdatePurchasedItem(const std::string& applied_Item) { purchasedAssetIdList.push_back(applied_Item); }
    void ResetPurchaseList() { purchasedAssetIdList.clear(); }
    // Each list joined with "," in the order added; "none" when it is empty.
    std::string FreeAssetsID() const { return Joined(freeAssetsIdList); }
    std::string LockedAssetsID() const { return Joined(lockedAssetsIdList); }
    std::string hotAssetsID() const { return Joined(hotAssetsIdList); }
    std::string perfectAssetsID() const { return Joined(perfectAssetsIdList); }
    std::string closetAssetsID() const { return Joined(closetAssetsIdList); }
    std::string closetAssetsType() const { return Joined(closetAssetsTypeList); }
    std::string PurchasedAssetsID() const { return Joined(purchasedAssetIdList); }
    std::string useOnceListType() const { return Joined(useOnceList); }
    int useOnceListCount() const { return static_cast<int>(useOnceList.size()); }
    int TotalAppliedItemCount() const {
        return freeAssetCount + lockedAssetsCount + hotAssetsCount + perfectAssetsCount;
    }
    // --- profile picture ---
    // The signed-in player's picture, else the default one.
    std::shared_ptr<engine::Sprite> GetProfileSprite() const {
        return m_profilePic ? m_profilePic : androidDefaultProfilePic;
    }
    // Stores the picture (nullptr clears it) and tells every subscriber once.
    void SetProfileImage(std::shared_ptr<engine::Sprite> sprite);
    // Subscribers of the change notification; Remove with the id Add gave.
    static int AddProfileImageChanged(std::function<void()> listener);
    static void RemoveProfileImageChanged(int id);

    // --- in-app review ---
    // Asks the review service for its flow and launches it; the callback hears true when
    // the flow was launched and false on any error. Needs a running application. The client
    // comes from core/ReviewClients.h.
    void RequestReview(std::function<void(bool)> isLaunchSuccessful);
    std::unique_ptr<ReviewClient> reviewManager;
    bool playReviewInfo = false;  // the flow request answered and was not launched yet
    std::function<void(bool)> IsLaunchSuccessful;

    bool styleEventClicked = false;
    bool styleDiaryClicked = false;
    int coinAmount = 0;
    bool doOpenWinner = false;
    bool doOpenVoting = false;
    bool doOpenStyleEvent = false;
    bool doOpenStyleDiary = false;
    bool doEnterSpecialEvent = false;
    bool doOpenSpecialEvents = false;
    bool fromIngame = false;
    // Which hub entry the next main menu opens (1 style diary, 2 style events, 3 voting, 4 winners).
    int MainMenuScreenNum = 0;
    std::string startLevelEventSource;
    int totalReward = 0;
    bool IsSceneLoadingDone = false;
    FreeVideoConfig freeVideoConfig;
    // The two packaged scoring configurations, kept for the life of the app.
    Scoring scoring{Scoring::AssetPath};
    Scoring scoringSE{Scoring::AssetPath_SE};
    RVDiscountData rvDiscountData;

    // The player's look for the current level (set by the styling screen) and the bot
    // opponent's (set by the bot-look loader).
    EventInfo currentPlayerEvent;
    EventInfo currentOpponentEvent;
    EventInfo& CurrentPlayerEvent() { return currentPlayerEvent; }
    std::string opponentName;
    std::shared_ptr<engine::Sprite> opponentProfile;
    std::shared_ptr<engine::Sprite> androidDefaultProfilePic;
    int currentRewardedVideoCount = 0;
    int CLOSET_ITEM = 0;
    std::vector<MyGame::Category> ItemCategory;
    std::map<std::string, int> ScoredItems;
    std::map<MyGame::Category, int> GetAllCanvasScore;
    std::vector<std::string> freeAssetsIdList, lockedAssetsIdList, hotAssetsIdList, perfectAssetsIdList,
        closetAssetsIdList, purchasedAssetIdList, closetAssetsTypeList, useOnceList;
    int freeAssetCount = 0, lockedAssetsCount = 0, hotAssetsCount = 0, perfectAssetsCount = 0, closetAssetCount = 0;

private:
    static std::string Joined(const std::vector<std::string>& list);
    // The current level's list of a tag ("Hot", "Perfect", "Relevant").
    static std::vector<std::string> LevelList(const char* tag);
    engine::Routine AsyncRequestReview();
    engine::Routine AsyncLaunchInAppReview();
    std::shared_ptr<engine::Sprite> m_profilePic;

    std::shared_ptr<void> m_assetBundleLevelInfo;  // an AssetBundleLevelInfo
};

}  // namespace QLN
