// The city model of a grid: the fit test's reasons (bounds, mirroring, occupants, forced placements
// of the game, locks, surfaces) and that it changes nothing; the save written one entry per change
// (placing writes its "(u,v)" entry, removing drops its key, a lift keeps it until the record lands
// or the map is rewritten) without touching any other entry; entries no record owns kept through
// placements and rewrites; a read-only grid that never writes; and a model read back from its save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

class CityGridTest : public CityTest {
protected:
    // The save's entry under the key (its value's dictionary), or none.
    StorageMapPtr EntryAt(const std::string& key) const {
        const StorageValue* value = _grid->Storage().InternalDictionary()->Find(key);
        const StorageMapPtr* map = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
        return map != nullptr ? *map : nullptr;
    }
    std::size_t SavedEntries() const { return _grid->Storage().InternalDictionary()->Size(); }
};

TEST_F(CityGridTest, FitTestTable) {
    Add("pine", {5, 2});
    Add("tower", {8, 2});
    struct Case {
        const char* name;
        const char* tile;
        GridIndex index;
        bool mirrored;
        FitOptions options;
        CommandReason expected;
    };
    const FitOptions none, forced{.forced = true}, ignoreLocks{.ignoreLocked = true},
        ignoreOccupants{.ignoreOccupied = true};
    const std::vector<Case> cases{
        {"free grass", "house", {5, 5}, false, none, CommandReason::Allowed},
        {"footprint off the grid (u)", "house", {0, 5}, false, none, CommandReason::OutOfBounds},
        {"footprint off the grid (v)", "house", {5, 10}, false, none, CommandReason::OutOfBounds},
        {"anchor off the grid, forced", "tower", {-1, 0}, false, forced, CommandReason::OutOfBounds},
        {"mirrored, mirrorable", "house", {5, 5}, true, none, CommandReason::Allowed},
        {"mirrored, not mirrorable", "tower", {5, 5}, true, none, CommandReason::NotMirrorable},
        {"mirrored, not mirrorable, forced", "tower", {5, 5}, true, forced, CommandReason::NotMirrorable},
        {"over scenery", "house", {5, 3}, false, none, CommandReason::Occupied},
        {"over scenery, occupants ignored", "house", {5, 3}, false, ignoreOccupants, CommandReason::Allowed},
        {"forced over scenery", "house", {5, 3}, false, forced, CommandReason::Allowed},
        {"forced scenery over scenery", "pine", {5, 2}, false, forced, CommandReason::Occupied},
        {"forced chest over scenery", "chest", {5, 2}, false, forced, CommandReason::Allowed},
        {"forced chest over a player's building", "chest", {8, 2}, false, forced, CommandReason::Occupied},
        {"grass building on the beach", "house", {1, 5}, false, none, CommandReason::WrongSurface},
        {"beach building on the beach", "hut", {0, 4}, false, none, CommandReason::Allowed},
        {"beach building on grass", "hut", {4, 4}, false, none, CommandReason::WrongSurface},
        {"any land on water", "tower", {11, 9}, false, none, CommandReason::WrongSurface},
        {"any land on the beach", "tower", {0, 9}, false, none, CommandReason::Allowed},
        {"forced ignores the surface", "tower", {11, 9}, false, forced, CommandReason::Allowed},
        {"locked cell", "house", {3, 8}, false, none, CommandReason::LockedCell},
        {"locked cell, locks ignored", "house", {3, 8}, false, ignoreLocks, CommandReason::Allowed},
        {"forced ignores locks", "house", {3, 8}, false, forced, CommandReason::Allowed},
    };
    const std::vector<std::uint8_t> before = StorageWriter::Encode(StorageValue(_grid->Storage().InternalDictionary()));
    for (const Case& c : cases) {
        const GridTileProperties* properties = PropertiesOf(c.tile);
        EXPECT_EQ(_grid->Fit(properties, properties->Size(), c.index, c.mirrored, c.options), c.expected) << c.name;
    }
    // A record put back where it stands does not occupy its own cells.
    const TileRecord* tower = _grid->RecordAt({8, 2});
    EXPECT_EQ(_grid->Fit(PropertiesOf("tower"), GridSize::One(), {8, 2}, false, none, tower), CommandReason::Allowed);
    // The test changes nothing.
    EXPECT_EQ(StorageWriter::Encode(StorageValue(_grid->Storage().InternalDictionary())), before);
    EXPECT_EQ(_grid->Placed().size(), 2u);
}

