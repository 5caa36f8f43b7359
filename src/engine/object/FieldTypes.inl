// The member-type side of Fields.h: which kind a C++ member type is, and its operations.
// Included at the end of Fields.h only.
#pragma once

#include "engine/scene/Node.h"

namespace brindle {

namespace detail {

template <class V> constexpr FieldKind ScalarKind() {
    if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
    else if constexpr (std::is_enum_v<V>) return FieldKind::Enum;
    else if constexpr (std::is_integral_v<V>) return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<V>) return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return FieldKind::Text;
    else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<V, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, AssetRef>) return FieldKind::Asset;
    else static_assert(sizeof(V) == 0, "this member type is not a field kind");
}

template <class M> struct Unwrapped { using Type = M; };
template <class M> struct Unwrapped<std::optional<M>> { using Type = M; };

// Scalars, optionally wrapped in std::optional.
template <class M> struct ScalarFieldType : FieldType {
    static constexpr bool kOptional = IsOptional<M>::value;
    using V = typename Unwrapped<M>::Type;

    static const V& Read(const void* m) {
        static const V kDefault{};
        if constexpr (kOptional) {
            const auto& o = *static_cast<const M*>(m);
            return o ? *o : kDefault;
        } else {
            return *static_cast<const M*>(m);
        }
    }
    static void Write(void* m, V v) { *static_cast<M*>(m) = std::move(v); }

    FieldKind Kind() const override { return ScalarKind<V>(); }
    bool IsNull(const void* m) const override {
        if constexpr (kOptional) return !static_cast<const M*>(m)->has_value();
        else if constexpr (std::is_same_v<V, AssetRef>) return static_cast<const M*>(m)->IsEmpty();
        else return false;
    }
    void SetNull(void* m) const override {
        if constexpr (kOptional) static_cast<M*>(m)->reset();
        else *static_cast<M*>(m) = M{};
    }
    void Copy(void* dst, const void* src) const override { *static_cast<M*>(dst) = *static_cast<const M*>(src); }

    int64_t GetInt(const void* m) const override {
        if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) return static_cast<int64_t>(Read(m));
        else return 0;
    }
    void SetInt(void* m, int64_t v) const override {
        if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) Write(m, static_cast<V>(v));
    }
    double GetFloat(const void* m) const override {
        if constexpr (std::is_floating_point_v<V>) return static_cast<double>(Read(m));
        else return 0;
    }
    void SetFloat(void* m, double v) const override {
        if constexpr (std::is_floating_point_v<V>) Write(m, static_cast<V>(v));
    }
    std::string GetText(const void* m) const override {
        if constexpr (std::is_same_v<V, std::string>) return Read(m);
        else if constexpr (std::is_same_v<V, AssetRef>) return Read(m).path;
        else return {};
    }
    void SetText(void* m, std::string v) const override {
        if constexpr (std::is_same_v<V, std::string>) Write(m, std::move(v));
        else if constexpr (std::is_same_v<V, AssetRef>) Write(m, AssetRef{std::move(v)});
    }
    Vec4 GetVector(const void* m) const override {
        if constexpr (std::is_same_v<V, Color>) { const Color& c = Read(m); return {c.r, c.g, c.b, c.a}; }
        else if constexpr (std::is_same_v<V, Vec2>) return Vec4(Read(m), 0.f, 0.f);
        else if constexpr (std::is_same_v<V, Vec3>) return Vec4(Read(m), 0.f);
        else return {};
    }
    void SetVector(void* m, Vec4 v) const override {
        if constexpr (std::is_same_v<V, Color>) Write(m, Color(v.x, v.y, v.z, v.w));
        else if constexpr (std::is_same_v<V, Vec2>) Write(m, Vec2(v));
        else if constexpr (std::is_same_v<V, Vec3>) Write(m, Vec3(v));
    }
};

template <class M> struct NodeRefFieldType : FieldType {
    FieldKind Kind() const override { return FieldKind::NodeRef; }
    bool IsNull(const void* m) const override { return !static_cast<const M*>(m)->IsValid(); }
    void SetNull(void* m) const override { static_cast<M*>(m)->Reset(); }
    void Copy(void* dst, const void* src) const override { *static_cast<M*>(dst) = *static_cast<const M*>(src); }
    Node* GetNode(const void* m) const override { return static_cast<const M*>(m)->TryGet(); }
    void SetNode(void* m, Node* node) const override { *static_cast<M*>(m) = M(node); }
};

