/*
 * Runs the feedback form. Typed UTF-8 is decoded and filtered into m_text, which holds code
 * points, and ShowText copies it to the label after each change. The star ratings and m_sending
 * together decide whether the submit button can be pressed. A submit reports to analytics, checks
 * the network and starts the Send routine, which posts a multipart body and clears the text only
 * when the post succeeds. A successful post and the close button both end in Close, which marks
 * the form as modified and saves; the later button just unloads the popup.
 */
#include "services/Feedback.h"

#include <sys/utsname.h>

#include <unicode/uchar.h>

#include "analytics/QLNFireBaseEvents.h"
#include "core/AppConfig.h"
#include "core/GameDataManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/ServiceToast.h"
#include "services/StarRater.h"
#include "ui/ChangeFont.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"

namespace {
constexpr const char* kTag = "[Feedback:] ";
constexpr const char* kBoundary = "----lookduel-feedback-7d1f";
constexpr float kPostTimeoutSeconds = 20.0f;

// Bad input never fails: a wrong lead byte, a cut-off sequence or a wrong follow-up byte gives
// U+FFFD, and decoding resumes one byte further on, so a good character after a broken one
// survives. The bytes C3 41 give U+FFFD and then "A".
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A follow-up
        // byte (10xxxxxx) in lead position matches none of the cases and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each follow-up byte then adds six. For E2 82
        // AC: 0x2, then 0x82, then 0x20AC.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

// The reverse of DecodeUtf8: U+00E9 becomes C3 A9. The four-byte branch is not reached from
// m_text, because OnValidateInput drops everything above 0xFFFF.
std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool IsHindi() { return TextLocalization::CurrentLanguage() == "Hindi"; }
}  // namespace

void Feedback::Awake() {
    if (submitButton) submitButton->interactable = false;
}

void Feedback::OnEnable() {
    m_filterOn = true;
    engine::Input::TakeTypedText();  // what was typed before the form opened is not its text
    const bool hindi = IsHindi();
    // One of the two contact labels is active at a time. Only the Hindi one gets text with font
    // markup, so the plain label never has to show tags.
    if (contactUsTextPro) {
        contactUsTextPro->gameObject().SetActive(hindi);
        if (hindi) contactUsTextPro->text = ContactText(true);
    }
    if (contactUsText) {
        contactUsText->gameObject().SetActive(!hindi);
        if (!hindi) contactUsText->text = ContactText(false);
    }
    ShowText();
}

void Feedback::OnDisable() { m_filterOn = false; }

void Feedback::Update() {
    if (!m_filterOn) return;
    const std::string typed = engine::Input::TakeTypedText();
    if (!typed.empty()) Type(typed);
    // Handled after the typed text, so a Backspace in the same frame removes the last character
    // just added.
    if (engine::Input::GetKeyDown(engine::Key::Backspace)) Backspace();
}

char32_t Feedback::OnValidateInput(const std::u32string& text, std::size_t, char32_t addedChar) const {
    // The cap counts code points, not bytes, so the UTF-8 that is posted can be longer than 2000
    // bytes.
    if (text.size() >= kMaxTextLength) return 0;
    if (addedChar > 0xFFFF) return 0;  // a surrogate pair in the text box's UTF-16
    switch (u_charType(static_cast<UChar32>(addedChar))) {
        case U_NON_SPACING_MARK:
        case U_SURROGATE:
        case U_MODIFIER_SYMBOL:
        // U+FFFD belongs to this category too, so the marks DecodeUtf8 leaves for broken bytes are
        // dropped here and do not reach the text.
        case U_OTHER_SYMBOL: return 0;
        default: return addedChar;
    }
}

void Feedback::Type(const std::string& utf8) {
    // The filter sees m_text as it grows, so the cap holds within one call: with 1999 characters
    // in the box, "ab" adds only "a".
    for (char32_t c : DecodeUtf8(utf8))
        if (char32_t kept = OnValidateInput(m_text, m_text.size(), c)) m_text.push_back(kept);
    ShowText();
}

// Removes one code point, however many bytes it takes in UTF-8. On an empty box it only refreshes
// the labels.
void Feedback::Backspace() {
    if (!m_text.empty()) m_text.pop_back();
    ShowText();
}

std::string Feedback::TextUtf8() const { return EncodeUtf8(m_text); }

// The text label and the placeholder are never shown together: which one is active depends on
// m_text being empty. Call this after every change of m_text.
void Feedback::ShowText() {
    if (feedbackText) {
        feedbackText->text = TextUtf8();
        feedbackText->gameObject().SetActive(!m_text.empty());
    }
    if (DefaultInputtext) DefaultInputtext->gameObject().SetActive(m_text.empty());
}

