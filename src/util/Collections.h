/*
 * Wraps standard containers and plain fields in small value types. LinkedSet keeps each value in a
 * list, which gives the order, and in a hash index that points at the value's list node, so the
 * two must change together. StructArray holds its values in its own fields, and MultiKeyDictionary
 * nests one hash map in another.
 */
#pragma once
// Small collections: an insertion-ordered set, ten inline values, a two-key dictionary.
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Orvane {

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class LinkedSet {
public:
    LinkedSet() = default;
    // The equality can be passed in but the hash is default-made, so values that `eq` calls equal
    // must also hash alike.
    explicit LinkedSet(Eq eq) : _index(16, Hash(), eq) {}
    // False when already present (it keeps its first position).
    bool Add(const T& t) {
        if (_index.count(t)) return false;
        _list.push_back(t);
        _index.emplace(t, std::prev(_list.end()));
        return true;
    }
    bool Remove(const T& t) {
        auto it = _index.find(t);
        if (it == _index.end()) return false;
        // The node goes first, because its iterator is read from the index entry that the next
        // line destroys.
        _list.erase(it->second);
        _index.erase(it);
        return true;
    }
    void Clear() {
        _list.clear();
        _index.clear();
    }
    bool Contains(const T& t) const { return _index.count(t) != 0; }
    int Count() const { return static_cast<int>(_list.size()); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    std::list<T> _list;
    std::unordered_map<T, typename std::list<T>::iterator, Hash, Eq> _index;
};

template <class T>
struct StructArray {
    int Length = 0;
    T a0{}, a1{}, a2{}, a3{}, a4{}, a5{}, a6{}, a7{}, a8{}, a9{};

    StructArray() = default;
    StructArray(int len, T p0 = {}, T p1 = {}, T p2 = {}, T p3 = {}, T p4 = {}, T p5 = {}, T p6 = {}, T p7 = {},
                T p8 = {}, T p9 = {})
        : Length(len), a0(p0), a1(p1), a2(p2), a3(p3), a4(p4), a5(p5), a6(p6), a7(p7), a8(p8), a9(p9) {}

    const T& Get(int index) const {
        if (index < 0 || index >= Length) throw std::out_of_range(Message(index));
        return Slot(index);
    }
    // Writes any of the ten slots without looking at Length.
    void Set(int index, const T& v) {
        if (index < 0 || index > 9) throw std::out_of_range(Message(index));
        // Slot adds const so that Get can share it; the cast takes it off again. Length is not
        // raised, so Get still throws for a slot at or past it.
        const_cast<T&>(Slot(index)) = v;
    }
    const T& operator[](int index) const { return Get(index); }

private:
    std::string Message(int index) const { return std::to_string(index) + " > " + std::to_string(Length); }
    const T& Slot(int i) const {
        const T* slots[] = {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};
        return *slots[i];
    }
};

template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    // The inner dictionary of `key1`, made empty on first use.
    std::unordered_map<K2, V>& operator[](const K1& key1) { return _map[key1]; }
    // Looks up with find, since operator[] would leave an empty inner dictionary behind for an
    // unknown `key1`.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = _map.find(key1);
        return it != _map.end() && it->second.count(key2) != 0;
    }
    // Counts first keys only, including those whose inner dictionary is empty.
    size_t Count() const { return _map.size(); }

private:
    std::unordered_map<K1, std::unordered_map<K2, V>> _map;
};

} // namespace Orvane
