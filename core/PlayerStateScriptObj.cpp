/*
 * Converts the player-state record to JSON text and back, with the field list macro generating
 * both the writer and the key look-up. ToJsonText writes fileName first and then the listed fields
 * in list order. Reading goes through OverlayFromJson, and FieldSlot maps a key to the matching
 * member of a given record.
 */
#include "core/PlayerStateScriptObj.h"

#include <atomic>
#include <unordered_map>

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
    // Room for the whole text at once: a record's size hardly changes between two saves.
    static std::atomic<size_t> lastSize{4096};
    std::string out;
    out.reserve(lastSize.load(std::memory_order_relaxed) + 512);
    bool first = true;
    out += '{';
    PutField(out, first, "fileName", fileName);
// The member's name is also its JSON key, so renaming a field in the list changes the key that is
// written and looked up.
#define QLN_WRITE_FIELD(type, name, initial) PutField(out, first, #name, name);
    QLN_PLAYER_STATE_FIELDS(QLN_WRITE_FIELD)
#undef QLN_WRITE_FIELD
    out += '}';
    // The size is only a hint for the next reserve, shared by all records, so relaxed ordering is
    // enough.
    lastSize.store(out.size(), std::memory_order_relaxed);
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
    // One look-up per key (a record has hundreds of fields); a name listed twice keeps its
    // first field.
    using SlotOf = Slot (*)(PlayerStateScriptObj&);
    // Built once for all records: the entries hold functions, not addresses, and each look-up
    // binds the slot to the record passed in. A slot must therefore not outlive its record.
    static const std::unordered_map<std::string_view, SlotOf> kSlots = {
        {"fileName",
         [](PlayerStateScriptObj& rec) {
             return Slot{&rec.fileName, OpsFor<std::string>(), "fileName"};
         }},
#define QLN_FIELD_SLOT(type, name, initial) \
    {#name, [](PlayerStateScriptObj& rec) { return Slot{&rec.name, OpsFor<decltype(rec.name)>(), #name}; }},
        QLN_PLAYER_STATE_FIELDS(QLN_FIELD_SLOT)
#undef QLN_FIELD_SLOT
    };
    const auto it = kSlots.find(key);
    return it == kSlots.end() ? Slot{} : it->second(r);
}
}  // namespace record_json

void PlayerStateScriptObj::ResetToDefaultsValues() {
    // A newly built record supplies the initial values from the field list, so they are not
    // repeated here; fields not assigned below keep their current values.
    const PlayerStateScriptObj fresh;
    QLNConsentShown = fresh.QLNConsentShown;
    RemoveAdsPurchased = fresh.RemoveAdsPurchased;
    RemoveAds = fresh.RemoveAds;
    CONTESTID = fresh.CONTESTID;
}
