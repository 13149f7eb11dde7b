/*
 * Holds all texts in one static state: CSV rows go into a dictionary by key, and the selected
 * language is a column index into each row. Init or the Load calls fill the table, SelectLanguage
 * picks the column and notifies listeners, and the getters then read from it. Until a language is
 * selected, Get answers with the key itself.
 */
#include "ui/TextLocalization.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Label.h"
#include "ui/LanguageScript.h"
#include "ui/CSVReader.h"

namespace {

constexpr const char* kFilesResource = "Localization";
constexpr const char* kKeyHeader = "KEY";

// A key's texts in every language, held as one string with the end of each language's text:
// a few hundred keys in 27 languages would otherwise be thousands of small allocations.
struct Row {
    std::string texts;
    // Each entry is the offset just past that language's text. "Yes", "Oui" and an empty text are
    // held as "YesOui" with ends 3, 6, 6, so index 1 reads from 3 to 6 and index 2 is empty.
    std::vector<uint32_t> ends;

    std::size_t size() const { return ends.size(); }
    // The caller must keep i below size(). The view points into texts and is valid only while the
    // row exists unchanged.
    std::string_view operator[](std::size_t i) const {
        const uint32_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(texts).substr(begin, ends[i] - begin);
    }
};

struct State {
    std::unordered_map<std::string, Row> dictionary;
    std::vector<std::string> availableLanguages;
    bool haveLanguages = false;
    int currentLanguageIndex = -1;
    int nbLocaFiles = 0;
    std::map<int, std::function<void()>> changed;
    int nextListenerId = 1;
};

State& S() {
    static State state;
    return state;
}

// Replaces the first occurrence of each token only; a token that is not in the text is passed
// over.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string token(1, '{');
        token += std::to_string(i);
        token += '}';
        auto pos = text.find(token);
        if (pos != std::string::npos) text.replace(pos, token.size(), args[i]);
    }
    return text;
}

// The file list of the "Localization" record: {"files": ["Localization/...", ...]}.
std::vector<std::string> ReadFileList() {
    std::vector<std::string> files;
    auto text = LoadTextResource(kFilesResource);
    if (!text) return files;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check catches.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
        engine::Log::Error("[TextLocalization:] The localisation file list is not readable");
        return files;
    }
    for (const auto& f : doc["files"]) {
        if (f.is_string()) files.push_back(f.get<std::string>());
    }
    return files;
}

// Adds one file's rows to the table. The first accepted header fixes the language list; later
// files are checked for the same number of columns only, so they must keep the same column order.
bool LoadInto(const TextAsset& asset, std::optional<int> eventId) {
    State& s = S();
    CSVReader reader(asset.text);
    auto header = reader.ReadCSV();
    if (!header || header->size() <= 1) return false;
    if ((*header)[0] != kKeyHeader) {
        engine::Log::Warning(
            "Invalid localization CSV file. The first value is expected to be 'KEY', followed by language columns.\n"
            "Instead found '" +
            (*header)[0] + "'");
        return false;
    }
    if (!s.haveLanguages) {
        // The key column is dropped: KEY, English, French gives a list where index 0 is English,
        // matching index 0 of each Row.
        s.availableLanguages.assign(header->begin() + 1, header->end());
        s.haveLanguages = true;
    } else if (header->size() != s.availableLanguages.size() + 1) {
        engine::Log::Error(
            Format("Localization file {0} does not have the correct amount of languages, expected {1} but got {2}",
                   {asset.name, std::to_string(s.availableLanguages.size()), std::to_string(header->size() - 1)}));
        return false;
    }
    while (auto row = reader.ReadCSV()) {
        if (row->empty()) continue;
        // For event 12 the key TITLE is stored as "12_TITLE", and lookups must use that full form.
        std::string key = eventId ? std::to_string(*eventId) + "_" + (*row)[0] : (*row)[0];
        // The first text stored for a key stays and a later double is skipped, so the order of the
        // files matters.
        if (s.dictionary.count(key)) {
            engine::Log::Error(Format("Unable to add '{0}' to the Localization dictionary. Found the double in {1}",
                                      {(*row)[0], asset.name}));
            continue;
        }
        Row texts;
        // Adding up the lengths first lets the joined string be allocated once.
        std::size_t length = 0;
        for (auto v = row->begin() + 1; v != row->end(); ++v) length += v->size();
        texts.texts.reserve(length);
        // A row may have fewer texts than the header has languages, which is why readers check the
        // row's own size.
        texts.ends.reserve(row->size() - 1);
        for (auto v = row->begin() + 1; v != row->end(); ++v) {
            texts.texts += *v;
            texts.ends.push_back(static_cast<uint32_t>(texts.texts.size()));
        }
        s.dictionary.emplace(std::move(key), std::move(texts));
    }
    return true;
}

