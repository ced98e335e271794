// Tiles and their sprite sets: sorting orders of tiles and their parts, mirroring applied by the
// transform, hiding, pausing animations without frames, copying a sprite set, identifiers, the
// colour pulse, and the templates of the game's plain tile kinds.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "engine/render/SpriteAtlas.h"
#include "registry/Properties.h"
#include "islands/IslandsTestSupport.h"
#include "islands/tiles/ChildImage.h"
#include "islands/tiles/ChildSpriteRenderer.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/SpriteLibrary.h"

namespace kor {
namespace {

using testing::GridFixture;

// The harness is declared first, so it exists before the fixture's grid and tiles and is destroyed
// after them.
class GridTileTest : public ::testing::Test {
protected:
    engine::testing::Harness _harness;
    GridFixture _fixture;
};

TEST_F(GridTileTest, SortingOrdersOfTilesAndTheirParts) {
    // A 3 x 2 tile at (10, 4) with offset 5: 5 + (10 + 4 - 3) * 10 + 1 = 116; a part with offset 3
    // draws at 119 on the same layer.
    const char* config = "wide.type=scenery\nwide.blocksX=3\nwide.blocksY=2\nwide.surface=Grass\n";
    Properties properties(ConfigurationText{config}, OrderedStringDictionary());
    GridTile& tile = testing::PlainRecipe<Scenery>()(engine::GameObject::Create("wide"));
    tile.SetProperties(properties.GetProperties<GridTileProperties>("wide"));
    tile.SetOrderOffset(5);
    GridTileSpriteRenderer& set = *tile.GetGridTileSpriteRenderer();
    ChildSpriteRenderer& chimney = ChildSpriteRenderer::Create(tile.GetTransform(), "chimney", {10, 20, 0}, {}, 3);
    // The part joins the set before the tile gets its index, so that setting the index passes the
    // new order on to it.
    set.AddChild(chimney);
    tile.SetIndex({10, 4});
    EXPECT_EQ(set.SpriteRenderer()->SortingOrder(), 116);
    EXPECT_EQ(chimney.SpriteRenderer()->SortingOrder(), 119);
    EXPECT_EQ(chimney.SpriteRenderer()->SortingLayerId(), set.SpriteRenderer()->SortingLayerId());
    // The anchor is the cell with the largest u and v, and the tile extends towards smaller ones.
    // Three cells up to u = 10 cover 8 to 11 with the middle at 9.5, and two cells up to v = 4
    // cover 3 to 5 with the middle at 4.
    EXPECT_EQ(tile.Middle(), GridPoint(9.5f, 4));

    // Lower on the screen (larger u + v) draws in front; a wider tile at the same anchor behind.
    struct Case {
        GridIndex anchor;
        GridSize size;
        std::int32_t order;
    } orders[] = {{{0, 0}, {1, 1}, -10}, {{1, 0}, {1, 1}, 0}, {{0, 1}, {1, 1}, 0}, {{5, 5}, {2, 1}, 80}, {{5, 5}, {1, 2}, 90}};
    // The static form is (u + v - blocksX) * 10, without the tile's offset and the final 1. At (5,
    // 5) a 2 x 1 tile gets (10 - 2) * 10 = 80 and a 1 x 2 tile gets (10 - 1) * 10 = 90, so the
    // extent along v does not count.
    for (const Case& c : orders) EXPECT_EQ(GridTile::GetSortingOrder(c.anchor, c.size), c.order) << c.anchor.ToString();
}

TEST_F(GridTileTest, MirroringHidingAndPausing) {
    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& tile = _fixture.NewTile(grid, "pine");
    ChildSpriteRenderer& part = ChildSpriteRenderer::Create(tile.GetTransform(), "flag", {}, {}, 1);
    tile.GetGridTileSpriteRenderer()->AddChild(part);
    ASSERT_TRUE(grid.AddTileAt(tile, {3, 3}));

    tile.SetMirrored(true);
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, 1);  // flips only at the next transform update
    tile.UpdateTransform();
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, -1);
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().y, 1);

    // The part is switched off by hand first, to show that unhiding the tile does not restore an
    // earlier state.
    part.SpriteRenderer()->SetEnabled(false);
    tile.SetHidden(true);
    EXPECT_FALSE(tile.GetGridTileSpriteRenderer()->SpriteRenderer()->Enabled());
    tile.SetHidden(false);
    EXPECT_TRUE(tile.GetGridTileSpriteRenderer()->SpriteRenderer()->Enabled());
    EXPECT_TRUE(part.SpriteRenderer()->Enabled());  // shown again whatever it was before
    tile.SetCanHide(false);
    // A tile that may not hide ignores the request, and its flag stays false as well.
    tile.SetHidden(true);
    EXPECT_FALSE(tile.Hidden());

    // A part's animation without frames stays stopped when resumed.
    engine::GameObject& animated = engine::GameObject::Create("animated", tile.GetTransform());
    auto& renderer = animated.AddComponent<engine::SpriteRenderer>();
    auto& animation = animated.AddComponent<AnimatedSprite>(&renderer);
    // Playing on start is turned off, so that the resume below is the one thing that could set the
    // animation going.
    animation.SetPlayOnStart(false);
    ChildSpriteRenderer& still = animated.AddComponent<ChildSpriteRenderer>(&renderer, &animation, 0);
    still.SetPaused(false);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(GridTileTest, CopyingASpriteSetTakesOnlyCopyableParts) {
    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& source = _fixture.NewTile(grid, "oak");
    ASSERT_TRUE(grid.AddTileAt(source, {6, 6}));
    ChildSpriteRenderer& kept = ChildSpriteRenderer::Create(source.GetTransform(), "kept", {12, 34, 0}, {}, 2);
    ChildSpriteRenderer& local = ChildSpriteRenderer::Create(source.GetTransform(), "local", {1, 1, 0}, {}, 1);
    local.SetCanCopy(false);
    source.GetGridTileSpriteRenderer()->AddChild(kept);
    source.GetGridTileSpriteRenderer()->AddChild(local);
    // Both parts were added after the tile was placed, so the orders are worked out again before
    // they serve as the reference for the copy.
    source.UpdateSortingOrder();

    GridTile& preview = testing::PlainRecipe<Scenery>()(engine::GameObject::Create("preview"));
    // The preview stands far from the source. The copied part must keep its local offset of (12,
    // 34) whatever the position of its new parent.
    preview.GetTransform().SetPosition({500, 500, 0});
    preview.GetGridTileSpriteRenderer()->Copy(*source.GetGridTileSpriteRenderer());
    const auto& parts = preview.GetGridTileSpriteRenderer()->ChildSpriteRenderers();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Name(), "kept");
    EXPECT_FLOAT_EQ(parts[0]->GetTransform().LocalPosition().x, 12);
    EXPECT_FLOAT_EQ(parts[0]->GetTransform().LocalPosition().y, 34);
    // The list holds the common base of the parts. The cast is valid because the copy of a sprite
    // part is a sprite part again. Its order is the source's plus the part's offset of 2, although
    // the preview itself was never placed on a grid.
    EXPECT_EQ(static_cast<ChildSpriteRenderer*>(parts[0])->SpriteRenderer()->SortingOrder(),
              source.GetGridTileSpriteRenderer()->SpriteRenderer()->SortingOrder() + 2);
}

