#include "core/PlayerStateScriptObj.h"

#include "core/RecordText.h"
#include "engine/Log.h"

void PlayerStateScriptObj::Save() {
    if (fileName.empty()) engine::Log::Error(kEmptyFileNameError);
}

void PlayerStateScriptObj::Load() {
    if (fileName.empty()) engine::Log::Error(kEmptyFileNameError);
}

std::string PlayerStateScriptObj::ToJsonText() const {
    using namespace record_json;
    OrderedJson out = OrderedJson::object();
    out["fileName"] = fileName;
#define QLN_WRITE_FIELD(type, name, initial) out[#name] = ToJson(name);
    QLN_PLAYER_STATE_FIELDS(QLN_WRITE_FIELD)
#undef QLN_WRITE_FIELD
    return out.dump();
}

bool PlayerStateScriptObj::LoadFromJsonText(std::string_view text, std::string* error) {
    using namespace record_json;
    Json in;
    if (!ParseObject(text, in, error)) return false;
    ReadReport report;
    ReadKey(in, "fileName", fileName, "", report);
#define QLN_READ_FIELD(type, name, initial) ReadKey(in, #name, name, "", report);
    QLN_PLAYER_STATE_FIELDS(QLN_READ_FIELD)
#undef QLN_READ_FIELD
    LogProblems(kFileName, report);
    return true;
}

void PlayerStateScriptObj::ResetToDefaultsValues() {
    const PlayerStateScriptObj fresh;
    QLNConsentShown = fresh.QLNConsentShown;
    RemoveAdsPurchased = fresh.RemoveAdsPurchased;
    RemoveAds = fresh.RemoveAds;
    CONTESTID = fresh.CONTESTID;
}
