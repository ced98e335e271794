// The typed view over one dictionary of the save tree. Every persistent object gets its own
// sub-dictionary wrapped in a StorageDictionary, writes its fields into it when it serialises and
// reads them back when it is built. Reads never convert between kinds: an int stored under a key
// that is read as a long is an error, not a widening; only a missing key gives the default.
//
// The view never copies the dictionary: two views over the same dictionary see the same entries,
// and copying a view copies the reference. Like a pointer, a const view still writes into its
// dictionary, so every member is const.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/values/DateTime.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageValue.h"

namespace kor {

class StorageDictionary;

namespace storage_detail {

// An object that writes itself into a new StorageDictionary (IStorable or a value model with the
// same member); it is rebuilt by a model constructor.
template <class T>
concept Model = requires(const T& model) {
    { model.Serialize() } -> std::same_as<StorageDictionary>;
};

template <class P>
struct ModelPointerTraits : std::false_type {};
template <class T>
struct ModelPointerTraits<T*> : std::bool_constant<Model<T>> {};
template <class T>
struct ModelPointerTraits<std::shared_ptr<T>> : std::bool_constant<Model<T>> {};
template <class T, class D>
struct ModelPointerTraits<std::unique_ptr<T, D>> : std::bool_constant<Model<T>> {};

// A pointer (raw, shared or unique) to a model: the models that can be null.
template <class P>
concept ModelPointer = ModelPointerTraits<P>::value;

template <class T>
concept ModelLike = Model<T> || ModelPointer<T>;

template <class T>
inline constexpr bool IsNodePointer =
    std::is_same_v<T, StorageMapPtr> || std::is_same_v<T, StorageListPtr> || std::is_same_v<T, StorageArrayPtr>;

// Element and entry types the collection forms store and read.
template <class T>
concept Element = ExactStorable<T> || std::same_as<T, StorageDictionary> || std::same_as<T, DateTime>;

// Values of the dictionary forms: elements, any storable value, or models.
template <class T>
concept EntryValue = Element<T> || std::same_as<T, StorageValue> || ModelLike<T>;

template <class C>
concept StringKeyedMap = requires {
    typename C::key_type;
    typename C::mapped_type;
} && std::same_as<typename C::key_type, std::string>;

template <class C>
concept SetOf = requires {
    typename C::key_type;
    typename C::value_type;
} && !requires { typename C::mapped_type; } && std::same_as<typename C::key_type, typename C::value_type>;

template <class>
inline constexpr bool AlwaysFalse = false;

[[noreturn]] void ThrowNull(std::string_view key);
[[noreturn]] void ThrowFound(const StorageValue& found, std::string_view key, std::string_view expected);
[[noreturn]] void ThrowFoundElement(const StorageValue& found, std::string_view key, std::size_t index,
                                    std::string_view expected);

// The value a write stores for one field, element or entry; a null pointer fails with the null
// message unless `allowNull`.
template <class T>
StorageValue ToValue(const T& value, std::string_view key, bool allowNull);

// The element read back, or nothing when the stored value has another kind.
template <class T>
std::optional<T> FromValue(const StorageValue& value);

// The kind name a read of T expects, for the messages.
template <class T>
std::string ExpectedName();

}  // namespace storage_detail

class StorageDictionary {
public:
    // A new empty dictionary.
    StorageDictionary();
    // Wraps the given dictionary (a null pointer gets a new empty one).
    explicit StorageDictionary(StorageMapPtr dictionary);

    const StorageMapPtr& InternalDictionary() const { return _storage; }

    bool Contains(std::string_view key) const { return _storage->Contains(key); }
    void Remove(std::string_view key) const { _storage->Remove(key); }

    // ---- Writing: every write replaces the key's entry; a write that fails leaves it as it was.

    void Set(std::string_view key, bool value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, char16_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, float value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, double value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::int8_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::uint8_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::int16_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::uint16_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::int32_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::uint32_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::int64_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::uint64_t value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, const Decimal& value) const { Store(key, StorageValue(value)); }
    // A plain char would silently become an int: say char16_t for a char.
    void Set(std::string_view key, char value) const = delete;

    void Set(std::string_view key, const std::string& value) const { Store(key, StorageValue(value)); }
    void Set(std::string_view key, std::string_view value) const { Store(key, StorageValue(value)); }
    // A null pointer fails with the null message.
    void Set(std::string_view key, const char* value) const;

    // The 64-bit date form (ticks and kind).
    void Set(std::string_view key, const DateTime& value) const { Store(key, StorageValue(value.ToBinary())); }

