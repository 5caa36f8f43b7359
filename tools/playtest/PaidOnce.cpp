/*
 * Checks from the store's commit journal that grants are paid out once and in full. Check replays
 * the journal commit by commit into a map of keys and values; where "Grant." keys leave, the item
 * counts of the user save must rise by what those grants credit. The replayed map must then equal
 * the store, and each confirmed purchase in the billing ledger must stand once among the recorded
 * transactions. The first mismatch is returned as a message, and an empty string means none was
 * found.
 */
#include "PaidOnce.h"

#include "engine/io/KeyValueStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace brindle {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kGrantPrefix = "Grant.";
constexpr std::string_view kUserSave = "UserProxy";
constexpr std::string_view kTransactions = "IapTransactionID";

// One commit: changes is JSON text with an object "set", an array "deleted" and an optional flag
// "baseline".
struct JournalRow {
    int64_t seq = 0;
    std::string changes;
};

// journaled tells a store whose journal could not be queried from one whose journal is merely
// empty; Check reports the first and replays the second.
struct StoreReading {
    std::map<std::string, Json> values;
    std::vector<JournalRow> journal;
    bool journaled = false;
    std::string error;
};

// Keeps SQLite's type, since Check compares these values with the journal's JSON, where the number
// 5 and the text "5" differ. Text is taken with its byte count, so an embedded zero byte does not
// cut it short; a NULL becomes an empty string.
Json ColumnValue(sqlite3_stmt* query, int column) {
    switch (sqlite3_column_type(query, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(query, column);
    case SQLITE_FLOAT: return sqlite3_column_double(query, column);
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(query, column)));
    }
    }
}

