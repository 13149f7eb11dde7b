#pragma once
// The items that can also be unlocked once by watching videos, with the videos counted
// per item. A small stand-in until the rewards are built: kept in memory and in the
// saved-string file "Data/FreeVideoData.bin" of the data folder, read back before the first
// change (a damaged file is kept aside as ".broken" and the entries start empty).
#include <map>
#include <string>
#include <vector>

struct FreeVideoItem {
    std::string itemLabel;
    bool watched = false;
    int videoCount = 0;
};

class FreeVideoConfig {
public:
    bool IsFreeVideoItem(const std::string& label) const;
    // Records one watched video for that free-video item.
    void OnWatchedVideo(const std::string& label);
    // Writes the entries to their file; false (logged) when the write fails.
    bool SaveData();
    // Once: adds the file's entries for labels not held yet (called by the changes above).
    void LoadData();
    // Brings the entries in line with the paid items of the price list.
    void UpdateFreeVideoData();
    int VideoCount(const std::string& label) const;

    // Limited-time unlocks: when each item's unlock ends (UTC epoch ms). An item without an
    // entry has no running unlock, so it has not expired.
    bool HasUnlockExpired(const std::string& label, long long nowEpochMs) const;
    std::map<std::string, long long> unlockEndsAt;

    std::vector<FreeVideoItem> items;
    int saveCount = 0;

private:
    bool m_loaded = false;
};
