// The game's JSON helper: records with a field list to text and back. Level files, board
// templates and task files are read through it.
#pragma once

#include "engine/io/Json.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindle {

class GameJsonHelper {
public:
    template <class T> static std::string ToJson(const T& object, bool pretty) {
        return brindle::ToJson(object, pretty ? 4 : -1);
    }
    // None for no text; a text that does not parse fails, and the failure reaches the caller.
    template <class T> static std::optional<T> ToObject(const std::string* json) {
        if (!json) return std::nullopt;
        T object{};
        std::string error;
        if (!brindle::FromJson(*json, object, error)) throw std::runtime_error("JSON: " + error);
        return object;
    }
    // Reading by a type chosen at run time is not offered.
    [[noreturn]] static void ToObject(std::string_view typeName, std::string_view json) {
        throw std::logic_error("ToObject(Type objectType, string json)");
    }
};

} // namespace brindle
