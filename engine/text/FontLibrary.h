#pragma once
// The faces the text engine draws with, found by file name in the Debian font
// folders (then anywhere under the system font folders). A font file is opened a
// few times at most and each open font is set to the pixel size of each use, so
// its FreeType face and its shaping tables are not held once per size drawn. A
// missing file is reported once, naming the package to install. Internal to
// engine/text.
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine::text {

// One open font of a file, shared by the pixel sizes drawn with it.
struct SharedFont {
    _TTF_Font* font = nullptr;
    int size = 0;  // the pixel size it is set to now; 0 when it was opened to look up glyphs
};

// A face at one pixel size. The font behind it is shared with other sizes of its file, so it
// is reached only through Use(), which sets the size first: a handle kept while another size
// of the same file was used still measures and draws at its own.
class FontHandle {
public:
    FontHandle() = default;
    explicit operator bool() const { return m_font != nullptr; }
    // The font at this handle's size; null for an empty handle or when the size cannot be set.
    _TTF_Font* Use() const;

private:
    friend class FontLibrary;
    FontHandle(SharedFont* font, int size) : m_font(font), m_size(size) {}
    SharedFont* m_font = nullptr;
    int m_size = 0;
};

// Built-in faces; custom files get ids from kFirstCustomFace on.
enum FaceId : int {
    kFaceLatin,
    kFaceArabic,
    kFaceDevanagari,
    kFaceThai,
    kFaceCjkJp,
    kFaceCjkKr,
    kFaceCjkSc,
    kFaceCjkTc,
    kFaceDejaVu,
    kFirstCustomFace
};

// What a language needs of the engine: its face, its break locale, its direction.
struct LanguageInfo {
    std::string locale = "en";  // ICU locale for line breaking
    int face = kFaceLatin;      // the face used when the style names none
    int cjkFace = kFaceCjkSc;   // the face for Han and kana
    bool rightToLeft = false;   // paragraphs with no strong letter read right to left
};

// Accepts BCP-47 tags ("th", "zh-Hant", "pt-BR") and language names ("Thai", "TraditionalChinese").
LanguageInfo LookupLanguage(std::string_view language);

class FontLibrary {
public:
    FontLibrary(std::vector<std::string> extraDirs, bool systemDirs);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A face by name ("Latin", "Hindi", "CJK-JP", an alias, or a font file); nullopt if unknown.
    std::optional<int> FaceByName(const std::string& name);
    void AddAlias(const std::string& alias, const std::string& faceName);
    // Short name for reports ("Latin", "Thai", the file name of a custom face).
    std::string FaceName(int face) const;
    // True when the face's file is installed (logs the missing package once if not).
    bool Available(int face);
    // True when the face has a glyph for cp (false when it is not installed).
    bool Provides(int face, char32_t cp);
    // The face at a pixel size; empty when it is not installed or cannot be opened.
    // Handles stay valid until the next Trim().
    FontHandle Get(int face, int pixelSize, bool bold);
    // Closes the least recently used font files beyond the keep limit.
    void Trim();
    // Error lines for built-in faces whose files are missing.
    std::vector<std::string> MissingBuiltIns();

private:
    struct Face {
        std::string name;
        std::string file;
        std::string boldFile;
        long index = 0;
        std::string package;
        std::optional<std::string> path;  // resolved once
        std::optional<std::string> boldPath;
        bool resolved = false;
        bool reported = false;
    };
    // A font file's open fonts, each set to the size it was used at last. Setting another size
    // drops a font's rendered glyphs, so the sizes used most recently keep fonts of their own.
    struct Entry {
        std::list<SharedFont> fonts;  // most recently used first
        std::list<std::string>::iterator lru;
    };

    void Resolve(Face& face);
    std::optional<std::string> FindFile(const std::string& file);
    std::string MissingLine(const Face& face) const;
    _TTF_Font* Open(const std::string& path, int pixelSize, long index);
    // The open fonts of a face's file (a bold style drawn by SDL_ttf has fonts of its own), one
    // opened at pixelSize (0: to look up glyphs) when there is none. Null when the file cannot
    // be opened.
    Entry* FileFonts(const Face& face, bool bold, int pixelSize);
    // A font of the file for pixelSize: one set to it, a new one, or the least recently used
    // one, for Use() to set.
    SharedFont* FontFor(Entry& file, const Face& face, bool bold, int pixelSize);
    _TTF_Font* OpenStyled(const Face& face, bool bold, int pixelSize);

    std::vector<Face> m_faces;
    std::map<std::string, int> m_names;   // lower-case name -> face
    std::vector<std::string> m_dirs;      // searched by file name
    std::vector<std::string> m_treeDirs;  // searched recursively
    std::unordered_map<std::string, std::optional<std::string>> m_found;
    std::unordered_map<std::string, Entry> m_open;  // by file, index and drawn bold
    std::list<std::string> m_lru;                   // most recent first
    std::vector<_TTF_Font*> m_glyphFonts;           // per face: a font of its file open in m_open, or null
    struct MappedFile {
        void* data = nullptr;
        std::size_t size = 0;
    };
    std::unordered_map<std::string, MappedFile> m_fileData;  // font files mapped
    bool m_ttfInit = false;
};

}  // namespace engine::text
