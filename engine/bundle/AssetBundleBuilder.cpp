/*
 * Packs named pictures and text files into one zip archive in memory, and on request writes it to
 * disk. BuildFromFiles and BuildFromFolder only gather sources; both pass them to BuildBytes,
 * which checks names and pictures, writes the manifest and has libzip produce the archive. The
 * output file is written only once the whole archive exists as bytes, so a bad name or picture
 * leaves an earlier file as it was. Entry order, entry dates and manifest text depend on the
 * arguments alone, never on the time of the build.
 */
#include "engine/bundle/AssetBundleBuilder.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Files.h"

namespace engine {
namespace {

constexpr time_t kEntryTime = 1577836800;  // 2020-01-01 00:00 UTC
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Returns false so that a bool function can fail in one statement; functions that return an
// optional ignore the result and return nullopt themselves.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Reads four bytes, highest first, with no bounds check: the caller must make sure that at + 3
// lies inside b. The bytes 00 00 01 00 give 256.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

std::string ZipSourceError(zip_source_t* src) { return zip_error_strerror(zip_source_error(src)); }

// Both the manifest's "file" value and the archive entry come from here, so the two cannot drift
// apart.
std::string EntryName(const BundleSource& a) {
    return a.name + "." + (a.textExtension.empty() ? std::string("png") : a.textExtension);
}

}  // namespace

std::optional<std::pair<int, int>> AssetBundleBuilder::PngSize(std::string_view png) {
    // A PNG starts with an 8-byte signature, then the first chunk's length (bytes 8 to 11), its
    // type (12 to 15), the width (16 to 19) and the height (20 to 23). That makes 24 bytes the
    // least that can be read here. Nothing after them is looked at, so damaged picture data still
    // pass.
    if (png.size() < 24 || png.substr(0, 8) != kPngSignature || png.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t w = BigEndian32(png, 16), h = BigEndian32(png, 20);
    // The bound of 1048576 per side also keeps both casts to int within range.
    if (w == 0 || h == 0 || w > (1u << 20) || h > (1u << 20)) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::optional<std::string> AssetBundleBuilder::BuildBytes(const std::string& bundleName, int version,
                                                          const std::vector<BundleSource>& assets, std::string* error) {
    if (!AssetBundle::IsValidBundleName(bundleName)) {
        Fail(error, "bundle name not allowed: \"" + bundleName + "\"");
        return std::nullopt;
    }
    nlohmann::json list = nlohmann::json::array();
    // Holds names without extension, so a picture "a" and a text entry "a" with extension "json"
    // count as a repeat although their entries would differ. Lookups go by name, which must
    // therefore lead to one asset.
    std::set<std::string> names;
    for (const auto& a : assets) {
        if (!AssetBundle::IsValidAssetName(a.name)) {
            Fail(error, "asset name not allowed: \"" + a.name + "\"");
            return std::nullopt;
        }
        if (!names.insert(a.name).second) {
            Fail(error, "asset " + a.name + " appears twice");
            return std::nullopt;
        }
        if (!a.textExtension.empty()) {
            // The extension becomes part of the entry name, so the joined name has to pass the
            // same rules as the asset name.
            if (!AssetBundle::IsValidAssetName(a.name + "." + a.textExtension)) {
                Fail(error, "text entry name not allowed: \"" + a.name + "." + a.textExtension + "\"");
                return std::nullopt;
            }
            list.push_back({{"name", a.name}, {"file", EntryName(a)}, {"w", 0}, {"h", 0}});
            continue;
        }
        const auto size = PngSize(a.png);
        if (!size) {
            Fail(error, "asset " + a.name + " is not a PNG picture");
            return std::nullopt;
        }
        list.push_back({{"name", a.name}, {"file", EntryName(a)}, {"w", size->first}, {"h", size->second}});
    }
    const std::string manifest = nlohmann::json{{"name", bundleName}, {"version", version}, {"assets", list}}.dump(1);

    zip_error_t zerr;
    zip_error_init(&zerr);
    // Starts as an empty memory buffer, which libzip fills when the archive is closed; no
    // temporary file is involved.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* zip = out ? zip_open_from_source(out, ZIP_TRUNCATE, &zerr) : nullptr;
    if (!zip) {
        Fail(error, std::string("cannot start an archive: ") + zip_error_strerror(&zerr));
        // A failed open does not take the source over, so it is still ours to free.
        if (out) zip_source_free(out);
        zip_error_fini(&zerr);
        return std::nullopt;
    }
    zip_error_fini(&zerr);
    // The archive owns one reference to the buffer and gives it up when closed or discarded. This
    // second one is ours, and each way out below must free it exactly once.
    zip_source_keep(out);  // read the result back after zip_close

    auto add = [&](const std::string& entry, const std::string& bytes, zip_int32_t method) {
        // libzip reads the bytes when the archive is closed; they live in `assets`/`manifest`.
        zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!s) return false;
        // Once the add succeeds the archive owns s; only on failure must it be freed here. An
        // entry name already in the archive is refused, so a text entry called "manifest.json"
        // fails at this point.
        const zip_int64_t index = zip_file_add(zip, entry.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(s);
            return false;
        }
        // One fixed date on every entry: the same pictures always make the same bytes (and CRC).
        if (zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0) return false;
        return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), method, 0) == 0;
    };
    bool ok = add(std::string(AssetBundle::kManifestEntry), manifest, ZIP_CM_DEFLATE);
    // Pictures are compressed already: store them, so loading needs no inflate.
    for (size_t i = 0; ok && i < assets.size(); ++i)
        ok = add(EntryName(assets[i]), assets[i].png, assets[i].textExtension.empty() ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
    // Discarding drops the archive's reference to the buffer without writing anything, then ours
    // is freed. The error text is taken first because it belongs to the archive.
    if (!ok) {
        Fail(error, std::string("cannot add to the archive: ") + zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(out);
        return std::nullopt;
    }
    // The entries are read, compressed and written here. A failed close leaves the archive open,
    // so it still needs a discard.
    if (zip_close(zip) != 0) {
        Fail(error, std::string("cannot finish the archive: ") + zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(out);
        return std::nullopt;
    }
    std::string bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0) {
        Fail(error, "cannot read the archive back: " + ZipSourceError(out));
        zip_source_free(out);
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(st.size));
    const zip_int64_t got = bytes.empty() ? 0 : zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    // A read error gives -1, which matches no size, so this one comparison covers both errors and
    // short reads.
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        Fail(error, "cannot read the archive back");
        return std::nullopt;
    }
    return bytes;
}

bool AssetBundleBuilder::BuildFromFiles(const std::filesystem::path& root, const std::vector<std::string>& assetNames,
                                        const std::filesystem::path& out, const std::string& bundleName, int version,
                                        std::string* error) {
    std::vector<BundleSource> sources;
    for (const auto& name : assetNames) {
        // Checked before the path is formed: joining an absolute name would drop root altogether,
        // and ".." would climb out of it.
        if (!AssetBundle::IsValidAssetName(name)) return Fail(error, "asset name not allowed: \"" + name + "\"");
        // The extension is appended, not replaced, so a name with a dot stays whole: "icon.v2"
        // reads "icon.v2.png".
        const auto file = root / (name + ".png");
        auto png = ReadFileBytes(file);
        if (!png) return Fail(error, "cannot read " + file.string());
        sources.push_back(BundleSource{name, std::move(*png)});
    }
    auto bytes = BuildBytes(bundleName, version, sources, error);
    if (!bytes) return false;
    if (!WriteFileAtomic(out, *bytes)) return Fail(error, "cannot write " + out.string());
    return true;
}

bool AssetBundleBuilder::BuildFromFolder(const std::filesystem::path& folder, const std::filesystem::path& out,
                                         const std::string& bundleName, int version, std::string* error,
                                         int* assetCount) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail(error, "not a folder: " + folder.string());
    std::vector<fs::path> files;
    // The error_code forms are used so that an unreadable folder does not throw. A failed step
    // ends the loop, and ec is tested after it so that a partial list never becomes a bundle.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        // Only the copy used for comparing is lowered. "Photo.PNG" is accepted and stored as
        // "Photo.png", its name keeping its case.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".png" || ext == ".json" || ext == ".csv") files.push_back(it->path());
    }
    if (ec) return Fail(error, "cannot list " + folder.string() + ": " + ec.message());
    std::vector<BundleSource> sources;
    for (const auto& file : files) {
        BundleSource s;
        fs::path rel = file.lexically_relative(folder);
        std::string ext = rel.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext != ".png") s.textExtension = ext.substr(1);  // a text entry
        // Removes the last extension only: "thumbs/a.b.png" becomes the name "thumbs/a.b".
        rel.replace_extension();
        s.name = rel.generic_string();
        auto png = ReadFileBytes(file);
        if (!png) return Fail(error, "cannot read " + file.string());
        s.png = std::move(*png);
        sources.push_back(std::move(s));
    }
    // Directory order is unspecified; sorting makes the same folder give the same archive.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    auto bytes = BuildBytes(bundleName, version, sources, error);
    if (!bytes) return false;
    if (!WriteFileAtomic(out, *bytes)) return Fail(error, "cannot write " + out.string());
    // Counts text entries as well as pictures, and is set only on success.
    if (assetCount) *assetCount = static_cast<int>(sources.size());
    return true;
}

}  // namespace engine
