#pragma once
// Local stand-in for the analytics and attribution services: one SQLite database
// ("analytics.db" in the data folder). What a frame reports is kept in memory and
// written at the frame's end in one transaction (a burst too large for the frame's
// time budget goes on in the next frames). A damaged database is kept aside (engine's
// KeepAsideBroken: earlier copies are kept too) and a new one is started. A full disk, on
// opening or writing, is not damage: the file stays, the batch is dropped with one log line
// and writing resumes (opening is tried again) once it can. Nothing here throws. Read it with
//   sqlite3 analytics.db "select name, params from events"
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One value of an analytics parameter: text, a signed 64-bit integer or a 64-bit float.
struct AnalyticsValue {
    enum class Type { String, Int, Float };
    Type type = Type::String;
    std::string text;
    int64_t i = 0;
    double f = 0.0;

    AnalyticsValue() = default;
    AnalyticsValue(std::string s) : text(std::move(s)) {}
    AnalyticsValue(const char* s) : text(s ? s : "") {}
    static AnalyticsValue Int(int64_t v);
    static AnalyticsValue Float(double v);
    // The text form: the string itself, the decimal integer, or the shortest text that
    // reads back as the same double ("3.5", "12", "0.1").
    std::string Text() const;
    // "string", "int" or "float".
    const char* TypeName() const;
    bool operator==(const AnalyticsValue& o) const;
};
using AnalyticsParameter = std::pair<std::string, AnalyticsValue>;

// JSON text of the ordered parameter list: [["name","type",value],...].
std::string ParamsJson(const std::vector<AnalyticsParameter>& params);
// Appends s as a JSON string literal (quotes and escapes included).
void AppendJsonString(std::string& out, std::string_view s);
// Appends a text-to-text map as a JSON object literal (names in the map's order).
void AppendJsonObject(std::string& out, const std::map<std::string, std::string>& values);

class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.db";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    AnalyticsStore();
    ~AnalyticsStore();  // flushes and closes
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Opens (creating) the database. A damaged one is set aside as "<file>.broken" and a
    // new one started. False when no database could be made; events are then dropped (one
    // log line) and, when the machine was at fault (full disk, read-only folder), opening
    // is tried again by Flush and every kReopenEveryFlushes calls of FlushFor.
    bool Open(const std::filesystem::path& file);
    // Flushes, then closes.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::filesystem::path& FilePath() const { return m_path; }

    // The session text the event rows of the next Flush carry.
    void SetSession(std::string session) { m_session = std::move(session); }
    // Time source of the rows (tests fix it); default the system clock.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Buffers one event row with the current user properties.
    void AddEvent(std::string_view name, const std::vector<AnalyticsParameter>& params);
    // Buffers a user property change; later event rows carry the new value.
    void SetUserProperty(const std::string& name, const std::string& value);
    // Buffers one attribution row. revenue empty: a plain event.
    void AddAttribution(std::string_view name, std::string_view token, std::optional<double> revenue,
                        std::string_view currency, std::string_view transactionId, bool offline,
                        const std::vector<std::pair<std::string, std::string>>& partnerParams = {});

    // Writes everything buffered in one transaction. Returns the rows written (0 when
    // nothing was buffered, the disk is full, or no database is open).
    int Flush();
    // The frame's write: one transaction that stops taking rows once budget has passed;
    // the rest of a burst waits for the next frames (in order).
    int FlushFor(std::chrono::microseconds budget);
    // Rows waiting to be written.
    size_t Pending() const { return m_rows.size() - m_first; }
    // Events dropped since opening (full disk, no database).
    int64_t Dropped() const { return m_dropped; }
    // The current user properties as a JSON object text (names sorted).
    const std::string& UserPropertiesJson() const { return *m_userPropsJson; }

    // Caps the database's size in pages, as a full disk would (tests).
    void SetMaxPagesForTests(int pages);

    // A buffer this large is written at once instead of waiting for the frame's end.
    static constexpr size_t kMaxBufferedRows = 50000;
    // Checkpoint when the log holds this many pages and the frame wrote few rows...
    static constexpr int kCheckpointPages = 1000;
    static constexpr int kLightFrameRows = 1000;
    // ...or at this many pages whatever the frame.
    static constexpr int kForceCheckpointPages = 25000;
    // Frames between two tries to open a database that could not be opened.
    static constexpr int kReopenEveryFlushes = 120;

private:
    struct Row {
        enum class Kind { Event, UserProperty, Attribution } kind = Kind::Event;
        std::string ts, name;
        std::string text;  // event: the parameters' JSON; user property: its value; attribution: the token
        std::shared_ptr<const std::string> props;       // event: the user properties at the time
        std::string currency, transactionId, partners;  // attribution
        std::optional<double> revenue;                  // attribution
        bool offline = false;                           // attribution
    };
    Row& NewRow(Row::Kind kind, std::string_view name);
    bool OpenFile(bool allowSetAside);
    bool Prepare();
    void Finalize();
    void SetAside(const std::string& why);
    int WriteBatch(int& rc, std::optional<std::chrono::microseconds> budget);
    int Write(std::optional<std::chrono::microseconds> budget);
    void DropPending();
    std::string Now() const;

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insEvent = nullptr;
    sqlite3_stmt* m_insProp = nullptr;
    sqlite3_stmt* m_insAttr = nullptr;
    std::vector<Row> m_rows;
    size_t m_first = 0;  // rows before this one are written
    std::map<std::string, std::string> m_userProps;
    std::shared_ptr<const std::string> m_userPropsJson = std::make_shared<const std::string>("{}");
    std::string m_session;
    Clock m_clock;
    mutable int64_t m_lastStampMs = 0;
    mutable std::string m_lastStamp;
    int64_t m_dropped = 0;
    int m_walPages = 0;
    int m_flushesSinceOpenTry = 0;
    bool m_fullLogged = false;
    bool m_noDbLogged = false;
};

}  // namespace platform
