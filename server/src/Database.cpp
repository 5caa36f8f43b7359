/*
 * Runs SQL on one SQLite connection and turns SQLite's error codes into exceptions. A Statement is
 * prepared, bound, stepped and then read column by column, and it finalizes itself when it goes
 * out of scope. Transaction works through Exec on the same connection, so whatever runs between
 * its constructor and Commit belongs to it. Nothing here locks the mutex; callers do.
 */
#include "Database.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <stdexcept>

namespace brindle::server {

namespace {
// Call this straight after the failing call, since sqlite3_errmsg describes the connection's
// latest one.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(fmt::format("database: {}: {}", what, sqlite3_errmsg(db)));
}
} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        Fail(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(m_statement); }

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_statement(other.m_statement) {
    // Without this both objects would finalize the same statement; finalizing null does nothing.
    other.m_statement = nullptr;
}

// Indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go
// away before Step.
Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) Fail(m_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, Blob blob) {
    if (sqlite3_bind_blob(m_statement, index, blob.bytes.data(), static_cast<int>(blob.bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_db, "step");
}

std::string Statement::Text(int column) const {
    // Reading as a blob with an explicit size serves TEXT and BLOB columns alike and keeps zero
    // bytes. NULL also comes back empty; IsNull tells them apart.
    const void* bytes = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(m_statement, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle. The message is copied before the handle is
        // closed, and the closing happens here because a constructor that throws gets no
        // destructor call.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error(fmt::format("database: cannot open {}: {}", file.string(), message));
    }
    sqlite3_busy_timeout(m_db, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

// sqlite3_close refuses while statements remain, so each Statement must be gone first.
Database::~Database() { sqlite3_close(m_db); }

void Database::Exec(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(fmt::format("database: {}", message));
    }
}

int Database::Changes() const { return sqlite3_changes(m_db); }

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

// IMMEDIATE takes the write lock at once rather than at the first write. SQLite does not nest
// BEGIN, so only one Transaction may be open.
Transaction::Transaction(Database& db) : m_db(db) { m_db.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_db.Exec("ROLLBACK");
    } catch (...) {
        // Nothing more can be done for a connection whose rollback failed; SQLite has
        // already rolled back on most failures that reach here.
    }
}

void Transaction::Commit() {
    m_db.Exec("COMMIT");
    // Cleared only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_open = false;
}

} // namespace brindle::server
