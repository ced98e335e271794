/*
 * Carries out the view's non-template operations directly on the shared map behind `_storage`, so
 * a change made through one view shows in every other view over that map. Reads look the key up
 * once, then branch three ways: missing, expected kind, or other kind, the last ending in a
 * thrower from `storage_detail`. Some reads also write: `GetStorageDict`, `DictionaryAt` and, on
 * request, `ListAt` insert an empty node for a missing key, so that what they return belongs to
 * the tree.
 */
#include "foundation/storage/StorageDictionary.h"

#include "foundation/utilities/InvalidOperationException.h"

namespace kor {

namespace storage_detail {

void ThrowNull(std::string_view key) {
    throw InvalidOperationException("'null' cannot be stored for key '" + std::string(key) + "'.");
}

// Never returns, which is why value-returning readers can end on this call without a return
// statement.
void ThrowFound(const StorageValue& found, std::string_view key, std::string_view expected) {
    std::string message = "Found ";
    message.append(found.KindName()).append(" at _storage[").append(key).append("]. Expecting ").append(expected);
    throw InvalidOperationException(message);
}

// Index 2 of the list under "scores" is reported as `_storage[scores][2]`.
void ThrowFoundElement(const StorageValue& found, std::string_view key, std::size_t index, std::string_view expected) {
    std::string message = "Found ";
    message.append(found.KindName())
        .append(" at _storage[")
        .append(key)
        .append("][")
        .append(std::to_string(index))
        .append("]. Expecting ")
        .append(expected);
    throw InvalidOperationException(message);
}

}  // namespace storage_detail

StorageDictionary::StorageDictionary() : _storage(std::make_shared<StorageMap>()) {}

// Null is replaced here because the other members dereference `_storage` without a check.
StorageDictionary::StorageDictionary(StorageMapPtr dictionary)
    : _storage(dictionary ? std::move(dictionary) : std::make_shared<StorageMap>()) {}

void StorageDictionary::Set(std::string_view key, const char* value) const {
    // Must precede the `std::string` construction, which is undefined for a null pointer; the old
    // entry is still intact when this throws.
    if (value == nullptr) storage_detail::ThrowNull(key);
    Store(key, StorageValue(std::string(value)));
}

void StorageDictionary::SetOrRemove(std::string_view key, const std::optional<std::string>& value) const {
    if (value)
        Store(key, StorageValue(*value));
    else
        Remove(key);
}

void StorageDictionary::SetOrRemove(std::string_view key, const std::optional<float>& value) const {
    if (value)
        Store(key, StorageValue(*value));
    else
        Remove(key);
}

void StorageDictionary::SetOrRemove(std::string_view key, const std::optional<double>& value) const {
    if (value)
        Store(key, StorageValue(*value));
    else
        Remove(key);
}

// Presence decides, not the value: a present 0 is stored, and only an absent optional removes the
// key.
void StorageDictionary::SetOrRemove(std::string_view key, const std::optional<std::int32_t>& value) const {
    if (value)
        Store(key, StorageValue(*value));
    else
        Remove(key);
}

DateTime StorageDictionary::GetDateTime(std::string_view key, const DateTime& defaultValue) const {
    const StorageValue* value = _storage->Find(key);
    if (value == nullptr) return defaultValue;
    // Dates are stored as plain longs, so any long under the key is accepted as a date.
    if (const std::int64_t* binary = value->TryGet<std::int64_t>()) return DateTime::FromBinary(*binary);
    storage_detail::ThrowFound(*value, key, KindName(StorageKind::Long));
}

StorageDictionary StorageDictionary::ViewOf(const StorageValue& value, std::string_view key) const {
    if (const StorageMapPtr* dictionary = value.TryGet<StorageMapPtr>()) return StorageDictionary(*dictionary);
    storage_detail::ThrowFound(value, key, KindName(StorageKind::Dictionary));
}

StorageDictionary StorageDictionary::GetStorageDict(std::string_view key) const {
    const StorageValue* value = _storage->Find(key);
    if (value == nullptr) {
        auto created = std::make_shared<StorageMap>();
        // The pointer is copied into the tree before being moved into the view; the reverse order
        // would store null.
        Store(key, StorageValue(created));
        return StorageDictionary(std::move(created));
    }
    return ViewOf(*value, key);
}

const StorageList& StorageDictionary::ListAt(std::string_view key, bool storeWhenMissing) const {
    // Static, so the returned reference outlives the call.
    static const StorageList empty;
    const StorageValue* value = _storage->Find(key);
    if (value == nullptr) {
        if (!storeWhenMissing) return empty;
        return *_storage->Set(key, StorageValue::NewList()).AsList();
    }
    if (StorageList* list = value->AsList()) return *list;
    storage_detail::ThrowFound(*value, key, KindName(StorageKind::List));
}

const StorageMap& StorageDictionary::DictionaryAt(std::string_view key) const {
    const StorageValue* value = _storage->Find(key);
    if (value == nullptr) return *_storage->Set(key, StorageValue::NewDictionary()).AsDictionary();
    if (StorageMap* map = value->AsDictionary()) return *map;
    storage_detail::ThrowFound(*value, key, KindName(StorageKind::Dictionary));
}

std::vector<DateTime> StorageDictionary::GetDateTimeList(std::string_view key) const {
    std::vector<DateTime> result;
    // Passing false keeps this read from changing the tree. An element that is not a long throws,
    // and the dates gathered so far are dropped.
    const StorageList& list = ListAt(key, false);
    result.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) result.push_back(ElementAt<DateTime>(list, i, key));
    return result;
}

}  // namespace kor
