#pragma once
// A keyed table that enumerates in authored insertion order; updating an entry keeps its place.
#include "engine/core/Errors.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace game {

template <class K, class V>
class OrderedTable {
public:
    using Entry = std::pair<K, V>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool Contains(const K& key) const { return index_.contains(key); }
    // Appends a new key; an existing key keeps its place and takes the new value.
    void Set(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // The value for key, or null.
    const V* Find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    // The value for key; a missing authored entry is a content error.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw engine::ContentError(fmt::format("no entry for key {}", key));
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

// The first key, in table order, whose value equals `value`; `notFound` when there is none.
// The order tables use 0 for "no map" and "no reward".
template <class K, class V>
K FirstKeyWithValue(const OrderedTable<K, V>& table, const V& value, K notFound = K{}) {
    for (const auto& [key, v] : table)
        if (v == value) return key;
    return notFound;
}

}  // namespace game
