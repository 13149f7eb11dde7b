#pragma once
// The events of a special-event set, in order (an event's position is its event index),
// as the set bundle brings them, with each event's levels data once it is loaded.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/SpecialEventConfig.h"
#include "events/SpecialEventLevelsData.h"
#include "core/SpecialEventProgression.h"

namespace engine {
class AssetBundle;
}

class SpecialEvent {
public:
    std::optional<std::string> localisationFile;    // CSV text of the event's own texts
    std::string levelSelectBgColor;                 // "#RRGGBB"; empty: the manager's default
    std::optional<std::string> specialEventBanner;  // picture names inside the set bundle
    std::array<float, 2> specialEventModelPos{0, 0};
    std::array<float, 2> specialEventModelScale{1, 1};
    std::optional<std::string> specialEventModel;
    std::optional<std::string> nextEventBanner;
    SpecialEventScriptable config;
    std::shared_ptr<engine::AssetBundle> specialEventLevelsDataBundle;
    std::shared_ptr<SpecialEventLevelsData> levelsData;

    const std::string& LevelSelectBgColor() const { return levelSelectBgColor; }
    const SpecialEventScriptable& Config() const { return config; }
    SpecialEventLevelsData* LevelsData() const { return levelsData.get(); }
    // Forgets the loaded levels bundle and levels data.
    void Reset();
    void setLevelsAndAssetBundleData(std::shared_ptr<engine::AssetBundle> bundle,
                                     std::shared_ptr<SpecialEventLevelsData> data);
};

class SpecialEventSet {
public:
    std::vector<SpecialEvent> specialEvents;

    // The configuration of the event at an index; nullptr outside the list.
    const SpecialEventScriptable* Config(int eventIndex) const;
    bool IsSpecialEventAvibale(int eventId) const;
    // The parsed next start of the event at an index; nothing outside the list or for a
    // text that is not a whole number.
    std::optional<int64_t> getNextEventStartTime(int eventIndex) const;
    // Every event's own texts into the localisation table, under the event's id.
    void loadLocalisations() const;
    // The player's progression of that event id; nullptr when there is none.
    SpecialEventProgression* getEventProgression(int eventId) const;

    // Reads the set bundle's "SpecialEventSet" object: {"specialEvents": [event, ...]},
    // each event with "config" (the event configuration), "levelSelectBgColor",
    // "specialEventBanner", "nextEventBanner", "specialEventModel" (picture names),
    // "specialEventModelPos", "specialEventModelScale" ([x, y]) and "localisationFile"
    // (the CSV text). Throws std::runtime_error for a text that is not that form.
    static SpecialEventSet FromJson(const std::string& text);
};
