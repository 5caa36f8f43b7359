/*
 * Keeps the table of reflected types and uses their field lists to read, write and copy objects
 * whose C++ type the caller does not know. Slot creates one TypeInfo per type, Name makes it
 * findable by text, and the field list is built the first time Fields is called. The text
 * functions and CopyFields then reach each member through its Field, which gives the address, and
 * its FieldType, which gives the typed access. One recursive mutex guards the table and the
 * building of field lists.
 */
#include "engine/object/Fields.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <mutex>
#include <unordered_map>

namespace brindle {

namespace {

struct Registry {
    // Describe-on-first-use may happen on a loader thread, and a Describe may itself ask the
    // registry for another type, hence recursive.
    std::recursive_mutex mutex;
    // Owns the TypeInfo objects; the other maps only point to them. Holding them by unique_ptr
    // keeps those addresses valid when the map grows.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<const TypeInfo*, std::type_index> typeOf;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

// The result points into the table; null means no match. If a name occurs twice, the first entry
// wins.
const EnumName* FindEnumName(EnumTable table, std::string_view name) {
    for (const EnumName& e : table)
        if (e.name == name) return &e;
    return nullptr;
}

const EnumName* FindEnumValue(EnumTable table, int value) {
    for (const EnumName& e : table)
        if (e.value == value) return &e;
    return nullptr;
}

// ---- Registry ---------------------------------------------------------------------------------

const std::vector<Field>& TypeInfo::Fields() const {
    std::lock_guard lock(TheRegistry().mutex);
    if (!m_described) {
        auto& self = const_cast<TypeInfo&>(*this);
        self.m_fields.clear();
        if (self.m_describe) self.m_describe(self);
        m_described = true;
    }
    return m_fields;
}

const Field* TypeInfo::FindField(std::string_view name) const {
    for (const Field& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

// make runs only for a type not seen before. The entry has no name in byName until Name is called
// for it.
TypeInfo& TypeRegistry::Slot(std::type_index type, TypeInfo (*make)()) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        it = r.byType.emplace(type, std::make_unique<TypeInfo>(make())).first;
        r.typeOf.emplace(it->second.get(), type);
    }
    return *it->second;
}

bool TypeRegistry::Name(TypeInfo& info, std::string name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // emplace stores its own copy of the name, so the string can still be moved into info below.
    // Repeating the same name for the same type succeeds.
    auto [it, inserted] = r.byName.emplace(name, &info);
    if (!inserted && it->second != &info) {
        // Two types under one name would make templates ambiguous; the first keeps it.
        Log::Error("type name '{}' registered twice", name);
        return false;
    }
    info.m_name = std::move(name);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    // An entry can exist from Slot without being registered; callers see it as absent.
    return it == r.byType.end() || !it->second->IsRegistered() ? nullptr : it->second.get();
}

// typeid on the reference gives the object's dynamic type. A class derived from a registered
// component therefore needs its own registration, as there is no fallback to the base.
const TypeInfo* TypeRegistry::Of(const Component& component) {
    const TypeInfo* info = Find(std::type_index(typeid(component)));
    return info && info->IsComponent() ? info : nullptr;
}

// ---- Text form ----------------------------------------------------------------------------------

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// from_chars ignores the locale but rejects outer spaces and a leading plus, so both are stripped
// first. It must consume the whole text: "12" passes and "12px" fails, as does a number too large
// for N.
template <class N> bool ParseNumber(std::string_view text, N& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Each number but the last ends at a comma, and the last takes all that remains. For count 2, "1,
// 2" gives 1 and 2, "1" lacks a comma, and "1,2,3" fails because "2,3" is not a number. A failure
// may leave earlier elements of out written, so callers pass a temporary.
bool ParseFloats(std::string_view text, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = text.find(',');
        const std::string_view part = i + 1 < count ? text.substr(0, comma) : text;
        if ((i + 1 < count && comma == std::string_view::npos) || !ParseNumber(part, out[i])) return false;
        if (i + 1 < count) text.remove_prefix(comma + 1);
    }
    return true;
}

// A float 0.1 widened to double is about 0.10000000149. It equals its own float value, so it is
// printed as a float and gives "0.1" instead of the long form. The shortest text of a double fits
// easily in the buffer.
std::string FloatText(double value) {
    // A float member reads back as the same float from its shortest text.
    const float single = static_cast<float>(value);
    char buffer[64];
    auto result = static_cast<double>(single) == value ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                                       : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// The member is set only after the whole text has parsed, so on false it keeps its old value and
// error holds the reason.
bool FieldFromText(const Field& field, void* object, std::string_view text, std::string& error) {
    void* m = field.Of(object);
    const FieldType& t = *field.type;
    switch (t.Kind()) {
    case FieldKind::Int: {
        int64_t v = 0;
        if (!ParseNumber(text, v)) { error = fmt::format("'{}' is not a whole number", text); return false; }
        t.SetInt(m, v);
        return true;
    }
    case FieldKind::Float: {
        double v = 0;
        if (!ParseNumber(text, v)) { error = fmt::format("'{}' is not a number", text); return false; }
        t.SetFloat(m, v);
        return true;
    }
    case FieldKind::Bool: {
        const std::string_view v = Trim(text);
        if (v == "true" || v == "1") t.SetInt(m, 1);
        else if (v == "false" || v == "0") t.SetInt(m, 0);
        else { error = fmt::format("'{}' is not true or false", text); return false; }
        return true;
    }
    // Text keeps its outer spaces because they may be part of the value; an asset name below is
    // trimmed.
    case FieldKind::Text:
        t.SetText(m, std::string(text));
        return true;
    case FieldKind::Asset:
        t.SetText(m, std::string(Trim(text)));
        return true;
    case FieldKind::Enum: {
        const EnumName* e = FindEnumName(t.Names(), Trim(text));
        if (!e) {
            std::string known;
            // Lists the accepted names in the message, so the mistake can be corrected without
            // opening the enum.
            for (const EnumName& n : t.Names()) known += (known.empty() ? "" : ", ") + std::string(n.name);
            error = fmt::format("'{}' is not one of {}", text, known);
            return false;
        }
        t.SetInt(m, e->value);
        return true;
    }
    case FieldKind::Color: {
        // Parse fills in all four channels; for "#FF0000" the vector passed on is 1, 0, 0, 1.
        Color c;
        if (!Color::Parse(Trim(text), c)) { error = fmt::format("'{}' is not a colour #RRGGBB[AA]", text); return false; }
        t.SetVector(m, {c.r, c.g, c.b, c.a});
        return true;
    }
    case FieldKind::Vec2:
    case FieldKind::Vec3: {
        float v[3] = {0, 0, 0};
        const size_t n = t.Kind() == FieldKind::Vec2 ? 2 : 3;
        if (!ParseFloats(text, v, n)) { error = fmt::format("'{}' is not {} numbers separated by commas", text, n); return false; }
        t.SetVector(m, {v[0], v[1], v[2], 0.f});
        return true;
    }
    // References and lists have no text form, so they end up here.
    default:
        error = fmt::format("field '{}' is not written as text", field.name);
        return false;
    }
}

std::string FieldToText(const Field& field, const void* object) {
    const void* m = field.Of(object);
    const FieldType& t = *field.type;
    switch (t.Kind()) {
    case FieldKind::Int: return std::to_string(t.GetInt(m));
    case FieldKind::Float: return FloatText(t.GetFloat(m));
    case FieldKind::Bool: return t.GetInt(m) ? "true" : "false";
    case FieldKind::Text:
    case FieldKind::Asset: return t.GetText(m);
    case FieldKind::Enum: {
        const EnumName* e = FindEnumValue(t.Names(), static_cast<int>(t.GetInt(m)));
        // A value with no name in the table is written as its number.
        return e ? std::string(e->name) : std::to_string(t.GetInt(m));
    }
    case FieldKind::Color: {
        const Vec4 v = t.GetVector(m);
        return Color(v.x, v.y, v.z, v.w).ToHex();
    }
    case FieldKind::Vec2: {
        const Vec4 v = t.GetVector(m);
        return FloatText(v.x) + "," + FloatText(v.y);
    }
    case FieldKind::Vec3: {
        const Vec4 v = t.GetVector(m);
        return FloatText(v.x) + "," + FloatText(v.y) + "," + FloatText(v.z);
    }
    default: return {};
    }
}

// ---- Copy ---------------------------------------------------------------------------------------

void CopyFields(const TypeInfo& type, void* dst, const void* src, const RefRemap& remap) {
    for (const Field& field : type.Fields()) {
        const FieldType& t = *field.type;
        void* to = field.Of(dst);
        const void* from = field.Of(src);
        switch (t.Kind()) {
        case FieldKind::NodeRef: {
            Node* target = t.GetNode(from);
            // The remap function is called only for a non-null target, and may itself be empty, in
            // which case the reference is kept as it is.
            t.SetNode(to, target && remap.node ? remap.node(target) : target);
            break;
        }
        case FieldKind::ComponentRef: {
            Component* target = t.GetComponent(from);
            // If the field does not accept the remapped component, it is set to null so that it
            // does not keep its earlier value.
            if (!t.SetComponent(to, target && remap.component ? remap.component(target) : target)) t.SetNull(to);
            break;
        }
        case FieldKind::RecordList:
        case FieldKind::PolyList: {
            // Elements without described fields would come out of the loop below with nothing
            // copied into them, so such a list is copied whole.
            if (t.Kind() == FieldKind::RecordList && t.Size(from) > 0 && t.ElementType(from, 0)->Fields().empty()) {
                t.Copy(to, from);
                break;
            }
            t.Clear(to);
            for (size_t i = 0; i < t.Size(from); ++i) {
                const TypeInfo* element = t.ElementType(from, i);
                const void* source = t.At(from, i);
                if (!element || !source) continue;   // an unregistered or null element has no fields to copy
                // Append makes the new element with the source element's own type, so a list of
                // mixed types keeps each one. Skipped elements leave no gap: three elements with
                // one skipped give a list of two.
                if (void* copy = t.Append(to, element)) CopyFields(*element, copy, source, remap);
            }
            break;
        }
        default:
            t.Copy(to, from);
        }
    }
}

} // namespace brindle
