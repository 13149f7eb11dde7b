/*
 * Serves pictures and raw bytes out of a zip archive whose JSON manifest names its assets.
 * LoadFromFile and LoadFromMemory each build a libzip source and pass it to Open, which checks the
 * manifest and refuses the whole bundle on the first bad item. m_assets and m_loaded share one
 * index: the first holds what the manifest lists, the second weak pointers to whole-size sprites.
 * Sprite requests look a name up with FindAsset and, when no held sprite serves, go through
 * StartDecode; a background job collects such sprites for FinishDecode. Unload drops the archive,
 * after which lookups find nothing.
 */
#include "engine/bundle/AssetBundle.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/bundle/Crc32.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

const std::string kTag = "[AssetBundle:] ";
// 4 MiB, the most Open will unpack for the manifest.
constexpr size_t kMaxManifestBytes = 4u << 20;

// Returns false whatever happens, so a check can report and leave in one statement; a null error
// just drops the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// File name after the last '/', without its extension.
std::string_view ShortName(std::string_view path) {
    if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // A dot in first place is part of the name, not an extension: "ui/.png" gives ".png", while
    // "ui/icon.big.png" gives "icon.big". The result is a view into the argument and lives no
    // longer than it.
    if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return path;
}

// Folds ASCII letters only, whatever the locale, and by the same rule as SameIgnoringCase, so a
// name lowered here still matches its original there.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view FileName(std::string_view path) {
    if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return path;
}

}  // namespace

// Owns the libzip handle together with the memory it may read from. The destructor body runs
// before the members are destroyed, so zip_discard still finds bytes in place.
struct AssetBundle::Archive {
    std::string bytes;  // a bundle loaded from memory: the archive, libzip reads straight from it
    size_t size = 0;    // the archive's bytes (in memory or in its file, which libzip reads as asked)
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip) zip_discard(zip);
    }
    // Reads one entry whole and checks its CRC; false and *error on any fault.
    bool Read(const std::string& entry, std::string& out, std::string* error, size_t maxBytes = SIZE_MAX) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, entry.c_str(), 0, &st) != 0) return Fail(error, "no entry " + entry);
        // The limit uses the size of the whole archive, so it is loose but needs no unpacking: an
        // archive of 1000 bytes allows an entry of up to 1,033,024. It is tested before the buffer
        // is allocated, so a false size cannot claim that memory.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > maxBytes || st.size > size * 1032 + 1024) {
            // deflate cannot expand more than about 1032:1; a bigger claim is a lie
            return Fail(error, "entry " + entry + " has an impossible size");
        }
        zip_file_t* f = zip_fopen(zip, entry.c_str(), 0);
        if (!f) return Fail(error, "entry " + entry + " cannot be opened: " + zip_strerror(zip));
        out.assign(static_cast<size_t>(st.size), '\0');
        zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
        // Copied before zip_fclose, because the text belongs to the open entry.
        std::string why = got < 0 ? zip_file_strerror(f) : std::string();
        // Reading to the end is what makes libzip check the CRC; make sure nothing is left.
        char extra = 0;
        // One more byte is asked for and must give 0. A byte too many or a CRC error reported at
        // the end sets got to -1, which no buffer size equals, so the test below calls the entry
        // damaged. An empty entry skips the first read but still comes through here.
        if (got == static_cast<zip_int64_t>(out.size()) && zip_fread(f, &extra, 1) != 0) got = -1;
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(out.size())) {
            return Fail(error, "entry " + entry + " is damaged" + (why.empty() ? "" : " (" + why + ")"));
        }
        if ((st.valid & ZIP_STAT_CRC) && Crc32(out) != st.crc) {
            return Fail(error, "entry " + entry + " fails its CRC check");
        }
        return true;
    }
};

// Defined here because Archive is a complete type only in this source, and deleting one through a
// unique_ptr needs that.
AssetBundle::AssetBundle() = default;
AssetBundle::~AssetBundle() = default;

bool AssetBundle::IsValidBundleName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

