/*
 * Buffers analytics rows in memory and writes them in batches to a SQLite database. The Add
 * methods and SetUserProperty stamp a row and append it to m_rows; Flush and FlushFor both go
 * through Write, which puts the rows from m_first onward into one transaction and moves m_first
 * past them only after the commit. Opening checks the file and sorts failures into two kinds:
 * trouble of the machine leaves the file alone and is tried again later, while a bad file is set
 * aside and replaced by a new one. When no database can be had, or a write finally fails, pending
 * rows are counted as dropped rather than kept, so the buffer does not grow without end. Open must
 * come first, since it sets the path that later reopening uses.
 */
#include "platform/AnalyticsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform {
namespace {

constexpr std::string_view kTag = "[AnalyticsStore:] ";

// Every statement is IF NOT EXISTS, so running this on each open leaves existing tables and their
// rows as they are. It does not alter a table whose columns differ; Prepare fails on that one
// instead.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY, ts_utc TEXT NOT NULL, session TEXT,"
    " name TEXT NOT NULL, params TEXT NOT NULL, user_properties TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties(seq INTEGER PRIMARY KEY, ts_utc TEXT NOT NULL,"
    " name TEXT NOT NULL, value TEXT);"
    "CREATE TABLE IF NOT EXISTS attribution(seq INTEGER PRIMARY KEY, ts_utc TEXT NOT NULL, name TEXT NOT NULL,"
    " token TEXT NOT NULL, revenue REAL, currency TEXT, transaction_id TEXT, offline INTEGER NOT NULL,"
    " partner_params TEXT);";

void Error(const std::string& text) { engine::Log::Error(std::string(kTag) + text); }

bool IsDamage(int rc) {
    // The low byte of an extended SQLite code is its primary code: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A row of ours refused by a table's own rule: every row the store writes fits the tables it
// makes, so the file's tables are not the store's (damage that passes the integrity check, or
// a file of another program) and would refuse every later batch too.
bool IsForeignTable(int rc) { return (rc & 0xff) == SQLITE_CONSTRAINT; }

// A failure of the machine rather than of the file's bytes: a full disk (the write-ahead log
// or its index cannot be made: "disk I/O error"), a read-only or missing folder, a lock, no
// memory. The file is healthy; opening is tried again later.
bool IsEnvironment(int rc, const std::filesystem::path& file) {
    if (rc == SQLITE_IOERR_SHORT_READ) return false;  // a file shorter than its pages say
    switch (rc & 0xff) {
        case SQLITE_READONLY: {
            // Read-only for want of permission, or because the file's header asks for a
            // newer format than this SQLite writes (the file's own fault).
            std::error_code ec;
            const bool exists = std::filesystem::exists(file, ec);
            const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
            // The folder counts as well as the file, because write-ahead logging creates its -wal
            // and -shm files beside the database. When both are writable the answer is false, so
            // the file itself is blamed and may be set aside.
            return ::access(folder.c_str(), W_OK) != 0 || (exists && ::access(file.c_str(), W_OK) != 0);
        }
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM: return true;
        default: return false;
    }
}

}  // namespace

AnalyticsValue AnalyticsValue::Int(int64_t v) {
    AnalyticsValue a;
    a.type = Type::Int;
    a.i = v;
    return a;
}

AnalyticsValue AnalyticsValue::Float(double v) {
    AnalyticsValue a;
    a.type = Type::Float;
    a.f = v;
    return a;
}

std::string AnalyticsValue::Text() const {
    switch (type) {
        case Type::Int: return std::to_string(i);
        case Type::Float: {
            // std::to_chars would spell these values differently; the fixed spellings here are
            // also what ParamsJson stores.
            if (!std::isfinite(f)) return f != f ? "NaN" : (f > 0 ? "Infinity" : "-Infinity");
            char buf[32];
            // Gives the shortest text that reads back as the same double, whatever the locale: 0.1
            // becomes "0.1" and 2.0 becomes "2". 32 bytes hold the longest such result.
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        case Type::String: break;
    }
    return text;
}

const char* AnalyticsValue::TypeName() const {
    switch (type) {
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: break;
    }
    return "string";
}

bool AnalyticsValue::operator==(const AnalyticsValue& o) const {
    // Values of different types are never equal, so Int(1) differs from Float(1.0).
    if (type != o.type) return false;
    switch (type) {
        case Type::Int: return i == o.i;
        // NaN counts as equal to NaN here, unlike in plain double comparison, so a value always
        // equals its own copy.
        case Type::Float: return f == o.f || (f != f && o.f != o.f);
        case Type::String: break;
    }
    return text == o.text;
}

// Appends s as a quoted JSON string, copying unescaped stretches whole. For a"b the quote at index
// 1 flushes "a", sets run to 2 and adds the escape; the final append adds "b". The text is not
// checked to be valid UTF-8; bytes from 0x80 up pass through unchanged.
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    size_t run = 0;  // start of the current stretch of characters that need no escape
    for (size_t i = 0; i < s.size(); ++i) {
        // Without the cast a UTF-8 byte could be a negative char, compare below 0x20 and be
        // escaped as a control character.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

// Writes an array of [name, type, value] triples, such as [["level","int",3],["ratio","float",2]].
// An array rather than an object keeps the order and any duplicate names, and the type name tells
// a float 2 from an int 2. No parameters give [].
std::string ParamsJson(const std::vector<AnalyticsParameter>& params) {
    std::string out;
    size_t size = 2;
    // Only a guess to avoid regrowing: 40 covers a number, the type name and the punctuation.
    // Escapes may exceed it, and the string then simply grows.
    for (const auto& [name, value] : params) size += name.size() + value.text.size() + 40;
    out.reserve(size);
    out += '[';
    bool first = true;
    for (const auto& [name, value] : params) {
        if (!first) out += ',';
        first = false;
        out += '[';
        AppendJsonString(out, name);
        out += ",\"";
        out += value.TypeName();
        out += "\",";
        char buf[32];
        switch (value.type) {
            case AnalyticsValue::Type::String: AppendJsonString(out, value.text); break;
            case AnalyticsValue::Type::Int: {
                auto r = std::to_chars(buf, buf + sizeof buf, value.i);
                out.append(buf, r.ptr);
                break;
            }
            case AnalyticsValue::Type::Float:
                if (std::isfinite(value.f)) {
                    auto r = std::to_chars(buf, buf + sizeof buf, value.f);
                    out.append(buf, r.ptr);
                } else {
                    // JSON has no number for NaN or the infinities, so they go in as strings while
                    // the type stays "float": ["x","float","NaN"].
                    AppendJsonString(out, value.Text());
                }
                break;
        }
        out += ']';
    }
    out += ']';
    return out;
}

AnalyticsStore::AnalyticsStore() : m_clock([] { return std::chrono::system_clock::now(); }) {}

AnalyticsStore::~AnalyticsStore() { Close(); }

bool AnalyticsStore::Open(const std::filesystem::path& file) {
    // Flushes and closes the previous database while m_path still names it; only then is the path
    // replaced.
    Close();
    m_path = file;
    m_noDbLogged = false;
    m_fullLogged = false;
    m_flushesSinceOpenTry = 0;
    return OpenFile(true);
}

// Opens m_path, checks it, creates the tables and prepares the inserts; on any failure m_db ends
// up null. allowSetAside permits one replacement of a bad file: the second call passes false, so
// the recursion ends after one retry.
bool AnalyticsStore::OpenFile(bool allowSetAside) {
    std::error_code ec;
    // An error here is ignored on purpose of flow: if the folder is still missing, the open below
    // fails and reports it.
    if (!m_path.parent_path().empty()) std::filesystem::create_directories(m_path.parent_path(), ec);
    int rc = sqlite3_open_v2(m_path.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        // Waits up to 50 ms for another connection's lock before SQLite gives up with SQLITE_BUSY.
        sqlite3_busy_timeout(m_db, 50);
        char* err = nullptr;
        // SQLite reads the file lazily, so a file that is no database is usually noticed here
        // rather than at the open. With WAL and synchronous=NORMAL a commit does not wait for a
        // disk sync: a power cut may lose the latest commits but does not corrupt the database. A
        // negative cache_size is in KiB, so this is 16 MiB.
        rc = sqlite3_exec(
            m_db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16384; PRAGMA temp_store=MEMORY;",
            nullptr, nullptr, &err);
        if (rc == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
            if (rc == SQLITE_OK) {
                // A healthy database yields a single row "ok". Otherwise the first row already
                // describes a problem, which is enough to reject the file, so no further rows are
                // read.
                int step = sqlite3_step(check);
                if (step == SQLITE_ROW) {
                    const unsigned char* t = sqlite3_column_text(check, 0);
                    std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
                    if (verdict != "ok") {
                        rc = SQLITE_CORRUPT;
                        why = "integrity check: " + verdict;
                    }
                } else if (step != SQLITE_DONE) {
                    rc = step;
                }
                sqlite3_finalize(check);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, &err);
        if (err) {
            if (why.empty()) why = err;
            sqlite3_free(err);
        }
    }
    if (rc == SQLITE_OK && Prepare()) {
        // Our own checkpoints (see Flush) instead of SQLite's automatic one, which would
        // land on the heaviest frames.
        sqlite3_wal_hook(
            m_db,
            [](void* self, sqlite3*, const char*, int pages) {
                // SQLite calls this after each commit in WAL mode with the number of pages now in
                // the log; Write decides from it when to checkpoint.
                static_cast<AnalyticsStore*>(self)->m_walPages = pages;
                return SQLITE_OK;
            },
            this);
        return true;
    }
    // The message belongs to the connection, so it is taken before the statements and the
    // connection are released. SQLite can hand back a handle even when opening fails, which is why
    // m_db is tested and closed separately from rc.
    if (why.empty()) why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    Finalize();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    // If only Prepare failed, rc is still SQLITE_OK. That is not a machine failure, so a file
    // whose tables lack the expected columns goes on to be set aside.
    if (IsEnvironment(rc, m_path)) {
        // Not damage: the file stays as it is and opening is tried again (see Write).
        const std::string line =
            "cannot open " + m_path.string() + ": " + why + "; analytics events are dropped until it opens";
        if (engine::InUnwritableDataFolder(m_path)) engine::Log::Info(std::string(kTag) + line);  // said once at start
        else if (!m_noDbLogged) Error(line);
        m_noDbLogged = true;
        return false;
    }
    if (allowSetAside && std::filesystem::exists(m_path, ec)) {
        SetAside(why);
        return OpenFile(false);
    }
    Error("cannot open " + m_path.string() + ": " + why + "; analytics events are dropped");
    m_noDbLogged = true;
    return false;
}

// The inserts name their columns and leave out seq, which SQLite then numbers itself. A failure
// part way leaves the later statements null, and Finalize copes with that.
bool AnalyticsStore::Prepare() {
    const auto prep = [this](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
    };
    return prep("INSERT INTO events(ts_utc, session, name, params, user_properties) VALUES(?,?,?,?,?)", &m_insEvent) &&
           prep("INSERT INTO user_properties(ts_utc, name, value) VALUES(?,?,?)", &m_insProp) &&
           prep(
               "INSERT INTO attribution(ts_utc, name, token, revenue, currency, transaction_id, offline, "
               "partner_params)"
               " VALUES(?,?,?,?,?,?,?,?)",
               &m_insAttr);
}

// Must run before sqlite3_close, which refuses to close a connection that still has live
// statements. Nulling the pointers makes a second call harmless.
void AnalyticsStore::Finalize() {
    for (sqlite3_stmt** st : {&m_insEvent, &m_insProp, &m_insAttr}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void AnalyticsStore::SetAside(const std::string& why) {
    // An empty result means no copy was kept; the file is then removed so that the next open can
    // start a new one.
    if (engine::KeepAsideBroken(m_path, "damaged database: " + why, {"-wal", "-shm"}).empty()) {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
}

void AnalyticsStore::Close() {
    if (!m_db) return;
    // Pending rows go first, since writing them needs both the connection and the prepared
    // statements that are released below.
    Flush();
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    Finalize();
    sqlite3_close(m_db);
    m_db = nullptr;
}

std::string AnalyticsStore::Now() const {
    const auto t = m_clock();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Rows stamped within the same millisecond reuse the formatted text instead of formatting it
    // again.
    if (ms == m_lastStampMs && !m_lastStamp.empty()) return m_lastStamp;
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    int milli = static_cast<int>(ms % 1000);
    // Division truncates toward zero, so times before 1970 need a correction: -1 ms gives 0 s and
    // -1 ms, which becomes -1 s and 999 ms, or 1969-12-31T23:59:59.999Z.
    if (milli < 0) {
        milli += 1000;
        --secs;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, milli);
    m_lastStampMs = ms;
    m_lastStamp = buf;
    return m_lastStamp;
}

AnalyticsStore::Row& AnalyticsStore::NewRow(Row::Kind kind, std::string_view name) {
    Row& row = m_rows.emplace_back();
    row.kind = kind;
    // The time is that of recording, not of writing, so a row that waits in the buffer keeps its
    // true moment.
    row.ts = Now();
    row.name = std::string(name);
    return row;
}

void AnalyticsStore::AddEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) {
    Row& row = NewRow(Row::Kind::Event, name);
    row.text = ParamsJson(params);
    // Shares the current snapshot instead of copying it. SetUserProperty makes a new string rather
    // than editing this one, so a buffered event keeps the properties that held when it was
    // recorded.
    row.props = m_userPropsJson;
    // Comes last because a flush may clear m_rows, after which row would refer to nothing.
    if (Pending() >= kMaxBufferedRows) Flush();
}

void AppendJsonObject(std::string& out, const std::map<std::string, std::string>& values) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : values) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, k);
        out += ':';
        AppendJsonString(out, v);
    }
    out += '}';
}

// Setting a name again replaces its value in the snapshot but still adds a row, so the
// user_properties table holds the history of changes. The map is ordered, so the snapshot lists
// names in sorted order.
void AnalyticsStore::SetUserProperty(const std::string& name, const std::string& value) {
    m_userProps[name] = value;
    std::string json;
    AppendJsonObject(json, m_userProps);
    m_userPropsJson = std::make_shared<const std::string>(std::move(json));
    NewRow(Row::Kind::UserProperty, name).text = value;
}

void AnalyticsStore::AddAttribution(std::string_view name, std::string_view token, std::optional<double> revenue,
                                    std::string_view currency, std::string_view transactionId, bool offline,
                                    const std::vector<std::pair<std::string, std::string>>& partnerParams) {
    std::string partners;
    // With no partner parameters the text stays empty, and WriteBatch stores an empty text here as
    // NULL rather than as [].
    if (!partnerParams.empty()) {
        partners = "[";
        for (size_t i = 0; i < partnerParams.size(); ++i) {
            if (i) partners += ',';
            partners += '[';
            AppendJsonString(partners, partnerParams[i].first);
            partners += ',';
            AppendJsonString(partners, partnerParams[i].second);
            partners += ']';
        }
        partners += ']';
    }
    Row& row = NewRow(Row::Kind::Attribution, name);
    row.text = std::string(token);
    row.currency = std::string(currency);
    row.transactionId = std::string(transactionId);
    row.partners = std::move(partners);
    row.revenue = revenue;
    row.offline = offline;
}

// Writes rows from m_first on in one transaction, all or nothing: on failure it returns 0 with the
// cause in rc. It leaves m_rows and m_first untouched, so Write can run the same rows again on a
// fresh database.
int AnalyticsStore::WriteBatch(int& rc, std::optional<std::chrono::microseconds> budget) {
    const auto start = std::chrono::steady_clock::now();
    const auto text = [](sqlite3_stmt* st, int i, const std::string& s, bool nullIfEmpty = false) {
        // SQLITE_STATIC makes SQLite use the string's own memory without a copy, so each bound
        // string must stay alive and unchanged until the statement has run.
        if (nullIfEmpty && s.empty()) sqlite3_bind_null(st, i);
        else sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    };
    rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return 0;
    int written = 0;
    // The clock is read only after every 128 rows, so a budgeted call writes at least 128 rows if
    // that many wait. With 300 rows it is checked at 128 and at 256; stopping there still commits
    // what was written.
    for (size_t at = m_first; at < m_rows.size(); ++at) {
        // A burst larger than the frame's budget goes on in the next frames' transactions.
        if (budget && written > 0 && written % 128 == 0 && std::chrono::steady_clock::now() - start > *budget) break;
        const Row& r = m_rows[at];
        sqlite3_stmt* st = nullptr;
        switch (r.kind) {
            case Row::Kind::Event:
                st = m_insEvent;
                text(st, 1, r.ts);
                text(st, 2, m_session, true);  // the session of the frame being written
                text(st, 3, r.name);
                text(st, 4, r.text);
                text(st, 5, *r.props);
                break;
            case Row::Kind::UserProperty:
                st = m_insProp;
                text(st, 1, r.ts);
                text(st, 2, r.name);
                text(st, 3, r.text);
                break;
            case Row::Kind::Attribution:
                st = m_insAttr;
                text(st, 1, r.ts);
                text(st, 2, r.name);
                text(st, 3, r.text);
                // A missing revenue is stored as NULL, which keeps it apart from a revenue of 0.
                if (r.revenue) sqlite3_bind_double(st, 4, *r.revenue);
                else sqlite3_bind_null(st, 4);
                text(st, 5, r.currency, true);
                text(st, 6, r.transactionId, true);
                sqlite3_bind_int(st, 7, r.offline ? 1 : 0);
                text(st, 8, r.partners, true);
                break;
        }
        rc = sqlite3_step(st);
        // The reset readies the statement for its next row, and clearing the bindings drops the
        // pointers into this row's strings. rc keeps the result of the step.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
        ++written;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Without this a failed step or commit could leave the transaction open and the next BEGIN
        // would fail. SQLite may already have rolled back by itself, so the result is ignored.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return written;
}

void AnalyticsStore::SetMaxPagesForTests(int pages) {
    if (m_db) sqlite3_exec(m_db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), nullptr, nullptr, nullptr);
}

int AnalyticsStore::Flush() { return Write(std::nullopt); }

int AnalyticsStore::FlushFor(std::chrono::microseconds budget) { return Write(budget); }

void AnalyticsStore::DropPending() {
    // Counted before the clear, while the number of pending rows is still known.
    m_dropped += static_cast<int64_t>(Pending());
    m_rows.clear();
    m_first = 0;
}

int AnalyticsStore::Write(std::optional<std::chrono::microseconds> budget) {
    if (Pending() == 0) return 0;
    // A call without a budget tries to reopen at once; budgeted calls, meant for frames, try only
    // on every kReopenEveryFlushes-th call that has rows waiting, so a lasting failure does not
    // cost an open attempt each frame.
    if (!m_db && !m_path.empty() && (!budget || ++m_flushesSinceOpenTry >= kReopenEveryFlushes)) {
        m_flushesSinceOpenTry = 0;
        if (OpenFile(true)) engine::Log::Info(std::string(kTag) + "database " + m_path.string() + " open again");
    }
    if (!m_db) {
        if (!m_noDbLogged) Error("no analytics database is open; events are dropped");
        m_noDbLogged = true;
        DropPending();
        return 0;
    }
    int rc = SQLITE_OK;
    int written = WriteBatch(rc, budget);
    // The rows are still buffered at this point, so they can be written again to the new database.
    // If that cannot be opened, rc keeps the first error and the rows are dropped below.
    if (rc != SQLITE_OK && (IsDamage(rc) || IsForeignTable(rc))) {
        const std::string why = sqlite3_errmsg(m_db);
        Finalize();
        sqlite3_close(m_db);
        m_db = nullptr;
        SetAside(why);
        if (OpenFile(false)) written = WriteBatch(rc, budget);
    }
    if (rc != SQLITE_OK) {
        const int base = rc & 0xff;
        if (base == SQLITE_FULL || base == SQLITE_IOERR) {
            if (!m_fullLogged)
                Error("the disk is full: " + std::to_string(Pending()) +
                      " analytics rows dropped (more drops are not logged)");
            m_fullLogged = true;
        } else {
            Error(std::string("analytics write failed: ") + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)) + "; " +
                  std::to_string(Pending()) + " rows dropped");
        }
        DropPending();
        return 0;
    }
    // A successful write re-arms the message, so a later full disk is logged again.
    m_fullLogged = false;
    // Written rows stay in m_rows until the whole buffer is done: with 300 rows and 128 written,
    // m_first becomes 128 and the next call starts there. This avoids shifting the rest after each
    // partial batch.
    m_first += static_cast<size_t>(written);
    if (m_first >= m_rows.size()) {
        m_rows.clear();
        m_first = 0;
    }
    // Fold the write-ahead log back into the database on a light frame, or when it has
    // grown large whatever the frame.
    if ((m_walPages > kCheckpointPages && written < kLightFrameRows) || m_walPages > kForceCheckpointPages) {
        // A passive checkpoint copies what it can without waiting for other connections. The count
        // is zeroed so that no further checkpoint starts until a new commit reports the log's
        // size.
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        m_walPages = 0;
    }
    return written;
}

}  // namespace platform
