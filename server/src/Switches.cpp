/*
 * Keeps the switch state behind one mutex and hands out copies, so a reader works on a consistent
 * snapshot while another thread changes switches. Apply edits a copy and puts it in place only
 * after every member has passed its check. ToJson writes the member names that Apply accepts, so
 * its output can be sent back as changes.
 */
#include "Switches.h"

#include <stdexcept>

namespace brindle::server {

SwitchState Switches::Get() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

SwitchState Switches::Apply(const nlohmann::json& changes) {
    if (!changes.is_object()) throw std::invalid_argument("switches are a JSON object");
    std::lock_guard lock(m_mutex);
    // The lock is held from this copy to the final move, so two concurrent calls cannot undo each
    // other's changes.
    SwitchState next = m_state;
    for (const auto& [name, value] : changes.items()) {
        // Both helpers check the type before they write, and take the switch name from the current
        // round for their message.
        auto flag = [&](bool& target) {
            if (!value.is_boolean()) throw std::invalid_argument("\"" + name + "\" takes true or false");
            target = value.get<bool>();
        };
        auto seconds = [&](double& target, bool allowNegative) {
            // "slow" refuses a negative wait, while "clock" accepts one: -60 sets the clock a
            // minute back.
            if (!value.is_number() || (!allowNegative && value.get<double>() < 0))
                throw std::invalid_argument("\"" + name + "\" takes a number of seconds");
            target = value.get<double>();
        };
        if (name == "403") flag(next.forbidden);
        else if (name == "whitelist") flag(next.whitelist);
        else if (name == "offline") flag(next.offline);
        else if (name == "bad-envelope") flag(next.badEnvelope);
        else if (name == "slow") seconds(next.slowSeconds, false);
        else if (name == "clock") seconds(next.clockSeconds, true);
        else if (name == "calendar") {
            // A fraction such as 1.5 is refused too, since only whole JSON numbers pass
            // is_number_integer.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
                throw std::invalid_argument("\"calendar\" takes Unix milliseconds, or 0 for the wall clock");
            next.calendarMs = value.get<std::int64_t>();
        }
        else if (name == "fail") {
            if (!value.is_array()) throw std::invalid_argument("\"fail\" takes a list of paths");
            std::set<std::string> paths;
            for (const auto& path : value) {
                // The type is tested first, because get<std::string> on another type would throw
                // the JSON library's own exception instead of std::invalid_argument.
                if (!path.is_string() || path.get<std::string>().empty() || path.get<std::string>()[0] != '/')
                    throw std::invalid_argument("\"fail\" paths begin with \"/\"");
                paths.insert(path.get<std::string>());
            }
            // The list replaces the earlier paths rather than adding to them, so an empty list
            // clears the switch.
            next.failPaths = std::move(paths);
        } else if (name == "force-update") {
            flag(next.forceUpdate);
        } else if (name == "damage" || name == "oversize") {
            // Both switches share these checks and differ only in the set they replace; a name
            // given twice is kept once.
            if (!value.is_array()) throw std::invalid_argument("\"" + name + "\" takes a list of pack names");
            std::set<std::string> packs;
            for (const auto& pack : value) {
                if (!pack.is_string()) throw std::invalid_argument("\"" + name + "\" takes pack names");
                packs.insert(pack.get<std::string>());
            }
            (name == "damage" ? next.damaged : next.oversize) = std::move(packs);
        } else if (name == "serve") {
            if (!value.is_number_integer() || value.get<int>() < 0) throw std::invalid_argument("\"serve\" takes a version number");
            next.serve = value.get<int>();
        } else if (name == "messages") {
            // Null is stored as it is and brings the configured messages back, whereas an empty
            // list means that there are none.
            if (!value.is_array() && !value.is_null()) throw std::invalid_argument("\"messages\" takes a list of messages, or null");
            // Null is walked as an empty array and so passes. The conditional yields a temporary,
            // which the loop keeps alive until it ends.
            for (const auto& message : value.is_array() ? value : nlohmann::json::array())
                if (!message.is_object()) throw std::invalid_argument("\"messages\" takes message objects");
            next.messages = value;
        } else if (name == "bundles") {
            // In the checks below, contains comes before each [] because reading a missing key of
            // a const object is undefined.
            if (!value.is_array() && !value.is_null()) throw std::invalid_argument("\"bundles\" takes a list of bundle windows, or null");
            for (const auto& bundle : value.is_array() ? value : nlohmann::json::array())
                if (!bundle.is_object() || !bundle.contains("id") || !bundle["id"].is_number_integer() || !bundle.contains("fromSeconds") ||
                    !bundle["fromSeconds"].is_number_integer() || !bundle.contains("toSeconds") || !bundle["toSeconds"].is_number_integer())
                    throw std::invalid_argument("\"bundles\" takes objects with whole \"id\", \"fromSeconds\" and \"toSeconds\"");
            next.bundles = value;
        } else {
            // A misspelt name fails the whole call, including members already handled in earlier
            // rounds.
            throw std::invalid_argument("no switch is called \"" + name + "\"");
        }
    }
    m_state = std::move(next);
    // The result is copied while the lock is still held, so the caller gets the state this call
    // produced.
    return m_state;
}

nlohmann::ordered_json Switches::ToJson(const SwitchState& state) {
    nlohmann::ordered_json json;
    json["403"] = state.forbidden;
    json["whitelist"] = state.whitelist;
    json["offline"] = state.offline;
    json["bad-envelope"] = state.badEnvelope;
    json["slow"] = state.slowSeconds;
    json["clock"] = state.clockSeconds;
    json["calendar"] = state.calendarMs;
    // Starts as an array so that an empty set is written as [] and not as null.
    json["fail"] = nlohmann::ordered_json::array();
    for (const auto& path : state.failPaths) json["fail"].push_back(path);
    json["force-update"] = state.forceUpdate;
    json["damage"] = state.damaged;
    json["oversize"] = state.oversize;
    json["serve"] = state.serve;
    json["messages"] = state.messages;
    json["bundles"] = state.bundles;
    return json;
}

} // namespace brindle::server
