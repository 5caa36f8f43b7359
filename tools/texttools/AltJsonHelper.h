// A JSON helper straight over the JSON library, for types that give it to_json / from_json.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindle {

class AltJsonHelper {
public:
    // A value the library cannot write fails with its error.
    template <class T> static std::string ToJson(const T& obj, bool pretty) { return nlohmann::json(obj).dump(pretty ? 2 : -1); }
    // None for no text or an empty one; a text that does not parse, or holds another type, fails.
    template <class T> static std::optional<T> ToObject(const std::string* json) {
        if (!json || json->empty()) return std::nullopt;
        return nlohmann::json::parse(*json).get<T>();
    }
    [[noreturn]] static void ToObject(std::string_view typeName, std::string_view json) {
        throw std::logic_error("ToObject(Type objectType, string json)");
    }
};

} // namespace brindle
