// A small wrapper over one SQLite connection: prepared statements with typed binding, and
// a transaction guard that rolls back unless committed. The connection is shared by the
// request threads, which take its mutex for the whole of their transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brindle::server {

// Marks a text to be bound as a BLOB rather than as TEXT.
struct Blob {
    std::string_view bytes;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, bool value) { return Bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    Statement& Bind(int index, Blob blob);

    // Advances to the next row; false when the statement has finished.
    bool Step();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

class Database {
public:
    // Opens (creating when missing) the file in WAL mode with full syncs and foreign keys.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);

    template <class... A>
    Statement Query(std::string_view sql, const A&... args) {
        Statement statement(m_db, sql);
        int index = 1;
        (statement.Bind(index++, args), ...);
        return statement;
    }

    // Runs a statement that returns no rows; answers the number of rows it changed.
    template <class... A>
    int Run(std::string_view sql, const A&... args) {
        Statement statement = Query(sql, args...);
        while (statement.Step()) {}
        return Changes();
    }

    int Changes() const;
    std::int64_t LastInsertId() const;
    std::mutex& Mutex() { return m_mutex; }

private:
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

// Begins an immediate transaction; the destructor rolls back unless Commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace brindle::server
