#pragma once
// The player-state record: balances, unlocks, progress counters and flags, saved as
// "PlayerState.bin". Its fields (names, types, initial values) come from
// QLN_PLAYER_STATE_FIELDS in core/PlayerStateFields.h.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseDataObject.h"
#include "core/GameVariables.h"
#include "core/LastPlayedData.h"
#include "core/PlayerStateFields.h"
#include "core/TableProgression.h"
#include "core/SpecialEventProgression.h"

// One distinct event played, for the event-count achievements.
struct EventAchievement {
    std::string EventType;
    std::string EventName;
    bool operator==(const EventAchievement&) const = default;
};

// Field type names used by the record and settings tables (inherit to use them).
struct RecordFieldTypes {
    using String = std::string;
    using Long = int64_t;
    using Language = MyGame::Languages;
    using IntList = std::vector<int>;
    using BoolList = std::vector<bool>;
    using StringList = std::vector<std::string>;
    using AchievementList = std::vector<EventAchievement>;
};

class PlayerStateScriptObj : public BaseDataObject, public RecordFieldTypes {
public:
    static constexpr const char* kFileName = "PlayerState";
    PlayerStateScriptObj() { fileName = kFileName; }

#define QLN_DECLARE_FIELD(type, name, initial) type name = initial;
    QLN_PLAYER_STATE_FIELDS(QLN_DECLARE_FIELD)
#undef QLN_DECLARE_FIELD

    void Save() override;
    void Load() override;
    std::string ToJsonText() const override;
    bool LoadFromJsonText(std::string_view text, std::string* error = nullptr) override;
    // Copies the initial values into QLNConsentShown, RemoveAdsPurchased, RemoveAds, CONTESTID.
    void ResetToDefaultsValues();
};