// Nothing when no language is selected, the key is unknown or its row is too short; an empty text
// still counts as found. The view points into the dictionary, so copy it before the table can
// change.
std::optional<std::string_view> SelectedEntry(const std::string& key) {
    State& s = S();
    if (s.currentLanguageIndex < 0) return std::nullopt;
    auto it = s.dictionary.find(key);
    if (it == s.dictionary.end()) return std::nullopt;
    if (static_cast<std::size_t>(s.currentLanguageIndex) >= it->second.size()) return std::nullopt;
    return it->second[static_cast<std::size_t>(s.currentLanguageIndex)];
}

}  // namespace

void TextLocalization::Init() {
    State& s = S();
    const std::vector<std::string> files = ReadFileList();
    if (s.nbLocaFiles == static_cast<int>(files.size()) && !s.dictionary.empty()) return;
    // This also drops event texts loaded separately. The language list and the selected index
    // stay, so reloaded files are checked against the old column count.
    s.dictionary.clear();
    for (const auto& path : files) {
        auto text = LoadTextResource(path);
        if (!text) {
            Load(nullptr);
            continue;
        }
        TextAsset asset{path, std::move(*text)};
        Load(&asset);
    }
    // Counts the files listed, not those that loaded, so an unreadable file is not tried again
    // while the table holds any text.
    s.nbLocaFiles = static_cast<int>(files.size());
}

bool TextLocalization::Load(const TextAsset* asset) { return asset ? LoadCSV(*asset) : false; }

bool TextLocalization::Load(const TextAsset* asset, int SpecialEventId) {
    return asset ? LoadCSV(*asset, SpecialEventId) : false;
}

bool TextLocalization::LoadCSV(const TextAsset& asset) { return LoadInto(asset, std::nullopt); }

bool TextLocalization::LoadCSV(const TextAsset& asset, int SpecialEventId) { return LoadInto(asset, SpecialEventId); }

bool TextLocalization::SelectLanguage(const std::string& name) {
    State& s = S();
    // Reset first, so an unknown name leaves no language selected instead of the previous one.
    s.currentLanguageIndex = -1;
    for (std::size_t i = 0; i < s.availableLanguages.size(); ++i) {
        if (s.availableLanguages[i] == name) {
            s.currentLanguageIndex = static_cast<int>(i);
            break;
        }
    }
    // A right-to-left language mirrors every layout before any screen hears of the change.
    engine::RectTransform::SetMirrored(LanguageScript::IsRightToLeft());
    // Copy first: a listener may add or remove listeners; one removed meanwhile is skipped.
    auto listeners = s.changed;
    for (auto& [id, cb] : listeners) {
        // Ids are never reused, so a listener added during the loop cannot be mistaken for a
        // removed one.
        if (s.changed.count(id) && cb) cb();
    }
    return s.currentLanguageIndex >= 0;
}

std::string TextLocalization::Get(const std::string& key) {
    const auto entry = SelectedEntry(key);
    return entry ? std::string(*entry) : key;
}

