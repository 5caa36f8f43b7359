// Errors of the design tables: a row whose bytes or text cells do not read, and a numbered
// column group asked for a number or position it does not have.
#pragma once

#include <stdexcept>
#include <string>

namespace brindle {

// A malformed row: the table read stops at it (earlier rows stay).
class DataRowError : public std::runtime_error {
public:
    explicit DataRowError(const std::string& what) : std::runtime_error(what) {}
};

// A group lookup with a number or index the group lacks: a call the table cannot answer,
// not bad data. The message is "Get<Group> with invalid id '<n>'." or the "At" form.
class DataRowGroupError : public std::out_of_range {
public:
    explicit DataRowGroupError(const std::string& what) : std::out_of_range(what) {}

    [[noreturn]] static void InvalidId(const char* group, int id);
    [[noreturn]] static void InvalidIndex(const char* group, int index);
};

} // namespace brindle
