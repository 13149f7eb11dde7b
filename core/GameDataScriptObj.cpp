/*
 * Converts the tunables record to and from JSON by expanding the one list QLN_GAME_DATA_FIELDS for
 * both directions, so reader and writer share their key names and a field added to that list needs
 * no edit in either. The reset at the end names its fields by hand instead.
 */
#include "core/GameDataScriptObj.h"

#include "core/RecordText.h"

std::string GameDataScriptObj::ToJsonText() const {
    using namespace record_json;
    OrderedJson out = OrderedJson::object();
    out["fileName"] = fileName;
#define QLN_WRITE_FIELD(type, name, initial) out[#name] = ToJson(name);
    QLN_GAME_DATA_FIELDS(QLN_WRITE_FIELD)
#undef QLN_WRITE_FIELD
    return out.dump();
}

bool GameDataScriptObj::LoadFromJsonText(std::string_view text, std::string* error) {
    using namespace record_json;
    Json in;
    // A failed parse returns here, before any field has been touched.
    if (!ParseObject(text, in, error)) return false;
    ReadReport report;
    ReadKey(in, "fileName", fileName, "", report);
#define QLN_READ_FIELD(type, name, initial) ReadKey(in, #name, name, "", report);
    QLN_GAME_DATA_FIELDS(QLN_READ_FIELD)
#undef QLN_READ_FIELD
    LogProblems(kFileName, report);
    return true;
}

void GameDataScriptObj::ResetToDefaultsValues() {
    // Only the fields named below are copied; assigning the whole object would also discard the
    // other loaded values.
    const GameDataScriptObj fresh;
    ShowUnlockPopup = fresh.ShowUnlockPopup;
    VotingUnlock = fresh.VotingUnlock;
    InGameCoin = fresh.InGameCoin;
    RewardIntervalTime = fresh.RewardIntervalTime;
    BridalPerksVideoCount = fresh.BridalPerksVideoCount;
    BridalPerksCoinsIntervalTime = fresh.BridalPerksCoinsIntervalTime;
    BridalPerksDiamondsIntervalTime = fresh.BridalPerksDiamondsIntervalTime;
    MultiplayerUnlockViaLevel = fresh.MultiplayerUnlockViaLevel;
    WatchVideoButtonPosition = fresh.WatchVideoButtonPosition;
}
