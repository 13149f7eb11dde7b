/*
 * Turns a language or font name into a face id, finds the font file behind that id and hands out
 * SDL_ttf fonts set to a pixel size. Get runs Available, FileFonts and FontFor in that order,
 * while Provides uses the first two and then remembers the font it looks glyphs up in. Fonts
 * belong to the entries of m_open, and m_lru holds the same keys, most recently used first. A
 * FontHandle only points at a font that handles of other sizes may share, so its Use has to run
 * before the font is used. Until destruction only Trim closes fonts, which ends the handles and
 * remembered glyph fonts that point at them.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine::text {

// Several handles may share one SharedFont, whose size field records what the font is set to now.
// If handles of 20 and 32 px share a font, each Use sets it back to its own size, so a pointer
// from an earlier Use may since have been changed to the other size.
_TTF_Font* FontHandle::Use() const {
    if (!m_font) return nullptr;
    if (m_font->size != m_size) {
        // Setting the size drops SDL_ttf's cached glyphs and tells HarfBuzz of the new scale.
        if (TTF_SetFontSize(m_font->font, m_size) != 0) {
            // Get never gives a handle a size below 1, so 0 matches no handle and the next Use
            // sets the size afresh instead of trusting a half-made change.
            m_font->size = 0;
            return nullptr;
        }
        m_font->size = m_size;
    }
    return m_font->font;
}

namespace {

constexpr std::string_view kTag = "[TextRenderer:] ";
// Counted in entries of m_open, one per file, index and drawn-bold flag. The nine built-in faces,
// each regular and bold, make at most 18. The limit is applied only in Trim, so more may be open
// between calls.
constexpr std::size_t kKeepOpen = 24;     // font files kept open beyond one call (every built-in fits)
constexpr std::size_t kSizesPerFile = 2;  // open fonts of one file, for the sizes used last
constexpr int kProbeSize = 16;            // the size a file is opened at to look up its glyphs

const char* const kDebianDirs[] = {
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/dejavu",
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsFontFileName(const std::string& name) {
    const std::string lower = Lower(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        // The length must exceed 4, so a bare ".ttf" with no name before it is refused.
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ext) == 0) return true;
    }
    return false;
}

// Names one entry of m_open: index 2 of a collection gives "path#2", and the same font thickened
// by SDL_ttf gives "path#2b". The two need separate entries because the bold style is set on the
// font itself.
std::string Key(const std::string& path, long index, bool drawnBold) {
    return path + '#' + std::to_string(index) + (drawnBold ? "b" : "");
}

}  // namespace

// Tries our own language names first and then reads the text as a tag. "Korean" gives locale "ko"
// and the Korean face; "zh_TW" becomes "zh-TW", whose "-tw" picks Traditional Chinese, while a
// bare "zh" gets Simplified. A tag with no rule here keeps its own text as the locale and the
// Latin face.
LanguageInfo LookupLanguage(std::string_view language) {
    struct Row {
        const char* name;    // our language name
        const char* locale;  // BCP-47 primary tag
        int face;
    };
    static const Row kRows[] = {
        {"english", "en", kFaceLatin},       {"french", "fr", kFaceLatin},
        {"italian", "it", kFaceLatin},       {"spanish", "es", kFaceLatin},
        {"portuguese", "pt", kFaceLatin},    {"german", "de", kFaceLatin},
        {"indonesian", "id", kFaceLatin},    {"russian", "ru", kFaceLatin},
        {"turkish", "tr", kFaceLatin},       {"japanese", "ja", kFaceCjkJp},
        {"mandarin", "zh-Hans", kFaceCjkSc}, {"traditionalchinese", "zh-Hant", kFaceCjkTc},
        {"dutch", "nl", kFaceLatin},         {"finnish", "fi", kFaceLatin},
        {"swedish", "sv", kFaceLatin},       {"vietnamese", "vi", kFaceLatin},
        {"arabic", "ar", kFaceArabic},       {"thai", "th", kFaceThai},
        {"norwegian", "nb", kFaceLatin},     {"korean", "ko", kFaceCjkKr},
        {"ukrainian", "uk", kFaceLatin},     {"kazakh", "kk", kFaceLatin},
        {"malaybahasa", "ms", kFaceLatin},   {"filipino", "fil", kFaceLatin},
        {"romanian", "ro", kFaceLatin},      {"polish", "pl", kFaceLatin},
        {"hindi", "hi", kFaceDevanagari},
    };
    LanguageInfo info;
    // Empty text keeps the defaults of LanguageInfo.
    if (language.empty()) return info;
    const std::string lower = Lower(language);
    std::string locale;
    int face = kFaceLatin;
    for (const Row& row : kRows) {
        if (lower == row.name) {
            locale = row.locale;
            face = row.face;
            break;
        }
    }
    if (locale.empty()) {
        // A BCP-47 tag: the primary subtag picks the face; Chinese looks at the rest.
        locale = std::string(language);
        // Underscore forms such as "pt_BR" are turned into hyphens first, since the primary subtag
        // is cut at the first hyphen.
        std::replace(locale.begin(), locale.end(), '_', '-');
        const std::string primary = Lower(locale.substr(0, locale.find('-')));
        if (primary == "ar" || primary == "fa" || primary == "ur") face = kFaceArabic;
        else if (primary == "hi" || primary == "mr" || primary == "ne") face = kFaceDevanagari;
        else if (primary == "th") face = kFaceThai;
        else if (primary == "ja") face = kFaceCjkJp;
        else if (primary == "ko") face = kFaceCjkKr;
        else if (primary == "zh") {
            const std::string rest = Lower(locale);
            const bool traditional = rest.find("hant") != std::string::npos || rest.find("-tw") != std::string::npos ||
                                     rest.find("-hk") != std::string::npos || rest.find("-mo") != std::string::npos;
            face = traditional ? kFaceCjkTc : kFaceCjkSc;
        }
    }
    info.locale = locale;
    info.face = face;
    // Simplified Chinese is left out, so cjkFace keeps its default for it.
    if (face == kFaceCjkJp || face == kFaceCjkKr || face == kFaceCjkTc) info.cjkFace = face;
    info.rightToLeft = face == kFaceArabic;
    return info;
}

FontLibrary::FontLibrary(std::vector<std::string> extraDirs, bool systemDirs) {
    // SDL_ttf counts initialisations; the destructor balances this one.
    m_ttfInit = TTF_Init() == 0;
    if (!m_ttfInit) Log::Error(std::string(kTag) + "TTF_Init failed: " + TTF_GetError());
    const std::string core = "fonts-noto-core";
    const std::string cjk = "fonts-noto-cjk";
    // A face id is a position in this list, so the rows must stay in the order of the kFace
    // constants. The number after the file names is the face index inside the file: the four CJK
    // rows share one collection and differ only there, from 0 to 3.
    m_faces = {
        {"Latin", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, core, {}, {}, false, false},
        {"Arabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0, core, {}, {}, false, false},
        {"Devanagari", "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0, core, {}, {}, false, false},
        {"Thai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, core, {}, {}, false, false},
        {"CJK-JP", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, cjk, {}, {}, false, false},
        {"CJK-KR", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, cjk, {}, {}, false, false},
        {"CJK-SC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, cjk, {}, {}, false, false},
        {"CJK-TC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3, cjk, {}, {}, false, false},
        {"DejaVuSans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0, "fonts-dejavu-core", {}, {}, false, false},
    };
    const std::pair<const char*, int> names[] = {
        {"latin", kFaceLatin},   {"english", kFaceLatin},     {"notosans", kFaceLatin},
        {"arabic", kFaceArabic}, {"hindi", kFaceDevanagari},  {"devanagari", kFaceDevanagari},
        {"thai", kFaceThai},     {"japanese", kFaceCjkJp},    {"cjk-jp", kFaceCjkJp},
        {"korean", kFaceCjkKr},  {"cjk-kr", kFaceCjkKr},      {"mandarin", kFaceCjkSc},
        {"chinese", kFaceCjkSc}, {"cjk-sc", kFaceCjkSc},      {"traditionalchinese", kFaceCjkTc},
        {"cjk-tc", kFaceCjkTc},  {"dejavusans", kFaceDejaVu}, {"dejavu", kFaceDejaVu},
    };
    for (const auto& [name, face] : names) m_names[name] = face;
    // The caller's folders come before the system ones, so a file there wins over a system file of
    // the same name. Without systemDirs they are the only folders searched.
    m_dirs = std::move(extraDirs);
    if (systemDirs) {
        for (const char* dir : kDebianDirs) m_dirs.emplace_back(dir);
        m_treeDirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME"); home && *home) {
            m_treeDirs.push_back(std::string(home) + "/.local/share/fonts");
            m_treeDirs.push_back(std::string(home) + "/.fonts");
        }
    }
}

// The order matters: fonts are closed while SDL_ttf is still running and while the mapped files
// they read from still exist. m_glyphFonts needs no closing, as it only borrows fonts from m_open.
FontLibrary::~FontLibrary() {
    for (auto& [key, entry] : m_open) {
        for (const SharedFont& font : entry.fonts) TTF_CloseFont(font.font);
    }
    if (m_ttfInit) TTF_Quit();
    for (auto& [path, mapped] : m_fileData) ::munmap(mapped.data, mapped.size);
}

// A name with a folder part is checked only as given; a bare file name is looked for in m_dirs and
// then, more slowly, through the whole of each tree in m_treeDirs.
std::optional<std::string> FontLibrary::FindFile(const std::string& file) {
    if (auto it = m_found.find(file); it != m_found.end()) return it->second;
    std::optional<std::string> found;
    std::error_code ec;
    const std::filesystem::path asGiven(file);
    if (asGiven.has_parent_path()) {
        if (std::filesystem::is_regular_file(asGiven, ec)) found = file;
    } else {
        for (const std::string& dir : m_dirs) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / file;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found = candidate.string();
                break;
            }
        }
        for (std::size_t d = 0; !found && d < m_treeDirs.size(); ++d) {
            std::filesystem::recursive_directory_iterator it(
                m_treeDirs[d], std::filesystem::directory_options::skip_permission_denied, ec);
            // A tree that does not exist sets ec at once, so the loop is skipped and the next tree
            // is tried.
            for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                if (it->path().filename() == file && it->is_regular_file(ec)) {
                    found = it->path().string();
                    break;
                }
            }
            ec.clear();
        }
    }
    // Misses are remembered too, so the trees are walked once per name; a font installed later is
    // not noticed by this library object.
    m_found[file] = found;
    return found;
}

std::string FontLibrary::MissingLine(const Face& face) const {
    std::string line = std::string(kTag) + "font file " + face.file + " for the " + face.name +
                       " face was not found in the font folders";
    if (!face.package.empty()) line += ": install " + face.package;
    return line;
}

// Looks the files up once per face. When no bold file is found boldPath stays empty, and
// OpenStyled has SDL_ttf embolden the regular file instead.
void FontLibrary::Resolve(Face& face) {
    if (face.resolved) return;
    face.resolved = true;
    face.path = FindFile(face.file);
    if (face.path && !face.boldFile.empty()) face.boldPath = FindFile(face.boldFile);
}

// Get and Provides call this first: it checks the id's range and guarantees face.path is set for
// the code that dereferences it. A missing face is logged once, however often it is asked for.
bool FontLibrary::Available(int faceId) {
    if (faceId < 0 || faceId >= static_cast<int>(m_faces.size())) return false;
    Face& face = m_faces[static_cast<std::size_t>(faceId)];
    Resolve(face);
    if (!face.path && !face.reported) {
        face.reported = true;
        Log::Error(MissingLine(face));
    }
    return face.path.has_value();
}

// Returns the lines without logging them or marking the faces as reported, so Available still logs
// a missing face when it is used.
std::vector<std::string> FontLibrary::MissingBuiltIns() {
    std::vector<std::string> lines;
    for (int id = 0; id < kFirstCustomFace; ++id) {
        Face& face = m_faces[static_cast<std::size_t>(id)];
        Resolve(face);
        if (!face.path) lines.push_back(MissingLine(face));
    }
    return lines;
}

// An unknown name that ends like a font file is registered as a new face: with the nine built-ins
// alone, the first gets id 9. The file is not looked for yet, so an id does not mean the font
// exists; Available tells that later.
std::optional<int> FontLibrary::FaceByName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::string lower = Lower(name);
    if (auto it = m_names.find(lower); it != m_names.end()) return it->second;
    if (!IsFontFileName(name)) return std::nullopt;
    Face face;
    face.name = std::filesystem::path(name).filename().string();
    face.file = name;
    // Faces are only ever appended, which keeps ids already given out valid.
    const int id = static_cast<int>(m_faces.size());
    m_faces.push_back(face);
    m_names[lower] = id;
    return id;
}

// An existing name, even a built-in one, is pointed at the new face. A faceName that is neither
// known nor a font file name changes nothing.
void FontLibrary::AddAlias(const std::string& alias, const std::string& faceName) {
    if (auto face = FaceByName(faceName)) m_names[Lower(alias)] = *face;
}

std::string FontLibrary::FaceName(int face) const {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) return {};
    return m_faces[static_cast<std::size_t>(face)].name;
}

// Once a face's font is remembered, later lookups skip FileFonts and so do not move the file
// forward in m_lru.
bool FontLibrary::Provides(int face, char32_t cp) {
    if (!Available(face)) return false;
    // Asked for every character laid out, so each face keeps the font it looks glyphs up in
    // until its file is closed. Glyph coverage does not depend on the size: the regular file's
    // font at whatever size it is set to.
    const auto i = static_cast<std::size_t>(face);
    // Grown on demand because FaceByName may have added faces since the last call.
    if (m_glyphFonts.size() <= i) m_glyphFonts.resize(m_faces.size(), nullptr);
    _TTF_Font*& font = m_glyphFonts[i];
    if (!font) {
        const Entry* file = FileFonts(m_faces[i], false, 0);
        if (!file) return false;
        // An entry is created with one font in it and fonts are never removed singly, so front()
        // exists.
        font = file->fonts.front().font;
    }
    return TTF_GlyphIsProvided32(font, cp) != 0;
}

// Mappings are kept per path until the destructor, so the faces of one collection share one
// mapping and a file closed by Trim opens again without being mapped anew.
_TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize, long index) {
    // Font files are mapped once: FreeType then reads glyphs by copying instead of seeking
    // and reading the file for each one, and only the parts it reads take memory.
    auto& mapped = m_fileData[path];
    if (!mapped.data) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        void* data = MAP_FAILED;
        // An empty file cannot be mapped, and the size must stay below 2^31 because
        // SDL_RWFromConstMem takes it as an int.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1LL << 31))
            data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        // The mapping outlives the descriptor, so it can be closed at once.
        if (fd >= 0) ::close(fd);
        if (data == MAP_FAILED) {
            // Removes the blank record that the lookup above created; a later call then tries the
            // file again.
            m_fileData.erase(path);
            Log::Error(std::string(kTag) + "cannot read font file " + path);
            return nullptr;
        }
        mapped = MappedFile{data, static_cast<std::size_t>(st.st_size)};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(mapped.data, static_cast<int>(mapped.size));
    if (!stream) return nullptr;
    // The 1 hands the stream to SDL_ttf, which frees it with the font or when opening fails. The
    // mapped memory stays ours.
    return TTF_OpenFontIndexRW(stream, 1, pixelSize, index);
}

// Needs face.path to be set, which Available ensures.
_TTF_Font* FontLibrary::OpenStyled(const Face& face, bool bold, int pixelSize) {
    const bool boldFile = bold && face.boldPath.has_value();
    const std::string& path = boldFile ? *face.boldPath : *face.path;
    _TTF_Font* font = Open(path, pixelSize, face.index);
    if (!font) {
        Log::Error(std::string(kTag) + "cannot open " + path + ": " + TTF_GetError());
        return nullptr;
    }
    if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

// Returns the entry for this file and style, opening it if needed and marking it most recently
// used. A pixelSize of 0 means any size will do, as for a glyph lookup.
FontLibrary::Entry* FontLibrary::FileFonts(const Face& face, bool bold, int pixelSize) {
    const bool boldFile = bold && face.boldPath.has_value();
    const std::string key = Key(boldFile ? *face.boldPath : *face.path, face.index, bold && !boldFile);
    if (auto it = m_open.find(key); it != m_open.end()) {
        // splice moves the list node itself, so the iterator stored in the entry stays valid.
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return &it->second;
    }
    _TTF_Font* font = OpenStyled(face, bold, pixelSize > 0 ? pixelSize : kProbeSize);
    if (!font) return nullptr;
    m_lru.push_front(key);
    Entry& entry = m_open[key];
    // A probe font is recorded with size 0 although it is open at 16 px; FontFor recognises it by
    // that 0 and gives it to the first size wanted.
    entry.fonts.push_front(SharedFont{font, pixelSize});
    entry.lru = m_lru.begin();
    return &entry;
}

// Prefers a font already at this size, then one marked 0, then a newly opened one while there is
// room, and last the one unused for longest. With 20 and 32 px open and 20 used last, asking for
// 48 returns the 32 px font still at its old size; FontHandle::Use changes it.
SharedFont* FontLibrary::FontFor(Entry& file, const Face& face, bool bold, int pixelSize) {
    auto it = std::find_if(file.fonts.begin(), file.fonts.end(),
                           [&](const SharedFont& font) { return font.size == pixelSize; });
    // A font opened only to look up glyphs is taken for the first size asked for.
    if (it == file.fonts.end())
        it = std::find_if(file.fonts.begin(), file.fonts.end(), [](const SharedFont& font) { return font.size == 0; });
    if (it == file.fonts.end() && file.fonts.size() < kSizesPerFile) {
        if (_TTF_Font* font = OpenStyled(face, bold, pixelSize)) {
            file.fonts.push_front(SharedFont{font, pixelSize});
            return &file.fonts.front();
        }
    }
    // Also reached when opening a second font failed, so the file's existing font serves both
    // sizes.
    if (it == file.fonts.end()) it = std::prev(file.fonts.end());
    file.fonts.splice(file.fonts.begin(), file.fonts, it);
    return &file.fonts.front();
}

FontHandle FontLibrary::Get(int faceId, int pixelSize, bool bold) {
    if (!Available(faceId)) return {};
    // The lower bound keeps real sizes apart from 0, which marks a font with no settled size.
    pixelSize = std::clamp(pixelSize, 1, 1023);
    const Face& face = m_faces[static_cast<std::size_t>(faceId)];
    Entry* file = FileFonts(face, bold, pixelSize);
    if (!file) return {};
    SharedFont* shared = FontFor(*file, face, bold, pixelSize);
    const FontHandle handle(shared, pixelSize);
    // Sets the size now, so that a failure is logged here and gives an empty handle rather than
    // showing up at the first drawing.
    if (!handle.Use()) {
        Log::Error(std::string(kTag) + "cannot set " + FaceName(faceId) + " to " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
        return {};
    }
    return handle;
}

// Closes the least recently used entries until 24 remain: with 26 open, the last two in m_lru go.
// Their SharedFont records go too, so handles obtained earlier must be fetched again with Get
// after this call.
void FontLibrary::Trim() {
    while (m_open.size() > kKeepOpen) {
        // Copied, because pop_back destroys the string in the list.
        const std::string key = m_lru.back();
        m_lru.pop_back();
        auto it = m_open.find(key);
        for (const SharedFont& font : it->second.fonts) TTF_CloseFont(font.font);
        m_open.erase(it);
        m_glyphFonts.clear();  // one of them may have been closed
    }
}

}  // namespace engine::text