std::string Feedback::ContactText(bool hindi) {
    const std::string queries = TextLocalization::Get("feedback_queries");
    if (!hindi) return queries + " " + kSupportAddress;
    return queries + " " + ChangeFont::GetEnglishFontHTML(kSupportAddress);
}

// One rated row is enough, and a missing row counts as unrated. Send also calls this on both sides
// of the post, since m_sending is part of the condition.
void Feedback::OnStarValueChanged() {
    const bool any = (artRating && artRating->Rating() > 0) || (levelRating && levelRating->Rating() > 0) ||
                     (contentRating && contentRating->Rating() > 0);
    if (submitButton) submitButton->interactable = any && !m_sending;
}

// The boundary must equal the one named in the request's content type, so Send passes kBoundary to
// both. Each field is a boundary line, a header, an empty line and the value; the last boundary
// ends in an extra "--".
std::string Feedback::FormBody(const std::string& boundary, const std::string& gameId, const std::string& feedback,
                               const std::string& version, const std::string& device) {
    std::string body;
    for (const auto& [name, value] : {std::pair<const char*, const std::string&>{"game_id", gameId},
                                      {"feedback", feedback},
                                      {"v", version},
                                      {"device", device}}) {
        body += "--" + boundary + "\r\n";
        body += std::string("Content-Disposition: form-data; name=\"") + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

// On an "x86_64" machine this gives "Linux desktop x86_64"; when uname fails, just "Linux
// desktop".
std::string Feedback::DeviceModel() {
    utsname u{};
    std::string machine = uname(&u) == 0 ? u.machine : "";
    return machine.empty() ? "Linux desktop" : "Linux desktop " + machine;
}

void Feedback::OnClickSubmitButton() {
    if (m_sending) return;
    const int art = artRating ? artRating->Rating() : 0;
    const int level = levelRating ? levelRating->Rating() : 0;
    const int content = contentRating ? contentRating->Rating() : 0;
    // Reported before the network check, so an offline submit is counted as well.
    QLNFireBaseEvents::DisplayFeedback(QLNGameConstants::FeedbackSource, "submit", art, level, content, TextUtf8());
    if (NetworkStatus::Reachability() == NetworkStatus::NotReachable) {
        ServiceToast::Show("nointernetpopuptext");  // nothing sent: the text and the form stay
        return;
    }
    StartRoutine(Send(TextUtf8()));
}

// Takes the text by value: the routine outlives the caller's temporary string, and typing during
// the post does not change what is sent.
engine::Routine Feedback::Send(std::string text) {
    const auto& config = QLNGameConstants::APP_CONFIG;
    // The override wins over the configured address. With neither, the routine ends before
    // m_sending is set, so the button stays usable.
    const std::string url =
        endpointOverride ? *endpointOverride : (config && config->FeedbackUrl ? *config->FeedbackUrl : std::string());
    const std::string gameId = config && config->GameId ? *config->GameId : std::string();
    if (url.empty()) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: startupdating no feedback address configured");
        co_return;
    }
    // Set before the wait, so a second tap returns early in OnClickSubmitButton; the call below
    // greys out the button.
    m_sending = true;
    OnStarValueChanged();
    auto request = engine::WebRequest::Post(url, FormBody(kBoundary, gameId, text, GAME_VERSION, DeviceModel()),
                                            std::string("multipart/form-data; boundary=") + kBoundary);
    request->SetTimeoutSeconds(kPostTimeoutSeconds);
    co_await engine::WaitForRequest(request);
    // Cleared before the result is looked at, so a failed post also gives the button back.
    m_sending = false;
    OnStarValueChanged();
    if (!request->Succeeded()) {
        // The request's own error text is preferred. Without one, the status and at most 200 bytes
        // of the reply are logged, which keeps a long error page out of the log.
        const std::string error = request->Error().empty() ? "HTTP " + std::to_string(request->Status()) + " " +
                                                                 request->Body().substr(0, 200)
                                                           : request->Error();
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: startupdating " + error);
        co_return;  // the typed text stays for another try
    }
    ServiceToast::Show("feedback_submitted");
    m_text.clear();
    ShowText();
    Close();
}

void Feedback::OnClickLaterButton() {
    QLNFireBaseEvents::DisplayFeedback(QLNGameConstants::FeedbackSource, "later", 0, 0, 0, "none");
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
}

void Feedback::OnClickCloseButton() {
    QLNFireBaseEvents::DisplayFeedback(QLNGameConstants::FeedbackSource, "close", 0, 0, 0, "none");
    Close();
}

// The mark is set before the save, so the save runs with it in place. Unloading the scene comes
// last, because this form lives in it.
void Feedback::Close() {
    QLNGameConstants::FeedbackModified(kModified);
    GameDataManager::SavePlayerData();
    QLNGameConstants::isLoading = false;
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
}
