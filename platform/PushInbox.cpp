/*
 * Turns JSON files in a folder into messages for the caller's handler, and shows unopened ones as
 * desktop notifications where libnotify is built in. Poll drives it all: it first hands on earlier
 * clicks, then reads, deletes and parses the waiting files. A click callback only appends to
 * m_clicked, which a later DeliverClicks empties, so the handler is always called from Poll.
 */
#include "platform/PushInbox.h"

#include <algorithm>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#ifdef HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace platform {
namespace {
constexpr const char* kTag = "[PushInbox:] ";
constexpr const char* kTokenPref = "push_token";
constexpr const char* kAppName = GAME_NAME;

#ifdef HAVE_LIBNOTIFY
// One is allocated per notification and belongs to its action, which releases it through
// FreeContext. The clicked pointer leads into the inbox's own m_clicked, so the inbox has to
// outlive the callbacks.
struct ClickContext {
    PushMessage message;
    std::vector<PushMessage>* clicked;
};
// Runs while DeliverClicks pumps the GLib main context. It works on a copy of the message, so the
// one held by the context stays as it was.
void OnNotificationClicked(NotifyNotification*, char*, gpointer data) {
    auto* context = static_cast<ClickContext*>(data);
    PushMessage opened = context->message;
    opened.opened = true;
    context->clicked->push_back(std::move(opened));
}
void FreeContext(gpointer data) { delete static_cast<ClickContext*>(data); }
#endif
}  // namespace

PushInbox& PushInbox::Instance() {
    static PushInbox inbox;
    return inbox;
}

PushInbox::~PushInbox() {
#ifdef HAVE_LIBNOTIFY
    // The references kept by Notify are given back before libnotify is shut down.
    for (void* n : m_shown) g_object_unref(G_OBJECT(n));
    m_shown.clear();
    if (m_notifyStarted && notify_is_initted()) notify_uninit();
#endif
}

void PushInbox::SetFolder(std::filesystem::path folder) { m_folder = std::move(folder); }

// Although const, the first call writes: an empty preference counts as no token, so 32 hex digits
// are drawn and stored, and later calls return that same text.
std::string PushInbox::Token() const {
    std::string token = engine::Prefs::GetString(kTokenPref, "");
    if (!token.empty()) return token;
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) token += kHex[rd() % 16];
    engine::Prefs::SetString(kTokenPref, token);
    return token;
}

bool PushInbox::Parse(const std::string& text, PushMessage& out) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    out = {};
    // A "from" or "opened" of the wrong type is ignored and keeps its default, whereas a "data"
    // that is not an object rejects the whole message.
    if (auto from = j.find("from"); from != j.end() && from->is_string()) out.from = from->get<std::string>();
    if (auto opened = j.find("opened"); opened != j.end() && opened->is_boolean()) out.opened = opened->get<bool>();
    if (auto data = j.find("data"); data != j.end()) {
        if (!data->is_object()) return false;
        // Values that are not strings are kept as their JSON text: 5 becomes "5" and true becomes
        // "true".
        for (auto it = data->begin(); it != data->end(); ++it)
            out.data.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    }
    return true;
}

int PushInbox::Poll(const Handler& handler) {
    // Comes before the folder check, so clicks are delivered even when no folder is set. They are
    // not part of the returned count.
    DeliverClicks(handler);
    if (m_folder.empty()) return 0;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads keep a missing or unreadable folder from throwing; the scan just
    // ends with what it has found.
    for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        files.push_back(it->path());
    }
    if (files.empty()) return 0;
    // Sorting has to come before the cut, as directory order is unspecified. With 250 files
    // waiting and none added, three polls take 100, 100 and 50 in name order.
    std::sort(files.begin(), files.end());
    if (files.size() > static_cast<std::size_t>(kMaxMessagesPerPoll)) files.resize(kMaxMessagesPerPoll);
    int read = 0;
    for (const auto& file : files) {
        auto bytes = engine::ReadFileBytes(file, kMaxMessageBytes, engine::TooLarge::Refuse);
        std::filesystem::remove(file, ec);  // read once, whatever it holds
        PushMessage message;
        if (!bytes || !Parse(*bytes, message)) {
            engine::Log::Info(std::string(kTag) + "dropped " + file.filename().string() + ": not a push message");
            continue;
        }
        ++read;
        // A message already marked opened stands for a tap, so showing it again would be
        // pointless. The handler gets both kinds.
        if (!message.opened && m_notify) Notify(message);
        if (handler) handler(message);
    }
    return read;
}

void PushInbox::Notify(const PushMessage& message) {
    std::string body;
    // The last matching key wins: {"body":"A","message":"B"} shows B.
    for (const auto& [key, value] : message.data)
        if (key == "message" || key == "body") body = value;
#ifdef HAVE_LIBNOTIFY
    // Initialisation is tried once. If it fails, or a later show fails, m_notifyUsable stays false
    // and messages go to the log from then on.
    if (!m_notifyStarted) {
        m_notifyStarted = true;
        m_notifyUsable = notify_init(kAppName);
    }
    if (m_notifyUsable) {
        NotifyNotification* n = notify_notification_new(message.from.empty() ? kAppName : message.from.c_str(),
                                                        body.empty() ? nullptr : body.c_str(), nullptr);
        notify_notification_add_action(n, "default", "Open", OnNotificationClicked,
                                       new ClickContext{message, &m_clicked}, FreeContext);
        GError* error = nullptr;
        if (notify_notification_show(n, &error)) {
            // The reference is kept because the click callback can only fire while the
            // notification object exists.
            m_shown.push_back(n);
            return;
        }
        engine::Log::Info(std::string(kTag) + "no notification service answers (" +
                          (error ? error->message : "unknown") + "); messages are logged");
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(n));
        m_notifyUsable = false;
    }
#endif
    engine::Log::Info(std::string(kTag) + "message from " + (message.from.empty() ? "?" : message.from) +
                      (body.empty() ? "" : ": " + body));
}

void PushInbox::DeliverClicks(const Handler& handler) {
#ifdef HAVE_LIBNOTIFY
    // Clicks arrive through the notification service's messages; take what is waiting.
    if (m_notifyUsable)
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
#endif
    if (m_clicked.empty()) return;
    // The list is moved to a local first, so a handler that polls again cannot change the vector
    // being walked. The clear afterwards gives the moved-from member a known, empty state.
    auto clicked = std::move(m_clicked);
    m_clicked.clear();
    for (const auto& message : clicked)
        if (handler) handler(message);
}

}  // namespace platform