template <class M> struct ComponentRefFieldType : FieldType {
    using Target = typename IsRef<M>::Target;
    FieldKind Kind() const override { return FieldKind::ComponentRef; }
    bool IsNull(const void* m) const override { return !static_cast<const M*>(m)->IsValid(); }
    void SetNull(void* m) const override { static_cast<M*>(m)->Reset(); }
    void Copy(void* dst, const void* src) const override { *static_cast<M*>(dst) = *static_cast<const M*>(src); }
    Component* GetComponent(const void* m) const override { return static_cast<const M*>(m)->TryGet(); }
    bool SetComponent(void* m, Component* component) const override {
        if (!component) { static_cast<M*>(m)->Reset(); return true; }
        auto* typed = dynamic_cast<Target*>(component);
        if (!typed) return false;
        *static_cast<M*>(m) = M(typed);
        return true;
    }
    Component* FindOn(const Node& node) const override { return node.GetComponent<Target>(); }
};

template <class M> struct RecordListFieldType : FieldType {
    using R = typename M::value_type;
    static_assert(std::is_class_v<R> && !std::is_same_v<R, std::string>, "a list field holds records (or unique_ptrs to a registered base)");
    FieldKind Kind() const override { return FieldKind::RecordList; }
    size_t Size(const void* m) const override { return static_cast<const M*>(m)->size(); }
    void* At(void* m, size_t i) const override { return &(*static_cast<M*>(m))[i]; }
    const TypeInfo* ElementType(const void*, size_t) const override { return &TypeRegistry::Of<R>(); }
    void Clear(void* m) const override { static_cast<M*>(m)->clear(); }
    // Whole-list copy, for records that list no fields of their own.
    void Copy(void* dst, const void* src) const override {
        if constexpr (std::is_copy_assignable_v<R>) *static_cast<M*>(dst) = *static_cast<const M*>(src);
    }
    void* Append(void* m, const TypeInfo* type) const override {
        if (type && type != &TypeRegistry::Of<R>()) return nullptr;
        return &static_cast<M*>(m)->emplace_back();
    }
};

template <class M> struct PolyListFieldType : FieldType {
    using Base = typename IsUniquePtr<typename M::value_type>::Pointee;
    static_assert(std::has_virtual_destructor_v<Base>, "a polymorphic list holds a base with a virtual destructor");
    FieldKind Kind() const override { return FieldKind::PolyList; }
    bool IsNull(const void* m) const override { return false; }
    size_t Size(const void* m) const override { return static_cast<const M*>(m)->size(); }
    void* At(void* m, size_t i) const override {
        Base* element = (*static_cast<M*>(m))[i].get();
        return element ? dynamic_cast<void*>(element) : nullptr;
    }
    const TypeInfo* ElementType(const void* m, size_t i) const override {
        const Base* element = (*static_cast<const M*>(m))[i].get();
        return element ? TypeRegistry::Find(std::type_index(typeid(*element))) : nullptr;
    }
    void Clear(void* m) const override { static_cast<M*>(m)->clear(); }
    void* Append(void* m, const TypeInfo* type) const override {
        if (!type) return nullptr;
        std::unique_ptr<Base> element = type->template CreateAs<Base>();
        if (!element) return nullptr;
        void* address = dynamic_cast<void*>(element.get());
        static_cast<M*>(m)->push_back(std::move(element));
        return address;
    }
};

template <class M> struct KindOf { using Type = ScalarFieldType<M>; };
template <class X> struct KindOf<Ref<X>> {
    using Type = std::conditional_t<std::is_same_v<X, Node>, NodeRefFieldType<Ref<X>>, ComponentRefFieldType<Ref<X>>>;
};
template <class X> struct KindOf<std::vector<X>> {
    using Type = std::conditional_t<IsUniquePtr<X>::value, PolyListFieldType<std::vector<X>>, RecordListFieldType<std::vector<X>>>;
};

template <class M> struct TypedFieldType : KindOf<M>::Type {
    // Enum name tables live on the scalar form only; others ignore it.
    EnumTable names;
    EnumTable Names() const override { return names; }
};

} // namespace detail

template <class T> T& TypeRegistry::AddComponentTo(Node& node) { return node.AddComponent<T>(); }

} // namespace brindle
