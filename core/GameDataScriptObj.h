#pragma once
// The tunables record, saved as "GameData.bin"; most fields are replaced by remote
// configuration. Fields come from QLN_GAME_DATA_FIELDS in core/GameDataFields.h.
#include <string>

#include "core/BaseDataObject.h"
#include "core/GameDataFields.h"
#include "core/PlayerStateScriptObj.h"  // RecordFieldTypes

class GameDataScriptObj : public BaseDataObject, public RecordFieldTypes {
public:
    static constexpr const char* kFileName = "GameData";
    GameDataScriptObj() { fileName = kFileName; }

#define QLN_DECLARE_FIELD(type, name, initial) type name = initial;
    QLN_GAME_DATA_FIELDS(QLN_DECLARE_FIELD)
#undef QLN_DECLARE_FIELD

    std::string ToJsonText() const override;
    bool LoadFromJsonText(std::string_view text, std::string* error = nullptr) override;
    // Copies the initial values into ShowUnlockPopup, VotingUnlock, InGameCoin,
    // RewardIntervalTime, the three perk settings, MultiplayerUnlockViaLevel and
    // WatchVideoButtonPosition.
    void ResetToDefaultsValues();
};