StoreReading ReadStore(const std::string& file) {
    StoreReading reading;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        reading.error = "cannot open the store: " + std::string(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return reading;
    }
    // Another connection may hold a lock on the store, so a read waits up to two seconds before it
    // fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // One read transaction, so the journal and the values are of the same commit.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            if (const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) reading.values[key] = ColumnValue(query, 1);
    } else {
        reading.error = "cannot read the store: " + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(query);
    const std::string journal = fmt::format("SELECT seq, changes FROM {} ORDER BY seq", KeyValueStore::kJournalTable);
    // A failed prepare, as when the table does not exist, sets no error but leaves journaled
    // false. The statement is null then, so there is nothing to finalize.
    if (reading.error.empty() && sqlite3_prepare_v2(db, journal.c_str(), -1, &query, nullptr) == SQLITE_OK) {
        reading.journaled = true;
        while (sqlite3_step(query) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
            reading.journal.push_back({sqlite3_column_int64(query, 0), text ? text : ""});
        }
        sqlite3_finalize(query);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return reading;
}

// The item counts of a user save, by item id; empty when there is none.
std::map<std::string, long long> ItemsOf(const std::map<std::string, Json>& state) {
    std::map<std::string, long long> items;
    const auto save = state.find(std::string(kUserSave));
    if (save == state.end() || !save->second.is_string()) return items;
    // With false as the last argument a parse error gives a discarded value instead of an
    // exception. That is no object, so a damaged save reads as one without items.
    const Json user = Json::parse(save->second.get<std::string>(), nullptr, false);
    if (!user.is_object() || !user.contains("Items") || !user["Items"].is_object()) return items;
    for (const auto& [id, count] : user["Items"].items())
        if (count.is_number_integer()) items[id] = count.get<long long>();
    return items;
}

// What the grants leaving in one commit credit, by item id.
struct Credit {
    // Summed over all grants of the commit: two grants of 5 and 3 of the same item credit 8, as
    // the save shows only the total rise.
    std::map<std::string, long long> items;
    std::vector<std::string> ids;   // the ids of items the user save counts nowhere (outfits, board items)
};

// Takes the grant as the state held it before its deletion. Ids are turned into text to match the
// keys of "Items" in the save; an entry without an integer id and num adds nothing.
void AddGrant(const Json& value, Credit& credit) {
    const Json record = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : Json();
    if (!record.is_object() || !record.contains("items") || !record["items"].is_array()) return;
    for (const Json& item : record["items"])
        if (item.is_object() && item.contains("id") && item.contains("num") && item["id"].is_number_integer() &&
            item["num"].is_number_integer())
            credit.items[std::to_string(item["id"].get<long long>())] += item["num"].get<long long>();
}

// Cuts long values to 160 bytes, as a whole save would swamp the message.
std::string Describe(const Json& value) {
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

// The transaction ids the game recorded as granted.
std::vector<std::string> RecordedTransactions(const std::map<std::string, Json>& values) {
    // Repeated ids are kept, for Check counts them to find a purchase recorded twice.
    std::vector<std::string> ids;
    const auto list = values.find(std::string(kTransactions));
    if (list == values.end() || !list->second.is_string()) return ids;
    const Json json = Json::parse(list->second.get<std::string>(), nullptr, false);
    if (json.is_array())
        for (const Json& id : json)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

} // namespace

std::string PaidOnce::Check() const {
    if (!std::filesystem::exists(m_storeFile)) return {};   // nothing committed yet
    const StoreReading store = ReadStore(m_storeFile);
    if (!store.error.empty()) return store.error;
    if (!store.journaled) return "the store keeps no journal of its commits";

    std::map<std::string, Json> state;
    std::map<std::string, int64_t> left;   // grant key -> the commit it left in
    for (const JournalRow& row : store.journal) {
        const Json changes = Json::parse(row.changes, nullptr, false);
        if (!changes.is_object() || !changes.contains("set") || !changes["set"].is_object() || !changes.contains("deleted") ||
            !changes["deleted"].is_array())
            return fmt::format("commit {} of the journal does not read", row.seq);
        // A baseline replaces the whole replayed state and is not checked for payouts. The map of
        // departed grants stays, so a later commit still cannot bring back one that left before
        // it.
        if (changes.value("baseline", false)) {
            state.clear();
            for (const auto& [key, value] : changes["set"].items()) state[key] = value;
            continue;
        }
        // Must be read before the deletions and sets below change the state, or the rise would
        // come out as zero.
        const auto before = ItemsOf(state);
        Credit credit;
        std::vector<std::string> leaving;
        // Deletions go first, and a grant's record is read before its key is erased. A grant the
        // replayed state does not hold credits nothing.
        for (const Json& key : changes["deleted"]) {
            if (!key.is_string()) continue;
            const std::string name = key.get<std::string>();
            if (name.starts_with(kGrantPrefix) && state.contains(name)) {
                leaving.push_back(name);
                AddGrant(state[name], credit);
            }
            state.erase(name);
        }
        // A grant set again after it left could be paid a second time, so its return is an error
        // even if the counts are right.
        for (const auto& [key, value] : changes["set"].items()) {
            if (key.starts_with(kGrantPrefix))
                if (const auto gone = left.find(key); gone != left.end())
                    return fmt::format("{} came back in commit {}, after it left in commit {}", key, row.seq, gone->second);
            state[key] = value;
        }
        // Commits that settle no grant may change item counts freely.
        if (leaving.empty()) continue;
        const auto after = ItemsOf(state);
        // Items the user save counts nowhere (an outfit, a board item) go elsewhere; an outfit the
        // player owns already is paid as its worth, which then raises a counted item too.
        bool uncounted = false;
        for (const auto& [id, count] : credit.items)
            if (!before.contains(id) && !after.contains(id)) uncounted = true;
        for (const auto& [id, count] : credit.items) {
            if (!before.contains(id) && !after.contains(id)) continue;
            // An absent item counts as 0. With 10 before, 15 after and a credit of 5, the rise
            // matches. With 20 after, the rise of 10 passes only if the commit also credits an
            // uncounted item; a rise below the credit fails either way.
            const long long rise = (after.contains(id) ? after.at(id) : 0) - (before.contains(id) ? before.at(id) : 0);
            if (rise == count || (uncounted && rise > count)) continue;
            std::string names;
            for (const std::string& name : leaving) names += (names.empty() ? "" : ", ") + name;
            return fmt::format("commit {} settles {} but raises item {} by {}, not {}", row.seq, names, id, rise, count);
        }
        // Noted only after the sets above were checked, so the key's return is looked for from the
        // next commit on.
        for (const std::string& name : leaving) left[name] = row.seq;
    }

    // The journal is whole: replayed, it ends where the store stands.
    for (const auto& [key, value] : store.values)
        if (const auto it = state.find(key); it == state.end() || it->second != value)
            return fmt::format("the journal does not end where the store stands: {} is {} in the store, {} by the journal", key,
                               Describe(value), it == state.end() ? std::string("absent") : Describe(it->second));
    // The loop above finds keys the replay lacks or holds differently; this one finds keys only
    // the replay has. Together they require equality.
    for (const auto& [key, value] : state)
        if (!store.values.contains(key)) return fmt::format("the journal does not end where the store stands: {} is not in the store", key);

    // Every purchase the sandbox store confirmed was granted once.
    std::ifstream file(m_ledgerFile);
    // Without a ledger there are no purchases to compare, and the journal's checks stand alone.
    if (!file) return {};
    std::stringstream text;
    text << file.rdbuf();
    const Json ledger = Json::parse(text.str(), nullptr, false);
    if (!ledger.is_object() || !ledger.contains("purchases") || !ledger["purchases"].is_array())
        return "the billing sandbox's ledger does not read";
    const std::vector<std::string> recorded = RecordedTransactions(store.values);
    for (const Json& purchase : ledger["purchases"]) {
        if (!purchase.is_object() || !purchase.value("confirmed", false)) continue;
        const std::string id = purchase.value("transactionId", "");
        // Zero means a confirmed purchase was never recorded as granted, two that it was recorded
        // twice; both are reported.
        const auto times = std::count(recorded.begin(), recorded.end(), id);
        if (times != 1)
            return fmt::format("the sandbox confirmed purchase {} ({}), which the game recorded {} times", id,
                               purchase.value("productId", ""), times);
    }
    return {};
}

} // namespace brindle
