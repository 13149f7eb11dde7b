#include "core/RecordJson.h"

namespace record_json {

// Field lists of the nested records, in their stored order.
#define QLN_EVENT_ACHIEVEMENT_FIELDS(X) X(EventType) X(EventName)
#define QLN_PROGRESSION_DATA_FIELDS(X) \
    X(itemId) X(totalVideo) X(totalVideo_RV) X(totalVideo_IRV) X(isUnlocked)
#define QLN_TABLE_DATA_FIELDS(X) X(itemType) X(itemDatas)
#define QLN_TABLE_PROGRESSION_FIELDS(X) X(tableDatas)
#define QLN_LAST_PLAYED_FIELDS(X) X(level) X(gameMode) X(specialEventName)
#define QLN_SPECIAL_EVENT_FIELDS(X)                                                    \
    X(eventID) X(eventEndTime) X(levelsPlayed) X(currentStars) X(rewardsClaimed)       \
    X(hasUserEntered) X(lastLevelPlayed) X(totalLevelPlayed) X(endPopupShown)          \
    X(dressesUnlocked) X(specialEventType) X(useNewEventHeadersAndTitles) X(bundleName)
#define QLN_SPECIAL_EVENT_SET_FIELDS(X)                                                \
    X(bundleName) X(helpShown) X(hasUserEntered) X(eventSetID) X(eventSetsProgression) \
    X(unlockPopUpShown) X(endPopupShown)

#define QLN_WRITE(name) out[#name] = ToJson(v.name);
#define QLN_READ(name) ReadKey(j, #name, out.name, path, r);
#define QLN_NESTED_RECORD(Type, FIELDS)                                           \
    OrderedJson ToJson(const Type& v) {                                           \
        OrderedJson out = OrderedJson::object();                                  \
        FIELDS(QLN_WRITE)                                                         \
        return out;                                                               \
    }                                                                             \
    bool Read(const Json& j, Type& out, const std::string& path, ReadReport& r) { \
        if (!j.is_object()) return r.Add(path, "not an object"), false;           \
        FIELDS(QLN_READ)                                                          \
        return true;                                                              \
    }

QLN_NESTED_RECORD(EventAchievement, QLN_EVENT_ACHIEVEMENT_FIELDS)
QLN_NESTED_RECORD(ProgressionData, QLN_PROGRESSION_DATA_FIELDS)
QLN_NESTED_RECORD(TableData, QLN_TABLE_DATA_FIELDS)
QLN_NESTED_RECORD(TableProgression, QLN_TABLE_PROGRESSION_FIELDS)
QLN_NESTED_RECORD(LastPlayedData, QLN_LAST_PLAYED_FIELDS)
QLN_NESTED_RECORD(SpecialEventProgression, QLN_SPECIAL_EVENT_FIELDS)
QLN_NESTED_RECORD(SpecialEventSetProgression, QLN_SPECIAL_EVENT_SET_FIELDS)

}  // namespace record_json
