// Failure switches a test or the playtest driver turns on to see how the game copes: refuse
// everything (403), mark the player white-listed, go offline, answer without the envelope,
// answer late, run the clock off true, or fail chosen paths. Read by every request thread.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace brindle::server {

struct SwitchState {
    bool forbidden = false;   // "403": every call is refused with HTTP 403
    bool whitelist = false;   // player records carry whitelist true
    bool offline = false;     // the game listener is closed
    bool badEnvelope = false; // answers are a text that is no envelope
    double slowSeconds = 0;   // answers leave this long after their write committed
    double clockSeconds = 0;  // added to the server's clock
    std::int64_t calendarMs = 0; // the server's clock stands at this Unix time (ms), before "clock"; 0: the wall clock
    std::set<std::string> failPaths; // paths answered with HTTP 500 and no write
    bool forceUpdate = false;        // the version record asks for a new app
    std::set<std::string> damaged;   // packs served with a byte altered (their listed hash kept)
    std::set<std::string> oversize;  // packs served with more bytes than listed
    int serve = 0;                   // the newest content version offered; 0: the newest there is
    nlohmann::json messages;         // inbox messages answered instead of the configured ones; null: those
    nlohmann::json bundles;          // bundle windows ({"id", "fromSeconds", "toSeconds"}) answered instead of
                                     // the configured ones; null: those
};

class Switches {
public:
    SwitchState Get() const;

    // Applies the members present in `changes` ("403", "whitelist", "offline",
    // "bad-envelope", "slow", "clock", "fail", "force-update", "damage", "oversize", "serve", "messages", "bundles"). Throws std::invalid_argument naming a
    // member of the wrong type or an unknown one; nothing changes then.
    SwitchState Apply(const nlohmann::json& changes);

    static nlohmann::ordered_json ToJson(const SwitchState& state);

private:
    mutable std::mutex m_mutex;
    SwitchState m_state;
};

} // namespace brindle::server