TEST_F(GridTileTest, InterfacePartsFollowTheSetToo) {
    // The atlas owns the texture and the two sprites cut from it, so it has to outlive the images
    // that show them.
    engine::SpriteAtlas atlas(std::make_unique<engine::Texture2D>(16, 8));
    const engine::Sprite* a = atlas.Add("a", {0, 0, 8, 8});
    const engine::Sprite* b = atlas.Add("b", {8, 0, 8, 8});
    engine::GameObject& object = engine::GameObject::Create("walker");
    auto& image = object.AddComponent<engine::Image>();
    ChildImage& still = object.AddComponent<ChildImage>(&image, nullptr);
    // Without an animation the part shows the first sprite of the list and has no use for the
    // second.
    still.SetSprites({b, a});
    EXPECT_EQ(image.GetSprite(), b);
    still.SetHidden(true);
    EXPECT_FALSE(image.Enabled());
    still.SetHidden(false);
    EXPECT_TRUE(image.Enabled());
    still.SetColor({1, 0, 0, 1});
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 1}));

    engine::GameObject& moving = engine::GameObject::Create("moving");
    auto& frames = moving.AddComponent<engine::Image>();
    auto& animation = moving.AddComponent<AnimatedSpriteImage>(&frames);
    animation.SetPlayOnStart(false);
    ChildImage& animated = moving.AddComponent<ChildImage>(&frames, &animation);
    animated.SetPaused(false);
    EXPECT_FALSE(animation.IsPlaying());  // no frames: stays stopped
    // With an animation the whole list becomes its frames. The same resume call that did nothing
    // before now starts it.
    animated.SetSprites({a, b});
    EXPECT_EQ(animation.GetSprites().size(), 2u);
    animated.SetPaused(false);
    EXPECT_TRUE(animation.IsPlaying());
    // The copy keeps the name of its source, and the position given is local to the new parent.
    ChildRenderer& copy = animated.CloneUnder(object.GetTransform(), {3, 4, 0});
    EXPECT_EQ(copy.Name(), "moving");
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition().x, 3);
}

TEST_F(GridTileTest, IdentifiersAndStoredValuesOfTheWrongKind) {
    // This is the form of a random version 4 identifier: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string first = GridTile::NewUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, guid)) << first;
    EXPECT_NE(first, GridTile::NewUniqueIdentifier());

    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& tile = _fixture.NewTile(grid, "pine");
    StorageDictionary stored;
    // Numbers are stored where a truth value and a text are expected. Neither is converted: the
    // tile stays unmirrored and gets a new identifier instead of "7".
    stored.Set(GridTile::MirroredKey, std::int32_t{1});
    stored.Set(GridTile::UniqueIdentifierKey, std::int32_t{7});
    tile.Deserialize(stored);
    EXPECT_FALSE(tile.Mirrored());
    EXPECT_TRUE(std::regex_match(tile.UniqueIdentifier(), guid));
    // The identifier is saved at the next save, into the same dictionary.
    EXPECT_EQ(tile.Serialize().InternalDictionary(), stored.InternalDictionary());
    // The handle used for loading sees the saved text in place of the number, because the tile
    // kept that dictionary and wrote into it rather than into a copy.
    EXPECT_EQ(stored.Get<std::string>(GridTile::UniqueIdentifierKey, ""), tile.UniqueIdentifier());
}

