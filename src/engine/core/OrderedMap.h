// A map that remembers insertion order: iteration visits entries in the order their keys were
// first inserted, never by hash or address, so anything shown or saved from it comes out the
// same on every run. Lookup by key goes through a hash index beside the ordered entries.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); m_index.clear(); }

    // Inserts when the key is new (appended last); an existing key keeps its place and value.
    // Returns the entry's value and whether it was inserted.
    std::pair<V*, bool> Insert(K key, V value) {
        if (auto it = m_index.find(key); it != m_index.end()) return {&m_entries[it->second].second, false};
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
        return {&m_entries.back().second, true};
    }
    // Sets the value; a new key goes last, an existing one keeps its place.
    V& Set(K key, V value) {
        auto [slot, inserted] = Insert(std::move(key), V{});
        *slot = std::move(value);
        return *slot;
    }
    // The value of the key, inserted default-constructed at the end when missing.
    V& operator[](const K& key) { return *Insert(key, V{}).first; }

    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }
    // Position of the key in insertion order, or -1.
    long long IndexOf(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<long long>(it->second);
    }

    // Removes the key; later entries move up one place and keep their relative order.
    bool Erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const size_t at = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
        return true;
    }

    const Entry& At(size_t index) const { return m_entries.at(index); }
    Entry& At(size_t index) { return m_entries.at(index); }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t, Hash> m_index;
};

} // namespace brindle
