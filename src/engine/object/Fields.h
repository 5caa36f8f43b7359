// A type lists its fields once, here, and that one list serves template loading, cloning, JSON
// and table rows. The registry knows component and record types by name, with a factory and their
// field list, so a template or a save can name a type and get its fields.
//
//   // Image.cpp (public members may be named from a lambda)
//   BRINDLE_REGISTER_COMPONENT(Image, "Image", [](FieldList<Image>& f) {
//       f.Add("color", &Image::color).Add("sprite", &Image::sprite);
//   });
//
//   // With private members: BRINDLE_FIELDS(Image); in the class body, then in Image.cpp
//   void Image::Describe(FieldList<Image>& f) { f.Add("color", &Image::m_color); }
//   BRINDLE_REGISTER_COMPONENT(Image, "Image");
//
// Field kinds: integers, floats, bools, texts, enums by name (with a name table), Color, Vec2,
// Vec3, asset references (path text the asset layer resolves), Ref<Node> and Ref<SomeComponent>
// (inside the same template; remapped on clone), lists of records (std::vector<R>), and type-named
// polymorphic lists (std::vector<std::unique_ptr<Base>> of registered record types). A scalar may
// be wrapped in std::optional, which reads as null when empty.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace brindle {

class Node;
class Component;
class TypeInfo;

enum class FieldKind { Int, Float, Bool, Text, Enum, Color, Vec2, Vec3, Asset, NodeRef, ComponentRef, RecordList, PolyList };

// One name of an enum field's name table.
struct EnumName {
    std::string_view name;
    int value;
};
using EnumTable = std::span<const EnumName>;

// Looks a name up in a table (exact match); null when absent.
const EnumName* FindEnumName(EnumTable table, std::string_view name);
const EnumName* FindEnumValue(EnumTable table, int value);

// A reference to an asset by its path inside the package ("General/btn"); the asset layer
// turns it into the loaded thing when it is used.
struct AssetRef {
    std::string path;
    bool IsEmpty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// The operations on one member type, applied to the member's address. Each kind answers only its
// own accessors; the others are never called for it (the callers switch on Kind()).
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual FieldKind Kind() const = 0;

    // Null: an empty std::optional, an empty Ref, an empty asset path, a null list element.
    virtual bool IsNull(const void* member) const { return false; }
    virtual void SetNull(void* member) const {}
    // Plain copy of a value kind (every kind except the two list kinds).
    virtual void Copy(void* dst, const void* src) const {}

    virtual int64_t GetInt(const void* member) const { return 0; }            // Int, Enum, Bool
    virtual void SetInt(void* member, int64_t value) const {}
    virtual double GetFloat(const void* member) const { return 0; }           // Float
    virtual void SetFloat(void* member, double value) const {}
    virtual std::string GetText(const void* member) const { return {}; }      // Text, Asset
    virtual void SetText(void* member, std::string value) const {}
    virtual Vec4 GetVector(const void* member) const { return {}; }           // Color (rgba), Vec2, Vec3
    virtual void SetVector(void* member, Vec4 value) const {}
    virtual EnumTable Names() const { return {}; }                             // Enum

    virtual Node* GetNode(const void* member) const { return nullptr; }        // NodeRef
    virtual void SetNode(void* member, Node* node) const {}
    virtual Component* GetComponent(const void* member) const { return nullptr; }  // ComponentRef
    // False when the component is not of the referenced type.
    virtual bool SetComponent(void* member, Component* component) const { return false; }
    // The first live component of the referenced type on a node.
    virtual Component* FindOn(const Node& node) const { return nullptr; }

    // RecordList and PolyList. At() gives the element's most-derived address; ElementType() its type.
    virtual size_t Size(const void* member) const { return 0; }
    virtual void* At(void* member, size_t index) const { return nullptr; }
    const void* At(const void* member, size_t index) const { return At(const_cast<void*>(member), index); }
    virtual const TypeInfo* ElementType(const void* member, size_t index) const { return nullptr; }
    virtual void Clear(void* member) const {}
    // Appends a default element (RecordList: of its one type; PolyList: of the given registered
    // type). Null when the type is not a member of the list's family.
    virtual void* Append(void* member, const TypeInfo* type) const { return nullptr; }
};

