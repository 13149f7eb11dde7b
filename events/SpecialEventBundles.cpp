/*
 * Turns the text entries of a special-event bundle into a set or into levels data. ReadSet and
 * ReadLevelsData fetch entries through Text or Required, which throw on failure; both readers
 * catch this at their edge and return nullptr with the reason in *error. A failure midway
 * therefore drops the whole result, and no half-filled object reaches the caller.
 */
#include "events/SpecialEventBundles.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonLimits.h"
#include "engine/bundle/AssetBundle.h"

namespace special_event_bundles {
namespace {

// Has three outcomes: the bytes, nullopt when the entry is absent or is a picture, and an
// exception when it is too large or cannot be loaded. Optional entries can thus be missing, but
// not damaged.
std::optional<std::string> Text(engine::AssetBundle& bundle, const std::string& name) {
    const engine::BundleAsset* asset = bundle.FindAsset(name);
    if (!asset || asset->width != 0 || asset->height != 0) return std::nullopt;  // pictures are not texts
    if (asset->size > kMaxTextBytes) throw std::runtime_error("text " + name + " is too large");
    std::string why;
    auto bytes = bundle.LoadAssetBytes(asset->file, &why);
    if (!bytes) throw std::runtime_error(why);
    return bytes;
}

std::string Required(engine::AssetBundle& bundle, const std::string& name) {
    auto text = Text(bundle, name);
    if (!text) throw std::runtime_error("bundle " + bundle.name() + " has no text " + name);
    return *text;
}

// Accepts a null error pointer, so callers that do not want the reason can leave it out.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::shared_ptr<SpecialEventSet> ReadSet(engine::AssetBundle& bundle, std::string* error) {
    try {
        return std::make_shared<SpecialEventSet>(SpecialEventSet::FromJson(Required(bundle, kSetObject)));
    } catch (const std::exception& e) {
        Fail(error, e.what());
        return nullptr;
    }
}

std::shared_ptr<SpecialEventLevelsData> ReadLevelsData(engine::AssetBundle& bundle, std::string* error) {
    try {
        auto data = std::make_shared<SpecialEventLevelsData>();
        const nlohmann::json object = engine::ParseJsonBounded(Required(bundle, kLevelsObject));
        if (!object.is_object() || !object.contains("levels") || !object["levels"].is_array())
            throw std::runtime_error(std::string(kLevelsObject) + ": no \"levels\" array");
        for (const nlohmann::json& item : object["levels"]) {
            SpecialEventLevel level;
            // The position is the default id: a third item without "id" gets 2. An item that is
            // not an object still adds a level with default values, so later positions do not
            // shift.
            level.id = static_cast<int>(data->levels.size());
            if (item.is_object()) {
                // value() uses the default only for a missing key; a value of the wrong type
                // throws and fails the whole read.
                level.id = item.value("id", level.id);
                level.eventHeaderBg = item.value("eventHeaderBg", std::string());
                level.CoinsMultipler = item.value("CoinsMultipler", level.CoinsMultipler);
                level.setJson(item);
            }
            data->levels.push_back(std::move(level));
        }
        if (auto contest = object.find("contest"); contest != object.end())
            data->m_specialEventsContest.InitOutfitInfo(ParseEventList(contest->dump(), "eventDataList"));
        // The level order is the one plain text that must exist. Of the others, levels_info and
        // coin_multiplier stay unset when missing, and the rest become "".
        data->specialEventLevelOrderFile = Required(bundle, "level_order");
        data->levlsInfo = Text(bundle, "levels_info");
        data->coinMultiplier = Text(bundle, "coin_multiplier");
        data->hotAndPerfect = Text(bundle, "hot_and_perfect").value_or("");
        data->specialEventAssetBundleLevelInfoDataFile = Text(bundle, "level_bundle_info").value_or("");
        data->hairPurchaseData = Text(bundle, "hair_purchase").value_or("");
        for (const engine::BundleAsset& asset : bundle.Assets()) {
            // put dereferences the result of Text, which is empty for a picture, so pictures have
            // to be skipped first.
            if (asset.width != 0 || asset.height != 0) continue;
            auto put = [&](const char* prefix, std::vector<NamedText>& into) {
                const std::string p = prefix;
                // Matches at position 0 only, then stores the name without its prefix:
                // "tables/abc" is kept as "abc".
                if (asset.name.rfind(p, 0) == 0)
                    into.push_back({asset.name.substr(p.size()), *Text(bundle, asset.name)});
            };
            put("tables/", data->tablesFiles);
            put("layers/", data->outfitDataLayerFiles);
        }
        return data;
    } catch (const std::exception& e) {
        Fail(error, e.what());
        return nullptr;
    }
}

}  // namespace special_event_bundles
