// The road bar's batch: its query's answers for every road laid or taken up (and that asking changes
// nothing); an executed batch agrees with the cells, the statistics and the save (read back into a
// new model) without rewriting the island's map, and is announced once; a refused one changes
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/ChangeRoads.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

// Every line is prefixed with the kind's name and ends in a newline, so the results can be joined
// into one text. RoadKind("River", "Water") gives River.type=road, River.blocksX=1,
// River.blocksY=1 and River.surface=Water.
std::string RoadKind(const char* name, const char* surface) {
    const std::string n(name);
    return n + ".type=road\n" + n + ".blocksX=1\n" + n + ".blocksY=1\n" + n + ".surface=" + surface + "\n";
}

// Adds three road kinds of its own to those of CityConfig. The kinds are held by pointer, so the
// raw pointers handed out by Kind stay valid while the vector grows and until the fixture is
// destroyed.
class ChangeRoadsTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        for (const char* name : {"Path", "River", "RoadOverPath"})
            _kinds.push_back(std::make_unique<GridTileProperties>(_roadConfig, name));
    }

    // A road kind of CityConfig or of the kinds here.
    const GridTileProperties* Kind(std::string_view name) const {
        // The kinds made in SetUp are searched first; any other name, such as "Road" or "pine",
        // falls through to CityConfig.
        for (const auto& kind : _kinds)
            if (kind->BaseKey() == name) return kind.get();
        return PropertiesOf(name);
    }
    // The lookup captures the fixture and must not outlive it. A model loaded from the save needs
    // it to resolve River and RoadOverPath.
    CityGrid::PropertiesLookup Kinds() const {
        return [this](std::string_view name) { return Kind(name); };
    }
    // A null kind is let through on purpose, for the case that expects NotFound.
    static ChangeRoads::Addition Lay(GridIndex cell, const GridTileProperties* kind, std::string identifier = {}) {
        return ChangeRoads::Addition{.cell = cell, .properties = kind, .uniqueIdentifier = std::move(identifier)};
    }
    // Each call builds a new command on the live grid, so a test can ask or execute batches one
    // after another and each meets what the earlier ones left.
    ChangeRoads Batch(std::vector<GridIndex> removals, std::vector<ChangeRoads::Addition> additions) {
        return ChangeRoads(*_grid, Services(), ChangeRoads::Request{std::move(removals), std::move(additions)});
    }
    // Encodes the whole game root, not just the island, so comparing two results also catches a
    // change to anything else that is stored there.
    static std::vector<std::uint8_t> Tree() {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // Counts units rather than cells: a road or a river adds one, a crossing two. Roads put down
    // with Add are not counted, since they bypass the command.
    std::int32_t RoadUnits() { return Stats().NumberOfRoadsBuilt(); }

    // Declared before _kinds and therefore destroyed after the kinds that are built from it.
    CombinedPropertiesDictionary _roadConfig{
        ConfigurationText{RoadKind("Path", "AnyTypeOfLand") + RoadKind("River", "Water") +
                          RoadKind("RoadOverPath", "AnyTypeOfLand")},
        PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::vector<std::unique_ptr<GridTileProperties>> _kinds;
};

TEST_F(ChangeRoadsTest, QueryTable) {
    Add("house", {5, 5});  // 2 x 2: (4..5, 4..5)
    Add("pine", {8, 2});
    // (2,2) is the road that cases take up; (2,3) is the neighbour that must still block when only
    // (2,2) goes.
    Add("Road", {2, 2});
    Add("Road", {2, 3});
    const GridTileProperties* road = Kind("Road");
    const GridTileProperties* river = Kind("River");
    const GridTileProperties* crossing = Kind("RoadOverPath");
    struct Case {
        const char* name;
        std::vector<GridIndex> removals;
        std::vector<ChangeRoads::Addition> additions;
        CommandReason reason;
    };
    // The cells are chosen so that one rule decides. A river may lie on (11,9) and a road on
    // (7,7), so swapping the two kinds can fail only on the surface. A removal frees its cell for
    // the additions of the same batch: a crossing on (2,2) is Allowed with the removal and
    // Occupied without it. A second removal of one road finds nothing left.
    const std::vector<Case> cases{
        {"a road on free bought land", {}, {Lay({7, 7}, road)}, CommandReason::Allowed},
        {"a river on water", {}, {Lay({11, 9}, river)}, CommandReason::Allowed},
        {"a crossing in place of the road taken up", {{2, 2}}, {Lay({2, 2}, crossing)}, CommandReason::Allowed},
        {"roads taken up alone", {{2, 2}, {2, 3}}, {}, CommandReason::Allowed},
        {"nothing at all", {}, {}, CommandReason::Allowed},
        {"outside the grid", {}, {Lay({12, 0}, road)}, CommandReason::OutOfBounds},
        {"over a road that stays", {}, {Lay({2, 2}, crossing)}, CommandReason::Occupied},
        {"over a building", {}, {Lay({4, 4}, road)}, CommandReason::RoadOverBuilding},
        {"over scenery", {}, {Lay({8, 2}, road)}, CommandReason::Occupied},
        {"two roads on one cell", {}, {Lay({7, 7}, road), Lay({7, 7}, road)}, CommandReason::Occupied},
        {"on land not bought", {}, {Lay({3, 8}, road)}, CommandReason::LockedCell},
        {"a road on water", {}, {Lay({11, 9}, road)}, CommandReason::WrongSurface},
        {"a river on grass", {}, {Lay({7, 7}, river)}, CommandReason::WrongSurface},
        {"a kind that is no road", {}, {Lay({7, 7}, Kind("pine"))}, CommandReason::NotFound},
        {"no kind", {}, {Lay({7, 7}, nullptr)}, CommandReason::NotFound},
        {"taking up an empty cell", {{7, 7}}, {}, CommandReason::NotFound},
        {"taking up a building", {{5, 5}}, {}, CommandReason::NotFound},
        {"taking up a road twice", {{2, 2}, {2, 2}}, {}, CommandReason::NotFound},
    };
    // Taken once for all cases, because no query may leave a trace for the next one.
    const std::vector<std::uint8_t> before = Tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandAnswer answer = Batch(c.removals, c.additions).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_TRUE(answer.price.IsEmpty());  // roads cost nothing
        EXPECT_EQ(Tree(), before);
    }
    // One road with the batch's removals, as a preview asks: laid aside, the batch's other roads.
    const ChangeRoads batch = Batch({{2, 2}}, {Lay({7, 7}, road)});
    // The removal of (2,2) counts here, while (2,3) keeps its road and (5,4) lies under the house.
    EXPECT_EQ(batch.QueryAddition(Lay({2, 2}, crossing)), CommandReason::Allowed);
    EXPECT_EQ(batch.QueryAddition(Lay({2, 3}, crossing)), CommandReason::Occupied);
    EXPECT_EQ(batch.QueryAddition(Lay({5, 4}, road)), CommandReason::RoadOverBuilding);
    EXPECT_EQ(_saves, 0);
}

