// A visited island's buildings, built read-only from the game's own building templates: each copy
// knows its kind; a decoration gets no upgrade sign; an upgradable landmark gets both its sparkles
// with their pulses and its sign (showing the stored level against the maximum, sorted over the
// copy); a landmark finds the buildings within its stored boost radius (none without one).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "buildings/BuildingTemplates.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/upgradesign/UpgradeSign.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ReadOnlyWrapper.h"
#include "online/visiting/ReadOnlyBuildingBehaviour.h"
#include "online/visiting/VisitingLandmarkView.h"
#include "online/visiting/VisitingUpgradableBuildingView.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"

namespace kor {
namespace {

using Kind = ReadOnlyWrapper::BuildingType;

// Describes the five building types from which SetUp makes the templates; Visit then lays out a
// save of them as a read-only grid, and the tests inspect the copies. Lists hold one value per
// level: the tower has three boost values and two upgrade prices, so its levels run from 0 to 2.
// The statue has no upgrade price and a single level. Its configured radius of 1 matters in the
// last test, which expects 0 because the save holds none.
constexpr const char* Config =
    "flowers.type=decoration\nflowers.blocksX=1\nflowers.blocksY=1\nflowers.surface=Grass\nflowers.constructionCost=Cash,10\n"
    "flowers.happiness=[1]\n"
    "shop.type=commercial\nshop.blocksX=1\nshop.blocksY=1\nshop.surface=Grass\nshop.constructionCost=Cash,100\n"
    "shop.profitCash=[100,200]\nshop.profitDurationSeconds=60\nshop.jobs=[4,5]\nshop.upgradeCash=[100]\n"
    "house.type=residential\nhouse.blocksX=1\nhouse.blocksY=1\nhouse.surface=Grass\nhouse.constructionCost=Cash,100\n"
    "house.people=[10,20]\nhouse.upgradeCash=[100]\n"
    "tower.type=landmark\ntower.surface=Grass\ntower.constructionCost=Gold,10\ntower.blocksX=2\ntower.blocksY=2\n"
    "tower.boostPercentage=[10,15,20]\ntower.boostTiles=[2,3,3]\ntower.happiness=[30,40,50]\ntower.upgradeCash=[100,200]\n"
    "statue.type=landmark\nstatue.surface=Grass\nstatue.constructionCost=Gold,10\nstatue.blocksX=1\nstatue.blocksY=1\n"
    "statue.boostPercentage=[20]\nstatue.boostTiles=[1]\nstatue.happiness=[10]\n";

// Holds what the grid needs to build read-only copies without the rest of the game: configuration,
// sprites, overlays, the two template collections and the read-only behaviour. Each test has to
// call Visit before it uses At.
class ReadOnlyBuildingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _properties = std::make_unique<Properties>(ConfigurationText{Config}, OrderedStringDictionary());
        _configuration = std::make_unique<PropertiesTileConfiguration>(*_properties);
        _overlays = &loader_scene::CreateCanvas("OverlayCanvas", 5).AddComponent<OverlayManager>();
        // The templates are moved, not copied, into the vector that the collection takes over.
        // Entries without a template are passed on as empty ones.
        std::vector<std::optional<GridTileTemplate>> templates;
        for (std::optional<GridTileTemplate>& building : BuildingTemplates::Of(*_configuration, _sprites, _overlays))
            templates.push_back(std::move(building));
        engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(&_sprites));
    }
    void TearDown() override {
        // The grid exists only once Visit has run. It was given raw pointers to members of this
        // fixture, so it is destroyed, and a frame run, while they and the storage are still
        // there.
        if (_grid != nullptr) engine::Object::Destroy(_grid->GetGameObject());
        _harness.Step();
        StorageController::Shutdown();
    }

    // Builds one building's save entry in the nested form the grid reads: the template name and
    // index outside, the tile's own state inside. The name must be one from Config.
    static StorageDictionary Entry(const char* name, GridIndex index, std::int32_t level,
                                   std::optional<std::int32_t> boostTiles = std::nullopt) {
        StorageDictionary entry;
        entry.Set(IsometricGrid::PrefabNameKey, std::string(name));
        entry.Set(IsometricGrid::GridTileIndexKey, index.Serialize());
        StorageDictionary tile;
        tile.Set(GridTile::MirroredKey, false);
        tile.Set(GridTile::UniqueIdentifierKey, std::string(name) + "-" + index.ToString());
        tile.Set("level", level);
        // Without a value the key is left out altogether, which is different from storing a radius
        // of 0; the statue relies on this.
        if (boostTiles) tile.Set("CurrentBoostTiles", *boostTiles);
        entry.Set(IsometricGrid::GridTileKey, tile);
        return entry;
    }
    // A visited island: a tower with a boost radius of 2, a shop and flowers within it, a house
    // beyond it, and a statue without a stored radius.
    void Visit() {
        // The shop and the flowers each lie two cells from the tower's index, the house eight and
        // six. The tower is stored at level 1 with radius 2, while Config lists 3 for that level,
        // so a radius taken from the configuration would be noticed.
        StorageDictionary save;
        save.Set("(3,3)", Entry("tower", {3, 3}, 1, 2));
        save.Set("(5,3)", Entry("shop", {5, 3}, 1));
        save.Set("(3,5)", Entry("flowers", {3, 5}, 0));
        save.Set("(11,9)", Entry("house", {11, 9}, 1));
        save.Set("(8,1)", Entry("statue", {8, 1}, 0));
        // Indices run from (0,0) to (11,9), which puts the house in the last cell. All 120 cells
        // are grass, the surface each building in Config asks for.
        const GridSize size(12, 10);
        IslandSetup layout(IslandId::Island01, 0, size,
                           std::vector<SurfaceType>(static_cast<std::size_t>(size.u * size.v), SurfaceType::Grass), {});
        _grid = &engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        _grid->Initialize(save, layout,
                          GridTileContext{.configuration = _configuration.get(), .overlayManager = _overlays,
                                          .readOnlyBehaviour = &_behaviour},
                          true);
        // Lets the newly created components have a frame before a test looks at them.
        _harness.Step();
    }
    // The index must hold a building from Visit. A wrong kind of tile is reported with EXPECT
    // because ASSERT needs a function that returns void.
    ReadOnlyWrapper& At(GridIndex index) {
        auto* wrapper = dynamic_cast<ReadOnlyWrapper*>(_grid->GetTileAt(index));
        EXPECT_NE(wrapper, nullptr);
        return *wrapper;
    }

    // Members are destroyed in reverse order, so the harness outlasts the rest, and the
    // configuration goes before the properties it was built from. Keep that order when adding a
    // field.
    engine::testing::Harness _harness;
    SpriteLibrary _sprites;
    std::unique_ptr<Properties> _properties;
    std::unique_ptr<PropertiesTileConfiguration> _configuration;
    OverlayManager* _overlays = nullptr;
    ReadOnlyBuildingBehaviour _behaviour;
    IsometricGrid* _grid = nullptr;
};

