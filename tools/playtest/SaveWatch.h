// What the driver checks of the game's saves across kills, from the store file itself (read-only,
// beside the running game): every save parses as a JSON object and none was set aside as
// damaged, and the user save holds at least as much of each item the script grants as it did at
// the last commit the driver logged. The driver logs the counts after every line it ran, in
// OUT/commits.log, so a save older than one it saw committed, whether a kill lost it or an
// older server copy replaced it, is caught.
#pragma once

#include <map>
#include <set>
#include <string>

namespace brindle {

class SaveWatch {
public:
    SaveWatch(std::string storeFile, std::string logFile, std::set<int> items)
        : m_storeFile(std::move(storeFile)), m_logFile(std::move(logFile)), m_items(std::move(items)) {}

    // Reads the committed counts and logs them as seen after `where`.
    void LogCommitted(const std::string& where);
    // Empty when every save reads and none is older than the last logged commit, else why not.
    std::string Check() const;

private:
    struct Reading {
        std::map<std::string, std::string> saves;   // every "...Proxy" key and its text
        std::string error;
    };
    Reading Read() const;
    // The counts of the watched items in a user save text; false when it does not parse.
    bool Counts(const std::string& text, std::map<int, long long>& counts) const;

    std::string m_storeFile, m_logFile;
    std::set<int> m_items;
    std::map<int, long long> m_logged;   // the last logged counts
    std::string m_loggedWhere;
};

} // namespace brindle
