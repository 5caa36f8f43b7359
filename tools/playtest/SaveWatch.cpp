/*
 * Reads the saves straight from the game's SQLite store and compares the user save with counts
 * remembered earlier in the run. LogCommitted stores the counts of the watched items and the place
 * they were seen, and Check later holds a new reading against them. Both go through Read, which
 * opens and closes the store on each call, and through Counts, which pulls the numbers out of the
 * save's JSON. Check can find a loss only after a LogCommitted that succeeded.
 */
#include "SaveWatch.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace brindle {

namespace {
constexpr std::string_view kUserSave = "UserProxy";
constexpr std::string_view kDamagedSuffix = ".damaged";
} // namespace

SaveWatch::Reading SaveWatch::Read() const {
    Reading reading;
    if (!std::filesystem::exists(m_storeFile)) return reading;   // a first run has no store yet
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        reading.error = "cannot open the store: " + std::string(db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        return reading;
    }
    // The running game may hold a lock on the store, so a read waits up to two seconds for it.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE key LIKE '%Proxy%'", -1, &query, nullptr) != SQLITE_OK) {
        reading.error = "cannot read the store: " + std::string(sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(query) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
            if (key) reading.saves[key] = value ? value : "";
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return reading;
}

// An item missing from "Items", or one whose value is no integer, counts as 0, so a save that lost
// its entry still compares as lower.
bool SaveWatch::Counts(const std::string& text, std::map<int, long long>& counts) const {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    for (const int id : m_items) {
        long long held = 0;
        if (auto items = json.find("Items"); items != json.end() && items->is_object())
            if (auto it = items->find(std::to_string(id)); it != items->end() && it->is_number_integer()) held = it->get<long long>();
        counts[id] = held;
    }
    return true;
}

void SaveWatch::LogCommitted(const std::string& where) {
    const Reading reading = Read();
    auto user = reading.saves.find(std::string(kUserSave));
    if (!reading.error.empty() || user == reading.saves.end() || user->second.empty()) return;
    std::map<int, long long> counts;
    if (!Counts(user->second, counts)) return;   // Check reports it
    m_logged = counts;
    m_loggedWhere = where;
    std::ofstream log(m_logFile, std::ios::app);
    log << where << ":";
    for (const auto& [id, held] : counts) log << " item " << id << " = " << held;
    log << "\n";
}

std::string SaveWatch::Check() const {
    const Reading reading = Read();
    if (!reading.error.empty()) return reading.error;
    for (const auto& [key, text] : reading.saves) {
        // A key "UserProxy.damaged" is reported as the save UserProxy.
        if (key.ends_with(kDamagedSuffix)) return "the save " + key.substr(0, key.size() - kDamagedSuffix.size()) + " was damaged";
        if (!key.ends_with("Proxy") || key.starts_with("SaveUnsent.") || text.empty()) continue;   // marks are no saves
        if (!nlohmann::json::parse(text, nullptr, false).is_object()) return "the save " + key + " does not parse";
    }
    // Nothing was logged yet, or the script grants no items, so there is no count to fall below.
    if (m_logged.empty()) return {};
    auto user = reading.saves.find(std::string(kUserSave));
    if (user == reading.saves.end() || user->second.empty())
        return "the user save is gone, though one was committed after " + m_loggedWhere;
    std::map<int, long long> counts;
    Counts(user->second, counts);
    // Holding more than logged is fine. With 5 logged, 3 held fails and 8 passes.
    for (const auto& [id, logged] : m_logged)
        if (counts[id] < logged)
            return "the user save holds " + std::to_string(counts[id]) + " of item " + std::to_string(id) + ", older than the " +
                   std::to_string(logged) + " committed after " + m_loggedWhere;
    return {};
}

} // namespace brindle