TEST_F(GridTileTest, APulseRunsOnTheAnimationClockAndEndsWhite) {
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    _harness.Step();
    const engine::Material* added = materials.GetMaterial(MaterialType::SpriteAddColor);
    const engine::Material* normal = materials.GetMaterial(MaterialType::SpriteTransparent);
    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& tile = _fixture.NewTile(grid, "pine");
    ChildSpriteRenderer& part = ChildSpriteRenderer::Create(tile.GetTransform(), "flag", {}, {}, 1);
    tile.GetGridTileSpriteRenderer()->AddChild(part);
    engine::SpriteRenderer& renderer = *tile.GetGridTileSpriteRenderer()->SpriteRenderer();
    tile.PulseColor({1, 0, 0, 1}, 0.5f);
    // The colour is added to the tile and its parts while the pulse runs.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(renderer.GetMaterial(), added);
    EXPECT_EQ(part.SpriteRenderer()->GetMaterial(), added);
    _harness.Step(15);  // 0.25 s: elapsed 0.125 of half 0.25
    // t is the ping-pong of the elapsed time itself, not a fraction of the pulse.
    EXPECT_NEAR(renderer.GetColor().r, 0.125f, 0.01f);
    // The material adds its colour to the sprite, so the pulse rises from black, which adds
    // nothing, towards red. At t = 0.125 red is 0.125 and green is still 0.
    EXPECT_EQ(renderer.GetColor().g, 0);
    // Together with the first 15 these are 65 frames, about 1.08 s, which is past 2 x 0.5 = 1 s.
    _harness.Step(50);  // past 2 x duration
    EXPECT_EQ(renderer.GetColor(), engine::Color::White());
    EXPECT_EQ(renderer.GetMaterial(), normal);
    EXPECT_EQ(part.SpriteRenderer()->GetMaterial(), normal);
    // Ten seconds is long enough for the pulse to be still running after three frames, when the
    // tile is switched off.
    tile.PulseColor({0, 1, 0, 1}, 10);
    _harness.Step(3);
    EXPECT_EQ(renderer.GetMaterial(), added);
    // Deactivating ends the pulse at once: colour and material are back before another frame has
    // run. Otherwise the tile would return with the adding material.
    tile.GetGameObject().SetActive(false);
    EXPECT_EQ(renderer.GetColor(), engine::Color::White());
    EXPECT_EQ(renderer.GetMaterial(), normal);
    // A pulse of no duration ends at once on the normal material (white added would show a white tile).
    tile.GetGameObject().SetActive(true);
    tile.PulseColor({0, 1, 0, 1}, 0);
    _harness.Step();
    EXPECT_EQ(renderer.GetMaterial(), normal);
    EXPECT_EQ(renderer.GetColor(), engine::Color::White());
}

TEST_F(GridTileTest, DestroyingAnUnplacedTileOnlyMarksAndDestroysIt) {
    IsometricGrid& grid = _fixture.MakeGrid();
    // The tile is made for the grid but not added to it, so the grid has nothing to remove and
    // raises no event.
    GridTile& preview = _fixture.NewTile(grid, "pine");
    int removed = 0;
    grid.GridTileRemovedEvent += IsometricGrid::GridTileEventHandler([&](GridTile*) { ++removed; });
    preview.DestroyTile();
    // The status is read before another frame is stepped, while the object can still be reached.
    EXPECT_EQ(preview.Status(), GridTile::GridTileStatus::Destroyed);
    EXPECT_EQ(removed, 0);
}

TEST_F(GridTileTest, TheGamesPlainTileKindsHaveTemplates) {
    Properties properties(OrderedStringDictionary{});
    PropertiesTileConfiguration configuration(properties);
    SpriteLibrary sprites;
    const auto templates = BuildingsAssetCollection::PlainTileTemplates(configuration, sprites);
    std::vector<std::string> names;
    for (const auto& entry : templates) names.push_back(entry->Name());
    // The test asks for the presence of these names, so further templates and their order are free
    // to change.
    for (const char* expected : {"sceneryPine", "sceneryPalm", "Road", "BuySign", "ExpansionChest",
                                 "airshipPlatform"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    // Here each template is checked, not just the six named above: its road flag has to agree with
    // what the configuration says about the same name.
    for (const auto& entry : templates) EXPECT_EQ(entry->IsRoad(), properties.HasProperties(entry->Name(), "road"));
}

}  // namespace
}  // namespace kor
