#pragma once
// The feedback form, the panel "FeedBack" of the popup scene: three star ratings (art,
// level, content), a text box and the submit, later and close buttons. Submitting posts the
// typed text to the feedback address; the ratings go to analytics only. The typed text is
// kept until a post succeeds (an endpoint error or an offline submit keep it), and the form
// counts as done ("FeedbackModified") only after a successful post or an explicit close.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine
class StarRater;

class Feedback : public engine::Behaviour {
public:
    static constexpr std::size_t kMaxTextLength = 2000;  // characters (code points)
    static constexpr const char* kSupportAddress = "support@lookduel.example";
    static constexpr const char* kModified = "modified";
    // The content server's feedback route, when the game runs against one (else the
    // configured address).
    static inline std::optional<std::string> endpointOverride;

    engine::Label* feedbackText = nullptr;      // the text box's shown text
    engine::Label* contactUsText = nullptr;     // plain contact line
    engine::Label* contactUsTextPro = nullptr;  // rich-text contact line (Hindi)
    engine::Label* DefaultInputtext = nullptr;  // the placeholder
    engine::Button* submitButton = nullptr;
    StarRater* artRating = nullptr;
    StarRater* levelRating = nullptr;
    StarRater* contentRating = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The character to insert for addedChar typed at charIndex of text, or 0 to drop it:
    // non-spacing marks, surrogates (every character beyond the basic plane, emoji
    // included), modifier and other symbols are dropped, and so is anything past the cap.
    char32_t OnValidateInput(const std::u32string& text, std::size_t charIndex, char32_t addedChar) const;
    // Types utf8 into the box, character by character through the filter.
    void Type(const std::string& utf8);
    void Backspace();
    const std::u32string& Text() const { return m_text; }
    std::string TextUtf8() const;

    void OnStarValueChanged();
    void OnClickSubmitButton();
    void OnClickLaterButton();
    void OnClickCloseButton();
    void Close();

    // The contact line: the localised "feedback_queries" and the support address (in Hindi
    // the address keeps the Latin face through markup).
    static std::string ContactText(bool hindi);
    // The multipart body of a post and its boundary (fields in the order the endpoint reads).
    static std::string FormBody(const std::string& boundary, const std::string& gameId, const std::string& feedback,
                                const std::string& version, const std::string& device);
    static std::string DeviceModel();
    bool Sending() const { return m_sending; }

private:
    engine::Routine Send(std::string text);
    void ShowText();
    std::u32string m_text;
    bool m_filterOn = false;
    bool m_sending = false;
};
