// An asset collection whose entries are the assets themselves, keyed by their names (the editor's
// plain lists of templates). The asset type needs a Name() that gives its key.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/AssetCollection.h"

namespace kor {

template <class TAsset, class TSelf>
class ListAssetCollection : public AssetCollection<TAsset, std::string, TAsset, TSelf> {
protected:
    explicit ListAssetCollection(std::vector<std::optional<TAsset>> assets)
        : AssetCollection<TAsset, std::string, TAsset, TSelf>(std::move(assets)) {}

    std::pair<std::string, TAsset> GetAssetKeyValue(const TAsset& entry) const override {
        return {std::string(entry.Name()), entry};
    }
};

}  // namespace kor
