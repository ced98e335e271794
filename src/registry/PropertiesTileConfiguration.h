// The islands' view of the properties registry: tile configurations by base key and the base keys
// of a type. Made by the composition root, which owns the registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registry/Properties.h"
#include "islands/tiles/ITileConfiguration.h"

namespace kor {

class PropertiesTileConfiguration final : public ITileConfiguration {
public:
    // The registry is not owned and outlives this view.
    explicit PropertiesTileConfiguration(Properties& properties) : _properties(&properties) {}

    const GridTileProperties* GetGridTileProperties(std::string_view baseKey) override {
        return _properties->GetProperties<GridTileProperties>(baseKey);
    }
    std::vector<std::string> BaseKeysWithType(std::string_view type) override {
        return _properties->GetBaseKeysWithType(type);
    }

private:
    Properties* _properties;  // not owned
};

}  // namespace kor
