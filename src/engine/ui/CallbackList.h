// A list of listeners (a button's onClick, a toggle's onValueChanged) that may change while it is
// being called: a listener added during delivery waits for the next one, a listener removed during
// delivery is not called, and each callback is moved out of its slot while it runs so that
// removing it from inside itself is safe. A listener may name an owner; it is dropped once the
// owner is destroyed. Every call is guarded, so one failing listener does not stop the others.
#pragma once

#include "engine/core/Errors.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brindle {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) { return Insert(std::move(callback), nullptr); }
    // Dropped without being called once the owner is destroyed.
    int Add(const Object& owner, Callback callback) { return Insert(std::move(callback), owner.Life()); }

    void Remove(int handle) {
        for (auto& slot : m_slots)
            if (slot.handle == handle) slot.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& slot : m_slots) slot.removed = true;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& slot : m_slots) n += Live(slot) ? 1 : 0;
        return n;
    }

    // Calls every listener present when delivery began, in the order they were added.
    void Invoke(Args... args) {
        ++m_delivering;
        const int lastHandle = m_nextHandle - 1;
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].handle > lastHandle || !Live(m_slots[i]) || !m_slots[i].callback) continue;
            const int handle = m_slots[i].handle;
            Callback running = std::move(m_slots[i].callback);
            Guarded("listener", [&] { running(args...); });
            // The list may have grown (index moved) or the slot been removed meanwhile.
            for (auto& slot : m_slots)
                if (slot.handle == handle) {
                    if (!slot.removed) slot.callback = std::move(running);
                    break;
                }
        }
        --m_delivering;
        Compact();
    }

private:
    struct Slot {
        int handle = 0;
        Callback callback;
        std::shared_ptr<LifeToken> owner;   // null: owned by whoever holds the list
        bool removed = false;
    };

    static bool Live(const Slot& slot) { return !slot.removed && (!slot.owner || slot.owner->alive); }

    int Insert(Callback callback, std::shared_ptr<LifeToken> owner) {
        const int handle = m_nextHandle++;
        m_slots.push_back({handle, std::move(callback), std::move(owner), false});
        return handle;
    }

    // Erasing only outside delivery keeps the walk's indexes meaningful.
    void Compact() {
        if (m_delivering > 0) return;
        std::erase_if(m_slots, [](const Slot& s) { return !Live(s); });
    }

    std::vector<Slot> m_slots;
    int m_nextHandle = 1;
    int m_delivering = 0;
};

} // namespace brindle
