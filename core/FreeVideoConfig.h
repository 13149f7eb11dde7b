#pragma once
// The use-once free-video items: one record per item priced in coins or diamonds, with
// the videos watched towards a limited-time unlock, whether it is unlocked that way and
// since when (UTC ms). Saved in "/Data/FreeVideoData.bin" of the data folder as
// {"freeVideoDataList": [{"item_name", "watched", "watchedTime", "videoCount"}, ...]};
// a file that does not read is kept aside and the records are rebuilt from the paid items.
// Durations are 64-bit milliseconds. The clock is the server's (core/DataServices.h); the
// open video panel and the styling screen are asked through core/RewardedVideoScreens.h.
#include <cstdint>
#include <string>
#include <vector>

struct FreeVideoData {
    std::string item_name;
    bool watched = false;
    std::int64_t watchedTime = 0;  // UTC ms of the unlock; 0 when never unlocked
    std::int32_t videoCount = 0;   // videos towards the current unlock
};

class FreeVideoConfig {
public:
    static constexpr const char* AssetPath = "Configs/FreeVideoConfig";
    static constexpr const char* kFileName = "Data/FreeVideoData.bin";
    static constexpr const char* kAddedPaidItemsPref = "AddedPaidItems";

    bool IsFreeVideoItem(const std::string& item_name) const;
    bool IsWatched(const std::string& item_name) const;
    int VideoCount(const std::string& item_name) const;
    // True unless the item has a record that is unlocked.
    bool HasUnlockExpired(const std::string& item_name) const;
    // The same, and also true once the unlock's time (FreeVideoOwnSeconds) has run out at nowMs.
    bool HasUnlockExpired(const std::string& item_name, std::int64_t nowMs) const;
    // Counts one video; at the use-once count (the video panel's, or computed from the
    // item's price when no panel is open) the item is unlocked from now.
    void OnWatchedVideo(const std::string& item_name);
    // Unlocks the first not yet unlocked record of the name once it counts count videos.
    void checkVideoCountAndUpdateTheData(const std::string& item_name, int count);
    // The unlock's time left as text, or "" when not unlocked or just ended (which resets it).
    std::string UpdateCoolDown(const std::string& item_name, bool checkCondition);
    // "HHh:MMm:SSs" with total hours; milliseconds are cut.
    static std::string findCoolDownString(std::int64_t coolDownTimeinMilliSeconds);
    // The use-once video count of an item's price: full count / RV_UseOnceConverter rounded
    // half up, at least 1 (below 2 it is 1).
    static int UseOnceVideoCount(const std::string& item_name);
    // Brings the records in line with the paid items and saves when anything changed.
    void UpdateFreeVideoData();
    void LoadData();
    // Writes the records; false (logged) when the write fails.
    bool SaveData();

    std::vector<FreeVideoData> freeVideoDatas;
    std::int64_t ItemUnlockDuration = 0;
    int saveCount = 0;

private:
    FreeVideoData* Find(const std::string& item_name);
    const FreeVideoData* Find(const std::string& item_name) const;
    void RebuildFromPaidItems();
    static std::int64_t Now();
};
