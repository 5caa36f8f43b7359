// Recycles short-lived records (event arguments, parameter bags) instead of making a new one for
// every use. A record is cleared when it is released, so whoever acquires it next starts from
// its empty state.
#pragma once
#include <cstddef>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace brindle {

// A record that can go back to the pool; Clear() returns it to its freshly made state.
class Reference {
public:
    virtual ~Reference() = default;
    virtual void Clear() = 0;
};

class ReferencePool {
public:
    // A cleared record of type T: a recycled one when the pool has one, else a new one.
    template <class T>
    static std::unique_ptr<T> Acquire() {
        static_assert(std::is_base_of_v<Reference, T>);
        auto& free = FreeList(typeid(T));
        ++Stats(typeid(T)).acquired;
        if (free.empty()) return std::make_unique<T>();
        std::unique_ptr<Reference> record = std::move(free.back());
        free.pop_back();
        return std::unique_ptr<T>(static_cast<T*>(record.release()));
    }

    // Clears the record and keeps it for the next Acquire of its exact type.
    static void Release(std::unique_ptr<Reference> record);

    // How many records of a type wait in the pool, and how many were handed out in all.
    template <class T> static size_t FreeCount() { return FreeList(typeid(T)).size(); }
    template <class T> static size_t AcquiredCount() { return Stats(typeid(T)).acquired; }

    // Drops every pooled record.
    static void ClearAll();

    struct TypeStats {
        size_t acquired = 0;
    };

private:
    static std::vector<std::unique_ptr<Reference>>& FreeList(std::type_index type);
    static TypeStats& Stats(std::type_index type);
};

} // namespace brindle