// One field of a type: its name, the operations on its member type and how to find the member in
// an object (the object's address is that of the registered, most-derived type).
struct Field {
    std::string name;
    std::shared_ptr<const FieldType> type;
    std::function<void*(void*)> address;

    FieldKind Kind() const { return type->Kind(); }
    void* Of(void* object) const { return address(object); }
    const void* Of(const void* object) const { return address(const_cast<void*>(object)); }
};

// A registered type: its name, fields and (for components) a factory.
class TypeInfo {
public:
    const std::string& Name() const { return m_name; }
    const std::vector<Field>& Fields() const;
    const Field* FindField(std::string_view name) const;
    bool IsComponent() const { return static_cast<bool>(m_addComponent); }
    bool IsRegistered() const { return !m_name.empty(); }

    // Adds a default-constructed component of this type to a node (components only).
    Component* AddTo(Node& node) const { return m_addComponent ? m_addComponent(node) : nullptr; }

    // A new record of this type as a member of a polymorphic family Base; null when it is not one.
    template <class Base> std::unique_ptr<Base> CreateAs() const {
        for (const auto& [family, factory] : m_families)
            if (family == std::type_index(typeid(Base)))
                return std::any_cast<const std::function<std::unique_ptr<Base>()>&>(factory)();
        return nullptr;
    }

private:
    friend class TypeRegistry;
    template <class T> friend class FieldList;

    std::string m_name;
    std::vector<Field> m_fields;
    std::function<void(TypeInfo&)> m_describe;    // fills m_fields on first use
    mutable bool m_described = false;
    std::function<Component*(Node&)> m_addComponent;
    std::vector<std::pair<std::type_index, std::any>> m_families;
};

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type { using Pointee = T; };

// The operations of one member type M; defined in FieldTypes.inl.
template <class M> struct TypedFieldType;
} // namespace detail

// The list a type fills in its Describe function. Members of a base class may be added too.
template <class T>
class FieldList {
public:
    explicit FieldList(TypeInfo& info) : m_info(info) {}

    template <class M, class C>
    FieldList& Add(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field must be a member of the type or a base");
        static_assert(!std::is_enum_v<M>, "an enum field needs its name table: Add(name, member, names)");
        return Push(std::move(name), std::make_shared<detail::TypedFieldType<M>>(), member);
    }
    template <class M, class C>
    FieldList& Add(std::string name, M C::*member, EnumTable names) {
        static_assert(std::is_base_of_v<C, T>, "a field must be a member of the type or a base");
        auto type = std::make_shared<detail::TypedFieldType<M>>();
        type->names = names;
        return Push(std::move(name), std::move(type), member);
    }

private:
    template <class M, class C>
    FieldList& Push(std::string name, std::shared_ptr<const FieldType> type, M C::*member) {
        M T::*own = member;
        m_info.m_fields.push_back({std::move(name), std::move(type),
                                   [own](void* object) -> void* { return &(static_cast<T*>(object)->*own); }});
        return *this;
    }
    TypeInfo& m_info;
};

// Declares a private static Describe(FieldList<Type>&) the registry may call.
#define BRINDLE_FIELDS(Type)                  \
    friend class ::brindle::TypeRegistry;     \
    static void Describe(::brindle::FieldList<Type>& fields)

class TypeRegistry {
public:
    // The one TypeInfo of a C++ type (filled when registered or described).
    template <class T> static TypeInfo& Of() {
        static TypeInfo& info = Slot(typeid(T), [] { return MakeLazy<T>(); });
        return info;
    }
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // The registered type of a live component (by its dynamic type); null when unregistered.
    static const TypeInfo* Of(const Component& component);