    // Stores the wrapped dictionary itself (shared, not copied).
    void Set(std::string_view key, const StorageDictionary& value) const { Store(key, StorageValue(value._storage)); }

    // The dictionary of the model's Serialize; a null model pointer fails with the null message.
    template <storage_detail::ModelLike M>
    void Set(std::string_view key, const M& model) const {
        Store(key, storage_detail::ToValue(model, key, false));
    }

    // The dictionary that `serializer` returns for the value.
    template <class T, class F>
        requires std::is_invocable_r_v<StorageDictionary, F&, const T&>
    void Set(std::string_view key, const T& value, F&& serializer) const {
        Store(key, StorageValue(serializer(value).InternalDictionary()));
    }

    // A new list of the elements (scalars, strings, date-times as longs, views as their dictionaries,
    // models as their dictionaries); a null element fails with the null message.
    template <class T>
        requires storage_detail::Element<T> || storage_detail::ModelLike<T>
    void Set(std::string_view key, const std::vector<T>& list) const {
        Store(key, MakeList(list, key, false));
    }
    template <class T>
        requires storage_detail::Element<T> || storage_detail::ModelLike<T>
    void SetList(std::string_view key, const std::vector<T>& list) const {
        Set(key, list);
    }

    // A new list of the dictionaries that `serializer` returns for each element.
    template <class T, class F>
        requires std::is_invocable_r_v<StorageDictionary, F&, const T&>
    void Set(std::string_view key, const std::vector<T>& list, F&& serializer) const {
        auto stored = std::make_shared<StorageList>();
        stored->reserve(list.size());
        for (const T& element : list) stored->emplace_back(serializer(element).InternalDictionary());
        Store(key, StorageValue(std::move(stored)));
    }

    // A new list of the set's elements in its enumeration order.
    template <storage_detail::SetOf S>
        requires storage_detail::Element<typename S::value_type>
    void Set(std::string_view key, const S& set) const {
        Store(key, MakeList(set, key, false));
    }
    template <storage_detail::SetOf S>
        requires storage_detail::Element<typename S::value_type>
    void SetHashSet(std::string_view key, const S& set) const {
        Set(key, set);
    }

    // A new dictionary of the values; a null value fails with the null message naming `key`.
    template <storage_detail::StringKeyedMap M>
        requires storage_detail::EntryValue<typename M::mapped_type>
    void Set(std::string_view key, const M& dictionary) const {
        Store(key, MakeDictionary(dictionary, key, false));
    }
    template <storage_detail::StringKeyedMap M>
        requires storage_detail::EntryValue<typename M::mapped_type>
    void SetDictionary(std::string_view key, const M& dictionary) const {
        Set(key, dictionary);
    }

    // As Set, but null models are stored as null.
    template <storage_detail::ModelPointer P>
    void SetWithNulls(std::string_view key, const std::vector<P>& list) const {
        Store(key, MakeList(list, key, true));
    }
    template <storage_detail::StringKeyedMap M>
        requires storage_detail::ModelPointer<typename M::mapped_type>
    void SetWithNulls(std::string_view key, const M& dictionary) const {
        Store(key, MakeDictionary(dictionary, key, true));
    }

    // Stores the value when present, removes the key when absent (so that a later Get gives its default).
    void SetOrRemove(std::string_view key, const std::optional<std::string>& value) const;
    void SetOrRemove(std::string_view key, const std::optional<float>& value) const;
    void SetOrRemove(std::string_view key, const std::optional<double>& value) const;
    void SetOrRemove(std::string_view key, const std::optional<std::int32_t>& value) const;
    template <storage_detail::ModelPointer P>
    void SetOrRemove(std::string_view key, const P& model) const {
        if (!model)
            Remove(key);
        else
            Set(key, model);
    }
    template <storage_detail::ModelLike M>
    void SetOrRemoveStorable(std::string_view key, const M& model, bool remove) const {
        if (remove)
            Remove(key);
        else
            Set(key, model);
    }

    // ---- Reading: a missing key gives the default; a value of another kind (null included) fails
    // with "Found {kind} at _storage[{key}]. Expecting {kind}".

