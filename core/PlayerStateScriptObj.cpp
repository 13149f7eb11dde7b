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
    std::string out;
    out.reserve(4096);
    bool first = true;
    out += '{';
    PutField(out, first, "fileName", fileName);
#define QLN_WRITE_FIELD(type, name, initial) PutField(out, first, #name, name);
    QLN_PLAYER_STATE_FIELDS(QLN_WRITE_FIELD)
#undef QLN_WRITE_FIELD
    out += '}';
    return out;
}

bool PlayerStateScriptObj::LoadFromJsonText(std::string_view text, std::string* error) {
    using namespace record_json;
    ReadReport report;
    if (!OverlayFromJson(text, *this, report, error)) return false;
    LogProblems(kFileName, report);
    return true;
}

namespace record_json {
Slot FieldSlot(PlayerStateScriptObj& r, std::string_view key) {
    if (key == "fileName") return Slot{&r.fileName, OpsFor<std::string>(), "fileName"};
#define QLN_FIELD_SLOT(type, name, initial) \
    if (key == #name) return Slot{&r.name, OpsFor<decltype(r.name)>(), #name};
    QLN_PLAYER_STATE_FIELDS(QLN_FIELD_SLOT)
#undef QLN_FIELD_SLOT
    return {};
}
}  // namespace record_json

void PlayerStateScriptObj::ResetToDefaultsValues() {
    const PlayerStateScriptObj fresh;
    QLNConsentShown = fresh.QLNConsentShown;
    RemoveAdsPurchased = fresh.RemoveAdsPurchased;
    RemoveAds = fresh.RemoveAds;
    CONTESTID = fresh.CONTESTID;
}
