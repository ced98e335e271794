/*
 * Builds the tiles of a visited island as looks without behaviour. Create assembles the object and
 * its drawing parts, and Initialize must follow to set the tile up and borrow the look of a
 * temporary tile. Sorting then publishes the resulting order to listeners.
 */
#include "islands/tiles/ReadOnlyWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/GridTileTemplate.h"
#include "islands/tiles/IReadOnlyTileBehaviour.h"

namespace kor {

ReadOnlyWrapper& ReadOnlyWrapper::Create(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    // The sprite set works on the renderer added just before it, so the renderer has to exist
    // first.
    auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
    auto& wrapper = object.AddComponent<ReadOnlyWrapper>();
    wrapper.SetGridTileSpriteRenderer(&set);
    return wrapper;
}

void ReadOnlyWrapper::Initialize(StorageDictionary storage, const GridTileTemplate& shown, IsometricGrid* isometricGrid,
                                 const GridTileContext& context, const GridTileProperties* properties, GridIndex index) {
    GridTile::Initialize(std::move(storage), isometricGrid, context, properties, index);
    _shownTemplate = shown.Name();
    // Made under an inactive object the shown tile never wakes: none of its behaviour runs.
    engine::GameObject& aside = engine::GameObject::Create("Look", GetTransform());
    aside.SetActive(false);
    const GridTile& look = shown.Instantiate(aside.GetTransform());
    CopyGridTilePrefab(look);
    // Runs before the temporary tile is destroyed, because it reads that tile. Without an
    // implementation this step is skipped and only the pictures are copied.
    if (context.readOnlyBehaviour != nullptr) context.readOnlyBehaviour->CopyBuildingBehaviour(*this, look, isometricGrid);
    engine::Object::Destroy(aside);
}

void ReadOnlyWrapper::UpdateSortingOrder() {
    GridTile::UpdateSortingOrder();
    // One above the tile's computed order: an offset of 100 and a computed 40 publish 141.
    _sortingOrder = OrderOffset() + GetSortingOrder(Index(), Size()) + 1;
    SortingOrderUpdatedEvent.Invoke(_sortingOrder);
}

}  // namespace kor