TEST_F(CityGridTest, EachChangeWritesOnlyItsOwnEntry) {
    const TileRecord* pine = Add("pine", {2, 2});
    const TileRecord* house = Add("house", {5, 5}, true);
    ASSERT_NE(pine, nullptr);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->UniqueIdentifier(), "tile-2");
    // One entry per tile under its anchor: the anchor, the mirroring, the kind and the record's own
    // dictionary (the very one), which holds the tile's identity.
    ASSERT_EQ(SavedEntries(), 2u);
    const StorageDictionary entry(EntryAt("(5,5)"));
    EXPECT_EQ(GridIndex(entry.GetStorageDict(CityGrid::IndexKey)), GridIndex(5, 5));
    EXPECT_TRUE(entry.Get<bool>(CityGrid::MirroredKey, false));
    EXPECT_EQ(entry.Get<std::string>(CityGrid::PrefabNameKey, ""), "house");
    EXPECT_EQ(entry.GetStorageDict(CityGrid::GridTileKey).InternalDictionary(), house->Storage().InternalDictionary());
    EXPECT_EQ(house->Storage().Get<std::string>(TileRecord::UniqueIdentifierKey, ""), "tile-2");
    EXPECT_TRUE(house->Storage().Get<bool>(TileRecord::MirroredKey, false));
    for (const GridIndex cell : {GridIndex(4, 4), GridIndex(5, 4), GridIndex(4, 5), GridIndex(5, 5)})
        EXPECT_EQ(_grid->RecordAt(cell), house);
    // A second tile over the first is refused, changing nothing.
    EXPECT_EQ(Add("pine", {4, 4}), nullptr);
    EXPECT_EQ(SavedEntries(), 2u);

    // The other entry is never rewritten: its dictionary stays the one it was.
    const StorageMapPtr pineEntry = EntryAt("(2,2)");
    // Lifted for a move: off the cells, its entry still at home.
    _grid->Lift(*house);
    EXPECT_FALSE(house->Placed());
    EXPECT_EQ(_grid->RecordAt({4, 4}), nullptr);
    EXPECT_NE(EntryAt("(5,5)"), nullptr);
    // Placed again elsewhere: the entry follows, the home key goes.
    ASSERT_TRUE(_grid->Place(*house, {8, 8}, false, true));
    EXPECT_EQ(EntryAt("(5,5)"), nullptr);
    ASSERT_NE(EntryAt("(8,8)"), nullptr);
    EXPECT_FALSE(StorageDictionary(EntryAt("(8,8)")).Get<bool>(CityGrid::MirroredKey, true));
    EXPECT_FALSE(house->Storage().Get<bool>(TileRecord::MirroredKey, true));
    // Removed: its key goes.
    _grid->Remove(*house);
    EXPECT_EQ(EntryAt("(8,8)"), nullptr);
    EXPECT_EQ(_grid->RecordAt({8, 8}), nullptr);
    EXPECT_EQ(_grid->Find("tile-2"), nullptr);
    EXPECT_EQ(EntryAt("(2,2)"), pineEntry);
    EXPECT_EQ(SavedEntries(), 1u);
}

