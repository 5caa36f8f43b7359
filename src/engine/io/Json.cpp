/*
 * Walks a type's field list to turn an object into a JSON tree, and walks the same list to fill an
 * object from one. Writing and reading both recurse through list fields, so nested records need no
 * code of their own, and the field's kind picks the JSON form in two switches that have to agree.
 * Reading is driven by the fields and not by the JSON members, and it stops at the first bad
 * value, whose path and reason are kept in the Reader until FromJson hands them out.
 */
#include "engine/io/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace brindle {

namespace {

using Json = nlohmann::ordered_json;   // members in field order, so files diff cleanly

constexpr const char* kTypeKey = "$type";

// A float member's value as the double its shortest text names, so 0.1f is written 0.1.
double Tidy(double value) {
    const float single = static_cast<float>(value);
    // Only a value that passes through float unchanged is rewritten. 0.1f widened to double is
    // about 0.10000000149, its shortest float text is "0.1", and that reads back as the double
    // 0.1. The double 0.1 differs from its float form, so it returns as it is and loses no digits.
    if (static_cast<double>(single) != value) return value;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, single).ptr;
    // from_chars leaves its target alone when it fails, so the original value is the fallback.
    double tidy = value;
    std::from_chars(buffer, end, tidy);
    return tidy;
}

Json ObjectToJson(const TypeInfo& type, const void* object);

// Writes one list element with the type the list reports for that index, which in a polymorphic
// list may differ from its neighbour's. An element without a type or address becomes a JSON null.
Json ElementToJson(const FieldType& t, const void* member, size_t i, bool named) {
    const TypeInfo* element = t.ElementType(member, i);
    const void* address = t.At(member, i);
    if (!element || !address) return nullptr;
    Json j = ObjectToJson(*element, address);
    if (named) {
        // The members are copied into a new object because ordered_json keeps insertion order:
        // this puts the type name ahead of the fields.
        Json typed = Json::object();
        typed[kTypeKey] = element->Name();
        for (auto& [k, v] : j.items()) typed[k] = v;
        return typed;
    }
    return j;
}

Json ObjectToJson(const TypeInfo& type, const void* object) {
    Json out = Json::object();
    for (const Field& field : type.Fields()) {
        const FieldType& t = *field.type;
        const void* m = field.Of(object);
        // A null member leaves no key at all, and on reading an absent key leaves the object's
        // current value in place, so null comes back only if the target already holds it.
        if (t.IsNull(m)) continue;
        switch (t.Kind()) {
        case FieldKind::Int: out[field.name] = t.GetInt(m); break;
        case FieldKind::Float: out[field.name] = Tidy(t.GetFloat(m)); break;
        case FieldKind::Bool: out[field.name] = t.GetInt(m) != 0; break;
        case FieldKind::Text:
        case FieldKind::Asset:
        case FieldKind::Enum:
        case FieldKind::Color: out[field.name] = FieldToText(field, object); break;
        case FieldKind::Vec2:
        case FieldKind::Vec3: {
            const Vec4 v = t.GetVector(m);
            Json a = Json::array({Tidy(v.x), Tidy(v.y)});
            if (t.Kind() == FieldKind::Vec3) a.push_back(Tidy(v.z));
            out[field.name] = a;
            break;
        }
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef: break;
        case FieldKind::RecordList:
        case FieldKind::PolyList: {
            Json a = Json::array();
            for (size_t i = 0; i < t.Size(m); ++i) a.push_back(ElementToJson(t, m, i, t.Kind() == FieldKind::PolyList));
            out[field.name] = a;
            break;
        }
        }
    }
    return out;
}

// Carries the first error out of the recursion. Each read method returns false as soon as
// something below it fails, so the message is not overwritten on the way up.
struct Reader {
    std::string error;

    bool Fail(const std::string& path, std::string_view what) {
        error = fmt::format("{}: {}", path, what);
        return false;
    }

