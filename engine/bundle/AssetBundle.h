#pragma once
// A downloadable asset bundle: one zip archive of PNG pictures plus "manifest.json"
// ({"name", "version", "assets": [{"name", "file", "w", "h"}]}). Opening checks the
// archive and the manifest; reading an asset checks its CRC. Damaged input is refused
// with an error text, never a crash. Main thread only.
// Bundles come from the content server: their pictures are decoded on worker threads
// (PictureDecodes). A picture's header is checked against the picture limits first (one
// beyond them is refused at once); the sprite handed back has the header's size at once and
// draws clear until the frame loop puts its pixels in, all at once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip_source;
struct zip_error;

namespace engine {

class Sprite;
class PictureDecodeJob;

// One picture of a bundle as its manifest lists it.
struct BundleAsset {
    std::string name;  // path inside the bundle without extension ("thumbs/dress_thumb_1")
    std::string file;  // archive entry ("thumbs/dress_thumb_1.png")
    int width = 0;     // pixels, as the manifest states
    int height = 0;
    uint64_t size = 0;  // bytes of the stored PNG
};

class AssetBundle {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens a bundle file, read from as its assets are asked for (it stays open while the
    // bundle is loaded); nullptr and *error (if given) when missing, damaged or invalid.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::string* error = nullptr);
    // Opens a bundle from its bytes (a downloaded response); the same checks as a file.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string* error = nullptr);

    // The bundle's own name, from its manifest.
    const std::string& name() const { return m_name; }
    int Version() const { return m_version; }
    // Every asset's archive entry in lower case ("thumbs/dress_thumb_1.png"), in manifest
    // order; empty after Unload. Assets() keeps the names as stored.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<BundleAsset>& Assets() const { return m_assets; }
    // True when LoadAsset would find the name (see FindAsset).
    bool Contains(std::string_view name) const;
    // The asset a name refers to: its name, its entry, or its file name with or without
    // the extension ("dress_thumb_1"); exact matches first, then ignoring case; first match
    // in manifest order; nullptr if none.
    const BundleAsset* FindAsset(std::string_view name) const;

    // The stored PNG bytes of an asset; nullopt (and *error) if unknown, unloaded or damaged.
    std::optional<std::string> LoadAssetBytes(std::string_view name, std::string* error = nullptr);
    // The asset as a sprite (one object per asset while it is held), its pixels decoding on a
    // worker; nullptr (logged) when the asset is unknown, unreadable, or no picture within the
    // limits. A picture whose data turn out damaged is logged when its decode ends and stays
    // clear.
    std::shared_ptr<Sprite> LoadAsset(std::string_view name);
    // As LoadAsset, for a picture always drawn within maxWidth x maxHeight pixels (a
    // thumbnail): one larger is made smaller on the worker to fit (aspect kept), as a sprite
    // of its own; one that fits is LoadAsset's sprite.
    std::shared_ptr<Sprite> LoadAssetToFit(std::string_view name, int maxWidth, int maxHeight);
    // Reads every entry of the archive (the manifest, the assets and any other file) whole
    // and checks each against its own CRC; false and *error naming the first bad entry.
    bool VerifyEntries(std::string* error = nullptr);
    // Every asset as a sprite (as LoadAsset), in manifest order; assets that fail are logged
    // and left out.
    std::vector<std::shared_ptr<Sprite>> LoadAllAssets();
    // Starts decoding the named assets (names as FindAsset takes them) that are not held yet
    // on worker threads; their bytes are read here. nullptr when none is left to decode
    // (unknown names and pictures refused from their header are logged and skipped). While
    // the job runs, LoadAsset gives the sprite it is decoding. Main thread.
    std::shared_ptr<PictureDecodeJob> DecodeInBackground(const std::vector<std::string>& names);
    // The sprites of a job this bundle started, as (name asked for, sprite), held like
    // LoadAsset's, every one with its pixels in; waits for the decodes when the job is not
    // done. Pictures that failed are logged and left out; empty after Unload or for another
    // bundle's job. Main thread.
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> FinishDecode(PictureDecodeJob& job);
    // Releases the archive. true also empties every sprite it loaded (their pictures go);
    // false leaves them usable. The bundle can load nothing afterwards.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return m_unloaded; }

    // zlib-compatible CRC-32 of a whole file; nullopt (logged) if it cannot be read.
    static std::optional<uint32_t> Crc32OfFile(const std::filesystem::path& path);
    // Letters, digits, '.', '_', '-' and '/' between non-empty parts; no "..", no leading '/'.
    static bool IsValidAssetName(std::string_view name);
    // A bundle's name, which is also its file name and the end of its download address:
    // letters, digits, '.', '_' and '-' only, not empty, no leading '.'.
    static bool IsValidBundleName(std::string_view name);
    // The manifest's entry name inside the archive.
    static constexpr std::string_view kManifestEntry = "manifest.json";

private:
    struct Archive;
    AssetBundle();
    // Opens the archive from src (taken over) and reads its manifest; nullptr and *error when
    // src is missing (zerr says why), the archive damaged or the manifest invalid.
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, zip_source* src, zip_error* zerr,
                                             std::string* error);
    // Reads an asset's bytes and starts its decode (made smaller to fit the bounds when they
    // are positive); the sprite of the whole picture is held in the asset's slot. nullptr
    // (logged) on failure.
    std::shared_ptr<Sprite> StartDecode(size_t index, int maxWidth, int maxHeight);
    std::unique_ptr<Archive> m_archive;
    std::string m_name;
    int m_version = 0;
    std::vector<BundleAsset> m_assets;
    std::vector<std::weak_ptr<Sprite>> m_loaded;  // one slot per asset
    bool m_unloaded = false;
};

// Pictures of one bundle being decoded on worker threads (AssetBundle::DecodeInBackground,
// through PictureDecodes). Destroying an unfinished job lets go of its pictures: those not
// held elsewhere are not decoded, or their pixels are thrown away when they arrive.
class PictureDecodeJob {
public:
    ~PictureDecodeJob();
    PictureDecodeJob(const PictureDecodeJob&) = delete;
    PictureDecodeJob& operator=(const PictureDecodeJob&) = delete;
    // True once every picture's decode has ended and its pixels are in (FinishDecode then
    // waits for nothing).
    bool Done() const;
    // The names asked for that this job decodes.
    const std::vector<std::string>& Names() const { return m_names; }

private:
    friend class AssetBundle;
    struct State;
    PictureDecodeJob();
    const AssetBundle* m_owner = nullptr;
    std::vector<std::string> m_names;
    std::vector<size_t> m_assets;  // index into the bundle's assets, per name
    std::unique_ptr<State> m_state;
};

}  // namespace engine