bool AssetBundle::IsValidAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t partStart = 0;
    // The index runs one past the last character so that the final part is closed like the others.
    // For "ui/icon.png", i = 2 checks "ui" and moves partStart to 3, then i = 11 checks
    // "icon.png". A double slash shows up as an empty part.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    // The loop refuses ".." only as a whole part; this also turns down names such as "a..b".
    return name.find("..") == std::string_view::npos;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string* error) {
    // The archive is read from its file as its entries are asked for, not held in memory.
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const auto size = regular ? std::filesystem::file_size(path, ec) : 0;
    const std::string where = " (" + path.string() + ")";
    // Both filesystem calls report through ec instead of throwing, so a file that vanishes between
    // them ends here too.
    if (!regular || ec || ::access(path.c_str(), R_OK) != 0) {
        const std::string text = "bundle file missing or unreadable: " + path.string();
        Log::Error(kTag + text);
        if (error) *error = text;
        return nullptr;
    }
    if (size > file_caps::kBundle) {
        const std::string text = "bundle file too large: " + path.string();
        Log::Error(kTag + text);
        if (error) *error = text;
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->size = static_cast<size_t>(size);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_file_create(path.c_str(), 0, 0, &zerr);
    std::string why;
    auto bundle = Open(std::move(archive), src, &zerr, &why);
    // Open may write into zerr and reads its text, so it is released only after Open has returned.
    zip_error_fini(&zerr);
    if (!bundle && error) *error = why + where;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string* error) {
    auto archive = std::make_unique<Archive>();
    // The bytes move into the heap-allocated Archive before their address is taken. Handing on the
    // unique_ptr later leaves that address unchanged, so libzip's pointer stays good.
    archive->bytes = std::move(bytes);
    archive->size = archive->bytes.size();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the buffer, which stays the property of Archive.
    zip_source_t* src = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zerr);
    auto bundle = Open(std::move(archive), src, &zerr, error);
    zip_error_fini(&zerr);
    return bundle;
}

// Takes over archive and src in every outcome. An early return destroys the local archive, and
// with it the zip handle if one was opened; a bundle is returned only once the whole manifest has
// passed.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, zip_source* src, zip_error* zerr,
                                               std::string* error) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    auto refuse = [&](const std::string& text) -> std::shared_ptr<AssetBundle> {
        Log::Error(kTag + text);
        if (error) *error = text;
        return nullptr;
    };
    if (!src) return refuse(std::string("bundle cannot be read: ") + zip_error_strerror(zerr));
    archive->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, zerr);
    if (!archive->zip) {
        std::string text = zip_error_strerror(zerr);
        // libzip takes the source over only when opening succeeds, so on failure it is freed here.
        // The error text has been copied by then.
        zip_source_free(src);
        return refuse("bundle is damaged or not a zip archive: " + text);
    }

    std::string manifestText, why;
    if (!archive->Read(std::string(kManifestEntry), manifestText, &why, kMaxManifestBytes)) {
        return refuse("bundle manifest unreadable: " + why);
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the next test.
    nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
    if (!manifest.is_object()) return refuse("bundle manifest is not a JSON object");
    const auto name = manifest.find("name");
    // The bundle's own name follows the asset rules but must be a single part, without a slash.
    if (name == manifest.end() || !name->is_string() || !IsValidAssetName(name->get<std::string>()) ||
        name->get<std::string>().find('/') != std::string::npos) {
        return refuse("bundle manifest has no valid name");
    }
    bundle->m_name = name->get<std::string>();
    if (const auto v = manifest.find("version"); v != manifest.end()) {
        if (!v->is_number_integer()) return refuse("bundle manifest version is not a whole number");
        bundle->m_version = v->get<int>();
    }
    const auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_array()) return refuse("bundle manifest has no asset list");

    std::set<std::string> seen;
    for (const auto& item : *assets) {
        // Gives an empty string for a missing key, a value of another type or an item that is no
        // object. IsValidAssetName refuses empty names, so such items are turned down below
        // without a separate test.
        auto text = [&](const char* key) -> std::string {
            const auto it = item.is_object() ? item.find(key) : item.end();
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Accepts whole numbers from 0 to 1,048,576 and turns anything else into -1, which is
        // refused below. A width of 64.0 is refused as well, since JSON holds it as a float.
        auto size = [&](const char* key) -> int {
            const auto it = item.is_object() ? item.find(key) : item.end();
            return it != item.end() && it->is_number_integer() && it->get<long long>() >= 0 &&
                           it->get<long long>() <= 1 << 20
                       ? it->get<int>()
                       : -1;
        };
        BundleAsset asset;
        asset.name = text("name");
        asset.file = text("file");
        asset.width = size("w");
        asset.height = size("h");
        if (!IsValidAssetName(asset.name) || !IsValidAssetName(asset.file)) {
            return refuse("bundle asset name not allowed: \"" + asset.name + "\" / \"" + asset.file + "\"");
        }
        if (asset.width < 0 || asset.height < 0) return refuse("bundle asset " + asset.name + " has no valid size");
        // Only names have to be unique; two assets may point at the same file.
        if (!seen.insert(asset.name).second) return refuse("bundle lists asset " + asset.name + " twice");
        zip_stat_t st;
        zip_stat_init(&st);
        // Checked at load, so an asset in m_assets had its entry in the archive. The contents are
        // not read until they are asked for.
        if (zip_stat(archive->zip, asset.file.c_str(), 0, &st) != 0) {
            return refuse("bundle asset " + asset.name + " has no entry " + asset.file);
        }
        asset.size = st.size;
        bundle->m_assets.push_back(std::move(asset));
    }
    // One empty weak pointer per asset, at the same index as in m_assets.
    bundle->m_loaded.resize(bundle->m_assets.size());
    bundle->m_archive = std::move(archive);
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (m_unloaded) return names;
    names.reserve(m_assets.size());
    // Lists the files, not the manifest names. The lowered form still loads because FindAsset's
    // last pass ignores case.
    for (const auto& a : m_assets) names.push_back(Lower(a.file));
    return names;
}