    // Fields read before a failure keep their new values. The path grows with the depth, so an
    // error in a nested list reads like "units[2].speed: expected a number".
    bool ReadObject(const TypeInfo& type, void* object, const Json& j, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (const Field& field : type.Fields()) {
            auto it = j.find(field.name);
            if (it == j.end()) continue;
            if (!ReadField(field, object, *it, path.empty() ? field.name : path + "." + field.name)) return false;
        }
        return true;
    }

    bool ReadField(const Field& field, void* object, const Json& v, const std::string& path) {
        const FieldType& t = *field.type;
        void* m = field.Of(object);
        // An explicit null is handled before the kind is looked at, so it reaches SetNull for
        // every kind, unlike an absent key, which changes nothing.
        if (v.is_null()) {
            t.SetNull(m);
            return true;
        }
        switch (t.Kind()) {
        case FieldKind::Int:
            // A number written with a fraction or exponent is refused here, even 3.0, while a
            // Float field also takes 3.
            if (!v.is_number_integer()) return Fail(path, "expected a whole number");
            t.SetInt(m, v.get<int64_t>());
            return true;
        case FieldKind::Float:
            if (!v.is_number()) return Fail(path, "expected a number");
            t.SetFloat(m, v.get<double>());
            return true;
        case FieldKind::Bool:
            if (!v.is_boolean()) return Fail(path, "expected true or false");
            t.SetInt(m, v.get<bool>() ? 1 : 0);
            return true;
        case FieldKind::Text:
        case FieldKind::Asset:
        case FieldKind::Enum:
        case FieldKind::Color: {
            if (!v.is_string()) return Fail(path, "expected a text");
            std::string why;
            if (!FieldFromText(field, object, v.get<std::string>(), why)) return Fail(path, why);
            return true;
        }
        case FieldKind::Vec2:
        case FieldKind::Vec3: {
            const size_t n = t.Kind() == FieldKind::Vec2 ? 2 : 3;
            // The length must match exactly, so a Vec2 with three numbers is an error and nothing
            // is cut off or filled in.
            if (!v.is_array() || v.size() != n) return Fail(path, fmt::format("expected {} numbers", n));
            Vec4 out{0.f};
            for (size_t i = 0; i < n; ++i) {
                if (!v[i].is_number()) return Fail(path, fmt::format("expected {} numbers", n));
                out[static_cast<int>(i)] = v[i].get<float>();
            }
            t.SetVector(m, out);
            return true;
        }
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef: return true;
        case FieldKind::RecordList:
        case FieldKind::PolyList: {
            if (!v.is_array()) return Fail(path, "expected a list");
            // The list is replaced, not merged: old elements go before the first new one is read.
            t.Clear(m);
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string at = fmt::format("{}[{}]", path, i);
                const TypeInfo* element = nullptr;
                if (t.Kind() == FieldKind::PolyList) {
                    // find is called on objects only; for anything else the end iterator stands
                    // in, and the check below reports it.
                    auto typeName = v[i].is_object() ? v[i].find(kTypeKey) : v[i].end();
                    if (typeName == v[i].end() || !typeName->is_string()) return Fail(at, "expected an object with a \"$type\"");
                    element = TypeRegistry::Find(typeName->get<std::string>());
                    if (!element) return Fail(at, fmt::format("unknown type '{}'", typeName->get<std::string>()));
                }
                // The element is created first and then filled in place. A plain record list
                // passes no type, so the type to read with is asked from the list for its new last
                // index.
                void* address = t.Append(m, element);
                if (!address) return Fail(at, "type does not belong in this list");
                // The "$type" member needs no removal, since ReadObject looks up field names and
                // passes over other members.
                if (!ReadObject(*t.ElementType(m, t.Size(m) - 1), address, v[i], at)) return false;
            }
            return true;
        }
        }
        return true;
    }
};

} // namespace

std::string ToJson(const TypeInfo& type, const void* object, int indent) {
    return ObjectToJson(type, object).dump(indent > 0 ? indent : -1);
}

bool FromJson(const TypeInfo& type, void* object, std::string_view text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    Reader reader;
    if (!reader.ReadObject(type, object, j, "")) {
        error = reader.error;
        return false;
    }
    return true;
}

} // namespace brindle
