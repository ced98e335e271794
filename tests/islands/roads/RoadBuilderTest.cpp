// The road builder: taps change previews and marks, confirm makes them real, cancel throws them
// away, and the road events follow the grid.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "islands/input/IslandInput.h"
#include "presentation/hud/OverlayManager.h"
#include "foundation/messaging/GameEvents.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/roads/RoadPrefabsAssetCollection.h"
#include "islands/roads/RoadsTestSupport.h"
#include "presentation/MaterialAssetCollection.h"

namespace kor {
namespace {

using testing::RoadsFixture;
using Sound = RoadsFixture::Sound;
using Status = GridTile::GridTileStatus;

constexpr GridIndex Cell{4, 4};
constexpr RoadType None = RoadType::None;
constexpr Sound Build{Clip::PlaceRoad, false};
constexpr Sound Demolish{Clip::Demolish, true};

class RoadBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        builder.RoadBuiltEvent += [this](Road*) { ++built; };
        builder.RoadRemovedEvent += [this](Road*) { ++removed; };
        builder.RoadsAppliedEvent += [this](std::int32_t a, std::int32_t r) { applied.emplace_back(a, r); };
    }

    // Taps the cell once per kind given, each in its own mode.
    void Taps(std::initializer_list<RoadType> kinds, GridIndex cell = Cell) {
        for (RoadType kind : kinds) {
            builder.BeginRoad(kind);
            builder.PlaceRoad(cell);
        }
    }
    RoadType PreviewKind(GridIndex cell = Cell) {
        Road* preview = builder.PreviewAt(cell);
        return preview != nullptr ? preview->RoadType() : None;
    }
    static engine::Color ColorOf(const Road& road) {
        return road.GetGridTileSpriteRenderer()->SpriteRenderer()->GetColor();
    }
    // How the road's picture, and its foreground where it has one, combine with the tint.
    static engine::ColorMode ModeOf(const Road& road) {
        return engine::Material::ModeOf(road.GetGridTileSpriteRenderer()->SpriteRenderer()->GetMaterial());
    }
    static engine::ColorMode ForegroundModeOf(const Road& road) {
        return engine::Material::ModeOf(road.ForegroundRenderer()->GetMaterial());
    }

    engine::testing::Harness harness;
    MaterialAssetCollection& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    RoadsFixture fixture{/*withRoadOverPath=*/false};
    IsometricGrid& grid = fixture.MakeGrid();
    RoadBuilder& builder = fixture.MakeBuilder(grid);
    int built = 0, removed = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> applied;
};