    template <class T>
        requires ExactStorable<T>
    T Get(std::string_view key, T defaultValue) const {
        const StorageValue* value = _storage->Find(key);
        if (value == nullptr) return defaultValue;
        if (std::optional<T> stored = value->TryCopy<T>()) return *std::move(stored);
        storage_detail::ThrowFound(*value, key, storage_detail::ExpectedName<T>());
    }
    // The present value is a value of the plain kind; null is an error here too.
    template <class T>
        requires ExactStorable<T>
    std::optional<T> Get(std::string_view key, std::optional<T> defaultValue) const {
        const StorageValue* value = _storage->Find(key);
        if (value == nullptr) return defaultValue;
        if (std::optional<T> stored = value->TryCopy<T>()) return *std::move(stored);
        storage_detail::ThrowFound(*value, key, storage_detail::ExpectedName<std::optional<T>>());
    }
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, std::string(defaultValue == nullptr ? "" : defaultValue));
    }
    char Get(std::string_view key, char defaultValue) const = delete;  // say char16_t

    // The model built by `constructor` on the key's sub-dictionary (created empty when missing, and
    // then part of the tree); the default is not used.
    template <class M, class F>
        requires std::is_invocable_r_v<M, F&, StorageDictionary>
    M Get(std::string_view key, const M& /*defaultValue*/, F&& constructor) const {
        return constructor(GetStorageDict(key));
    }

    DateTime GetDateTime(std::string_view key, const DateTime& defaultValue) const;

    // A live view over the sub-dictionary; a missing one is stored empty first.
    StorageDictionary GetStorageDict(std::string_view key) const;

    // The model built on the sub-dictionary, or the default when the key is missing.
    template <class F, class M>
        requires std::is_invocable_r_v<M, F&, StorageDictionary>
    M GetModel(std::string_view key, F&& constructor, M defaultModel) const {
        const StorageValue* value = _storage->Find(key);
        if (value == nullptr) return defaultModel;
        return constructor(ViewOf(*value, key));
    }

    // A new list (set) of the elements; a missing key stores an empty list first.
    template <storage_detail::Element T>
    std::vector<T> GetList(std::string_view key) const {
        std::vector<T> result;
        const StorageList& list = ListAt(key, true);
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) result.push_back(ElementAt<T>(list, i, key));
        return result;
    }
    template <storage_detail::Element T>
    std::unordered_set<T> GetHashSet(std::string_view key) const {
        std::unordered_set<T> result;
        const StorageList& list = ListAt(key, true);
        for (std::size_t i = 0; i < list.size(); ++i) result.insert(ElementAt<T>(list, i, key));
        return result;
    }
    // A missing key gives an empty list and stores nothing.
    std::vector<DateTime> GetDateTimeList(std::string_view key) const;

    // A new dictionary of the entries; a missing key stores an empty dictionary first. An entry of
    // another kind fails with the key message naming the entry's kind.
    template <storage_detail::Element T>
    std::map<std::string, T> GetDictionary(std::string_view key) const {
        std::map<std::string, T> result;
        for (const StorageMap::Entry& entry : DictionaryAt(key)) {
            std::optional<T> element = storage_detail::FromValue<T>(entry.Value);
            if (!element) storage_detail::ThrowFound(entry.Value, key, storage_detail::ExpectedName<T>());
            result.emplace(entry.Key(), std::move(*element));
        }
        return result;
    }

    // The models built on each element (each must be a dictionary), in order.
    template <class F>
    auto GetModels(std::string_view key, F&& constructor) const
        -> std::vector<std::invoke_result_t<F&, StorageDictionary>> {
        std::vector<std::invoke_result_t<F&, StorageDictionary>> result;
        const StorageList& list = ListAt(key, true);
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            result.push_back(constructor(ElementAt<StorageDictionary>(list, i, key)));
        return result;
    }
    // As GetModels, but a null element gives a null model (a value-initialised result).
    template <class F>
    auto GetModelsWithNulls(std::string_view key, F&& constructor) const
        -> std::vector<std::invoke_result_t<F&, StorageDictionary>> {
        std::vector<std::invoke_result_t<F&, StorageDictionary>> result;
        const StorageList& list = ListAt(key, true);
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].IsNull())
                result.emplace_back();
            else
                result.push_back(constructor(ElementAt<StorageDictionary>(list, i, key)));
        }
        return result;
    }
    template <class F>
    auto GetDictionaryModels(std::string_view key, F&& constructor) const
        -> std::map<std::string, std::invoke_result_t<F&, StorageDictionary>> {
        std::map<std::string, std::invoke_result_t<F&, StorageDictionary>> result;
        for (const StorageMap::Entry& entry : DictionaryAt(key)) {
            if (!entry.Value.Is<StorageMapPtr>())
                storage_detail::ThrowFound(entry.Value, key, KindName(StorageKind::Dictionary));
            result.emplace(entry.Key(), constructor(StorageDictionary(*entry.Value.TryGet<StorageMapPtr>())));
        }
        return result;
    }
    template <class F>
    auto GetDictionaryModelsWithNulls(std::string_view key, F&& constructor) const
        -> std::map<std::string, std::invoke_result_t<F&, StorageDictionary>> {
        std::map<std::string, std::invoke_result_t<F&, StorageDictionary>> result;
        for (const StorageMap::Entry& entry : DictionaryAt(key)) {
            if (entry.Value.IsNull()) {
                result.emplace(entry.Key(), std::invoke_result_t<F&, StorageDictionary>{});
                continue;
            }
            if (!entry.Value.Is<StorageMapPtr>())
                storage_detail::ThrowFound(entry.Value, key, KindName(StorageKind::Dictionary));
            result.emplace(entry.Key(), constructor(StorageDictionary(*entry.Value.TryGet<StorageMapPtr>())));
        }
        return result;
    }

