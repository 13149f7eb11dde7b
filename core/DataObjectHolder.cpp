/*
 * Loads the two records at start-up, writes them back on request and brings the item tables in
 * line with the player's progression. Awake claims the instance pointer, then Init sets the paths,
 * loads both files and starts the migration of an old install. Saves pass through
 * SaveUnderSpaceRule, which turns away the fallback holder and a full disk before
 * FormatAsBinaryAndSave writes. Current hands out the claimed holder or, before there is one, a
 * fallback that can be read but is not written to disk.
 */
#include "core/DataObjectHolder.h"

#include <exception>
#include <filesystem>

#include "core/AnalyticsReports.h"
#include "core/Installed.h"
#include "core/DiskSpace.h"
#include "core/ItemTableAccess.h"
#include "core/QLNPlayerState.h"
#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {
constexpr const char* kLegacyVersionPref = "INSTALLED_VERSION";
constexpr const char* kChassisUpdatePref = "CHASSIS_UPDATE_IS_NEEDED";

// Returns a reference to the pointer itself, so Current can fill it and ResetForTests can clear
// it.
DataObjectHolder*& Fallback() {
    static DataObjectHolder* fallback = nullptr;
    return fallback;
}

std::string Tagged(const std::string& text) { return std::string(DataObjectHolder::kTag) + text; }
}  // namespace

DataObjectHolder* DataObjectHolder::instance = nullptr;
std::function<void(DataObjectHolder&)> DataObjectHolder::startLegacyMigration;

// A second holder refused by Awake is destroyed while the first still serves, so only the claimed
// holder may clear the pointer.
DataObjectHolder::~DataObjectHolder() {
    if (instance == this) instance = nullptr;
}

bool DataObjectHolder::Awake() {
    if (instance && instance != this) return false;
    instance = this;
    return true;
}

// The error is logged only when the fallback is created, so later early readers stay quiet. Once a
// holder has claimed instance it takes precedence, and values changed in the fallback are not
// carried over to it.
DataObjectHolder& DataObjectHolder::Current() {
    if (instance) return *instance;
    if (!Fallback()) {
        engine::Log::Error(Tagged("records used before the holder exists; using initial values"));
        Fallback() = new DataObjectHolder();
    }
    return *Fallback();
}

// Only the fallback is deleted here. The holder behind instance belongs to whoever created it and
// is merely forgotten.
void DataObjectHolder::ResetForTests() {
    delete Fallback();
    Fallback() = nullptr;
    instance = nullptr;
}

void DataObjectHolder::Init() {
    if (m_isInit) return;
    // Set before the work starts, so a call to Init from within the migration returns at once.
    m_isInit = true;
    // An earlier save may have filled the path already.
    if (playerStateScriptObjPath.empty())
        playerStateScriptObjPath = (engine::Paths::PersistentData() / kPlayerStateFile).string();
    if (gameDataScriptObjPath.empty())
        gameDataScriptObjPath = (engine::Paths::PersistentData() / kGameDataFile).string();
    // The records must be loaded before the migration starts, because it receives this holder and
    // works on its contents.
    LoadSOs();
    // The presence of the key alone marks an old install; its value is not read.
    if (engine::Prefs::HasKey(kLegacyVersionPref)) {
        engine::Prefs::SetInt(kChassisUpdatePref, 1);
        if (startLegacyMigration) startLegacyMigration(*this);
    }
}

// A missing file is first written from the values in memory and then read back like any other.
// UpdateLockedItems comes last because it uses the progression just loaded.
void DataObjectHolder::LoadSOs() {
    std::error_code ec;
    if (!std::filesystem::exists(playerStateScriptObjPath, ec)) {
        engine::Log::Info(Tagged("PlayerState FILE NOT FOUND SAVING DEFAULT FIRST"));
        SavePlayerState();
    }
    if (!std::filesystem::exists(gameDataScriptObjPath, ec)) {
        engine::Log::Info(Tagged("GameData FILE NOT FOUND SAVING DEFAULT FIRST"));
        SaveGameData();
    }
    ReadRecordFile(playerStateScriptObjPath, PlayerStateScriptObj);
    ReadRecordFile(gameDataScriptObjPath, GameDataScriptObj);
    UpdateLockedItems();
}

