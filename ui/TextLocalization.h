#pragma once
// The process-wide localisation table: key -> one text per language column, filled
// from the CSV files listed by the built-in record "Localization". Lookups never fail:
// a key without a text comes back unchanged (GetTextInEnglish: the empty text).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TextAsset.h"

namespace engine {
class Label;
}

// What GetText may write a text into (a label of the UI toolkit).
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;
    virtual std::string GetLabelText() const = 0;
    virtual void SetLabelText(const std::string& text) = 0;
    virtual void SetLineSpacing(float spacing) = 0;
    // The language the text is in (picks faces, direction and line breaking); optional.
    virtual void SetLanguage(const std::string& /*language*/) {}
};

class TextLocalization {
public:
    // Loads every file of the "Localization" list in order, unless the same number of
    // files is already loaded and the table is not empty.
    static void Init();
    // False for a missing asset; otherwise LoadCSV.
    static bool Load(const TextAsset* asset);
    // The same for a special event's file: every key is stored as "<id>_<key>".
    static bool Load(const TextAsset* asset, int SpecialEventId);
    // Parses one file into the table; false (with a log line) for a bad header.
    static bool LoadCSV(const TextAsset& asset);
    static bool LoadCSV(const TextAsset& asset, int SpecialEventId);
    // Selects the column of that language (exact name); raises LocalizationChanged
    // even when the name is unknown. True when a language is now selected.
    static bool SelectLanguage(const std::string& name);
    // Text of the selected language (even when empty), else the key.
    static std::string Get(const std::string& key);
    // Like Get, but an empty text also gives the key; writes into label when given (an
    // empty or unknown key returns the label's current text). Arabic comes back as
    // written: the text engine joins and orders it when it draws; a label gets the
    // Arabic line spacing.
    static std::string GetText(const std::string& key, ILocalizedLabel* label = nullptr);
    static std::string GetText(const std::string& key, engine::Label& label);
    // First-column text of the key; the empty text when unknown or none selected.
    static std::string GetTextInEnglish(const std::string& key);
    // The key's whole row of texts (a copy), nothing when unknown.
    static std::optional<std::vector<std::string>> GetAll(const std::string& key);
    static bool Exists(const std::string& key);
    static std::vector<std::string> Keys();
    static const std::vector<std::string>& AvailableLanguages();
    // The selected language's name; empty while none is selected.
    static std::string CurrentLanguage();
    static int currentLanguageIndex();

    // The change notification; Add returns an id for Remove.
    static int AddLocalizationChanged(std::function<void()> callback);
    static void RemoveLocalizationChanged(int id);

    // Empties the table and the language list (tests, and a fresh process state).
    static void ResetForTests();
};
