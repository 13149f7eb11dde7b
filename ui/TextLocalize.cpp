/*
 * Keeps a label's text in step with the selected language. Awake subscribes to language changes
 * and finds the label; OnEnable, Start and each change run OnLocalize, which looks up the key and
 * writes the result through value. The remaining methods measure text or fill numbered
 * placeholders in a label handed to them.
 */
#include "ui/TextLocalize.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Label.h"
#include "ui/LanguageScript.h"
#include "ui/TextLocalization.h"

namespace {

// "{0}", "{1}" ... replaced by the arguments, every occurrence; other braces stay.
std::string FormatTemplate(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // Accepts one or two digits between the braces: "{12}" has its closing brace 3 places
            // on. This also keeps std::stoul far from overflowing.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const std::size_t index = std::stoul(digits);
                    // A number without an argument is not replaced, so "{1}" stays in the text
                    // when only one argument is given.
                    if (index < args.size()) {
                        out += args[index];
                        // Jumps past the placeholder, so inserted text is not scanned again: "{0}
                        // of {1}" with "3" and "{0}" gives "3 of {0}".
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The style the label draws its text with.
engine::TextStyle DrawnStyle(engine::Label& label) {
    const engine::Vec2 size = label.rectTransform().Size();
    engine::TextStyle style;
    style.fontSize = label.fontSize;
    style.alignment = label.alignment;
    style.wrapWidth = label.wrap ? size.x : 0.0f;
    style.boxWidth = size.x;
    style.boxHeight = size.y;
    style.bestFit = label.bestFit;
    style.bestFitMin = label.bestFitMinSize;
    style.bestFitMax = label.bestFitMaxSize;
    style.lineSpacing = label.lineSpacing;
    style.richText = label.richText;
    style.bold = label.bold;
    style.fontName = label.fontName;
    style.language = label.language;
    return style;
}

// The width of text on one line in the label's face and size (no wrapping, no best fit).
float OneLineWidth(engine::Label& label, const std::string& text) {
    engine::TextStyle style = DrawnStyle(label);
    style.wrapWidth = 0.0f;
    style.bestFit = false;
    return engine::TextRenderer::Instance().Measure(text, style).preferredWidth;
}

// The label shows the selected language: faces, direction and line breaking follow it.
void FollowLanguage(engine::Label& label) { label.language = TextLocalization::CurrentLanguage(); }

}  // namespace

// The listener captures this, so it has to go even if OnDestroy was not called; a second
// Unsubscribe does nothing.
TextLocalize::~TextLocalize() { Unsubscribe(); }

// donotUseIt must be set before this runs, since the subscription and the label lookup happen only
// here.
void TextLocalize::Awake() {
    if (donotUseIt) return;
    m_listener = TextLocalization::AddLocalizationChanged([this] { OnLocalize(); });
    label = gameObject().GetComponent<engine::Label>();
    // Read before OnLocalize can set the Arabic spacing, so that other languages get the label's
    // own spacing back.
    if (label) originalLineSpacing = label->lineSpacing;
}

void TextLocalize::OnEnable() {
    if (!donotUseIt) OnLocalize();
}

void TextLocalize::Start() {
    if (!donotUseIt) OnLocalize();
}

void TextLocalize::OnDisable() { m_localizeDone = false; }

void TextLocalize::OnDestroy() {
    Unsubscribe();
    m_localizeDone = false;
}

void TextLocalize::Unsubscribe() {
    if (m_listener == 0) return;
    TextLocalization::RemoveLocalizationChanged(m_listener);
    m_listener = 0;
}

void TextLocalize::OnLocalize() {
    if (donotUseIt) return;
    // A label without a key uses its initial text as the key. It is kept from then on, because
    // value overwrites the label with the translation and the next language change needs the
    // original key.
    if (key.empty() && label) key = label->text;
    if (key.empty()) {
        m_localizeDone = true;
        return;
    }
    if (label) FollowLanguage(*label);
    if (LanguageScript::IsArabic()) {
        if (label) label->lineSpacing = LanguageScript::kArabicLineSpacing;
        value(TextLocalization::Get(key));
        if (scaleArabicText) gameObject().Rect().localScale = {scaleArabicValue, scaleArabicValue};
    } else {
        if (label) label->lineSpacing = originalLineSpacing;
        value(TextLocalization::Get(key));
    }
    m_localizeDone = true;
}

void TextLocalize::value(const std::string& text) {
    // An empty text in the table leaves the label showing what it had. A missing key does not end
    // up here, as Get returns the key itself.
    if (text.empty()) return;
    if (!label) {
        engine::Log::Warning(std::string(DEBUG_TAG) + gameObject().name);
        return;
    }
    // Arabic too goes in as written: the label wraps it in reading order as it draws.
    label->text = text;
}

// Returns the trimmed text with a line break wherever the layout wraps it, and leaves target's own
// text alone.
std::string TextLocalize::fixArabicSentenceWrap(engine::Label& target, const std::string& text) {
    // The lines as the engine lays them out in this label (the same breaks it draws).
    const engine::TextLayoutInfo layout = engine::TextRenderer::Instance().Layout(Trim(text), DrawnStyle(target));
    std::string result;
    for (const auto& line : layout.lines) {
        if (!result.empty()) result += '\n';
        result += line.text;
    }
    return result;
}

// Tells whether adding word after a space would make the line wider than the label; an exact fit
// does not count as overflow.
bool TextLocalize::isSentenceOverFlow(engine::Label& target, const std::string& line, const std::string& word) {
    return OneLineWidth(target, line + " " + word) > target.rectTransform().Size().x;
}

// Without a label there is no width to compare with, and the answer is false.
bool TextLocalize::BreakArabicSentence(const std::string& line) {
    return label && OneLineWidth(*label, line) > label->rectTransform().Size().x;
}

// The box's current text serves as the pattern and is overwritten, so the placeholders must be put
// back before a second call can fill in new values.
void TextLocalize::LocalizedText(engine::Label& textBox, const std::string& a, const std::string& b) {
    textBox.text = FormatTemplate(textBox.text, {a, b});
    engine::Log::Info(std::string(DEBUG_TAG) + "textBox.text =::::::::::::" + textBox.text);
}

void TextLocalize::manageLocalizedText(engine::Label& textBox, const std::string& a) {
    textBox.text = FormatTemplate(textBox.text, {a});
}

// A negative amount2 means there is no second number. For the pattern "{0}/{1}" and amount 3,
// amount2 of 5 gives "3/5", 0 gives "3/0" and -1 leaves "3/{1}". The pattern comes from the table
// each time, so repeated calls work.
void TextLocalize::manageLocalizedText(engine::Label& textBox, int amount, const std::string& key, int amount2) {
    const std::string pattern = ManageLocalizedText(textBox, key);
    textBox.text = amount2 < 0 ? FormatTemplate(pattern, {std::to_string(amount)})
                               : FormatTemplate(pattern, {std::to_string(amount), std::to_string(amount2)});
}

// Prepares the box's language and Arabic spacing but does not write its text; the caller fills the
// returned pattern, which is the key itself when no text is found.
std::string TextLocalize::ManageLocalizedText(engine::Label& textBox, const std::string& key) {
    FollowLanguage(textBox);
    if (LanguageScript::IsArabic()) textBox.lineSpacing = LanguageScript::kArabicLineSpacing;
    return TextLocalization::Get(key);
}