// Every row of the tap table: what stands on the cell, the taps (each with its kind; None is
// demolition), and then the cell's preview, whether the existing road is marked, its look, and the
// sound of the last tap.
TEST_F(RoadBuilderTest, EachTapFollowsTheFirstMatchingRowOfTheTable) {
    enum class Look { Normal, Marked, Hidden };
    struct Case {
        const char* name;
        RoadType existing;
        std::vector<RoadType> taps;
        RoadType preview;
        bool marked;
        Look look;
        std::optional<Sound> sound;
    };
    const std::vector<Case> cases{
        {"demolish a preview over a road", RoadType::Road, {RoadType::River, None}, None, false, Look::Normal, Demolish},
        {"demolish a marked road again", RoadType::Road, {None, None}, None, false, Look::Normal, Build},
        {"demolish an existing road", RoadType::Road, {None}, None, true, Look::Marked, Demolish},
        {"demolish an empty cell", None, {None}, None, false, Look::Normal, std::nullopt},
        {"same kind twice on an empty cell", None, {RoadType::Road, RoadType::Road}, None, false, Look::Normal, Demolish},
        {"crossing taken back to the road", RoadType::Road, {RoadType::River, RoadType::River}, None, false, Look::Normal,
         Demolish},
        {"preview crossed with another kind", None, {RoadType::Road, RoadType::River}, RoadType::RoadOverWater, false,
         Look::Normal, Build},
        {"crossing crossed back", None, {RoadType::Road, RoadType::River, RoadType::River}, RoadType::Road, false,
         Look::Normal, Build},
        {"crossing without a template", None, {RoadType::Road, RoadType::Path}, RoadType::Road, false, Look::Normal,
         std::nullopt},
        {"marked road tapped with its kind", RoadType::Road, {None, RoadType::Road}, None, false, Look::Normal, Build},
        {"marked road tapped with another kind", RoadType::Road, {None, RoadType::Path}, RoadType::Path, true,
         Look::Hidden, Build},
        {"existing road tapped with its own kind", RoadType::Road, {RoadType::Road}, None, true, Look::Marked, Build},
        {"existing road crossed", RoadType::Road, {RoadType::River}, RoadType::RoadOverWater, true, Look::Hidden, Build},
        {"empty cell", None, {RoadType::Path}, RoadType::Path, false, Look::Normal, Build},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        builder.CancelRoads();
        for (const auto& [index, tile] : std::unordered_map<GridIndex, GridTile*>(grid.Tiles())) tile->DestroyTile();
        Road* existing = c.existing != None ? fixture.PlaceRoad(grid, c.existing, Cell) : nullptr;
        fixture.sounds.clear();
        for (RoadType tap : c.taps) Taps({tap});
        EXPECT_EQ(PreviewKind(), c.preview);
        EXPECT_EQ(builder.MarkedAt(Cell) != nullptr, c.marked);
        if (existing != nullptr) {
            const engine::Color expected = c.look == Look::Normal   ? RoadBuilder::NormalColor
                                           : c.look == Look::Marked ? RoadBuilder::RemoveColor
                                                                    : RoadBuilder::HiddenColor;
            EXPECT_EQ(ColorOf(*existing), expected);
            // Marked and hidden roads are drawn in greyscale under the tint, with their own pictures.
            EXPECT_EQ(ModeOf(*existing), c.look != Look::Normal ? engine::ColorMode::GreyscaleTint : engine::ColorMode::Tint);
            EXPECT_GE(fixture.MainIndex(RoadsFixture::Shown(*existing)), 0);
        }
        if (Road* preview = builder.PreviewAt(Cell)) {
            EXPECT_EQ(ColorOf(*preview), RoadBuilder::PreviewColor);
            EXPECT_EQ(ModeOf(*preview), engine::ColorMode::GreyscaleTint);
            if (preview->ForegroundRenderer() != nullptr) {
                EXPECT_EQ(ForegroundModeOf(*preview), engine::ColorMode::GreyscaleTint);
            }
            EXPECT_GE(fixture.MainIndex(RoadsFixture::Shown(*preview)), 0);
            EXPECT_EQ(preview->Status(), Status::Preview);
            EXPECT_EQ(grid.GetTileAt(Cell), existing);  // the preview is not on the grid
        }
        // The sounds of the taps before the last are checked by the rows they stand for.
        if (c.sound) {
            ASSERT_FALSE(fixture.sounds.empty());
            EXPECT_EQ(fixture.sounds.back(), *c.sound);
        } else {
            EXPECT_EQ(fixture.sounds.size(), c.taps.size() - 1);
        }
    }
}

TEST_F(RoadBuilderTest, ARefusedPreviewStillPlaysItsSound) {
    struct Case {
        const char* name;
        GridIndex cell;
        RoadType kind;
    };
    fixture.Place(grid, "pine", {2, 2});
    for (const Case& c : std::vector<Case>{{"road on water", {3, 0}, RoadType::Road},
                                           {"river on land", {3, 3}, RoadType::River},
                                           {"locked cell", {9, 7}, RoadType::Road},
                                           {"another tile", {2, 2}, RoadType::Road}}) {
        SCOPED_TRACE(c.name);
        fixture.sounds.clear();
        Taps({c.kind}, c.cell);
        EXPECT_EQ(builder.PreviewAt(c.cell), nullptr);
        EXPECT_EQ(fixture.sounds, std::vector<Sound>{Build});
    }
    Taps({RoadType::Road}, {20, 20});  // outside the grid: nothing at all
    EXPECT_EQ(fixture.sounds.size(), 1u);
    EXPECT_FALSE(builder.HasChanges());
}

// The road kinds that exist are the road prefabs, which the tile collection places beside itself from
// its road templates (a template of no kind's name, or one that is no road, is none); the builder
// previews only their kinds: without the prefabs it previews nothing, whatever the tile collection holds.
TEST_F(RoadBuilderTest, OnlyTheKindsOfTheRoadPrefabsArePreviewed) {
    ASSERT_TRUE(RoadPrefabsAssetCollection::IsAvailable());
    const RoadPrefabsAssetCollection& prefabs = *RoadPrefabsAssetCollection::Instance();
    for (RoadType kind : {RoadType::Road, RoadType::Path, RoadType::River, RoadType::RoadOverWater, RoadType::PathOverWater}) {
        ASSERT_TRUE(prefabs.ContainsAsset(kind)) << ToString(kind);
        EXPECT_EQ(prefabs.GetAsset(kind)->Name(), ToString(kind));
    }
    EXPECT_FALSE(prefabs.ContainsAsset(RoadType::RoadOverPath));  // no template in this fixture
    EXPECT_EQ(prefabs.Assets().size(), 5u);  // the pine is no road

    std::vector<std::optional<GridTileTemplate>> templates;
    templates.emplace_back(GridTileTemplate("Road", nullptr, true, true));
    templates.emplace_back(GridTileTemplate("Path", nullptr, true, false));  // not a road template
    templates.emplace_back(GridTileTemplate("Bridge", nullptr, true, true));  // no kind of that name
    templates.emplace_back(std::nullopt);
    const auto entries = RoadPrefabsAssetCollection::Of(templates);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->Key(), RoadType::Road);

    Taps({RoadType::Path}, {2, 2});
    EXPECT_NE(builder.PreviewAt({2, 2}), nullptr);
    engine::Object::Destroy(prefabs.GetGameObject());
    harness.Step();
    Taps({RoadType::Road});
    EXPECT_EQ(builder.PreviewAt(Cell), nullptr);
}

