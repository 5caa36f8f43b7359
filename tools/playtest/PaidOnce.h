// `expect paid-once`: the kill test's oracle for rewards and purchases, read from the committed
// store alone. The game keeps a journal of every commit in the store itself (one row a commit,
// written in the same transaction), so after any kill the journal is exactly as old as the data.
// Replaying it, every owed grant ("Grant.N") must leave in exactly one commit, that commit must
// raise the user save by exactly what the grant held, no grant id may come back once it left,
// and every purchase the billing sandbox's ledger confirmed must be recorded once among the
// granted transaction ids. The replayed journal must also end where the store stands. After a
// start, the game must then reach the scene the user save names (the driver asks the game).
#pragma once

#include <optional>
#include <string>

namespace brindle {

class PaidOnce {
public:
    // The store file in the game's data folder, and the billing sandbox's ledger beside it.
    PaidOnce(std::string storeFile, std::string ledgerFile)
        : m_storeFile(std::move(storeFile)), m_ledgerFile(std::move(ledgerFile)) {}

    // Empty when every grant and purchase was paid once, else the first fault.
    std::string Check() const;
    // The scene the committed user save names for a start: 1 the story, 0 home; none before the
    // user save exists.
    std::optional<int> SavedScene() const;

private:
    std::string m_storeFile, m_ledgerFile;
};

} // namespace brindle
