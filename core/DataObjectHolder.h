#pragma once
// Holds the two saved records and their files "PlayerState.bin" and "GameData.bin" in the
// persistent data folder (JSON in a saved-string stream). Saves are refused when free disk
// is 20 MB or less (analytics event, in-memory values kept). A file that cannot be read is
// kept aside as ".broken" and the record goes on from its current (initial) values.
#include <functional>
#include <string>

#include "core/GameDataScriptObj.h"
#include "core/PlayerStateScriptObj.h"

class DataObjectHolder {
public:
    static DataObjectHolder* instance;
    static constexpr const char* kPlayerStateFile = "PlayerState.bin";
    static constexpr const char* kGameDataFile = "GameData.bin";
    static constexpr const char* kTag = "[SOHolder:] ";

    DataObjectHolder() = default;
    ~DataObjectHolder();
    DataObjectHolder(const DataObjectHolder&) = delete;
    DataObjectHolder& operator=(const DataObjectHolder&) = delete;

    // When the object wakes: becomes instance, or returns false when one already exists
    // (the caller then destroys this object and the first one stays instance).
    bool Awake();
    // When the scene starts: Init.
    void Start() { Init(); }
    // Once per process (later calls return at once): sets the paths, LoadSOs, and starts the
    // old-install migration when the preference "INSTALLED_VERSION" exists.
    void Init();
    // Creates missing files from the records, loads both, applies the video progression.
    void LoadSOs();
    // Writes one record's file when there is space (more than 20 MB free); never throws.
    // True when the file was written.
    bool SavePlayerState();
    bool SaveGameData();
    // Both, player state first.
    void SaveSOs();
    // Reads one file into its record (missing or damaged: logged, record unchanged).
    void LoadPlayerState();
    void LoadGameData();
    // "iCloud_V1_" followed by the file name without folder and extension.
    static std::string GetiOSFileName(const std::string& path);
    bool IsInit() const { return m_isInit; }
    // Started by Init on an old install: the data root's migration routines
    // (UpdatePlayerStateScriptObj, UpdateQLNPlayerState). Set by the data root.
    static std::function<void(DataObjectHolder&)> startLegacyMigration;

    ::PlayerStateScriptObj PlayerStateScriptObj;
    ::GameDataScriptObj GameDataScriptObj;

    // Drops the process-wide holder so a test starts from fresh records.
    static void ResetForTests();
    // The holder the facades use: instance, or (logged once) a fallback holder so an early
    // reader gets the initial values rather than a crash.
    static DataObjectHolder& Current();

private:
    // Overlays record with a ".bin" file; false when missing, unreadable or damaged
    // (logged; a damaged file is kept aside as ".broken"), the record then unchanged.
    bool ReadRecordFile(const std::string& path, BaseDataObject& record);
    bool FormatAsBinaryAndSave(const std::string& path, const BaseDataObject& record);
    bool SaveUnderSpaceRule(const std::string& path, const BaseDataObject& record);
    void UpdateLockedItems();

    std::string playerStateScriptObjPath;
    std::string gameDataScriptObjPath;
    bool m_isInit = false;
};
