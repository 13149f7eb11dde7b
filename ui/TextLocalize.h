#pragma once
// Fills the label on its object with the localised text of a key, and again whenever
// the language changes. Arabic labels get the Arabic line spacing; the text engine
// joins and orders the letters and wraps the lines (first words read on the top line)
// when it draws, so the text itself is written as it stands in the table.
//
// The static routines fill labels from templates with numbers ("{0}", "{1}").
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
}

class TextLocalize : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[TextLocalize:] ";

    TextLocalize() = default;
    // A key to show; an empty key takes the label's text at set-up as the key.
    explicit TextLocalize(std::string key) : key(std::move(key)) {}
    ~TextLocalize() override;

    bool donotUseIt = false;        // do nothing at all
    bool scaleArabicText = false;   // scale the label for Arabic...
    float scaleArabicValue = 0.0f;  // ...by this, uniformly
    std::string key;
    engine::Label* label = nullptr;    // the label on the same object (set up on wake)
    float originalLineSpacing = 1.0f;  // the label's line spacing at set-up

    // True once the label holds the localised text; false again when disabled or destroyed.
    bool OnLocalizeDone() const { return m_localizeDone; }

    // Refills the label from the table (called on every language change).
    void OnLocalize();
    // Writes a text into the label; an empty text is ignored.
    void value(const std::string& text);
    // text broken into the lines the label shows it in (reading order, top line first),
    // joined by line feeds.
    std::string fixArabicSentenceWrap(engine::Label& target, const std::string& text);
    // Whether line, a space and word are wider than the label on one line.
    bool isSentenceOverFlow(engine::Label& target, const std::string& line, const std::string& word);
    // Whether one line of text is wider than the label.
    bool BreakArabicSentence(const std::string& line);

    // The label's own text used as a template: {0} = a, {1} = b.
    static void LocalizedText(engine::Label& textBox, const std::string& a, const std::string& b);
    // The label's own text used as a template: {0} = a.
    static void manageLocalizedText(engine::Label& textBox, const std::string& a);
    // The key's template with {0} = amount, and {1} = amount2 unless amount2 is below 0.
    static void manageLocalizedText(engine::Label& textBox, int amount, const std::string& key, int amount2);
    // The key's text; an Arabic label gets the Arabic line spacing.
    static std::string ManageLocalizedText(engine::Label& textBox, const std::string& key);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    int m_listener = 0;
    bool m_localizeDone = false;
};
