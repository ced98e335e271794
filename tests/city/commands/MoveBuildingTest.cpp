// Moving and mirroring a placed building: the query's answers (fits, its own cells, out of bounds,
// occupied, locked cell, wrong surface, not mirrorable, not movable, not there) change nothing; an
// executed move agrees with the balance, the grid, the statistics and the save (one entry, under the
// new anchor), whether the building stood on the grid or was lifted by the build mode; a refused one
// changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/MirrorBuilding.h"
#include "city/commands/MoveBuilding.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

class MoveBuildingTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        SetMoney("Cash,2000,Gold,20");
        PlaceNewBuilding house = Placement("house", {5, 5}, "Cash,500");
        ASSERT_TRUE(house.Execute().Allowed());
        _house = house.Placed()->UniqueIdentifier();
        PlaceNewBuilding tower = Placement("tower", {8, 8}, "Gold,5");
        ASSERT_TRUE(tower.Execute().Allowed());
        _tower = tower.Placed()->UniqueIdentifier();
        PlaceNewBuilding hall = Placement("hall", {10, 2}, "Cash,100");
        ASSERT_TRUE(hall.Execute().Allowed());
        _hall = hall.Placed()->UniqueIdentifier();
        _pine = Add("pine", {9, 2})->UniqueIdentifier();
        _saves = 0;
    }
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    MoveBuilding Move(const std::string& identifier, GridIndex to, bool mirrored = false) {
        return MoveBuilding(*_grid, Services(), {identifier, to, mirrored});
    }

    std::string _house, _tower, _hall, _pine;
};

