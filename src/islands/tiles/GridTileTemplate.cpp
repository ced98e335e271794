/*
 * Creates the named object under the parent and lets the recipe turn it into a tile.
 */
#include "islands/tiles/GridTileTemplate.h"

#include "engine/core/GameObject.h"

namespace kor {

GridTile& GridTileTemplate::Instantiate(engine::Transform& parent) const {
    engine::GameObject& object = engine::GameObject::Create(_name, parent);
    return _recipe(object);
}

}  // namespace kor
