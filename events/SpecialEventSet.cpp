/*
 * Parses the JSON text of an event set into a list of events and answers lookups on that list,
 * some by position and some by event id. FromJson fills in the configuration, picture names and
 * texts. The levels bundle and levels data stay empty until setLevelsAndAssetBundleData hands them
 * over, and Reset drops them again. Player progress is not kept here but fetched by event id from
 * the progression in QLNGameConstants.
 */
#include "events/SpecialEventSet.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "engine/JsonLimits.h"
#include "core/TextAsset.h"
#include "ui/TextLocalization.h"

// Gives up this event's share of both objects. A raw pointer taken earlier from LevelsData() is
// valid only while some other shared_ptr still holds the data.
void SpecialEvent::Reset() {
    specialEventLevelsDataBundle.reset();
    levelsData.reset();
}

void SpecialEvent::setLevelsAndAssetBundleData(std::shared_ptr<engine::AssetBundle> bundle,
                                               std::shared_ptr<SpecialEventLevelsData> data) {
    specialEventLevelsDataBundle = std::move(bundle);
    levelsData = std::move(data);
}

// The result points into the specialEvents vector, so it must not be kept across a change to that
// list.
const SpecialEventScriptable* SpecialEventSet::Config(int eventIndex) const {
    if (eventIndex < 0 || eventIndex >= static_cast<int>(specialEvents.size())) return nullptr;
    return &specialEvents[static_cast<std::size_t>(eventIndex)].config;
}

bool SpecialEventSet::IsSpecialEventAvibale(int eventId) const {
    return std::any_of(specialEvents.begin(), specialEvents.end(),
                       [eventId](const SpecialEvent& e) { return e.config.eventId == eventId; });
}

std::optional<int64_t> SpecialEventSet::getNextEventStartTime(int eventIndex) const {
    const SpecialEventScriptable* config = Config(eventIndex);
    return config ? config->NextEventStartTime() : std::nullopt;
}

void SpecialEventSet::loadLocalisations() const {
    for (const SpecialEvent& event : specialEvents) {
        if (!event.localisationFile) continue;
        TextAsset asset;
        // The asset name carries the event id, so event 12 loads as "se_12".
        asset.name = "se_" + std::to_string(event.config.eventId);
        asset.text = *event.localisationFile;
        TextLocalization::Load(&asset, event.config.eventId);
    }
}

SpecialEventProgression* SpecialEventSet::getEventProgression(int eventId) const {
    return QLNGameConstants::SpecialEventSetProgression().getEventProgression(eventId);
}

namespace {

// A missing key and an explicit null both mean no picture. A value that is not a string makes get
// throw, which fails the whole FromJson call.
std::optional<std::string> Picture(const nlohmann::json& event, const char* key) {
    auto it = event.find(key);
    if (it == event.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

// Only a missing key gives the fallback. Unlike in Picture, an explicit null is not an array and
// therefore throws.
std::array<float, 2> Pair(const nlohmann::json& event, const char* key, std::array<float, 2> fallback) {
    auto it = event.find(key);
    if (it == event.end()) return fallback;
    if (!it->is_array() || it->size() != 2) throw std::runtime_error(std::string(key) + ": not [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

SpecialEventSet SpecialEventSet::FromJson(const std::string& text) {
    try {
        const nlohmann::json doc = engine::ParseJsonBounded(text);
        if (!doc.is_object() || !doc.contains("specialEvents") || !doc["specialEvents"].is_array())
            throw std::runtime_error("no \"specialEvents\" array");
        SpecialEventSet set;
        for (const nlohmann::json& item : doc["specialEvents"]) {
            if (!item.is_object()) throw std::runtime_error("an event is not an object");
            SpecialEvent event;
            // A missing or non-object config does not reject the set; the event keeps a default
            // configuration.
            if (auto it = item.find("config"); it != item.end() && it->is_object()) event.config.setFromJson(*it);
            if (auto it = item.find("levelSelectBgColor"); it != item.end())
                event.levelSelectBgColor = it->get<std::string>();
            event.specialEventBanner = Picture(item, "specialEventBanner");
            event.nextEventBanner = Picture(item, "nextEventBanner");
            event.specialEventModel = Picture(item, "specialEventModel");
            event.specialEventModelPos = Pair(item, "specialEventModelPos", {0, 0});
            event.specialEventModelScale = Pair(item, "specialEventModelScale", {1, 1});
            event.localisationFile = Picture(item, "localisationFile");
            set.specialEvents.push_back(std::move(event));
        }
        return set;
    } catch (const nlohmann::json::exception& e) {
        // Only the JSON library's exceptions get this prefix. The runtime_errors thrown above are
        // of another type and pass through with their own text.
        throw std::runtime_error(std::string("special-event set: ") + e.what());
    }
}