TEST_F(MoveBuildingTest, QueryTable) {
    struct Case {
        const char* name;
        std::string* building;
        GridIndex to;
        bool mirrored;
        CommandReason reason;
    };
    std::string unknown = "no-such-tile";
    const std::vector<Case> cases{
        {"fits", &_house, {8, 5}, false, CommandReason::Allowed},
        {"over its own cells", &_house, {6, 5}, false, CommandReason::Allowed},
        {"where it stands, mirrored", &_house, {5, 5}, true, CommandReason::Allowed},
        {"out of bounds", &_house, {0, 5}, false, CommandReason::OutOfBounds},
        {"occupied", &_house, {9, 3}, false, CommandReason::Occupied},
        {"over another building", &_house, {8, 8}, false, CommandReason::Occupied},
        {"locked cell", &_house, {3, 8}, false, CommandReason::LockedCell},
        {"wrong surface", &_house, {1, 5}, false, CommandReason::WrongSurface},
        {"not mirrorable", &_tower, {8, 8}, true, CommandReason::NotMirrorable},
        {"not movable", &_hall, {10, 4}, false, CommandReason::NotMovable},
        {"scenery is no building", &_pine, {9, 4}, false, CommandReason::NotFound},
        {"not there", &unknown, {8, 5}, false, CommandReason::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Move(*c.building, c.to, c.mirrored).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        // A move is free.
        EXPECT_TRUE(answer.price.IsEmpty());
        EXPECT_EQ(Tree(), before);
    }
    // The build mode's lifted building is asked about the same way.
    _grid->Lift(*_grid->Find(_house));
    EXPECT_EQ(Move(_house, {5, 5}).Query().reason, CommandReason::Allowed);
    EXPECT_EQ(Move(_house, {9, 3}).Query().reason, CommandReason::Occupied);
    // A placed building's mirroring: the other one, where it stands.
    EXPECT_EQ(MirrorBuilding(*_grid, Services(), _tower).Query().reason, CommandReason::NotMirrorable);
    EXPECT_EQ(MirrorBuilding(*_grid, Services(), _house).Query().reason, CommandReason::OutOfBounds)
        << "a lifted building has no place to be mirrored in";
    EXPECT_EQ(_saves, 0);
}

TEST_F(MoveBuildingTest, AnExecutedMoveAgreesWithTheBalanceTheGridTheStatisticsAndTheSave) {
    Add("Road", {9, 5});
    std::vector<std::string> announced;
    _grid->TileMovedEvent += [&announced](const TileRecord& record) { announced.push_back(record.UniqueIdentifier()); };
    const Currencies money = Money();
    const std::int32_t buildings = Stats().NumberOfBuildings();
    const TileRecord* house = _grid->Find(_house);
    ASSERT_FALSE(house->HasRoad());

    // From where it stands.
    MoveBuilding move = Move(_house, {8, 5}, true);
    EXPECT_EQ(move.Execute().reason, CommandReason::Allowed);
    EXPECT_EQ(move.Moved(), house);
    EXPECT_EQ(announced, std::vector<std::string>{_house});
    EXPECT_EQ(_saves, 1);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(_grid->RecordAt({7, 4}), house);
    EXPECT_EQ(_grid->RecordAt({5, 5}), nullptr);
    EXPECT_EQ(_grid->RecordAt({4, 4}), nullptr);
    EXPECT_EQ(house->Anchor(), GridIndex(8, 5));
    EXPECT_TRUE(house->Mirrored());
    EXPECT_TRUE(house->HasRoad()) << "the road check of the new place";
    EXPECT_EQ(Stats().NumberOfBuildings(), buildings);
    EXPECT_EQ(Stats().NumberOf("house"), 1);
    EXPECT_EQ(Stats().CashCount("house"), 1);
    EXPECT_FALSE(GridStorage().Contains("(5,5)"));
    EXPECT_TRUE(GridStorage().Contains("(8,5)"));

    // Lifted by the build mode (whose view counted its removal then), put down elsewhere.
    _grid->Lift(*house);
    Stats().OnTileRemoved(house);
    EXPECT_TRUE(GridStorage().Contains("(8,5)")) << "until it is put down the save keeps it at home";
    ASSERT_TRUE(Move(_house, {5, 3}).Execute().Allowed());
    EXPECT_EQ(Stats().NumberOfBuildings(), buildings);
    EXPECT_EQ(Stats().NumberOf("house"), 1);
    EXPECT_FALSE(house->HasRoad());
    // Mirrored where it stands.
    MirrorBuilding mirror(*_grid, Services(), _house);
    ASSERT_TRUE(mirror.Execute().Allowed());
    EXPECT_TRUE(house->Mirrored());
    EXPECT_EQ(house->Anchor(), GridIndex(5, 3));
    EXPECT_EQ(_saves, 3);
    EXPECT_EQ(announced.size(), 3u);
    EXPECT_EQ(Stats().NumberOfBuildings(), buildings);

    // The save: one entry of the house, under its last anchor, read back into a new model as it is.
    EXPECT_FALSE(GridStorage().Contains("(8,5)"));
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    EXPECT_EQ(again->Load(Lookup()), _grid->Placed().size());
    const TileRecord* read = again->Find(_house);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Anchor(), GridIndex(5, 3));
    EXPECT_TRUE(read->Mirrored());
    EXPECT_EQ(read->State(), house->State());
    EXPECT_EQ(read->HasRoad(), house->HasRoad());
    ASSERT_TRUE(read->ConstructionTimer());
    EXPECT_EQ(read->ConstructionTimer()->endTime, house->ConstructionTimer()->endTime);
}

TEST_F(MoveBuildingTest, ARefusedMoveChangesNothing) {
    int announced = 0;
    _grid->TileMovedEvent += [&announced](const TileRecord&) { ++announced; };
    const std::vector<std::uint8_t> before = Tree();
    const std::int32_t buildings = Stats().NumberOfBuildings();
    for (MoveBuilding move : {Move(_house, {9, 3}), Move(_hall, {10, 4}), Move(_tower, {8, 8}, true)})
        EXPECT_FALSE(move.Execute().Allowed());
    EXPECT_FALSE(MirrorBuilding(*_grid, Services(), _tower).Execute().Allowed());
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(_saves, 0);
    EXPECT_EQ(Stats().NumberOfBuildings(), buildings);
    EXPECT_EQ(_grid->Find(_house)->Anchor(), GridIndex(5, 5));
}

}  // namespace
}  // namespace kor::testing
