// How save records become JSON and back, for the implementation files of the save models only
// (it brings in the JSON library). A record lists its fields once with BRINDLE_SAVE_FIELDS, in
// declaration order, which is also the order of the keys in the text. Empty optionals and null
// shared records are left out; on reading, absent members keep their defaults and a member of
// the wrong kind makes the whole text unreadable. A whole-number member holding a fraction or a
// number outside its type is of the wrong kind too, at any depth (lists, maps, nested records).
#pragma once

#include "game/core/JsonNumbers.h"
#include "game/playerdata/RawRecord.h"

#include "engine/core/OrderedMap.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::SaveJson {

// The library's conversions, except that every whole number is read through `WholeNumber`. The
// JSON types below use it for each value they convert, so containers and enums get it as well.
template <class T, class = void> struct CheckedSerializer : nlohmann::adl_serializer<T> {};
template <class T> struct CheckedSerializer<T, std::enable_if_t<JsonWholeNumberType<T>>> {
    template <class J> static void to_json(J& j, T value) { nlohmann::adl_serializer<T>::to_json(j, value); }
    template <class J> static void from_json(const J& j, T& value) {
        const std::optional<T> whole = WholeNumber<T>(j);
        if (!whole) {
            throw nlohmann::detail::type_error::create(
                302, "expected a whole number in range, not " + (j.is_number() ? j.dump() : std::string(j.type_name())), &j);
        }
        value = *whole;
    }
};

template <template <class, class, class...> class Object>
using CheckedJson = nlohmann::basic_json<Object, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                         std::allocator, CheckedSerializer>;

// Saves keep their members in written order.
using Json = CheckedJson<nlohmann::ordered_map>;
// For readers of server answers and other outside texts that used the library's sorted object.
using SortedJson = CheckedJson<std::map>;

template <class T> void Write(Json& j, const char* name, const T& value) { j[name] = value; }
template <class T> void Write(Json& j, const char* name, const std::optional<T>& value) {
    if (value) j[name] = *value;
}
template <class T> void Write(Json& j, const char* name, const std::shared_ptr<T>& value) {
    if (value) j[name] = *value;
}

template <class T> void Read(const Json& j, const char* name, T& value) {
    if (auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(value);
}
template <class T> void Read(const Json& j, const char* name, std::optional<T>& value) {
    if (auto it = j.find(name); it != j.end() && !it->is_null()) value = it->template get<T>();
    else value.reset();
}
template <class T> void Read(const Json& j, const char* name, std::shared_ptr<T>& value) {
    if (auto it = j.find(name); it != j.end() && !it->is_null()) {
        if (!value) value = std::make_shared<T>();
        it->get_to(*value);
    }
}

// The compact text of a record.
template <class T> std::string ToText(const T& record) { return Json(record).dump(); }

// Reads a record from its text; false with the reason when the text is no object or a member
// has the wrong kind.
template <class T> bool FromText(std::string_view text, T& record, std::string& error) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) {
            error = "not an object";
            return false;
        }
        j.get_to(record);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace brindle::SaveJson

namespace brindle {

inline void to_json(SaveJson::Json& j, const RawRecord& record) {
    j = SaveJson::Json::parse(record.json, nullptr, false);
    if (!j.is_object()) j = SaveJson::Json::object();
}
inline void from_json(const SaveJson::Json& j, RawRecord& record) {
    if (!j.is_object()) throw std::runtime_error("a kept record must be an object");
    record.json = j.dump();
}

template <class V> void to_json(SaveJson::Json& j, const OrderedMap<std::string, V>& map) {
    j = SaveJson::Json::object();
    for (const auto& [key, value] : map) j[key] = value;
}
template <class V> void from_json(const SaveJson::Json& j, OrderedMap<std::string, V>& map) {
    if (!j.is_object()) throw std::runtime_error("a map must be an object");
    map.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) map.Set(it.key(), it.value().template get<V>());
}

} // namespace brindle

#define BRINDLE_SAVE_WRITE_ONE(member) ::brindle::SaveJson::Write(j, #member, record.member);
#define BRINDLE_SAVE_READ_ONE(member) ::brindle::SaveJson::Read(j, #member, record.member);
// Defines the JSON form of a record from its field list (namespace scope, in a .cpp file).
#define BRINDLE_SAVE_FIELDS(Type, ...)                                                                   \
    inline void to_json(::brindle::SaveJson::Json& j, const Type& record) {                              \
        j = ::brindle::SaveJson::Json::object();                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BRINDLE_SAVE_WRITE_ONE, __VA_ARGS__))                   \
    }                                                                                                    \
    inline void from_json(const ::brindle::SaveJson::Json& j, Type& record) {                            \
        if (!j.is_object()) throw std::runtime_error(#Type " must be an object");                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BRINDLE_SAVE_READ_ONE, __VA_ARGS__))                    \
    }