TEST_F(RoadBuilderTest, ApplyBuildsPreviewsRemovesMarksAndCountsWhatItDid) {
    Road* old = fixture.PlaceRoad(grid, RoadType::Road, {2, 2});
    fixture.PlaceRoad(grid, RoadType::Road, {2, 3});
    grid.Serialize();  // both in the save, as roads laid before are
    built = 0;
    Taps({RoadType::Road}, {4, 4});
    Taps({RoadType::Road}, {4, 5});
    Taps({None}, {2, 2});
    EXPECT_TRUE(builder.HasChanges());
    EXPECT_TRUE(builder.IsBuildingRoad());
    builder.ApplyRoads();
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_FALSE(builder.HasChanges());
    EXPECT_EQ(applied, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}}));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(old->Status(), Status::Destroyed);
    EXPECT_EQ(builder.Roads().size(), 3u);
    auto* laid = dynamic_cast<Road*>(grid.GetTileAt({4, 4}));
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->Status(), Status::Created);
    EXPECT_EQ(ColorOf(*laid), RoadBuilder::NormalColor);
    EXPECT_EQ(laid->SpriteIndex(), 1);
    // Its colours back, with its new neighbour.
    EXPECT_EQ(fixture.MainIndex(RoadsFixture::Shown(*laid)), 1);
    EXPECT_EQ(ModeOf(*laid), engine::ColorMode::Tint);
    // The save holds the new roads and no longer the one taken up.
    EXPECT_EQ(fixture.MakeGrid(grid.Storage()).FindAll<Road>().size(), 3u);
    // Confirm with nothing to do still saves and reports none.
    builder.BeginRoad(RoadType::Road);
    builder.ApplyRoads();
    EXPECT_EQ(applied.back(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
}

TEST_F(RoadBuilderTest, ApplyCreditsOnlyTheRoadsActuallyBuilt) {
    Taps({RoadType::Road}, {4, 4});
    Taps({RoadType::Road}, {5, 5});
    Road* marked = fixture.PlaceRoad(grid, RoadType::Road, {2, 2});
    Taps({None}, {2, 2});
    // While editing, another part of the game takes a previewed cell and removes the marked road.
    fixture.Place(grid, "pine", {5, 5});
    marked->DestroyTile();
    built = removed = 0;
    builder.ApplyRoads();
    EXPECT_EQ(applied, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_NE(dynamic_cast<Scenery*>(grid.GetTileAt({5, 5})), nullptr);
}

TEST_F(RoadBuilderTest, CancelThrowsEverythingAwayAndNeighboursSeeTheGridAgain) {
    Road* road = fixture.PlaceRoad(grid, RoadType::Road, {4, 4});
    Road* other = fixture.PlaceRoad(grid, RoadType::Road, {2, 2});
    Taps({RoadType::Road}, {4, 5});
    Taps({RoadType::River}, {2, 2});
    EXPECT_EQ(road->SpriteIndex(), 1);  // joined to the preview
    EXPECT_EQ(ColorOf(*other), RoadBuilder::HiddenColor);
    builder.CancelRoads();
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_FALSE(builder.HasChanges());
    EXPECT_EQ(road->SpriteIndex(), 0);
    EXPECT_EQ(ColorOf(*other), RoadBuilder::NormalColor);
    EXPECT_EQ(grid.GetTileAt({4, 5}), nullptr);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(builder.Roads().size(), 2u);
}

TEST_F(RoadBuilderTest, PreviewsAndMarksSurviveSwitchingKindsAndStopBuilding) {
    Taps({RoadType::Road}, {4, 4});
    builder.BeginRoad(RoadType::Path);
    builder.StopBuilding();
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_EQ(builder.CurrentRoadType(), None);
    EXPECT_EQ(PreviewKind({4, 4}), RoadType::Road);
}

TEST_F(RoadBuilderTest, TheWorldMapsCloseRequestEndsEditingAndKeepsWhatWasLaid) {
    fixture.PlaceRoad(grid, RoadType::Road, {6, 6});
    Taps({RoadType::Road}, {4, 4});
    builder.BeginRoad(None);
    builder.PlaceRoad({6, 6});
    const int worldMapIsland = 0;
    GameEvents::Invoke(OrlimShouldCloseEvent{&worldMapIsland});
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_EQ(builder.CurrentRoadType(), None);
    EXPECT_EQ(PreviewKind({4, 4}), RoadType::Road);
    EXPECT_NE(builder.MarkedAt({6, 6}), nullptr);
    // Taps no longer change anything; the next confirm applies what waited.
    builder.PlaceRoad({3, 3});
    EXPECT_EQ(builder.PreviewAt({3, 3}), nullptr);
    builder.BeginRoad(RoadType::Road);
    builder.ApplyRoads();
    EXPECT_NE(dynamic_cast<Road*>(grid.GetTileAt({4, 4})), nullptr);
    EXPECT_EQ(grid.GetTileAt({6, 6}), nullptr);
    // A builder gone with its island hears no more requests.
    engine::Object::Destroy(builder);
    harness.Step();
    GameEvents::Invoke(OrlimShouldCloseEvent{&worldMapIsland});
}

TEST_F(RoadBuilderTest, RoadsLaidAnywhereRaiseTheEventsAndKeepTheCount) {
    Road* a = fixture.PlaceRoad(grid, RoadType::Road, {1, 1});
    fixture.PlaceRoad(grid, RoadType::RoadOverWater, {1, 2});
    fixture.PlaceRoad(grid, RoadType::Path, {6, 6});
    EXPECT_EQ(built, 3);
    auto sharing = [](RoadType kind) { return [kind](const Road& r) { return (r.RoadType() & kind) != RoadType::None; }; };
    EXPECT_EQ(builder.GetRoadCount(sharing(RoadType::Road)), 2);
    EXPECT_EQ(builder.GetRoadCount(sharing(RoadType::River)), 1);
    EXPECT_FALSE(builder.RoadExists(sharing(RoadType::RoadOverPath & RoadType::River)));
    a->DestroyTile();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(builder.GetRoadCount(sharing(RoadType::Road)), 1);
}

TEST_F(RoadBuilderTest, AStartingBuilderFindsTheStoredRoadsAndTheirPictures) {
    fixture.PlaceRoad(grid, RoadType::Road, {1, 1});
    fixture.PlaceRoad(grid, RoadType::Road, {1, 2});
    grid.Serialize();
    IsometricGrid& again = fixture.MakeGrid(grid.Storage());
    RoadBuilder& second = fixture.MakeBuilder(again);
    ASSERT_EQ(second.Roads().size(), 2u);
    auto* first = dynamic_cast<Road*>(again.GetTileAt({1, 1}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SpriteIndex(), 1);
}

// While roads are laid or demolished, taps reach the road builder and not the island's tiles (nor
// its overlays): the switch is held once from the first kind chosen, through changes of kind, until
// the editing stops or the island closes; another holder keeps tiles off after it.
TEST_F(RoadBuilderTest, TileTapsAreOffWhileRoadsAreEdited) {
    auto& input = grid.GetGameObject().AddComponent<IslandInput>();
    auto& overlays = engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    builder.Initialize(grid, &input, &overlays, fixture.Context());
    const auto off = [&] { return input.IslandInteractionDisabled() && overlays.InteractionDisabled(); };

    builder.BeginRoad(RoadType::Road);
    builder.BeginRoad(RoadType::Path);
    builder.BeginRoad(None);  // demolition
    EXPECT_TRUE(off());
    builder.StopBuilding();
    EXPECT_FALSE(input.IslandInteractionDisabled());
    EXPECT_FALSE(overlays.InteractionDisabled());

    const int airship = 0;
    input.PushDisableIslandInteractionRequest(&airship);
    builder.BeginRoad(RoadType::Road);
    builder.StopBuilding();
    EXPECT_TRUE(input.IslandInteractionDisabled());
    input.PopDisableIslandInteractionRequest(&airship);

    builder.BeginRoad(RoadType::River);
    EXPECT_TRUE(off());
    engine::Object::Destroy(builder);
    harness.Step();
    EXPECT_FALSE(input.IslandInteractionDisabled());
    EXPECT_FALSE(overlays.InteractionDisabled());
    engine::Object::Destroy(overlays.GetGameObject());
}

}  // namespace
}  // namespace kor
