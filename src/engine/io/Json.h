// JSON through the field lists: a registered record becomes an object of its fields and back.
// Enums are written by name, colours as "#RRGGBBAA", vectors as arrays, polymorphic list
// elements with a "$type" member; null members (empty optionals, empty asset paths) are left out,
// and references between nodes are not data, so they are never written. The JSON library itself
// stays inside Json.cpp.
#pragma once

#include "engine/object/Fields.h"

#include <string>
#include <string_view>

namespace brindle {

// Compact text, or indented by `indent` spaces when it is positive.
std::string ToJson(const TypeInfo& type, const void* object, int indent = -1);
// Reads members present in the text into the object; absent ones keep their values, unknown ones
// are ignored. False with a reason naming the member path when the text or a value is malformed.
bool FromJson(const TypeInfo& type, void* object, std::string_view text, std::string& error);

template <class T> std::string ToJson(const T& object, int indent = -1) {
    return ToJson(TypeRegistry::Of<T>(), &object, indent);
}
template <class T> bool FromJson(std::string_view text, T& object, std::string& error) {
    return FromJson(TypeRegistry::Of<T>(), &object, text, error);
}

} // namespace brindle
