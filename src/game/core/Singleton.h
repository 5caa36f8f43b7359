// Bases of the game's managers. Singleton<T> is the plain lazily made one (the event bus, the
// asset table, most managers); TSingleton<T> takes a lock on every access and refuses at compile
// time a class that anyone could construct; SceneSingleton<T> (its own header) is a component on
// a node of its own that lives across scene changes.
//
//   class EventManager : public Singleton<EventManager> { ... };
//   EventManager::Instance().NotifyEvent(id, args);
#pragma once

#include <memory>
#include <mutex>
#include <type_traits>

namespace brindle {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!Slot()) CreateInstance();
        return *Slot();
    }
    static void CreateInstance() {
        if (!Slot()) Slot() = std::make_unique<T>();
    }
    // Drops the instance; the next Instance() makes a fresh one.
    static void DestroyInstance() { Slot().reset(); }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

// A singleton reachable from any thread. The derived class keeps every constructor private and
// names TSingleton<T> a friend; a class with a reachable constructor does not compile, because
// anyone could then make a second instance.
template <class T>
class TSingleton {
public:
    static T& Instance() {
        static_assert(!std::is_default_constructible_v<T> && !std::is_copy_constructible_v<T> &&
                          !std::is_move_constructible_v<T>,
                      "a TSingleton has at least one accessible constructor making it impossible to enforce singleton behaviour");
        std::lock_guard lock(Lock());
        // Made here, where the friendship reaches the private constructor.
        static T instance;
        return instance;
    }

protected:
    TSingleton() = default;

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};

} // namespace brindle