bool DataObjectHolder::ReadRecordFile(const std::string& path, BaseDataObject& record) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // A fresh install without space: the initial values stay until a save finds space.
        engine::Log::Warning(Tagged("No file found at " + path));
        return false;
    }
    const std::optional<std::string> bytes = engine::ReadFileBytes(path, engine::file_caps::kRecord);
    if (!bytes) {
        if (!std::filesystem::exists(path, ec)) return false;  // too large: kept aside unread
        engine::Log::Error(Tagged("cannot read " + path + "; going on with the values in memory"));
        return false;
    }
    // Decoding and parsing share this text, so the kept-aside file is logged with the reason of
    // whichever step failed.
    std::string reason;
    const std::optional<std::string> text = SavedStringFile::Decode(*bytes, &reason);
    if (!text || !record.LoadFromJsonText(*text, &reason)) {
        engine::KeepAsideBroken(path, record.fileName + ": " + reason);
        return false;
    }
    return true;
}

// Catches exceptions from building the text as well as from writing it, so a failed save reaches
// the caller as false.
bool DataObjectHolder::FormatAsBinaryAndSave(const std::string& path, const BaseDataObject& record) {
    engine::Log::Info(Tagged(" FormatAsBinaryAndSave PATH: " + path + " :: " + record.fileName));
    try {
        if (engine::WriteFileAtomic(path, SavedStringFile::Encode(record.ToJsonText()))) return true;
        if (!engine::InUnwritableDataFolder(path))
            engine::Log::Error("FormatAsBinaryAndSave Exception MESSAGE: could not write " + path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("FormatAsBinaryAndSave Exception MESSAGE: ") + e.what());
    }
    return false;
}

bool DataObjectHolder::SaveUnderSpaceRule(const std::string& path, const BaseDataObject& record) {
    if (this == Fallback()) {
        // Its initial values would overwrite the player's own files.
        engine::Log::Error(Tagged("records saved while no holder exists; " + record.fileName + " not written"));
        return false;
    }
    if (HasFreeDiskSpaceForSaves()) return FormatAsBinaryAndSave(path, record);
    Installed<AnalyticsReports>::Get().TriggerDiskSpaceFullEvent("shown", "background");
    return false;
}

// A save can come before Init, so the path is filled in here too.
bool DataObjectHolder::SavePlayerState() {
    if (playerStateScriptObjPath.empty())
        playerStateScriptObjPath = (engine::Paths::PersistentData() / kPlayerStateFile).string();
    return SaveUnderSpaceRule(playerStateScriptObjPath, PlayerStateScriptObj);
}

bool DataObjectHolder::SaveGameData() {
    if (gameDataScriptObjPath.empty())
        gameDataScriptObjPath = (engine::Paths::PersistentData() / kGameDataFile).string();
    return SaveUnderSpaceRule(gameDataScriptObjPath, GameDataScriptObj);
}

void DataObjectHolder::SaveSOs() {
    SavePlayerState();
    SaveGameData();
}

// Relies on a path set by Init or an earlier save. With an empty path no file is found and the
// record keeps its values.
void DataObjectHolder::LoadPlayerState() { ReadRecordFile(playerStateScriptObjPath, PlayerStateScriptObj); }

void DataObjectHolder::LoadGameData() { ReadRecordFile(gameDataScriptObjPath, GameDataScriptObj); }

// For example, "data/PlayerState.bin" gives "iCloud_V1_PlayerState".
std::string DataObjectHolder::GetiOSFileName(const std::string& path) {
    return "iCloud_V1_" + std::filesystem::path(path).stem().string();
}

void DataObjectHolder::UpdateLockedItems() {
    ItemTableAccess* tables = QLNPlayerState::ItemTables();
    if (!tables) {
        engine::Log::Info(Tagged("item tables not loaded yet; video progression not applied"));
        return;
    }
    // The player state is written before the item tables (QLNPlayerState::Save): an item its
    // progression holds as unlocked (bought with videos or currency) is owned, whatever a
    // stopped save left in the item's table file.
    try {
        // Walks the enum by number, None included, so the categories must stay contiguous from 0.
        // A false from ApplyProgression, meaning no table list for that name, is passed over.
        for (int v = 0; v <= static_cast<int>(MyGame::Category::None); ++v) {
            const auto category = static_cast<MyGame::Category>(v);
            if (category == MyGame::Category::Hair || category == MyGame::Category::Skintone) continue;
            tables->ApplyProgression(MyGame::GameVariables::GetCategoryName(category),
                                     PlayerStateScriptObj.tableProgression);
        }
        // Saved once after the loop. An exception in a category skips the remaining ones and this
        // save too, leaving the table files as they were.
        tables->SaveItemJsons();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception Message: ") + e.what() + "StackTrace: ");
    }
}
