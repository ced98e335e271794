// What the grid and the tile templates need of the game's configuration: the configuration object of
// a tile kind by its base key, and the base keys of a configuration type. The properties registry
// builds on the islands, so the composition root hands the islands an implementation over it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kor {

class GridTileProperties;

class ITileConfiguration {
public:
    virtual ~ITileConfiguration() = default;
    // The tile kind's configuration, or none (after the registry's error) when there is none.
    virtual const GridTileProperties* GetGridTileProperties(std::string_view baseKey) = 0;
    // The base keys whose "type" is exactly `type`, in the configuration's order.
    virtual std::vector<std::string> BaseKeysWithType(std::string_view type) = 0;
};

}  // namespace kor