TEST_F(CityGridTest, EntriesOfNoRecordStayAndALiftedRecordsEntryGoesWithARewrite) {
    // Another version's tile, which this one did not restore.
    StorageDictionary unknown;
    unknown.Set(CityGrid::PrefabNameKey, std::string("castle"));
    GridStorage().Set("(2,2)", unknown);
    const std::vector<std::uint8_t> kept = StorageWriter::Encode(StorageValue(unknown.InternalDictionary()));
    // A tile placed at its key takes the key; the entry keeps one of its own.
    Add("pine", {2, 2});
    EXPECT_EQ(StorageDictionary(EntryAt("(2,2)")).Get<std::string>(CityGrid::PrefabNameKey, ""), "pine");
    ASSERT_NE(EntryAt("(2,2)#1"), nullptr);
    EXPECT_EQ(StorageWriter::Encode(StorageValue(EntryAt("(2,2)#1"))), kept);

    const TileRecord* house = Add("house", {5, 5});
    _grid->Lift(*house);
    _grid->WriteAll();
    EXPECT_EQ(EntryAt("(5,5)"), nullptr);  // until it lands again
    EXPECT_NE(EntryAt("(2,2)"), nullptr);
    EXPECT_EQ(StorageWriter::Encode(StorageValue(EntryAt("(2,2)#1"))), kept);
    EXPECT_EQ(SavedEntries(), 2u);
    ASSERT_TRUE(_grid->Place(*house, {5, 5}, false, true));
    EXPECT_NE(EntryAt("(5,5)"), nullptr);
}

TEST_F(CityGridTest, AReadOnlyGridNeverWrites) {
    StorageDictionary visited;
    visited.Set("(2,2)", StorageDictionary());
    _grid = MakeGrid(visited, true);
    const std::vector<std::uint8_t> before = StorageWriter::Encode(StorageValue(visited.InternalDictionary()));
    const TileRecord* house = Add("house", {5, 5});
    ASSERT_NE(house, nullptr);
    Add("pine", {2, 2});
    _grid->Lift(*house);
    ASSERT_TRUE(_grid->Place(*house, {8, 8}, true, true));
    _grid->WriteAll();
    _grid->Remove(*house);
    EXPECT_EQ(StorageWriter::Encode(StorageValue(visited.InternalDictionary())), before);
}

TEST_F(CityGridTest, AModelReadBackFromItsSaveHoldsTheSameRecords) {
    const TileRecord* house = Add("house", {5, 5}, true);
    house->Storage().Set(TileRecord::LevelKey, std::int32_t{2});
    Add("Road", {6, 5});
    // Not restored, and kept as they are: no configuration, over the house.
    StorageDictionary castle;
    castle.Set(CityGrid::PrefabNameKey, std::string("castle"));
    castle.Set(CityGrid::IndexKey, GridIndex(1, 1).Serialize());
    GridStorage().Set("(1,1)", castle);
    StorageDictionary under;
    under.Set(CityGrid::PrefabNameKey, std::string("pine"));
    under.Set(CityGrid::IndexKey, GridIndex(4, 4).Serialize());
    GridStorage().Set("(4,4)", under);

    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    EXPECT_EQ(again->Load(Lookup()), 2u);
    const TileRecord* read = again->RecordAt({4, 4});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->UniqueIdentifier(), house->UniqueIdentifier());
    EXPECT_EQ(read->PrefabName(), "house");
    EXPECT_EQ(read->Anchor(), GridIndex(5, 5));
    EXPECT_TRUE(read->Mirrored());
    EXPECT_EQ(read->Level(), 2);
    EXPECT_EQ(read->GetKind(), TileRecord::Kind::Building);
    EXPECT_EQ(again->RecordAt({6, 5})->GetKind(), TileRecord::Kind::Road);
    // The road touches the house's side.
    EXPECT_TRUE(again->HasRoadBeside({5, 5}, GridSize(2, 2)));
    EXPECT_FALSE(again->HasRoadBeside({5, 8}, GridSize(2, 2)));
    EXPECT_EQ(again->RecordAt({1, 1}), nullptr);
    EXPECT_EQ(again->Storage().InternalDictionary()->Size(), 4u);
}

}  // namespace
}  // namespace kor::testing
