// What a tile is made from: a named recipe that builds a tile's object (its GridTile kind, its sprite
// set and parts) under a parent. The name is the key of the template in BuildingsAssetCollection and
// the base key of the tile's configuration. Templates are values: copies share the recipe.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kor {

class GridTile;

class GridTileTemplate {
public:
    // Adds the tile's components to a new, named object and returns its GridTile.
    using Recipe = std::function<GridTile&(engine::GameObject& object)>;

    GridTileTemplate(std::string name, Recipe recipe, bool canShowOnReadOnlyGrid = true, bool isRoad = false)
        : _name(std::move(name)), _recipe(std::move(recipe)), _canShowOnReadOnlyGrid(canShowOnReadOnlyGrid),
          _isRoad(isRoad) {}

    const std::string& Name() const { return _name; }
    // Whether a visited island shows tiles of this template.
    bool CanShowOnReadOnlyGrid() const { return _canShowOnReadOnlyGrid; }
    // Road tiles are shown as themselves on a visited island, every other tile through its wrapper.
    bool IsRoad() const { return _isRoad; }

    // A new object named after the template under `parent`, built by the recipe.
    GridTile& Instantiate(engine::Transform& parent) const;

private:
    std::string _name;
    Recipe _recipe;
    bool _canShowOnReadOnlyGrid;
    bool _isRoad;
};

}  // namespace kor
