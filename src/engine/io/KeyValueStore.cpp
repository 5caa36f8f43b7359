/*
 * Keeps every key in memory and mirrors changes to an SQLite table in batches. A write goes into
 * both m_values, which answers reads at once, and m_pending, which holds what the file still
 * lacks. Flush turns m_pending into one transaction, adds a journal row to it when journaling is
 * on, and after the commit runs the callbacks that waited for it. A failed commit leaves m_pending
 * and the callbacks in place, so a later Flush tries again. Most entry points open the default
 * file by themselves when no store is open.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WriteHook.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle {

namespace {

constexpr const char* kFileName = "settings.db";
// Has to stay above the order of any system that writes in its own end-of-frame step, or those
// writes wait for the next commit.
constexpr int kStoreOrder = 900;   // after every system that may write during the frame

// Owns one prepared statement for a scope. A failed prepare leaves the pointer null, which the
// bool test reports and sqlite3_finalize accepts.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

// The hooks ignore the result of Flush: after a failure the writes are still pending, and the next
// hook tries them again.
class StoreSystem : public System {
public:
    void EndOfFrame() override { KeyValueStore::Instance().Flush(); }
    // Writes made by pause and quit hooks must not wait for a frame that may never come.
    void OnPause(bool paused) override { KeyValueStore::Instance().Flush(); }
    void OnQuit() override { KeyValueStore::Instance().Flush(); }
};

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            else out += c;
        }
    }
    out += '"';
}

void AppendJsonValue(std::string& out, const KeyValueStore::Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) out += std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&value)) out += std::isfinite(*d) ? fmt::format("{}", *d) : "null";
    else AppendJsonString(out, std::get<std::string>(value));
}

} // namespace

KeyValueStore& KeyValueStore::Instance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::Attach() {
    static StoreSystem system;
    // Removed before it is added, so that calling Attach again does not register the system twice.
    // The object is static because the world is given its address.
    World::Instance().RemoveSystem(&system);
    World::Instance().AddSystem(kStoreOrder, &system);
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() { Close(); }

// Const because plain reads come through here, and the first of them may have to open the file. A
// store already opened on another path counts as open and is kept.
bool KeyValueStore::OpenDefault() const {
    if (m_db) return true;
    return const_cast<KeyValueStore*>(this)->Open(DataFolder::File(kFileName));
}

bool KeyValueStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error("settings store {}: {} ({})", m_file, message ? message : "error", sql);
    sqlite3_free(message);
    return false;
}

// Prepares the file, sets up the table, then loads all rows into memory. The fchmod is needed
// because the mode given to open applies only to a file it creates; an existing one would keep its
// old mode.
bool KeyValueStore::Open(const std::string& file) {
    if (m_db) Close();
    // Created owner-only before SQLite sees it; its journal files take the same mode.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("cannot open settings store {}", file);
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    // SQLite may hand out a handle even when opening fails, so the message is read from it first
    // and then it is closed. The create flag is not needed, as the file exists by now and an empty
    // file is a valid new database.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        Log::Error("cannot open settings store {}: {}", file, m_db ? sqlite3_errmsg(m_db) : "out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Set before the first Exec, whose error text names the file.
    m_file = file;
    sqlite3_busy_timeout(m_db, 2000);
    // In WAL mode, FULL syncs the log at each commit, so a finished commit also survives a power
    // loss.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) {
        Close();
        return false;
    }
    // m_journal outlives Close, so a newly opened file gets its journal table before anything can
    // be committed to it.
    if (m_journal && !EnsureJournal()) {
        Close();
        return false;
    }
    m_values.clear();
    m_pending.clear();
    Statement select(m_db, "SELECT key, value FROM kv");
    while (select && sqlite3_step(select.stmt) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0)));
        // The column has no declared type, so each row's own storage class decides which
        // alternative of Value it becomes.
        switch (sqlite3_column_type(select.stmt, 1)) {
        case SQLITE_INTEGER: m_values.emplace(std::move(key), Value(int64_t(sqlite3_column_int64(select.stmt, 1)))); break;
        case SQLITE_FLOAT: m_values.emplace(std::move(key), Value(sqlite3_column_double(select.stmt, 1))); break;
        default: {
            // The text is fetched before its byte count, because fetching may convert the value
            // and change the count. Using the count keeps zero bytes inside the text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
            m_values.emplace(std::move(key), Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 1)))));
        }
        }
    }
    return true;
}

void KeyValueStore::Close() {
    if (!m_db) return;
    // Must come before the handle is closed and the maps are emptied, as it needs both.
    Flush();
    sqlite3_close(m_db);
    m_db = nullptr;
    m_values.clear();
    m_pending.clear();
    // Writes that never reached the file: what waited for them must not run.
    m_afterCommit.clear();
}

// The pointer leads into the map: it stays good while other keys change, but not after this key is
// deleted or the store is closed.
const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    if (!OpenDefault()) return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool KeyValueStore::Has(std::string_view key) const { return Find(key) != nullptr; }

std::optional<std::string> KeyValueStore::GetText(std::string_view key) const {
    const Value* v = Find(key);
    if (const auto* text = v ? std::get_if<std::string>(v) : nullptr) return *text;
    return std::nullopt;
}

std::optional<int64_t> KeyValueStore::GetInt(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(v)) return *i;
    // The fraction is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (const auto* d = std::get_if<double>(v)) return static_cast<int64_t>(*d);
    return std::nullopt;
}

std::optional<double> KeyValueStore::GetFloat(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    return std::nullopt;
}

void KeyValueStore::Put(std::string_view key, Value value) {
    if (m_frozen || !OpenDefault()) return;
    m_values.insert_or_assign(std::string(key), value);
    // A second write to a key replaces the first, so a commit carries one change per key, the
    // latest.
    m_pending.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::Delete(std::string_view key) {
    if (m_frozen || !OpenDefault()) return;
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
    // The empty optional is the order to delete the row. It is recorded even if memory has no such
    // key, and a later Put of the key replaces it.
    m_pending.insert_or_assign(std::string(key), std::nullopt);
}

// With two holds, the first release goes from 2 to 1 and returns true without committing; the
// second reaches 0 and returns what Flush returns.
bool KeyValueStore::ReleaseCommits() {
    if (m_holds > 0) --m_holds;
    return m_holds > 0 || Flush();
}

std::vector<std::string> KeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys are sorted, so the matches lie side by side from the lower bound on, and the walk ends
    // at the first key without the prefix. An empty prefix gives all keys.
    for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void KeyValueStore::AfterCommit(std::function<void()> then) {
    if (!then) return;
    // Callbacks already waiting also block the direct call, so that callbacks run in the order
    // they were given.
    if (m_holds == 0 && m_pending.empty() && m_afterCommit.empty()) {
        then();
        return;
    }
    m_afterCommit.push_back(std::move(then));
}

void KeyValueStore::RunAfterCommit() {
    // Moved out first: a callback may write again, and that write waits for a commit of its own.
    auto callbacks = std::move(m_afterCommit);
    // From here on, a callback that queues another one adds it to the emptied member, not to the
    // vector being walked below.
    m_afterCommit.clear();
    for (auto& callback : callbacks) callback();
}

bool KeyValueStore::Flush() {
    // True here means only that nothing failed; the writes are still pending until the last
    // release.
    if (m_holds > 0) return true;
    // Callbacks queued during a hold may be waiting although nothing was written, so they run here
    // too.
    if (!m_db || m_pending.empty()) {
        RunAfterCommit();
        return true;
    }
    // Takes the write lock at the start, so another writer is waited for here, up to the busy
    // timeout, and not halfway through the rows.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement upsert(m_db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement remove(m_db, "DELETE FROM kv WHERE key = ?1");
    bool ok = upsert && remove;
    for (const auto& [key, value] : m_pending) {
        if (!ok) break;
        WriteHook::At(WritePoint::Write, key);
        sqlite3_stmt* s = value ? upsert.stmt : remove.stmt;
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const auto* i = std::get_if<int64_t>(&*value)) sqlite3_bind_int64(s, 2, *i);
            else if (const auto* d = std::get_if<double>(&*value)) sqlite3_bind_double(s, 2, *d);
            else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        // Neither statement returns rows, so anything but SQLITE_DONE is an error and ends the
        // loop.
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (!ok) {
        // Logged before the rollback, which would replace the connection's last error.
        Log::Error("settings store {}: {}", m_file, sqlite3_errmsg(m_db));
        Exec("ROLLBACK");
        return false;
    }
    // Setting a to 1 and deleting b gives {"set":{"a":1},"deleted":["b"]}. The row is written
    // inside the open transaction, so it stands or falls with the data.
    if (m_journal) {
        std::string set, deleted;
        for (const auto& [key, value] : m_pending) {
            std::string& list = value ? set : deleted;
            if (!list.empty()) list += ',';
            AppendJsonString(list, key);
            if (value) {
                list += ':';
                AppendJsonValue(list, *value);
            }
        }
        if (!WriteJournalRow("{\"set\":{" + set + "},\"deleted\":[" + deleted + "]}")) {
            Exec("ROLLBACK");
            return false;
        }
    }
    WriteHook::At(WritePoint::Commit, "");
    if (!Exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Exec("ROLLBACK");
        return false;
    }
    // Emptied before the callbacks run, so that what they write starts a new batch and is not
    // wiped here.
    m_pending.clear();
    RunAfterCommit();
    return true;
}

void KeyValueStore::JournalCommits() {
    if (m_journal || !OpenDefault()) return;
    m_journal = true;
    EnsureJournal();
}

// Joins the transaction Flush has open; when called from EnsureJournal it commits by itself.
bool KeyValueStore::WriteJournalRow(const std::string& json) {
    const std::string sql = std::string("INSERT INTO ") + kJournalTable + " (changes) VALUES (?1)";
    Statement insert(m_db, sql.c_str());
    if (!insert) return false;
    sqlite3_bind_text(insert.stmt, 1, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.stmt) == SQLITE_DONE) return true;
    Log::Error("settings store {}: {}", m_file, sqlite3_errmsg(m_db));
    return false;
}

bool KeyValueStore::EnsureJournal() {
    const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kJournalTable +
                               " (seq INTEGER PRIMARY KEY AUTOINCREMENT, changes TEXT NOT NULL)";
    if (!Exec(create.c_str())) return false;
    const std::string count = std::string("SELECT COUNT(*) FROM ") + kJournalTable;
    Statement rows(m_db, count.c_str());
    if (!rows || sqlite3_step(rows.stmt) != SQLITE_ROW) return false;
    // A journal that already has rows goes on from them, with no second baseline.
    if (sqlite3_column_int64(rows.stmt, 0) > 0) return true;
    // The committed state the journal starts from, read from the file rather than from memory,
    // which may already hold this frame's writes.
    std::string set;
    Statement select(m_db, "SELECT key, value FROM kv ORDER BY key");
    while (select && sqlite3_step(select.stmt) == SQLITE_ROW) {
        if (!set.empty()) set += ',';
        AppendJsonString(set, reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0)));
        set += ':';
        switch (sqlite3_column_type(select.stmt, 1)) {
        case SQLITE_INTEGER: AppendJsonValue(set, Value(int64_t(sqlite3_column_int64(select.stmt, 1)))); break;
        case SQLITE_FLOAT: AppendJsonValue(set, Value(sqlite3_column_double(select.stmt, 1))); break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
            AppendJsonValue(set, Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 1)))));
        }
        }
    }
    return WriteJournalRow("{\"baseline\":true,\"set\":{" + set + "},\"deleted\":[]}");
}

} // namespace brindle
