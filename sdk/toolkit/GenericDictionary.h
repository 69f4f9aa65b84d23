#pragma once
// A dictionary that content files can store and edit: an ordered list of key/value records kept
// beside the run-time map, rebuilt into the map after loading.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sdk {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Keys that can be absent in a stored list: null pointers and empty optionals.
template <class K>
bool IsMissingKey(const K& key) {
    if constexpr (std::is_pointer_v<K>)
        return key == nullptr;
    else if constexpr (IsOptional<K>::value)
        return !key.has_value();
    else
        return false;
}
}  // namespace detail

template <class TKey, class TValue>
class GenericDictionary {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
        bool operator==(const KeyValuePair&) const = default;
    };
    using Map = std::unordered_map<TKey, TValue>;

    // The stored form, in insertion order. After a load it may hold records that are not in the
    // map (a missing key, or a key seen earlier in the list).
    std::vector<KeyValuePair> list;

    // Write access through `dict[key] = value`; reading through the proxy behaves like At.
    class ValueRef {
    public:
        ValueRef& operator=(TValue value) {
            owner_.Set(key_, std::move(value));
            return *this;
        }
        operator const TValue&() const { return owner_.At(key_); }  // NOLINT: reads like the value

    private:
        friend class GenericDictionary;
        ValueRef(GenericDictionary& owner, TKey key) : owner_(owner), key_(std::move(key)) {}
        GenericDictionary& owner_;
        TKey key_;
    };

    // Serialization callbacks: the list is always current, so only loading has work to do.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        dict.clear();
        indexByKey.clear();
        keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const KeyValuePair& record = list[i];
            if (detail::IsMissingKey(record.Key) || dict.contains(record.Key)) {
                keyCollision = true;
                continue;
            }
            dict.emplace(record.Key, record.Value);
            indexByKey.emplace(record.Key, static_cast<int>(i));
        }
    }
    bool KeyCollision() const { return keyCollision; }

    // A missing key throws std::out_of_range.
    const TValue& At(const TKey& key) const {
        auto it = dict.find(key);
        if (it == dict.end()) throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }
    const TValue& operator[](const TKey& key) const { return At(key); }
    ValueRef operator[](const TKey& key) { return ValueRef(*this, key); }

    // Inserts or overwrites; an existing key keeps its record's place in the list.
    void Set(const TKey& key, TValue value) {
        RejectMissing(key);
        dict.insert_or_assign(key, value);
        if (auto it = indexByKey.find(key); it != indexByKey.end()) {
            list[static_cast<std::size_t>(it->second)] = KeyValuePair(key, std::move(value));
        } else {
            list.emplace_back(key, std::move(value));
            indexByKey.emplace(key, static_cast<int>(list.size() - 1));
        }
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(dict.size());
        for (const auto& [key, value] : dict) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(dict.size());
        for (const auto& [key, value] : dict) values.push_back(value);
        return values;
    }
    std::size_t Count() const { return dict.size(); }
    bool ContainsKey(const TKey& key) const { return dict.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dict.find(key);
        if (it == dict.end()) return false;
        value = it->second;
        return true;
    }

    // An existing key throws std::invalid_argument and changes nothing.
    void Add(const TKey& key, TValue value) {
        RejectMissing(key);
        if (!dict.emplace(key, value).second)
            throw std::invalid_argument("An item with the same key has already been added.");
        list.emplace_back(key, std::move(value));
        indexByKey.emplace(key, static_cast<int>(list.size() - 1));
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }

    bool Remove(const TKey& key) {
        if (!dict.erase(key)) return false;
        auto it = indexByKey.find(key);
        const int position = it->second;
        indexByKey.erase(it);
        list.erase(list.begin() + position);
        for (auto& [other, index] : indexByKey)
            if (index > position) --index;
        return true;
    }
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.Key); }
    bool Contains(const KeyValuePair& pair) const {
        auto it = dict.find(pair.Key);
        return it != dict.end() && it->second == pair.Value;
    }

    void Clear() {
        dict.clear();
        list.clear();
        indexByKey.clear();
    }

    // Copies the map's entries, in its enumeration order, into *array from arrayIndex on.
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (array == nullptr) throw std::invalid_argument("The array cannot be null.");
        if (arrayIndex < 0) throw std::out_of_range("The starting array index cannot be negative.");
        if (array->size() - std::min(array->size(), static_cast<std::size_t>(arrayIndex)) < dict.size())
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        auto out = static_cast<std::size_t>(arrayIndex);
        for (const auto& [key, value] : dict) (*array)[out++] = KeyValuePair(key, value);
    }

    bool IsReadOnly() const { return isReadOnly_; }
    void SetIsReadOnly(bool readOnly) { isReadOnly_ = readOnly; }

    typename Map::const_iterator begin() const { return dict.begin(); }
    typename Map::const_iterator end() const { return dict.end(); }

private:
    static void RejectMissing(const TKey& key) {
        if (detail::IsMissingKey(key)) throw std::invalid_argument("Key cannot be null.");
    }

    std::unordered_map<TKey, int> indexByKey;
    Map dict;
    bool keyCollision = false;
    bool isReadOnly_ = false;  // reported only, never enforced
};

}  // namespace sdk