// Tries exact names first, then file names without their folder, then both regardless of case, and
// the first hit in manifest order wins within a pass. Asked for "hero", it picks the asset with
// file "ui/hero.png" over an earlier one called "Hero", as the second pass comes before the third.
// The pointer leads into m_assets, which callers rely on to work out the index.
const BundleAsset* AssetBundle::FindAsset(std::string_view name) const {
    if (m_unloaded || name.empty()) return nullptr;
    for (const auto& a : m_assets)
        if (a.name == name || a.file == name) return &a;
    for (const auto& a : m_assets)
        if (ShortName(a.file) == name || FileName(a.file) == name) return &a;
    // Names are matched regardless of case too, as the listing gives them in lower case.
    for (const auto& a : m_assets) {
        if (SameIgnoringCase(a.name, name) || SameIgnoringCase(a.file, name) ||
            SameIgnoringCase(ShortName(a.file), name) || SameIgnoringCase(FileName(a.file), name)) {
            return &a;
        }
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const { return FindAsset(name) != nullptr; }

// Reads and checks the entry anew on each call and keeps no copy. Failures go to error only;
// logging is left to the caller.
std::optional<std::string> AssetBundle::LoadAssetBytes(std::string_view name, std::string* error) {
    if (m_unloaded || !m_archive) {
        Fail(error, "bundle " + m_name + " is unloaded");
        return std::nullopt;
    }
    const BundleAsset* asset = FindAsset(name);
    if (!asset) {
        Fail(error, "bundle " + m_name + " has no asset " + std::string(name));
        return std::nullopt;
    }
    std::string bytes;
    if (!m_archive->Read(asset->file, bytes, error)) return std::nullopt;
    return bytes;
}

// Walks the archive's own entry list rather than m_assets, so the manifest and files it does not
// mention are checked too. Stops at the first fault, with the reason from Read.
bool AssetBundle::VerifyEntries(std::string* error) {
    if (m_unloaded || !m_archive) return Fail(error, "bundle " + m_name + " is unloaded");
    const zip_int64_t count = zip_get_num_entries(m_archive->zip, 0);
    if (count < 0) return Fail(error, "bundle " + m_name + " has no entry list");
    std::string bytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(m_archive->zip, static_cast<zip_uint64_t>(i), 0);
        if (!entry) return Fail(error, "bundle " + m_name + " has an entry without a name");
        const std::string name(entry);
        if (!name.empty() && name.back() == '/') continue;  // a folder holds no bytes
        if (!m_archive->Read(name, bytes, error)) return false;
    }
    return true;
}

// Reads the entry and starts its decode, at full size or reduced to the given limits. The index
// must be valid for m_assets, and the bundle must not be unloaded.
std::shared_ptr<Sprite> AssetBundle::StartDecode(size_t index, int maxWidth, int maxHeight) {
    const BundleAsset& asset = m_assets[index];
    std::string why;
    auto bytes = LoadAssetBytes(asset.file, &why);
    if (!bytes) {
        Log::Error(kTag + why);
        return nullptr;
    }
    const auto header = PictureHeaderSize(*bytes);
    // True when the size is unknown or fitting would not change it. Worked out while the bytes are
    // still here, since the decode below takes them.
    const bool whole = !header || SizeToFit(header->first, header->second, maxWidth, maxHeight) == *header;
    auto& slot = m_loaded[index];
    // LoadAssetToFit can arrive with a sprite still held, for instance one that has no texture
    // yet. If the full size is wanted after all, that sprite is shared instead of decoding a
    // second one.
    if (auto held = slot.lock(); held && whole) return held;
    auto sprite = whole ? PictureDecodes::SpriteWhenDecoded(std::move(*bytes), std::string(ShortName(asset.file)))
                        : PictureDecodes::SpriteWhenDecoded(std::move(*bytes), std::string(ShortName(asset.file)),
                                                            maxWidth, maxHeight);
    if (!sprite) {
        Log::Error(kTag + "asset " + asset.name + " of bundle " + m_name + " is not a picture");
        return nullptr;
    }
    // Reduced sprites are not remembered; otherwise a later LoadAsset, which accepts any held
    // sprite, would hand out the small picture as the full one.
    if (whole) slot = sprite;
    return sprite;
}

std::shared_ptr<Sprite> AssetBundle::LoadAsset(std::string_view name) { return LoadAssetToFit(name, 0, 0); }

std::shared_ptr<Sprite> AssetBundle::LoadAssetToFit(std::string_view name, int maxWidth, int maxHeight) {
    const BundleAsset* asset = FindAsset(name);
    if (!asset) {
        Log::Error(kTag + (m_unloaded ? "bundle " + m_name + " is unloaded"
                                      : "bundle " + m_name + " has no asset " + std::string(name)));
        return nullptr;
    }
    // FindAsset points into m_assets, so the distance from its start is the index shared with
    // m_loaded.
    const size_t index = static_cast<size_t>(asset - m_assets.data());
    if (auto held = m_loaded[index].lock()) {
        const auto& texture = held->GetTexture();
        // A limit of 0 or less means no limit, so the held sprite serves. With a 200 by 200 limit,
        // a held 256 by 128 texture fails on its width and the request goes on to StartDecode.
        const bool fits = maxWidth <= 0 || maxHeight <= 0 ||
                          (texture && texture->Width() <= maxWidth && texture->Height() <= maxHeight);
        if (fits) return held;
    }
    return StartDecode(index, maxWidth, maxHeight);
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (m_unloaded) {
        Log::Error(kTag + ("bundle " + m_name + " is unloaded"));
        return sprites;
    }
    sprites.reserve(m_assets.size());
    for (size_t i = 0; i < m_assets.size(); ++i) {
        auto sprite = m_loaded[i].lock();
        if (!sprite) sprite = StartDecode(i, 0, 0);
        // Pictures that fail are left out, so the result can be shorter than m_assets and its
        // positions are not asset indexes.
        if (sprite) sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// ---------------------------------------------------------------- decoding in the background

struct PictureDecodeJob::State {
    // These are owning pointers: m_loaded holds only weak ones, so without this list a sprite
    // nobody else holds would be lost before FinishDecode.
    std::vector<std::shared_ptr<Sprite>> sprites;  // per name, decoding until their pixels are in
};

PictureDecodeJob::PictureDecodeJob() : m_state(std::make_unique<State>()) {}
PictureDecodeJob::~PictureDecodeJob() = default;

bool PictureDecodeJob::Done() const {
    // Null slots count as done, so a job whose sprites have been handed out reports true.
    return std::none_of(m_state->sprites.begin(), m_state->sprites.end(),
                        [](const auto& sprite) { return sprite && PictureDecodes::IsDecoding(*sprite); });
}

// Starts a decode for each name that still needs one. Null can simply mean there was nothing to
// do, because names already held are skipped as well as unknown ones.
std::shared_ptr<PictureDecodeJob> AssetBundle::DecodeInBackground(const std::vector<std::string>& names) {
    if (m_unloaded || !m_archive) return nullptr;
    std::shared_ptr<PictureDecodeJob> job(new PictureDecodeJob());
    job->m_owner = this;
    std::set<size_t> taken;
    for (const std::string& name : names) {
        const BundleAsset* asset = FindAsset(name);
        if (!asset) {
            Log::Error(kTag + "bundle " + m_name + " has no asset " + name);
            continue;
        }
        const size_t index = static_cast<size_t>(asset - m_assets.data());
        // Two names can lead to one asset, such as a short name and its full path. The set also
        // remembers an index whose decode could not start, so it is not tried again in this call.
        if (m_loaded[index].lock() || !taken.insert(index).second) continue;
        auto sprite = StartDecode(index, 0, 0);
        if (!sprite) continue;
        // The three lists grow together; FinishDecode reads them with one index k.
        job->m_names.push_back(name);
        job->m_assets.push_back(index);
        job->m_state->sprites.push_back(std::move(sprite));
    }
    if (job->m_names.empty()) return nullptr;
    return job;
}

// Hands over the finished sprites with the names they were asked for by. They are moved out of the
// job, so a second call returns an empty list, as does a call on another bundle or after Unload.
std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> AssetBundle::FinishDecode(PictureDecodeJob& job) {
    if (!job.Done()) PictureDecodes::Poll(true);
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> out;
    if (m_unloaded || job.m_owner != this) return out;
    auto& sprites = job.m_state->sprites;
    for (size_t k = 0; k < job.m_names.size(); ++k) {
        const size_t index = job.m_assets[k];
        std::shared_ptr<Sprite> sprite = std::move(sprites[k]);
        if (index >= m_assets.size() || !sprite) continue;
        if (!PictureDecodes::IsShown(*sprite)) {
            // Its data did not decode (logged as its decode ended): it is not kept.
            Log::Error(kTag + "asset " + m_assets[index].name + " of bundle " + m_name + " is not a picture");
            // Cleared only if the slot still refers to this very sprite, so that another one
            // stored there since is kept.
            if (m_loaded[index].lock() == sprite) m_loaded[index].reset();
            continue;
        }
        out.emplace_back(job.m_names[k], std::move(sprite));
    }
    return out;
}

// With true, sprites still in use are blanked in place, which reaches each holder of the pointer;
// with false they stay as they are. In both cases the bundle can load nothing afterwards, and
// m_name remains for the error messages.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& weak : m_loaded) {
            if (auto sprite = weak.lock()) {
                // Holders keep their pointer, but the picture is gone: it draws nothing.
                *sprite = Sprite(nullptr, Rect{}, sprite->Pivot(), SpriteBorder{}, sprite->Name());
            }
        }
    }
    // Emptied but kept at its length, so it still matches m_assets index for index.
    m_loaded.assign(m_loaded.size(), {});
    m_archive.reset();
    m_unloaded = true;
}

std::optional<uint32_t> AssetBundle::Crc32OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(kTag + ("cannot read " + path.string() + " for its CRC"));
        return std::nullopt;
    }
    uint32_t crc = 0;
    std::string buffer(1 << 16, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The running value is fed back in, so the pieces give one CRC for the whole file. The
        // last read is usually short and gcount tells how much of the buffer is new: 100,000 bytes
        // come as 65,536 and then 34,464.
        crc = Crc32(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())), crc);
    }
    // Reaching the end of the file also stops the loop, so bad() is what tells a real read error
    // from a normal finish.
    if (in.bad()) {
        Log::Error(kTag + ("read error in " + path.string() + " while taking its CRC"));
        return std::nullopt;
    }
    return crc;
}

}  // namespace engine
