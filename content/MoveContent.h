#pragma once
// The first-run copy: once per installation, copies the bundles that ship in the package
// into the data folder's bundles/ subfolder, deletes the stored copies of bundles a new
// build replaces (once, on the first start of a build of version 2.9 or later), and keeps
// a copy of the shipped bundle CRC list. Runs in its first frame. Copies are written to a
// temporary file and renamed, so a crash never leaves a half bundle that counts as present.
#include <string>
#include <vector>

#include "engine/Component.h"

class MoveContent : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[MoveContent:] ";
    static constexpr float ASSET_BUNDLE_UPDATE_VERSION = 2.9f;
    static constexpr const char* BUNDLE_JSON_FILE_NAME = "BundleInfoJSON_Android.bin";
    static constexpr const char* kContentMovedKey = "CONTENT_MOVED";
    static constexpr const char* kVersionCheckKey = "version_check";
    static constexpr float kVersionCheckDefault = 2.8f;

    static inline MoveContent* instance = nullptr;
    const int NOT_DOWNLOADED = 0, IS_DOWNLOADING = 1, IS_MOVED = 2, IS_LOADED_IN_MEMORY = 3;

    std::vector<std::string> filesInAppPackage;
    std::vector<std::string> filesToUpdate;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the content pack list and runs the three steps (what Start does).
    void Run();
    // Writes the copy of the bundle CRC list when it is missing; reads an existing copy back
    // and compares it by name (logged only); a copy that does not read is kept aside and
    // written again.
    void CheckAssetBundleCRC();
    void CheckForUpdatedFiles();
    void MoveLocalBundles();
    int GetAssetBundleMoveStatus() const;
    void SetAssetBundleMoveStatus(int status);
};
