// Base of the scene components that hand out shared assets by a key (sprites, templates, styles):
// the entries are given when the collection is made (our stand-in for the scene editor's list),
// and when it wakes they become a look-up table from key to asset. Each concrete collection is its
// own scene-wide singleton; code reaches it through Instance() and never keeps a reference.
//
// Absent entries are dropped with one error per collection; of two entries with the same key the
// first wins and the second is reported. The table never changes after the wake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumNames.h"
#include "foundation/utilities/SingletonComponent.h"

namespace kor {

template <class TEntry, class TKey, class TAsset, class TSelf>
class AssetCollection : public SingletonComponent<TSelf> {
public:
    // The asset stored for the key, or null when the key has no entry. Logs nothing.
    const TAsset* GetAsset(const TKey& key) const {
        const auto found = _cache.find(key);
        return found == _cache.end() ? nullptr : &found->second;
    }
    bool ContainsAsset(const TKey& key) const { return _cache.contains(key); }

    // The entries left after the wake (absent ones removed), in their order.
    const std::vector<std::optional<TEntry>>& Assets() const { return _assets; }

protected:
    explicit AssetCollection(std::vector<std::optional<TEntry>> assets) : _assets(std::move(assets)) {
        this->SetReceivesFrameCalls(false);
    }

    // The key and the asset that an entry stands for.
    virtual std::pair<TKey, TAsset> GetAssetKeyValue(const TEntry& entry) const = 0;

    void Awake() override {
        SingletonComponent<TSelf>::Awake();
        if (this->IsDestroyRequested()) return;
        BuildAssetCache();
    }

private:
    void BuildAssetCache() {
        const std::size_t before = _assets.size();
        std::erase_if(_assets, [](const std::optional<TEntry>& entry) { return !entry.has_value(); });
        if (_assets.size() != before) {
            engine::Log::Error("There were missing elements or null elements in AssetCollection '" + this->Name() +
                               "'");
        }
        for (const std::optional<TEntry>& entry : _assets) {
            auto [key, asset] = GetAssetKeyValue(*entry);
            if (_cache.contains(key)) {
                engine::Log::Error("Duplicate asset '" + KeyText(key) + "' in '" + this->Name() + "'");
                continue;
            }
            _cache.emplace(std::move(key), std::move(asset));
        }
    }

    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_enum_v<TKey>) {
            return enum_names::Format(EnumNames<TKey>::Members, EnumNames<TKey>::IsFlags,
                                      static_cast<std::int64_t>(key));
        } else {
            return std::string(std::string_view(key));
        }
    }

    std::vector<std::optional<TEntry>> _assets;
    std::unordered_map<TKey, TAsset> _cache;
};

}  // namespace kor