    template <class T, class D>
    static bool RegisterComponent(std::string name, D describe) {
        TypeInfo& info = Of<T>();
        info.m_addComponent = [](Node& node) -> Component* { return &AddComponentTo<T>(node); };
        SetDescribe<T>(info, std::move(describe));
        return Name(info, std::move(name));
    }
    template <class T> static bool RegisterComponent(std::string name) {
        return RegisterComponent<T>(std::move(name), [](FieldList<T>& f) { T::Describe(f); });
    }
    template <class T, class D>
    static bool RegisterRecord(std::string name, D describe) {
        SetDescribe<T>(Of<T>(), std::move(describe));
        return Name(Of<T>(), std::move(name));
    }
    template <class T> static bool RegisterRecord(std::string name) {
        return RegisterRecord<T>(std::move(name), [](FieldList<T>& f) { T::Describe(f); });
    }
    // A record that may stand in a polymorphic list of Base, named by its type name there.
    template <class T, class Base, class... D>
    static bool RegisterRecordAs(std::string name, D... describe) {
        static_assert(std::is_base_of_v<Base, T> && std::has_virtual_destructor_v<Base>);
        Of<T>().m_families.emplace_back(std::type_index(typeid(Base)),
                                        std::function<std::unique_ptr<Base>()>([] { return std::make_unique<T>(); }));
        return RegisterRecord<T>(std::move(name), std::move(describe)...);
    }

private:
    template <class T> static TypeInfo MakeLazy() {
        TypeInfo info;
        if constexpr (requires(FieldList<T>& f) { T::Describe(f); })
            info.m_describe = [](TypeInfo& self) { FieldList<T> f(self); T::Describe(f); };
        return info;
    }
    template <class T, class D> static void SetDescribe(TypeInfo& info, D describe) {
        info.m_describe = [describe = std::move(describe)](TypeInfo& self) { FieldList<T> f(self); describe(f); };
        info.m_fields.clear();
        info.m_described = false;
    }
    template <class T> static T& AddComponentTo(Node& node);   // defined where Node is known
    static TypeInfo& Slot(std::type_index type, TypeInfo (*make)());
    static bool Name(TypeInfo& info, std::string name);
};

// ---- Reading and writing fields as text (templates, table cells) ---------------------------------

// Parses a field from its text form: numbers locale-free, bools "true"/"false"/"1"/"0", enums by
// name, colours "#RRGGBB[AA]", vectors "x,y[,z]", asset paths as given. Refs and lists are not
// text; they report an error. False with a reason in `error` when the text is malformed.
bool FieldFromText(const Field& field, void* object, std::string_view text, std::string& error);
// The text form FieldFromText reads back.
std::string FieldToText(const Field& field, const void* object);

// Copies every field of `type` from one object to another: values as they are, lists element by
// element. `remap` may replace a referenced node or component (clone remapping); identity otherwise.
struct RefRemap {
    std::function<Node*(Node*)> node;
    std::function<Component*(Component*)> component;
};
void CopyFields(const TypeInfo& type, void* dst, const void* src, const RefRemap& remap = {});

#define BRINDLE_CONCAT_INNER(a, b) a##b
#define BRINDLE_CONCAT(a, b) BRINDLE_CONCAT_INNER(a, b)
#define BRINDLE_REGISTER_COMPONENT(Type, Name, ...)                                                   \
    [[maybe_unused]] static const bool BRINDLE_CONCAT(brindleRegistered_, __LINE__) =                 \
        ::brindle::TypeRegistry::RegisterComponent<Type>(Name __VA_OPT__(, ) __VA_ARGS__)
#define BRINDLE_REGISTER_RECORD(Type, Name, ...)                                                      \
    [[maybe_unused]] static const bool BRINDLE_CONCAT(brindleRegistered_, __LINE__) =                 \
        ::brindle::TypeRegistry::RegisterRecord<Type>(Name __VA_OPT__(, ) __VA_ARGS__)
#define BRINDLE_REGISTER_RECORD_AS(Type, Base, Name, ...)                                             \
    [[maybe_unused]] static const bool BRINDLE_CONCAT(brindleRegistered_, __LINE__) =                 \
        ::brindle::TypeRegistry::RegisterRecordAs<Type, Base>(Name __VA_OPT__(, ) __VA_ARGS__)

} // namespace brindle

#include "engine/object/FieldTypes.inl"
