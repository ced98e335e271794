/*
 * Checks how enumeration values are read from text, tested for shared flags, turned to
 * neighbouring directions, and named for logs and players. Most tests walk a table of inputs and
 * expected results, and print the failing input. Parsing cases start from a value that no row
 * expects, so an output left untouched shows up as a failure. Where a helper reports trouble
 * through the log, a recorder made before the calls collects the messages, and the test compares
 * them or requires that there are none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "events/SaleTypeExtensions.h"
#include "foundation/utilities/EnumExtensions.h"
#include "islands/GridEnumExtensions.h"

namespace {

using kor::Direction;
using kor::EnumExtensions;
using kor::GridEnumExtensions;
using kor::SaleTypeExtensions;
using kor::RoadType;
using kor::SaleType;
using kor::SurfaceType;

// Collects the warnings logged while it lives.
class LogRecorder {
public:
    // The callback writes into this recorder through its captured pointer, so the recorder must
    // stay where it was built until it unsubscribes. Messages of other types are dropped.
    LogRecorder() {
        _id = engine::Log::AddLogReceived([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(text);
            if (type == engine::LogType::Error) errors.push_back(text);
        });
    }
    // Without this the log would go on calling into a recorder that no longer exists, since the
    // log outlives the test's scope.
    ~LogRecorder() { engine::Log::RemoveLogReceived(_id); }
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    int _id;
};

// One row of a parsing table. The value is checked for failing texts too, where it is None.
template <class E>
struct ParseCase {
    const char* text;
    bool ok;
    E value;
};

// Names match in any letter case with outer blanks trimmed, while a blank inside a name fails.
// Whole numbers may carry one sign and must fit in 32 bits.
TEST(EnumExtensions, TryParseEnumSurfaceTypes) {
    const std::vector<ParseCase<SurfaceType>> cases{
        {"grass", true, SurfaceType::Grass},
        {"GRASS", true, SurfaceType::Grass},
        {"  Snow\t", true, SurfaceType::Snow},
        {"anytypeofland", true, SurfaceType::AnyTypeOfLand},
        {"3", true, SurfaceType::Water},
        {"+4", true, SurfaceType::Sand},
        {" 42 ", true, static_cast<SurfaceType>(42)},  // a number is taken even without a member
        {"-1", true, static_cast<SurfaceType>(-1)},
        {"Lava", false, SurfaceType::None},
        {"", false, SurfaceType::None},
        {"   ", false, SurfaceType::None},
        {"Grass,Beach", false, SurfaceType::None},  // lists only for flag enumerations
        {"3x", false, SurfaceType::None},
        {"99999999999", false, SurfaceType::None},  // beyond 32 bits
        {"++1", false, SurfaceType::None},
        {"Gra ss", false, SurfaceType::None},
    };
    for (const auto& c : cases) {
        // Rock is expected by no row, so a failed parse has to write None over it instead of
        // leaving the output alone.
        SurfaceType value = SurfaceType::Rock;
        EXPECT_EQ(EnumExtensions::TryParseEnum(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// Flag enumerations also take comma-separated member names, whose bits are combined: "ne, sw"
// gives SW_NE. A repeated name adds nothing, so "NE,NE" stays NE, and one bad or empty entry fails
// the whole text. "se_ne" is no list but the name of a combined member.
TEST(EnumExtensions, TryParseEnumFlagLists) {
    const std::vector<ParseCase<Direction>> directions{
        {"ne, sw", true, Direction::SW_NE},
        {"NW,SE,NE", true, Direction::NW_SE_NE},
        {"se_ne", true, Direction::SE_NE},
        {"NE,NE", true, Direction::NE},
        {"NE,", false, Direction::None},
        {"NE,Up", false, Direction::None},
        {"NE,2", false, Direction::None},  // numbers only as the whole text
        {"15", true, Direction::NW_SW_SE_NE},
    };
    for (const auto& c : directions) {
        Direction value = Direction::NW;
        EXPECT_EQ(EnumExtensions::TryParseEnum(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // The same list rule holds for the other flag enumerations, with or without a blank after the
    // comma.
    RoadType road = RoadType::None;
    EXPECT_TRUE(EnumExtensions::TryParseEnum("road, river", road));
    EXPECT_EQ(road, RoadType::RoadOverWater);
    SaleType sale = SaleType::None;
    EXPECT_TRUE(EnumExtensions::TryParseEnum("cashsale,GoldSale", sale));
    EXPECT_EQ(sale, SaleType::CashGoldSale);
}

// One shared bit is enough: Road counts as containing Any although it lacks Any's other bits. None
// has no bits, so nothing contains it, not even None itself.
TEST(EnumExtensions, ContainsTestsSharedFlags) {
    EXPECT_TRUE(GridEnumExtensions::Contains(RoadType::RoadOverWater, RoadType::Road));
    EXPECT_TRUE(GridEnumExtensions::Contains(RoadType::Road, RoadType::Any));
    EXPECT_FALSE(GridEnumExtensions::Contains(RoadType::Path, RoadType::RoadOverWater));
    EXPECT_FALSE(GridEnumExtensions::Contains(RoadType::Any, RoadType::None));
    EXPECT_TRUE(GridEnumExtensions::Contains(Direction::NW_SE, Direction::SE));
    EXPECT_FALSE(GridEnumExtensions::Contains(Direction::NW_SE, Direction::SW_NE));
    EXPECT_FALSE(GridEnumExtensions::Contains(Direction::None, Direction::None));
    EXPECT_TRUE(SaleTypeExtensions::Contains(SaleType::CashGoldSale, SaleType::GoldSale));
    EXPECT_FALSE(SaleTypeExtensions::Contains(SaleType::CashSale, SaleType::GoldSale));
    EXPECT_EQ(RoadType::Road ^ RoadType::River, RoadType::RoadOverWater);
    // Exclusive or toggles bits: Road joined with River gives RoadOverWater, and toggling Road
    // again leaves River.
    EXPECT_EQ(RoadType::RoadOverWater ^ RoadType::Road, RoadType::River);
}

// The value -2 must not count as land, so a test for "neither None nor Water" would not be enough.
TEST(EnumExtensions, IsLand) {
    const std::vector<std::pair<SurfaceType, bool>> cases{
        {SurfaceType::None, false}, {SurfaceType::Grass, true}, {SurfaceType::Beach, true},
        {SurfaceType::Water, false}, {SurfaceType::Sand, true},  {SurfaceType::Rock, true},
        {SurfaceType::Mud, true},    {SurfaceType::Snow, true},  {SurfaceType::AnyTypeOfLand, true},
        {static_cast<SurfaceType>(-2), false},
    };
    for (const auto& [type, land] : cases) EXPECT_EQ(EnumExtensions::IsLand(type), land) << ToString(type);
}

// A single direction with the results expected from turning it.
struct TurnCase {
    Direction dir;
    Direction opposite;
    Direction next;
    Direction previous;
};

// Next runs NE, SE, SW, NW and back to NE, and Previous runs the other way. Two steps of Next
// therefore give the opposite.
TEST(EnumExtensions, TurningSingleDirections) {
    const std::vector<TurnCase> cases{
        {Direction::NE, Direction::SW, Direction::SE, Direction::NW},
        {Direction::SE, Direction::NW, Direction::SW, Direction::NE},
        {Direction::SW, Direction::NE, Direction::NW, Direction::SE},
        {Direction::NW, Direction::SE, Direction::NE, Direction::SW},
    };
    LogRecorder log;
    for (const TurnCase& c : cases) {
        EXPECT_EQ(GridEnumExtensions::Opposite(c.dir), c.opposite) << ToString(c.dir);
        EXPECT_EQ(GridEnumExtensions::Next(c.dir), c.next) << ToString(c.dir);
        EXPECT_EQ(GridEnumExtensions::Previous(c.dir), c.previous) << ToString(c.dir);
        EXPECT_TRUE(GridEnumExtensions::IsOpposite(c.dir, c.opposite));
        EXPECT_FALSE(GridEnumExtensions::IsOpposite(c.dir, c.next));
    }
    // The four single directions are all handled, so none of these turns may log a warning.
    EXPECT_TRUE(log.warnings.empty());
}

// None is its own opposite without a warning, but it has no next or previous. Combined directions
// and unknown numbers give None and log one warning for each call.
TEST(EnumExtensions, TurningOtherValuesLogsAndGivesNone) {
    LogRecorder log;
    EXPECT_EQ(GridEnumExtensions::Opposite(Direction::None), Direction::None);
    EXPECT_TRUE(GridEnumExtensions::IsOpposite(Direction::None, Direction::None));
    EXPECT_TRUE(log.warnings.empty());

    EXPECT_EQ(GridEnumExtensions::Opposite(Direction::SE_NE), Direction::None);
    EXPECT_EQ(GridEnumExtensions::Next(Direction::None), Direction::None);
    EXPECT_EQ(GridEnumExtensions::Previous(Direction::NW_SW), Direction::None);
    // This holds only because the missing opposite of NW_SE comes back as None, which equals the
    // second argument; the warning is still logged.
    EXPECT_TRUE(GridEnumExtensions::IsOpposite(Direction::NW_SE, Direction::None));
    EXPECT_EQ(GridEnumExtensions::Next(static_cast<Direction>(16)), Direction::None);
    // The whole list is compared in call order, so an extra, missing or repeated warning fails.
    // The value 16 has no name and appears as its number.
    EXPECT_EQ(log.warnings, (std::vector<std::string>{
                                "Missing Opposite case for 'SE_NE'", "Missing Next case for 'None'",
                                "Missing Previous case for 'NW_SW'", "Missing Opposite case for 'NW_SE'",
                                "Missing Next case for '16'"}));
}

TEST(EnumExtensions, ToLocalizedStringUsesTheLowerCaseSurfaceKey) {
    // ToString shows the key the text will be looked up by, without translating it.
    EXPECT_EQ(GridEnumExtensions::ToLocalizedString(SurfaceType::Snow)->ToString(), "[KeyString=surfacetype_snow]");
    EXPECT_EQ(GridEnumExtensions::ToLocalizedString(SurfaceType::AnyTypeOfLand)->ToString(),
              "[KeyString=surfacetype_anytypeofland]");
    // The shipped translations know the lower-case key, so the player never sees the key itself.
    LogRecorder log;
    const std::string grass = GridEnumExtensions::ToLocalizedString(SurfaceType::Grass)->Translate();
    EXPECT_FALSE(grass.empty());
    // Getting the bare key back would mean that the lookup found no translation.
    EXPECT_NE(grass, "surfacetype_grass");
    EXPECT_TRUE(log.errors.empty());
}

// A combination with a member of its own goes by that member's name; a value without a member
// becomes its decimal number.
TEST(EnumNames, ValuesAreNamedByTheirMembers) {
    EXPECT_EQ(ToString(Direction::NW_SW_SE_NE), "NW_SW_SE_NE");
    EXPECT_EQ(ToString(RoadType::PathOverWater), "PathOverWater");
    EXPECT_EQ(ToString(SurfaceType::AnyTypeOfLand), "AnyTypeOfLand");
    EXPECT_EQ(ToString(static_cast<SurfaceType>(12)), "12");
    EXPECT_EQ(ToString(SaleType::CashGoldSale), "CashGoldSale");
    // 17 is 16 + 1: the known low bit is not named separately, and the whole value prints as a
    // number.
    EXPECT_EQ(ToString(static_cast<Direction>(17)), "17");  // no member has bit 16
}

}  // namespace
