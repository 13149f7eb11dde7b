#pragma once
// Push messages on this desktop. A message is a JSON file dropped into the inbox folder
// (push_inbox/ of the data folder):
//   {"from": "...", "data": {"open_url": "https://..."}, "opened": true|false}
// Poll() reads each file once, removes it and hands the message on. A message with
// "opened" true stands for a notification the player tapped; any other is shown as a
// desktop notification when a notification service answers (a click on it hands the
// message on again, as opened), else it is logged. Main thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PushMessage {
    std::string from;
    std::vector<std::pair<std::string, std::string>> data;  // in the file's order
    bool opened = false;
};

class PushInbox {
public:
    using Handler = std::function<void(const PushMessage&)>;
    static constexpr const char* kFolderName = "push_inbox";
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;  // a larger file is dropped
    static constexpr int kMaxMessagesPerPoll = 100;             // the rest wait for the next poll

    static PushInbox& Instance();
    ~PushInbox();

    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return m_folder; }
    // Desktop notifications for messages not yet opened (off: they are only logged).
    void SetNotificationsEnabled(bool enabled) { m_notify = enabled; }

    // The registration token: made once per data folder (kept in a preference).
    std::string Token() const;
    // Reads and removes the waiting messages (oldest file name first), handing each to
    // handler; also delivers clicks on earlier notifications. Returns the messages read.
    int Poll(const Handler& handler);

    // Parses one message file's text; false for anything that is not a message.
    static bool Parse(const std::string& text, PushMessage& out);

private:
    void Notify(const PushMessage& message);
    void DeliverClicks(const Handler& handler);

    std::filesystem::path m_folder;
    bool m_notify = true;
    bool m_notifyStarted = false;
    bool m_notifyUsable = false;
    std::vector<PushMessage> m_clicked;  // notifications clicked since the last poll
    std::vector<void*> m_shown;          // notifications still on screen
};

}  // namespace platform
