// An asset collection whose entries are key-and-asset records (the editor's dictionary rows).
// Concrete collections name the record type for their entries (CurrencySpriteDictionary, ...).
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "presentation/AssetCollection.h"

namespace kor {

// One row of a dictionary collection: a key and its asset.
template <class TKey, class TAsset>
class AssetDictionaryEntry {
public:
    AssetDictionaryEntry(TKey key, TAsset value) : _key(std::move(key)), _value(std::move(value)) {}

    const TKey& Key() const { return _key; }
    const TAsset& Value() const { return _value; }

private:
    TKey _key;
    TAsset _value;
};

template <class TKey, class TAsset, class TSelf>
class DictionaryAssetCollection : public AssetCollection<AssetDictionaryEntry<TKey, TAsset>, TKey, TAsset, TSelf> {
public:
    using SerializableDictionary = AssetDictionaryEntry<TKey, TAsset>;

protected:
    explicit DictionaryAssetCollection(std::vector<std::optional<SerializableDictionary>> assets)
        : AssetCollection<SerializableDictionary, TKey, TAsset, TSelf>(std::move(assets)) {}

    std::pair<TKey, TAsset> GetAssetKeyValue(const SerializableDictionary& entry) const override {
        return {entry.Key(), entry.Value()};
    }
};

}  // namespace kor
