/*
 * Prepares the data folder's bundles in one pass at start. Run reads the pack list into two name
 * lists, and the steps after it work from those lists and from two stored preferences. The
 * deletion of replaced bundles comes before the copy, so a bundle named in both lists is removed
 * and then copied anew from the package in the same run. A copy that fails leaves the moved status
 * unset, which makes the next start try again.
 */
#include "content/MoveContent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;

void MoveContent::Awake() {
    // A second instance destroys its own object and leaves the pointer on the first. Start and
    // OnDestroy compare against the pointer, so the duplicate neither runs the steps nor clears
    // it.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void MoveContent::Start() {
    if (instance == this) Run();
}

void MoveContent::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MoveContent::Run() {
    const auto pack = AssetBundleAPIBehaviour::ReadAssetPackList();
    filesInAppPackage = pack.list_to_stream;
    filesToUpdate = pack.list_to_update;
    CheckAssetBundleCRC();
    CheckForUpdatedFiles();
    MoveLocalBundles();
}

namespace {

// The "CRC" of each named entry of a bundle CRC list text ("Name" -> CRC); nothing when the
// text is no such list (not a JSON object, or an entry without integer "CRC" and "Version").
std::optional<std::map<std::string, int64_t>> CrcsByName(const std::string& text) {
    const auto doc = engine::ParseJsonBounded(text, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, int64_t> crcs;
    for (const auto& [group, entries] : doc.items()) {
        // A group that is not an array is skipped, but one malformed entry inside an array rejects
        // the whole text.
        if (!entries.is_array()) continue;
        for (const auto& e : entries) {
            if (!e.is_object() || !e.contains("CRC") || !e["CRC"].is_number_integer() || !e.contains("Version") ||
                !e["Version"].is_number_integer())
                return std::nullopt;
            // An entry without a string "Name" is accepted but not recorded. When a name occurs
            // twice, the later CRC replaces the earlier one.
            if (e.contains("Name") && e["Name"].is_string())
                crcs[e["Name"].get<std::string>()] = e["CRC"].get<int64_t>();
        }
    }
    // An object without any entries gives an empty map, not nullopt, so it still counts as a
    // readable list.
    return crcs;
}

}  // namespace

void MoveContent::CheckAssetBundleCRC() {
    const fs::path path = engine::Paths::PersistentData() / BUNDLE_JSON_FILE_NAME;
    const std::optional<std::string> text = LoadTextResource(AssetBundleAPIBehaviour::kBundleInfoPath);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        // The copy of the first build stays as it is: read back and compared with this build's
        // list by name; no step acts on a difference (CheckForUpdatedFiles handles replaced
        // bundles). A copy that does not read is kept aside and this build's list copied.
        std::string reason = "cannot be read";
        const std::optional<std::string> bytes = engine::ReadFileBytes(path);
        // Decode gets the address of reason so that it can give a more exact cause; when the bytes
        // could not be read, the default text stays.
        const std::optional<std::string> stored = bytes ? SavedStringFile::Decode(*bytes, &reason) : std::nullopt;
        const auto storedCrcs = stored ? CrcsByName(*stored) : std::nullopt;
        if (storedCrcs) {
            const auto current = text ? CrcsByName(*text) : std::nullopt;
            if (current)
                for (const auto& [name, crc] : *current)
                    if (auto it = storedCrcs->find(name); it != storedCrcs->end() && it->second != crc)
                        engine::Log::Info(std::string(DEBUG_TAG) + name + ": CRC " + std::to_string(crc) +
                                          " differs from the first build's " + std::to_string(it->second));
            // A readable copy ends the step even when this build's own list is absent or
            // malformed; the comparison is then simply left out.
            return;
        }
        // Decoding worked but the content did not parse as a list, so the cause is set here.
        // Control then goes on to write a new copy at the same path.
        if (stored) reason = "not a bundle CRC list";
        engine::KeepAsideBroken(path, reason);
    }
    if (!text) return;
    engine::Log::Info(std::string(DEBUG_TAG) + "JSON is " + *text);
    if (!engine::WriteFileAtomic(path, SavedStringFile::Encode(*text)) && !engine::InUnwritableDataFolder(path))
        engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: cannot write " + path.string());
}

void MoveContent::CheckForUpdatedFiles() {
    // With nothing stored, the default 2.8 is below 2.9 and the step goes on. Once a version of
    // 2.9 or more has been stored, each later start returns here. A build below 2.9 stores its
    // lower number, so the check passes again next time.
    if (engine::Prefs::GetFloat(kVersionCheckKey, kVersionCheckDefault) >= ASSET_BUNDLE_UPDATE_VERSION) return;
    engine::Prefs::SetFloat(kVersionCheckKey, QLNGameConstants::APPLICATION_VERSION());
    for (const auto& name : filesToUpdate) {
        if (!bundle_locations::InPersistent(name)) continue;
        engine::Log::Info(std::string(DEBUG_TAG) + name + " HAS TO BE DELETED...");
        std::error_code ec;
        fs::remove(*bundle_locations::PersistentPath(name), ec);
    }
}

void MoveContent::MoveLocalBundles() {
    if (GetAssetBundleMoveStatus() == IS_MOVED) return;
    std::error_code ec;
    // The error code keeps this call from throwing. If the folder could not be made, the first
    // write below fails and is handled there.
    fs::create_directories(bundle_locations::PersistentFolder(), ec);
    for (const auto& name : filesInAppPackage) {
        const auto source = bundle_locations::PackagePath(name);
        // A name that is not in the package is passed over and does not stop the copy. While it is
        // also absent from the data folder, GetAssetBundleMoveStatus keeps answering
        // NOT_DOWNLOADED, so the next start walks the list again.
        if (!source || !fs::is_regular_file(*source, ec) || bundle_locations::InPersistent(name)) continue;
        const fs::path destination = *bundle_locations::PersistentPath(name);
        engine::Log::Info(std::string(DEBUG_TAG) + "<Unzipper> Copying Bundle: " + name + " to " +
                          destination.string());
        auto bytes = engine::ReadFileBytes(*source);
        if (!bytes || !engine::WriteFileAtomic(destination, *bytes)) {
            // The source was read but the data folder cannot be written: leave without an error
            // line and without storing the status.
            if (bytes && engine::InUnwritableDataFolder(destination)) return;  // said once at start
            engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: MoveLocalBundles() Exception: cannot copy " +
                               source->string() + " to " + destination.string());
            return;  // the status is not stored, so the next start tries again
        }
    }
    SetAssetBundleMoveStatus(IS_MOVED);
}

int MoveContent::GetAssetBundleMoveStatus() const {
    // The files are checked before the preference, so a stored 2 does not hide a missing bundle:
    // with one file gone the result is 0 and the copy runs again. With an empty list the
    // preference alone decides.
    for (const auto& name : filesInAppPackage)
        if (!bundle_locations::InPersistent(name)) return NOT_DOWNLOADED;
    return engine::Prefs::GetInt(kContentMovedKey, NOT_DOWNLOADED);
}

void MoveContent::SetAssetBundleMoveStatus(int status) { engine::Prefs::SetInt(kContentMovedKey, status); }
