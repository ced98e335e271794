/*
 * Builds an island's ground, its grid with the stored tiles and a fixed camera as child objects,
 * all in one call to Show. The layout is loaded first, since the ground, the grid and the framing
 * are taken from it. The grid has to exist before the camera, because it turns the middle of the
 * owned land into the world position the camera is placed over.
 */
#include "islands/setup/StaticIslandView.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/BackgroundLoader.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

StaticIslandView::StaticIslandView() : _sprites(std::make_unique<SpriteLibrary>()) { SetReceivesFrameCalls(false); }

// Defined here because the header only declares SpriteLibrary, and unique_ptr needs the complete
// type to delete it.
StaticIslandView::~StaticIslandView() = default;

bool StaticIslandView::Show(IslandId island, StorageDictionary islandStorage, const GridTileContext& context) {
    std::optional<IslandSetup> layout = IslandLayoutReader::Load(island);
    if (!layout) return false;
    IslandGround::RegisterSortingLayers();

    // An existing collection is reused; a missing one can be made only with a configuration.
    if (!BuildingsAssetCollection::IsAvailable() && context.configuration != nullptr) {
        engine::GameObject::Create("BuildingsAssetCollection", GetTransform())
            .AddComponent<BuildingsAssetCollection>(
                BuildingsAssetCollection::PlainTileTemplates(*context.configuration, *_sprites));
    }

    engine::GameObject& gridObject = engine::GameObject::Create(layout->IslandName(), GetTransform());
    // The layout's background pictures, or its ground drawn cell by cell from the surfaces.
    if (!layout->BackgroundImages().empty()) {
        engine::GameObject& background = engine::GameObject::Create("Background", GetTransform());
        background.AddComponent<BackgroundLoader>().Initialize(layout->BackgroundImages(), layout->XBackgroundImages(),
                                                              std::string(IslandGround::GroundLayer));
    } else {
        gridObject.AddComponent<IslandGround>().Build(*layout, *_sprites);
    }
    _grid = &gridObject.AddComponent<IsometricGrid>();
    _grid->Initialize(islandStorage.GetStorageDict("IsometricGrid"), *layout, context, false);

    // Over the middle of the blocks the player owns from the start (the whole grid's without any).
    GridPoint low(static_cast<float>(layout->Size().u), static_cast<float>(layout->Size().v)), high(0, 0);
    // Grows a box around the owned blocks, each 8 x 8 cells. Blocks (1,1) and (2,1) give low (8,8)
    // and high (24,16), so the camera centres on cell (16,12).
    for (const IslandSetup::Expansion& block : layout->Expansions()) {
        if (!block.InitiallyUnlocked) continue;
        low = {std::min(low.U, block.Index.u * 8.0f), std::min(low.V, block.Index.v * 8.0f)};
        high = {std::max(high.U, block.Index.u * 8.0f + 8), std::max(high.V, block.Index.v * 8.0f + 8)};
    }
    // With no owned block high is still (0,0), which selects the whole grid: 40 x 40 cells centre
    // on (20,20).
    if (high.U <= low.U) low = GridPoint(0, 0), high = GridPoint(static_cast<float>(layout->Size().u), static_cast<float>(layout->Size().v));
    const engine::Vector3 centre = _grid->GetWorldPositionForGridPoint(GridPoint::Lerp(low, high, 0.5f));

    engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera", GetTransform());
    cameraObject.GetTransform().SetPosition({centre.x, centre.y, -10});
    _camera = &cameraObject.AddComponent<engine::Camera>();
    // Wide enough for the whole of that land with a margin of water and beach around it.
    const float cells = (high.U - low.U) + (high.V - low.V);
    const float aspect = engine::Screen::Height() > 0
                             ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height())
                             : 16.0f / 9.0f;
    // The land's diamond is cells x 50 units wide and cells x 25 high; the camera's size is a half-height.
    const float fit = std::max(cells * IsometricGrid::ElementSize.y * 0.25f,
                               cells * IsometricGrid::ElementSize.x * 0.25f / aspect);
    _camera->SetOrthographicSize(std::max(OrthographicSize, fit * 1.15f));
    _camera->SetBackgroundColor(engine::Color::FromColor32({38, 110, 160, 255}));
    engine::Log::Info("Showing " + layout->IslandName() + " with " + std::to_string(_grid->Tiles().size()) + " tiles");
    return true;
}

}  // namespace kor