TEST_F(ChangeRoadsTest, AnExecutedBatchAgreesWithTheCellsTheStatisticsAndTheSaveAndIsAnnouncedOnce) {
    Add("pine", {8, 2});
    // A mark in the pine's saved entry: a rewrite of the island's map would drop it.
    StorageDictionary pineEntry = GridStorage().GetStorageDict("(8,2)");
    // The mark goes into the stored entry itself, so it is still there at the end unless something
    // writes the entry afresh.
    pineEntry.Set("Kept", true);
    std::vector<std::string> announced;
    // One string is stored per event, so the length of the vector is the number of announcements.
    // A step without an added tile must carry the removed one, which is read unchecked.
    _grid->TilesChangedEvent += [&announced](const TilesChange& change) {
        std::string steps;
        for (const TilesChange::Step& step : change.steps)
            steps += step.added != nullptr ? "+" + step.added->PrefabName() + step.added->Anchor().ToString()
                                           : "-" + step.removed->prefabName + step.removed->anchor.ToString();
        announced.push_back(steps);
    };
    const Currencies money = Money();

    // Only the first road brings an identifier, which must come back unchanged from the cell and
    // from the save.
    ChangeRoads first = Batch({}, {Lay({1, 1}, Kind("Road"), "laid-by-the-player"), Lay({1, 2}, Kind("Road")),
                                   Lay({1, 3}, Kind("Road")), Lay({11, 9}, Kind("River"))});
    ASSERT_TRUE(first.Execute().Allowed());
    EXPECT_EQ(RoadUnits(), 4);
    EXPECT_EQ(first.Laid().size(), 4u);
    // (1,2) is replaced and (1,3) only emptied, so one batch covers both uses of a removal.
    ChangeRoads second = Batch({{1, 2}, {1, 3}}, {Lay({1, 2}, Kind("RoadOverPath"))});
    ASSERT_TRUE(second.Execute().Allowed());

    // One announcement per batch, with the removals ahead of the additions and each group in the
    // order of the request.
    EXPECT_EQ(announced, (std::vector<std::string>{"+Road(1,1)+Road(1,2)+Road(1,3)+River(11,9)",
                                                   "-Road(1,2)-Road(1,3)+RoadOverPath(1,2)"}));
    EXPECT_EQ(_saves, 2);
    EXPECT_EQ(Money(), money);
    // The cells.
    ASSERT_NE(_grid->RecordAt({1, 1}), nullptr);
    EXPECT_EQ(_grid->RecordAt({1, 1})->UniqueIdentifier(), "laid-by-the-player");
    ASSERT_NE(_grid->RecordAt({1, 2}), nullptr);
    EXPECT_EQ(_grid->RecordAt({1, 2})->PrefabName(), "RoadOverPath");
    EXPECT_EQ(_grid->RecordAt({1, 3}), nullptr);
    // The statistics: one unit a road, two a crossing (4 - 1 - 1 + 2).
    EXPECT_EQ(RoadUnits(), 4);
    // The save: a model read from the tree holds the same roads, and the map was not rewritten.
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    EXPECT_EQ(again->Load(Kinds()), 4u);  // the pine and three roads
    for (const GridIndex cell : {GridIndex(1, 1), GridIndex(1, 2), GridIndex(11, 9)}) {
        const TileRecord* read = again->RecordAt(cell);
        ASSERT_NE(read, nullptr) << cell.ToString();
        EXPECT_EQ(read->UniqueIdentifier(), _grid->RecordAt(cell)->UniqueIdentifier());
        EXPECT_EQ(read->PrefabName(), _grid->RecordAt(cell)->PrefabName());
        // The river and the crossing are read back as roads too; only the prefab name tells them
        // apart.
        EXPECT_EQ(read->GetKind(), TileRecord::Kind::Road);
    }
    EXPECT_EQ(again->RecordAt({1, 3}), nullptr);
    EXPECT_TRUE(GridStorage().GetStorageDict("(8,2)").Get<bool>("Kept", false));
}

TEST_F(ChangeRoadsTest, ARefusedBatchChangesNothing) {
    Add("house", {5, 5});
    Add("Road", {2, 2});
    int announced = 0;
    _grid->TilesChangedEvent += [&announced](const TilesChange&) { ++announced; };
    const std::vector<std::uint8_t> before = Tree();
    // A good road, a road taken up and one over the house: nothing of it happens.
    const CommandAnswer answer = Batch({{2, 2}}, {Lay({7, 7}, Kind("Road")), Lay({4, 5}, Kind("Road"))}).Execute();
    EXPECT_EQ(answer.reason, CommandReason::RoadOverBuilding);
    EXPECT_EQ(Tree(), before);
    EXPECT_NE(_grid->RecordAt({2, 2}), nullptr);
    EXPECT_EQ(_grid->RecordAt({7, 7}), nullptr);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(_saves, 0);
    // Zero although a road lies on (2,2): it came from Add, and the refused batch counted neither
    // its removal nor its additions.
    EXPECT_EQ(RoadUnits(), 0);
}

}  // namespace
}  // namespace kor::testing
