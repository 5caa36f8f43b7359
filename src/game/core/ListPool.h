// Pools of scratch objects for code that needs a list for the span of one operation, many times a
// frame (board scans, layout passes): ObjectPool<T> hands out and takes back objects with optional
// get and release actions; ListPool<T> is one pool of lists per element type, each list emptied as
// it comes back. A pooled object travels as a unique_ptr, so it can be given back only once.
//
//   auto cells = ListPool<int>::Get();
//   cells->push_back(7);
//   ListPool<int>::Release(std::move(cells));
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(Action onGet = {}, Action onRelease = {}) : m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}

    // The most recently released object, or a new one.
    std::unique_ptr<T> Get() {
        std::unique_ptr<T> element;
        if (m_stack.empty()) {
            element = std::make_unique<T>();
            ++m_countAll;
        } else {
            element = std::move(m_stack.back());
            m_stack.pop_back();
        }
        if (m_onGet) m_onGet(*element);
        return element;
    }
    void Release(std::unique_ptr<T> element) {
        if (!element) return;
        if (m_onRelease) m_onRelease(*element);
        m_stack.push_back(std::move(element));
    }

    int CountAll() const { return m_countAll; }
    int CountInactive() const { return static_cast<int>(m_stack.size()); }
    int CountActive() const { return m_countAll - CountInactive(); }

private:
    std::vector<std::unique_ptr<T>> m_stack;
    Action m_onGet, m_onRelease;
    int m_countAll = 0;
};

template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get() { return Pool().Get(); }
    static void Release(std::unique_ptr<List> list) { Pool().Release(std::move(list)); }
    static void Clear(List& list) { list.clear(); }
    static const ObjectPool<List>& Statistics() { return Pool(); }

private:
    static ObjectPool<List>& Pool() {
        static ObjectPool<List> pool({}, [](List& l) { Clear(l); });
        return pool;
    }
};

} // namespace brindle
