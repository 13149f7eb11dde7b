#pragma once
// Where the game keeps things: the persistent data folder (saves, prefs, caches),
// the read-only content folder (assets/ shipped with the game), the state folder (logs).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Paths {
public:
    // dataDir overrides $XDG_DATA_HOME/<game>; exePath locates assets/ beside the binary.
    // Creates the data and state folders. Safe to call again (tests do).
    static void Init(const std::optional<std::filesystem::path>& dataDir, const std::filesystem::path& exePath = {});
    // The persistent data folder (the engine's persistentDataPath).
    static const std::filesystem::path& PersistentData();
    // Makes and removes a file in the data folder: false for a read-only folder, one owned
    // by another user or a data-dir naming a file (why in DataFolderProblem, the system's
    // text). Saving into such a folder then fails quietly, since the game says so once.
    static bool CheckDataFolderWritable();
    // The last answer of CheckDataFolderWritable (true before it ran, unless Init could not
    // make the folder).
    static bool DataFolderWritable();
    static const std::string& DataFolderProblem();
    // The read-only shipped content folder (assets/).
    static const std::filesystem::path& Content();
    // The pictures rasterised from the SVG sources at build time (art/ beside the binary).
    static const std::filesystem::path& Art();
    static void SetArt(const std::filesystem::path& dir);
    // The package's read-only folder of shipped asset bundles: $GAME_BUNDLES_DIR, bundles/
    // beside the binary, or the build tree's bundles/ one folder up. Tests point it elsewhere.
    static const std::filesystem::path& Bundles();
    static void SetBundles(const std::filesystem::path& dir);
    // Where the log file lives: $XDG_STATE_HOME/<game>.
    static const std::filesystem::path& State();
    // Overrides the content folder (tests point it at the source tree's assets/).
    static void SetContent(const std::filesystem::path& dir);
    // Overrides the state folder (tests).
    static void SetState(const std::filesystem::path& dir);
};

// Free space of the data folder's file system in whole megabytes (statvfs).
int64_t FreeDiskMB();
// Tests set a fixed figure; nullopt returns to the real one.
void SetFreeDiskMBForTests(std::optional<int64_t> mb);

}  // namespace engine