TEST_F(ReadOnlyBuildingsTest, EachCopyKnowsItsKindAndCarriesTheIconsOfAVisit) {
    Visit();
    const std::pair<GridIndex, Kind> kinds[] = {
        {{3, 3}, Kind::Landmark}, {{5, 3}, Kind::Commercial}, {{3, 5}, Kind::Decoration},
        {{11, 9}, Kind::Residential}, {{8, 1}, Kind::Landmark}};
    for (const auto& [index, kind] : kinds) {
        SCOPED_TRACE(index.ToString());
        ReadOnlyWrapper& copy = At(index);
        EXPECT_EQ(copy.Type(), kind);
        EXPECT_NE(copy.GetGameObject().GetComponent<GridTileIconManager>(), nullptr);
    }
}

TEST_F(ReadOnlyBuildingsTest, ADecorationHasNoSignAndAnUpgradableLandmarkHasBothViews) {
    Visit();
    ReadOnlyWrapper& flowers = At({3, 5});
    EXPECT_EQ(flowers.GetGameObject().GetComponent<VisitingUpgradableBuildingView>(), nullptr);
    EXPECT_EQ(flowers.GetGameObject().GetComponent<VisitingLandmarkView>(), nullptr);

    ReadOnlyWrapper& tower = At({3, 3});
    auto* sign = tower.GetGameObject().GetComponent<VisitingUpgradableBuildingView>();
    auto* landmark = tower.GetGameObject().GetComponent<VisitingLandmarkView>();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(landmark, nullptr);
    // The sign moved onto the copy and shows the stored level of the two.
    ASSERT_NE(sign->Sign(), nullptr);
    EXPECT_EQ(sign->Sign()->GetTransform().Parent(), &tower.GetTransform());
    // Level 1 comes from the save, and the maximum of 2 from the tower's two upgrade prices.
    EXPECT_EQ(sign->ShownLevel(), 1);
    EXPECT_EQ(sign->ShownMaximumLevel(), 2);
    // The shop's sign too: the three city kinds and landmarks get one.
    EXPECT_NE(At({5, 3}).GetGameObject().GetComponent<VisitingUpgradableBuildingView>(), nullptr);
}

TEST_F(ReadOnlyBuildingsTest, ALandmarkPulsesTheBuildingsWithinItsStoredRadiusOnly) {
    Visit();
    auto* tower = At({3, 3}).GetGameObject().GetComponent<VisitingLandmarkView>();
    ASSERT_NE(tower, nullptr);
    // The stored 2 wins over the 3 that Config gives for level 1.
    EXPECT_EQ(tower->BoostRadius(), 2);
    std::vector<ReadOnlyWrapper*> inRange;
    for (const auto& handle : tower->BuildingsInRange()) inRange.push_back(handle.Get());
    // Both lists are sorted by address, since the order in which buildings are found does not
    // matter here. The expected list also shows that the tower does not count itself.
    std::sort(inRange.begin(), inRange.end());
    std::vector<ReadOnlyWrapper*> expected{&At({5, 3}), &At({3, 5})};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(inRange, expected);
    // A play pulses the landmark at once and the buildings in range half a second later.
    auto colour = [this](GridIndex index) { return At(index).GetGridTileSpriteRenderer()->SpriteRenderer()->GetColor(); };
    // Taken before the play, so that each later check compares a building with its own resting
    // colour and needs no fixed colour values.
    const engine::Color towerBefore = colour({3, 3}), shopBefore = colour({5, 3}), houseBefore = colour({11, 9});
    tower->OnParticlesPlayed();
    // Ten steps of 0.03 s make 0.3 s: the tower's pulse is under way, while the shop still waits
    // for its half second.
    _harness.Step(10, 0.03f);
    EXPECT_NE(colour({3, 3}), towerBefore);
    EXPECT_EQ(colour({5, 3}), shopBefore);
    // Now 0.6 s have passed, so the shop is 0.1 s into its pulse. The house lies outside the
    // radius and must keep its colour.
    _harness.Step(10, 0.03f);
    EXPECT_NE(colour({5, 3}), shopBefore);
    EXPECT_EQ(colour({11, 9}), houseBefore);
    // Without a stored radius a landmark pulses only itself.
    auto* statue = At({8, 1}).GetGameObject().GetComponent<VisitingLandmarkView>();
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->BoostRadius(), 0);
    EXPECT_TRUE(statue->BuildingsInRange().empty());
}

}  // namespace
}  // namespace kor
