#pragma once
// A dictionary that enumerates its entries in insertion order (table rows stay in file order).
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvane {

template <class K, class V> class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    // Fails when the key is already present; records are never replaced.
    void Add(K key, V value) {
        auto [it, inserted] = _index.emplace(key, _entries.size());
        if (!inserted) throw std::runtime_error("duplicate key: " + KeyText(key));
        _entries.emplace_back(std::move(key), std::move(value));
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool ContainsKey(const K& key) const { return _index.count(key) != 0; }
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else if constexpr (std::is_enum_v<K>)
            return std::to_string(static_cast<long long>(key));
        else
            return std::to_string(key);
    }
    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;
};

} // namespace Orvane
