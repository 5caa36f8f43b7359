#include "Fixture.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace brindle {

namespace {

constexpr const char* kStateFile = "fixture.txt";
constexpr const char* kStoreFile = "settings.db";
constexpr const char* kBillingFolder = "billing";

// The billing sandbox keeps the device's store account beside the data folder, as the game's
// DataFolder::Parent() gives it: a start point carries it, or the next run's store would hand
// out the transaction ids of purchases the saves already hold.
fs::path BillingFolder(const std::string& dataDir) { return fs::absolute(dataDir).parent_path() / kBillingFolder; }

std::string Replace(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::remove_all(to, error);
    if (!fs::exists(from)) return {};
    fs::create_directories(to.parent_path(), error);
    fs::copy(from, to, fs::copy_options::recursive, error);
    return error ? fmt::format("cannot copy {} to {}: {}", from.string(), to.string(), error.message()) : std::string();
}

// A folder of its own under the system's temporary folder, removed with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "playtest-store-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Every key and value of a settings store, or why it cannot be read.
std::string ReadStore(const fs::path& file, std::map<std::string, std::string>& rows) {
    if (!fs::exists(file)) return {};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return "cannot open " + file.string() + ": " + why;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* query = nullptr;
    std::string why;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &query, nullptr) != SQLITE_OK) {
        why = "cannot read " + file.string() + ": " + sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(query) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
            if (key) rows[key] = value ? value : "";
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return why;
}

// The same of a kept start point's store, read from a copy (with its write-ahead log, if one was
// kept): SQLite makes a store's -shm and -wal beside it even to read it, and a kept start point
// must come out of a run as it went in.
std::string ReadKeptStore(const fs::path& kept, std::map<std::string, std::string>& rows) {
    if (!fs::exists(kept)) return {};
    const ScratchFolder scratch;
    if (scratch.Path().empty()) return "cannot make a folder to read " + kept.string() + " from";
    const fs::path copy = scratch.Path() / kept.filename();
    std::error_code error;
    fs::copy_file(kept, copy, error);
    const fs::path log = kept.string() + "-wal";
    if (!error && fs::exists(log)) fs::copy_file(log, copy.string() + "-wal", error);
    if (error) return fmt::format("cannot copy {} to read it: {}", kept.string(), error.message());
    return ReadStore(copy, rows);
}

std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    std::error_code error;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// The first value that differs, shortened around the place it differs.
std::string Difference(const std::string& key, const std::string& kept, const std::string& now) {
    const auto at = size_t(std::mismatch(kept.begin(), kept.end(), now.begin(), now.end()).first - kept.begin());
    const size_t from = at > 40 ? at - 40 : 0;
    return fmt::format("\"{}\" differs at character {}: kept \"...{}\", now \"...{}\"", key, at, kept.substr(from, 100), now.substr(from, 100));
}

} // namespace

std::string Fixture::Folder(const std::string& root, const std::string& name) { return (fs::path(root) / name).string(); }

bool Fixture::ValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string Fixture::Write(const std::string& folder, const std::string& dataDir, const std::string& serverDir, const FixtureState& state) {
    const fs::path root(folder);
    std::error_code error;
    fs::create_directories(root, error);
    if (std::string why = Replace(dataDir, root / "data"); !why.empty()) return why;
    if (std::string why = Replace(serverDir.empty() ? fs::path() : fs::path(serverDir), root / "server"); !why.empty()) return why;
    if (std::string why = Replace(BillingFolder(dataDir), root / kBillingFolder); !why.empty()) return why;
    std::ofstream out(root / kStateFile);
    out << "calendar " << state.calendarMs << "\n";
    if (!state.zone.empty()) out << "zone " << state.zone << "\n";
    if (!serverDir.empty()) out << "server-clock " << state.serverClockSeconds << "\n";
    out << "script " << state.script << "\n";
    return out ? "" : "cannot write " + (root / kStateFile).string();
}

std::string Fixture::Compare(const std::string& folder, const std::string& dataDir, const std::string& serverDir, const FixtureState& state) {
    const fs::path root(folder);
    FixtureState kept;
    if (std::string why = Load(folder, {}, {}, kept); !why.empty()) return why;
    if (kept.calendarMs != state.calendarMs)
        return fmt::format("the device calendar is {} ms, the kept fixture's {} ms", state.calendarMs, kept.calendarMs);

    std::map<std::string, std::string> keptRows, nowRows;
    if (std::string why = ReadKeptStore(root / "data" / kStoreFile, keptRows); !why.empty()) return why;
    if (std::string why = ReadStore(fs::path(dataDir) / kStoreFile, nowRows); !why.empty()) return why;
    // With a server of the script's own, the player's bearer token and user id are drawn afresh
    // by that server on every run (they must not be guessable), so only their presence counts.
    const std::set<std::string> drawnByServer = serverDir.empty() ? std::set<std::string>{} : std::set<std::string>{"Authorization", "USER_ID"};
    for (const auto& [key, value] : keptRows) {
        const auto now = nowRows.find(key);
        if (now == nowRows.end()) return fmt::format("the store has no \"{}\", which the kept fixture holds", key);
        if (now->second != value && !drawnByServer.contains(key)) return Difference(key, value, now->second);
    }
    for (const auto& [key, value] : nowRows)
        if (!keptRows.count(key)) return fmt::format("the store holds \"{}\", which the kept fixture does not", key);

    // The other files of the data folder (the store's own aside) and the server's, by name. Logs
    // are the run's own record, never part of a kept start point (the repository ignores them).
    auto isLog = [](const std::string& f) { return f.ends_with(".log"); };
    auto others = [&](const fs::path& dir) {
        std::set<std::string> files = FilesBelow(dir);
        std::erase_if(files, [&](const std::string& f) { return f.starts_with(kStoreFile) || isLog(f); });
        return files;
    };
    auto served = [&](const fs::path& dir) {
        std::set<std::string> files = FilesBelow(dir);
        std::erase_if(files, isLog);
        return files;
    };
    const std::pair<std::set<std::string>, std::set<std::string>> pairs[] = {
        {others(root / "data"), others(dataDir)},
        {served(root / "server"), serverDir.empty() ? std::set<std::string>{} : served(serverDir)},
    };
    for (const auto& [keptFiles, nowFiles] : pairs) {
        for (const std::string& f : keptFiles)
            if (!nowFiles.count(f)) return "the run left no " + f + ", which the kept fixture holds";
        for (const std::string& f : nowFiles)
            if (!keptFiles.count(f)) return "the run left " + f + ", which the kept fixture does not hold";
    }
    return {};
}

std::string Fixture::Load(const std::string& folder, const std::string& dataDir, const std::string& serverDir, FixtureState& state) {
    const fs::path root(folder);
    std::ifstream in(root / kStateFile);
    if (!in) return "no fixture in " + folder + " (a script writes it with `fixture NAME` under --write-fixtures)";
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "calendar") words >> state.calendarMs;
        else if (key == "zone") words >> state.zone;
        else if (key == "server-clock") words >> state.serverClockSeconds;
        else if (key == "script") words >> state.script;
    }
    if (state.calendarMs <= 0) return (root / kStateFile).string() + " names no calendar";
    if (!dataDir.empty())
        if (std::string why = Replace(root / "data", dataDir); !why.empty()) return why;
    if (!serverDir.empty())
        if (std::string why = Replace(root / "server", serverDir); !why.empty()) return why;
    if (!dataDir.empty())
        if (std::string why = Replace(root / kBillingFolder, BillingFolder(dataDir)); !why.empty()) return why;
    return {};
}

} // namespace brindle
