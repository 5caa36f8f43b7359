// One request as a handler sees it: the HTTP request, the database inside this request's
// transaction, the server clock, the calling device and player once its token checked
// out, and typed readers of the body and query that refuse malformed input with HTTP 400.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace brindle::server {

class Database;

struct Call {
    Call(const httplib::Request& request, Database& db) : request(request), db(db) {}

    const httplib::Request& request;
    Database& db;
    std::int64_t nowMs = 0; // server clock, including the clock switch
    bool whitelist = false; // the whitelist switch
    std::string deviceId;   // set on calls that need a token
    std::string playerId;

    // The body as a JSON object; an empty body reads as {}.
    const nlohmann::json& Body();

    // A text member: missing or null reads as empty; another type, or more than
    // `maxBytes`, is refused.
    std::string Text(const char* name, std::size_t maxBytes = 256);
    // An integer member: missing or null reads as 0; another type is refused.
    std::int64_t Int(const char* name);

    // A query parameter; missing reads as empty.
    std::string Query(const char* name) const;
    // A query parameter that must be a decimal integer.
    std::int64_t QueryInt(const char* name) const;

private:
    std::optional<nlohmann::json> m_body;
};

// The system clock in Unix milliseconds, without the clock switch.
std::int64_t SystemMs();

// Parses decimal text of an int64 ("-12", "40"); none for anything else.
std::optional<std::int64_t> ParseInteger(const std::string& text);

} // namespace brindle::server
