// The one store of settings and plain preferences: one key space of texts, integers and floats in
// an SQLite file (WAL mode, owner-only). Reads come from memory; writes are kept until the end of
// the frame and committed together in one transaction, so a crash leaves every write of a frame
// in or none of it. Flush() commits at once (pause, quit). Used from the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace brindle {

class KeyValueStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // The game's store, "settings.db" in the data folder, opened on first use; once Attach() put
    // it in the world it commits at the end of every frame, on pause and on quit.
    static KeyValueStore& Instance();
    // Adds the end-of-frame commit to the world's systems.
    static void Attach();

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating) a store file; writes not yet committed to a previous file are committed first.
    bool Open(const std::string& file);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& File() const { return m_file; }

    bool Has(std::string_view key) const;
    // A value of another kind reads as absent, except that integers and floats read as each other.
    std::optional<std::string> GetText(std::string_view key) const;
    std::optional<int64_t> GetInt(std::string_view key) const;
    std::optional<double> GetFloat(std::string_view key) const;
    std::string GetText(std::string_view key, std::string_view fallback) const { return GetText(key).value_or(std::string(fallback)); }
    int64_t GetInt(std::string_view key, int64_t fallback) const { return GetInt(key).value_or(fallback); }
    double GetFloat(std::string_view key, double fallback) const { return GetFloat(key).value_or(fallback); }

    void SetText(std::string_view key, std::string value) { Put(key, Value(std::move(value))); }
    void SetInt(std::string_view key, int64_t value) { Put(key, Value(value)); }
    void SetFloat(std::string_view key, double value) { Put(key, Value(value)); }
    void Delete(std::string_view key);
    // From now on every write and delete is dropped, for the rest of the run (over reopening
    // too): a wiped store stays as it was left until the process ends.
    void FreezeWrites() { m_frozen = true; }
    bool WritesFrozen() const { return m_frozen; }

    // Commits every pending write in one transaction. False (the writes kept for the next try)
    // when the file cannot be written.
    bool Flush();
    bool HasPending() const { return !m_pending.empty(); }
    // While held, Flush() only notes that a commit is wanted, and the last release commits once:
    // several saves written by one operation land in one transaction. Holds nest.
    void HoldCommits() { ++m_holds; }
    bool ReleaseCommits();
    // Runs `then` once every write made so far is committed: at once when none is waiting,
    // otherwise just after the commit that carries them (a failed commit keeps it for the next).
    // What tells the world about a write, such as an upload, goes here, so that it never speaks
    // of data a crash could still take back.
    void AfterCommit(std::function<void()> then);
    // The keys that begin with `prefix`, in key order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    // For scripted proofs: from now on (over reopening too) every commit also writes what it
    // changed as one row of the table `kJournalTable` in the same transaction, so after any crash
    // the journal is exactly as old as the data. A row is a JSON object: "set", the keys written
    // with their values, and "deleted", the keys removed. An empty journal first gets a row of
    // every committed key, marked "baseline".
    static constexpr const char* kJournalTable = "commit_journal";
    void JournalCommits();

private:
    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Exec(const char* sql);
    bool OpenDefault() const;
    bool EnsureJournal();
    bool WriteJournalRow(const std::string& json);
    void RunAfterCommit();

    sqlite3* m_db = nullptr;
    bool m_frozen = false;
    std::string m_file;
    std::map<std::string, Value, std::less<>> m_values;
    // Keys written this frame: the new value, or none for a delete.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    int m_holds = 0;
    bool m_journal = false;
    std::vector<std::function<void()>> m_afterCommit;
};

} // namespace brindle
