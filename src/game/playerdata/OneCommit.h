// Holds the settings store's commits for a scope and ends by writing every waiting save in one
// commit: an action's price, what it buys, the board and any owe land together or not at all.
#pragma once

#include <string_view>

namespace brindle {

class OneCommit {
public:
    // `what` names the operation in the warning logged when the commit fails.
    explicit OneCommit(std::string_view what);
    ~OneCommit();
    OneCommit(const OneCommit&) = delete;
    OneCommit& operator=(const OneCommit&) = delete;

private:
    std::string_view m_what;
};

} // namespace brindle