private:
    void Store(std::string_view key, StorageValue value) const { _storage->Set(key, std::move(value)); }
    StorageDictionary ViewOf(const StorageValue& value, std::string_view key) const;
    const StorageList& ListAt(std::string_view key, bool storeWhenMissing) const;
    const StorageMap& DictionaryAt(std::string_view key) const;

    template <class T>
    static T ElementAt(const StorageList& list, std::size_t index, std::string_view key) {
        std::optional<T> element = storage_detail::FromValue<T>(list[index]);
        if (!element) storage_detail::ThrowFoundElement(list[index], key, index, storage_detail::ExpectedName<T>());
        return std::move(*element);
    }

    template <class C>
    static StorageValue MakeList(const C& elements, std::string_view key, bool allowNull) {
        using E = typename C::value_type;
        auto stored = std::make_shared<StorageList>();
        stored->reserve(elements.size());
        for (const E& element : elements) stored->push_back(storage_detail::ToValue<E>(element, key, allowNull));
        return StorageValue(std::move(stored));
    }

    template <class M>
    static StorageValue MakeDictionary(const M& dictionary, std::string_view key, bool allowNull) {
        using V = typename M::mapped_type;
        auto stored = std::make_shared<StorageMap>();
        stored->Reserve(dictionary.size());
        for (const auto& [entryKey, value] : dictionary)
            stored->Set(entryKey, storage_detail::ToValue<V>(value, key, allowNull));
        return StorageValue(std::move(stored));
    }

    StorageMapPtr _storage;
};

namespace storage_detail {

template <class T>
StorageValue ToValue(const T& value, std::string_view key, bool allowNull) {
    if constexpr (IsNodePointer<T>) {
        if (!value) {
            if (allowNull) return StorageValue();
            ThrowNull(key);
        }
        return StorageValue(value);
    } else if constexpr (ExactStorable<T>) {
        return StorageValue(value);
    } else if constexpr (std::is_same_v<T, StorageValue>) {
        if (value.IsNull() && !allowNull) ThrowNull(key);
        return value;
    } else if constexpr (std::is_same_v<T, StorageDictionary>) {
        return StorageValue(value.InternalDictionary());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return StorageValue(value.ToBinary());
    } else if constexpr (Model<T>) {
        return StorageValue(value.Serialize().InternalDictionary());
    } else if constexpr (ModelPointer<T>) {
        if (!value) {
            if (allowNull) return StorageValue();
            ThrowNull(key);
        }
        return StorageValue(value->Serialize().InternalDictionary());
    } else {
        static_assert(AlwaysFalse<T>, "not a storable type");
    }
}

template <class T>
std::optional<T> FromValue(const StorageValue& value) {
    if constexpr (ExactStorable<T>) {
        return value.TryCopy<T>();
    } else if constexpr (std::is_same_v<T, StorageDictionary>) {
        if (const StorageMapPtr* stored = value.TryGet<StorageMapPtr>()) return StorageDictionary(*stored);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (const std::int64_t* stored = value.TryGet<std::int64_t>()) return DateTime::FromBinary(*stored);
        return std::nullopt;
    } else {
        static_assert(AlwaysFalse<T>, "not a readable element type");
    }
}

template <class T>
struct ExpectedNameOf {
    static std::string Get() {
        if constexpr (ExactStorable<T>)
            return KindName(StorageKindOf<T>::value);
        else if constexpr (std::is_same_v<T, StorageDictionary>)
            return KindName(StorageKind::Dictionary);
        else if constexpr (std::is_same_v<T, DateTime>)
            return KindName(StorageKind::Long);
        else
            static_assert(AlwaysFalse<T>, "not a readable type");
    }
};
template <class T>
struct ExpectedNameOf<std::optional<T>> {
    static std::string Get() { return ExpectedNameOf<T>::Get() + "?"; }
};

template <class T>
std::string ExpectedName() {
    return ExpectedNameOf<T>::Get();
}

}  // namespace storage_detail

}  // namespace kor