std::string TextLocalization::GetText(const std::string& key, ILocalizedLabel* label) {
    // With a label, an empty or unknown key leaves the label as it is. Without one, the code below
    // returns the key.
    if ((key.empty() || !Exists(key)) && label) return label->GetLabelText();
    const auto entry = SelectedEntry(key);
    std::string text = entry ? std::string(*entry) : std::string();
    // Returns before the label is written, so a missing translation does not replace what it
    // shows.
    if (text.empty()) return key;
    if (label) {
        const std::string language = CurrentLanguage();
        // Other languages leave the spacing as they find it.
        if (LanguageScript::IsArabicName(language)) label->SetLineSpacing(LanguageScript::kArabicLineSpacing);
        label->SetLanguage(language);
        label->SetLabelText(text);
    }
    return text;
}

namespace {
// Adapts the engine's label to ILocalizedLabel. It holds only a reference, so it must not outlive
// the label; GetText creates one for a single call.
class EngineLabel : public ILocalizedLabel {
public:
    explicit EngineLabel(engine::Label& label) : m_label(label) {}
    std::string GetLabelText() const override { return m_label.text; }
    void SetLabelText(const std::string& text) override { m_label.text = text; }
    void SetLineSpacing(float spacing) override { m_label.lineSpacing = spacing; }
    void SetLanguage(const std::string& language) override { m_label.language = language; }

private:
    engine::Label& m_label;
};
}  // namespace

std::string TextLocalization::GetText(const std::string& key, engine::Label& label) {
    EngineLabel target(label);
    return GetText(key, &target);
}

// Reads column 0 whatever language is selected, yet the selected index must exist in this row:
// with index 3 and a row of three texts the result is empty. That check also ensures column 0
// exists.
std::string TextLocalization::GetTextInEnglish(const std::string& key) {
    State& s = S();
    if (s.currentLanguageIndex < 0) return {};
    auto it = s.dictionary.find(key);
    if (it == s.dictionary.end()) return {};
    if (static_cast<std::size_t>(s.currentLanguageIndex) >= it->second.size()) return {};
    return std::string(it->second[0]);
}

std::optional<std::vector<std::string>> TextLocalization::GetAll(const std::string& key) {
    auto it = S().dictionary.find(key);
    if (it == S().dictionary.end()) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(it->second.size());
    for (std::size_t i = 0; i < it->second.size(); ++i) texts.emplace_back(it->second[i]);
    return texts;
}

bool TextLocalization::Exists(const std::string& key) { return S().dictionary.count(key) != 0; }

std::vector<std::string> TextLocalization::Keys() {
    std::vector<std::string> keys;
    // The order of the keys is unspecified, as it follows the hash table.
    keys.reserve(S().dictionary.size());
    for (const auto& [k, v] : S().dictionary) keys.push_back(k);
    return keys;
}

// Refers to the shared list itself, so loading the first file or a reset changes what the caller
// sees.
const std::vector<std::string>& TextLocalization::AvailableLanguages() { return S().availableLanguages; }

std::string TextLocalization::CurrentLanguage() {
    State& s = S();
    if (s.currentLanguageIndex < 0 || static_cast<std::size_t>(s.currentLanguageIndex) >= s.availableLanguages.size())
        return {};
    return s.availableLanguages[static_cast<std::size_t>(s.currentLanguageIndex)];
}

int TextLocalization::currentLanguageIndex() { return S().currentLanguageIndex; }

// Ids start at 1, which leaves 0 free to mean not subscribed, as TextLocalize uses it. Whatever
// the callback captures must live until the id is removed.
int TextLocalization::AddLocalizationChanged(std::function<void()> callback) {
    const int id = S().nextListenerId++;
    S().changed.emplace(id, std::move(callback));
    return id;
}

void TextLocalization::RemoveLocalizationChanged(int id) { S().changed.erase(id); }

// Listeners stay subscribed and ids keep counting up. Mirroring lives in the engine, outside
// State, so it is switched off separately.
void TextLocalization::ResetForTests() {
    State& s = S();
    s.dictionary.clear();
    s.availableLanguages.clear();
    s.haveLanguages = false;
    s.currentLanguageIndex = -1;
    s.nbLocaFiles = 0;
    engine::RectTransform::SetMirrored(false);
}
