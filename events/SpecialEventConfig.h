#pragma once
// The records that describe a special-event set: the set configuration (from remote
// configuration, cached in the data folder), each event's own configuration with its star
// milestones, and the per-level configuration its levels bundle carries.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"
#include "core/OutfitDatas.h"
#include "core/SpecialEventProgression.h"

enum class EventRewardType : int { Coins = 0, Dimonds = 1, Coins_Dimonds = 2 };

// One payout of a milestone.
struct EventReward {
    EventRewardType rewardType = EventRewardType::Coins;
    int reward = 0;
    // Keys by name; an absent key reads as 0. Throws nlohmann::json::exception on a wrong type.
    void setJson(const nlohmann::json& object);
    nlohmann::ordered_json getJson() const;
    bool operator==(const EventReward&) const = default;
};

// A star milestone; the one marked mega is the event's super prize.
struct EventMilestoneRewards {
    int starsRequired = 0;
    bool isMegaReward = false;
    std::vector<EventReward> milestoneRewards;
    void setJson(const nlohmann::json& object);
    nlohmann::ordered_json getJson() const;
    // The amount of the first payout of that type; 0 when there is none.
    int GetRewarValue(int rewardType) const;
    bool operator==(const EventMilestoneRewards&) const = default;
};

// The event-set configuration: which set is current and where its bundle comes from.
class SpecialEventConfigSet {
public:
    static constexpr const char* FILE_NAME = "SpecialEventConfigSet.json";
    static inline std::filesystem::path FILE_PATH;

    int specialEventSet = 0;         // 0 or less: no set
    std::string eventSetBundleName;  // "metaBundleName"
    std::string bundleUrl;
    int eventSetBundleVersion = 0;  // "metaBundleVersion"
    int unlocksAfterLevel = 0;

    int EventSetId() const { return specialEventSet; }
    const std::string& EventSetBundleName() const { return eventSetBundleName; }
    const std::string& BundleUrl() const { return bundleUrl; }
    int EventSetBundleVersion() const { return eventSetBundleVersion; }
    int UnlocksAfterLevel() const { return unlocksAfterLevel; }

    // Points FILE_PATH into the data folder and loads the cached copy.
    void InitConfig();
    // Takes the cached configuration when the cache file exists and reads; a damaged cache
    // file is kept aside as ".broken" (the fields read before the fault stay).
    void LoadData();
    // Empty text: nothing. Otherwise the keys in turn ("bundleUrl" only when present); a
    // fault is logged and keeps the fields not read yet. False after a fault.
    bool setJson(const std::string& text);
    // Writes getJson to the cache file (atomically; a failure is logged).
    void SaveData() const;
    std::string getJson() const;
    void SetUnlocksAfterLevel(int level);
    std::vector<std::string> GetLocalBundle() const { return {eventSetBundleName}; }
    bool operator==(const SpecialEventConfigSet&) const = default;
};

// One event's configuration, carried by the set bundle.
class SpecialEventScriptable {
public:
    static constexpr const char* FILE_NAME = "SpecialEventConfig.json";
    static inline std::filesystem::path FILE_PATH;

    int eventId = 0;
    std::string endTime;  // decimal epoch ms UTC; "-1": never ends
    std::string metaBundleName;
    std::string bundleUrl;
    int metaBundleVersion = 0;
    std::string levelsBundleName;
    int levelsBundleVersion = 0;
    int unlocksAfterLevel = 0;
    SPECIAL_EVENT_TYPE specialEventType = SPECIAL_EVENT_TYPE::NONE;
    std::string nextEventStartTime;
    bool newHeadersAndTitles = false;
    std::vector<EventMilestoneRewards> milestoneRewards;
    std::vector<float> coinMultiplier;  // "coin_multiplier_per_level"

    int EventId() const { return eventId; }
    SPECIAL_EVENT_TYPE SpecialEventType() const { return specialEventType; }
    bool NewHeadersAndTitles() const { return newHeadersAndTitles; }
    const std::vector<EventMilestoneRewards>& MilestoneRewards() const { return milestoneRewards; }
    const std::vector<float>& CoinMultiplier() const { return coinMultiplier; }
    // The time texts as epoch ms; a text that is not a whole decimal number gives nothing.
    std::optional<int64_t> EventEndTime() const;
    std::optional<int64_t> NextEventStartTime() const;

    void InitConfig();
    // As the set's LoadData.
    void LoadData();
    bool setJson(const std::string& text);
    // The same from a parsed object (the set bundle's records).
    bool setFromJson(const nlohmann::json& object);
    void SaveData() const;
    std::string getJson() const;
    void SetUnlocksAfterLevel(int level);
    std::vector<std::string> GetLocalBundle() const { return {metaBundleName, levelsBundleName}; }
    bool operator==(const SpecialEventScriptable&) const = default;
};

// A whole decimal number (optional minus sign) as 64 bits; nothing for anything else.
std::optional<int64_t> ParseEpochText(const std::string& text);

enum class Level_Type : int { Single_player = 0, Multiplayer = 1, SuperStyleStudio = 2 };

// One level of a special event.
class SpecialEventLevel {
public:
    int id = 0;
    std::string eventHeaderBg;  // the header picture's asset name in the levels bundle
    std::vector<OutfitFilter> outfitsRequired;
    float CoinsMultipler = 15.0f;
    float ScoreMultipler = 1.0f;
    Level_Type level_Type = Level_Type::Single_player;
    int actualLevel = 0;  // replaying events: the replayed level's number from 1

    // "Mode" ("MP" multiplayer, anything else single player), "ActualLevel" when present,
    // and one filter per category name present.
    void setJson(const nlohmann::json& object);
    void setMultipler(float multiplier) { CoinsMultipler = multiplier; }
    int getActualLevel() const { return actualLevel - 1; }
    const OutfitFilter* getOutfitFilterForCateogory(MyGame::Category category) const;
};
