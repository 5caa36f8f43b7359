// Object is the base of everything the scene tree owns (nodes, components). Everything else
// holds a Ref<T>, which reads as empty the moment its object is destroyed, while the memory
// itself is freed only after the frame, so `this` stays valid to the end of a running callback.
#pragma once

#include "engine/core/Errors.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brindle {

// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
    bool alive = true;
    uint64_t id = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return m_life->id; }
    bool IsDestroyed() const { return !m_life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    // Marks the object dead for every Ref. Called by the owner when destroying.
    void MarkDestroyed() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object), m_life(object ? object->Life() : nullptr) {}
    Ref(T& object) : m_ptr(&object), m_life(object.Life()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_ptr(other.Raw()), m_life(other.Token()) {}

    bool IsValid() const { return m_life && m_life->alive; }
    explicit operator bool() const { return IsValid(); }

    // Throws EmptyRefError when the object is gone; the engine catches and logs it.
    T* Get() const {
        if (!IsValid()) throw EmptyRefError(m_life ? "use of a destroyed object" : "use of an empty reference");
        return m_ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The pointer or null, for code that tests before use.
    T* TryGet() const { return IsValid() ? m_ptr : nullptr; }

    void Reset() { m_ptr = nullptr; m_life.reset(); }

    // Two refs are equal when they name the same object; a destroyed object equals an empty ref.
    friend bool operator==(const Ref& a, const Ref& b) { return a.TryGet() == b.TryGet(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsValid(); }

    T* Raw() const { return m_ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return m_life; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_life;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    T* cast = dynamic_cast<T*>(from.TryGet());
    return cast ? Ref<T>(cast) : Ref<T>();
}

} // namespace brindle
