/*
 * Turns the raw text of a request into typed values for a handler. Text and Int both go through
 * Body, which parses the JSON on first use and keeps it in m_body for later reads. QueryInt chains
 * Query and ParseInteger in the same way. Input of the wrong shape leaves as an HttpError before
 * the handler gets a value.
 */
#include "Call.h"

#include "HttpError.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

namespace brindle::server {

const nlohmann::json& Call::Body() {
    if (!m_body) {
        if (request.body.empty()) {
            m_body = nlohmann::json::object();
        } else {
            // With exceptions off, bad JSON yields a discarded value, which is not an object, so
            // one test refuses syntax errors, arrays and bare numbers.
            nlohmann::json parsed = nlohmann::json::parse(request.body, nullptr, false);
            if (!parsed.is_object()) throw HttpError(400, "the body is not a JSON object");
            m_body = std::move(parsed);
        }
    }
    return *m_body;
}

std::string Call::Text(const char* name, std::size_t maxBytes) {
    const nlohmann::json& body = Body();
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) return {};
    if (!found->is_string()) throw HttpError(400, std::string("\"") + name + "\" is not a text");
    const std::string& text = found->get_ref<const std::string&>();
    if (text.size() > maxBytes) throw HttpError(400, std::string("\"") + name + "\" is too long");
    return text;
}

std::int64_t Call::Int(const char* name) {
    const nlohmann::json& body = Body();
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) return 0;
    if (!found->is_number_integer()) throw HttpError(400, std::string("\"") + name + "\" is not an integer");
    return found->get<std::int64_t>();
}

std::string Call::Query(const char* name) const {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

std::int64_t Call::QueryInt(const char* name) const {
    // A missing parameter reads as empty text, which does not parse, so it is refused here where
    // Int would give 0.
    const auto value = ParseInteger(Query(name));
    if (!value) throw HttpError(400, std::string("the query's \"") + name + "\" is not an integer");
    return *value;
}

std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" parses as 12 but stops before the end, and a number beyond int64 sets the error; both
    // give none.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace brindle::server
