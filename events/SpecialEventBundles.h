#pragma once
// Reading the special-event bundles. A set bundle holds the text entry "SpecialEventSet"
// (the set's JSON, see SpecialEventSet::FromJson) and the pictures it names. A levels
// bundle holds the text entry "SpecialEventLevelData" ({"levels": [{"id", "eventHeaderBg",
// "Mode", "ActualLevel", "CoinsMultipler"}...], "contest": {"eventDataList": [...]}}), the
// texts "level_order", "levels_info", "coin_multiplier", "hot_and_perfect",
// "level_bundle_info" and "hair_purchase", the item tables "tables/<name>", the outfit
// layers "layers/<name>" and the level header pictures.
#include <memory>
#include <string>

#include "events/SpecialEventLevelsData.h"
#include "events/SpecialEventSet.h"

namespace engine {
class AssetBundle;
}

namespace special_event_bundles {

inline constexpr const char* kSetObject = "SpecialEventSet";
inline constexpr const char* kLevelsObject = "SpecialEventLevelData";
// Largest text entry read from a bundle.
inline constexpr std::size_t kMaxTextBytes = std::size_t{4} * 1024 * 1024;

// The set of a set bundle; nullptr (and *error) for a bundle without a readable set.
std::shared_ptr<SpecialEventSet> ReadSet(engine::AssetBundle& bundle, std::string* error = nullptr);
// The unparsed levels data of a levels bundle (its loadData still to run); nullptr (and
// *error) for a bundle without a readable levels object.
std::shared_ptr<SpecialEventLevelsData> ReadLevelsData(engine::AssetBundle& bundle, std::string* error = nullptr);

}  // namespace special_event_bundles
