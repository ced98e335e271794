// The tile, island, expansion and walker balloon property classes: their keys and defaults, the
// surface and balloon-type texts, and the island's list of surface shares.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/properties/IslandProperties.h"
#include "engine/testing/Harness.h"
#include "registry/Properties.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"
#include "islands/ExpansionChestProperties.h"

namespace kor::testing {
namespace {

// Feeds short configuration texts to the full property registry and checks the typed objects that
// come out, along with the warnings logged on the way. Build() starts a fresh harness, creates the
// registry and returns it; tests then fetch objects by base key or through the registry's lists
// and look in Log() for messages. The cases pair readable values with missing or unreadable ones,
// which fall back to a default or are dropped with a warning. The surface share parser is also
// called directly, with a harness but no registry.
class TilePropertiesTest : public ::testing::Test {
protected:
    // The registry of a configuration text; what it logs while building is kept in Log().
    Properties& Build(const std::string& text) {
        // The harness comes first because its log has to exist before the registry is built and
        // starts to warn.
        _harness = std::make_unique<engine::testing::Harness>();
        // One daily quest entry is appended to each text, so the tests list only the objects they
        // are about. It is joined without a separator, so a text must end with a line break.
        _properties = std::make_unique<Properties>(ConfigurationText{text + "allDailyQuestsQuest.type=dailyQuest\n"},
                                                   OrderedStringDictionary());
        return *_properties;
    }
    engine::testing::RecordingLog& Log() { return _harness->Log(); }

    // Declared before the registry, so it is destroyed after it.
    std::unique_ptr<engine::testing::Harness> _harness;
    std::unique_ptr<Properties> _properties;
};

TEST_F(TilePropertiesTest, TheSurfaceText) {
    Properties& properties = Build(
        "anywhere.type=scenery\nanywhere.surface=all\n"
        "lawn.type=scenery\nlawn.surface=grass\nlawn.blocksX=2\nlawn.blocksY=3\nlawn.mirrorable=false\n"
        "bare.type=scenery\n"
        "lava.type=scenery\nlava.surface=Lava\n");
    const GridTileProperties* anywhere = properties.GetProperties<GridTileProperties>("anywhere");
    // "all" and a missing surface both give None, but only the missing one is warned about, as the
    // log checks below show.
    EXPECT_EQ(anywhere->SurfaceType(), SurfaceType::None);
    EXPECT_EQ(anywhere->Size(), GridSize(0, 0));
    EXPECT_TRUE(anywhere->CanMirror());
    const GridTileProperties* lawn = properties.GetProperties<GridTileProperties>("lawn");
    // Written "grass" in the text, so the case of the name does not matter.
    EXPECT_EQ(lawn->SurfaceType(), SurfaceType::Grass);
    EXPECT_EQ(lawn->Size(), GridSize(2, 3));
    EXPECT_FALSE(lawn->CanMirror());
    EXPECT_EQ(properties.GetProperties<GridTileProperties>("bare")->SurfaceType(), SurfaceType::None);
    EXPECT_EQ(properties.GetProperties<GridTileProperties>("lava")->SurfaceType(), SurfaceType::None);

    // The warning joins base key and text; for a missing surface the text reads "unknown".
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Cannot parse 'bare.unknown' to SurfaceType"));
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Cannot parse 'lava.Lava' to SurfaceType"));
    EXPECT_FALSE(Log().Contains("anywhere"));
    EXPECT_EQ(Log().Count(engine::LogType::Error), 0u);
}

TEST_F(TilePropertiesTest, IslandsAndTheirSurfaceShares) {
    Properties& properties = Build(
        "a.type=island\na.id=2\na.unlockCostCash=250000\na.unlockCostGold=60\na.surfaceTypes=[Grass,0.6,Sand, 0.4 ]\n"
        "b.type=island\nb.surfaceTypes=[Grass,0.6,Sand]\n"
        "c.type=island\nc.surfaceTypes=[Grass,0.6,Lava,0.4]\n");
    ASSERT_EQ(properties.AllIslandProperties().size(), 3u);
    const IslandProperties& a = *properties.AllIslandProperties()[0];
    // Ids count from zero, so id 2 is the third island.
    EXPECT_EQ(a.IslandId(), IslandId::Island03);
    EXPECT_EQ(a.CashCost(), Currency::CashCurrency(Decimal(250000)));
    EXPECT_EQ(a.GoldCost(), Currency::GoldCurrency(Decimal(60)));
    ASSERT_EQ(a.SurfaceTypes().size(), 2u);
    EXPECT_EQ(a.SurfaceTypes()[0].SurfaceType, SurfaceType::Grass);
    EXPECT_FLOAT_EQ(a.SurfaceTypes()[0].Percentage, 0.6f);
    EXPECT_EQ(a.SurfaceTypes()[1].SurfaceType, SurfaceType::Sand);
    // The text has spaces around 0.4, and they do not stop the number from being read.
    EXPECT_FLOAT_EQ(a.SurfaceTypes()[1].Percentage, 0.4f);

    const IslandProperties& b = *properties.AllIslandProperties()[1];
    EXPECT_EQ(b.IslandId(), IslandId::None);
    // Three entries cannot form pairs of surface and share, so the whole list is dropped,
    // including the readable Grass,0.6.
    EXPECT_TRUE(b.SurfaceTypes().empty());
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "does not contains an even amount of entries."));

    const IslandProperties& c = *properties.AllIslandProperties()[2];
    // Here the count is even and only the Lava pair is unreadable, so that pair alone is left out.
    ASSERT_EQ(c.SurfaceTypes().size(), 1u);
    EXPECT_EQ(c.SurfaceTypes()[0].SurfaceType, SurfaceType::Grass);
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Parse error: Cannot parse Lava to SurfaceType"));
    EXPECT_EQ(Log().Count(engine::LogType::Error), 0u);
}

TEST_F(TilePropertiesTest, SurfaceSharesThatDoNotRead) {
    // Build() is not used, so the harness that records the warning is created by hand.
    _harness = std::make_unique<engine::testing::Harness>();
    // Starts with a surface that neither call names, so a partial write by the failed parse would
    // show.
    SurfaceTypeInfo info{SurfaceType::Rock, 0.5f};
    EXPECT_FALSE(SurfaceTypeInfo::TryParse("Grass", "half", info));
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Parse error: Cannot parse half to Single"));
    EXPECT_EQ(info.SurfaceType, SurfaceType::Rock);  // unchanged
    // The comma is read as a thousands separator, and a share above 1 is accepted: the parser does
    // not limit the range.
    EXPECT_TRUE(SurfaceTypeInfo::TryParse("beach", "1,000.5", info));
    EXPECT_EQ(info.SurfaceType, SurfaceType::Beach);
    EXPECT_FLOAT_EQ(info.Percentage, 1000.5f);
}

TEST_F(TilePropertiesTest, WalkerBalloons) {
    Properties& properties = Build(
        "silverKeyBalloon.type=walkerBalloon\nsilverKeyBalloon.balloonType=SilverKey\nsilverKeyBalloon.groupType=silverkey\n"
        "silverKeyBalloon.minSilverKeys=2\nsilverKeyBalloon.maxSilverKeys=5\n"
        "cashBalloon.type=walkerBalloon\ncashBalloon.balloonType=Cash\ncashBalloon.groupType=Rain\n"
        "cashBalloon.minSilverKeys=9\ncashBalloon.showDuration=12.5\ncashBalloon.cooldownAfterClickMinutes=7\n");
    ASSERT_EQ(properties.AllWalkerBalloonProperties().size(), 2u);
    const auto* silver = dynamic_cast<const SilverKeyBalloonProperties*>(properties.AllWalkerBalloonProperties()[0]);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->BalloonType(), WalkerBalloonType::SilverKey);
    // Given as "silverkey", so balloon types ignore case as well.
    EXPECT_EQ(silver->GroupType(), WalkerBalloonType::SilverKey);
    EXPECT_EQ(silver->MinSilverKeyAmount(), 2);
    EXPECT_EQ(silver->MaxSilverKeyAmount(), 5);
    // The text sets no showDuration for this balloon, so 30 seconds is the default.
    EXPECT_EQ(silver->ShowDurationSeconds(), 30.0);
    // The list and the lookup by key hand out the same object, not two copies.
    EXPECT_EQ(silver, properties.GetProperties<SilverKeyBalloonProperties>("silverKeyBalloon"));

    // Another balloon never reads the silver-key keys.
    const WalkerBalloonProperties* cash = properties.AllWalkerBalloonProperties()[1];
    EXPECT_EQ(dynamic_cast<const SilverKeyBalloonProperties*>(cash), nullptr);
    EXPECT_EQ(cash->BalloonType(), WalkerBalloonType::Cash);
    // "Rain" is no balloon type, so the group falls back to Upgrade and the warning below is
    // logged.
    EXPECT_EQ(cash->GroupType(), WalkerBalloonType::Upgrade);
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Cannot parse 'cashBalloon.Rain' to WalkerBalloonType"));
    EXPECT_EQ(cash->ShowDurationSeconds(), 12.5);
    EXPECT_EQ(cash->CooldownAfterClickMinutes(), 7);
    EXPECT_EQ(cash->CooldownAfterShowMinutes(), 1);
}

TEST_F(TilePropertiesTest, ABaseKeyNamedLikeTheSilverKeyBalloonWithAnotherTypeIsNoBalloon) {
    // The type key alone decides what is built: with the type scenery, this name ends up among the
    // scenery and not among the balloons.
    Properties& properties = Build("silverKeyBalloon.type=scenery\n");
    EXPECT_TRUE(properties.AllWalkerBalloonProperties().empty());
    EXPECT_EQ(properties.AllScenery().size(), 1u);
}

TEST_F(TilePropertiesTest, ExpansionsWarehouseAndChest) {
    Properties& properties = Build(
        "expansionCost.cashCost=[50000,60000]\nbuildingWarehouse.slotPrices=[100,200,300]\n"
        "ExpansionChest.type=expansionChest\nExpansionChest.maxTokens=12\n");
    EXPECT_EQ(properties.ExpansionProperties().Costs(), (std::vector<std::int32_t>{50000, 60000}));
    EXPECT_EQ(properties.BuildingWarehouseProperties().Prices(), (std::vector<std::int32_t>{100, 200, 300}));
    const auto* chest =
        properties.GetProperties<ExpansionChestProperties>(Properties::ExpansionChestPropertiesBaseKey);
    ASSERT_NE(chest, nullptr);
    // Only maxTokens is configured, so 5 is the default minimum.
    EXPECT_EQ(chest->MinTokens(), 5);
    EXPECT_EQ(chest->MaxTokens(), 12);
    // The land expansions fetch it as tile properties.
    EXPECT_EQ(properties.GetProperties<GridTileProperties>("ExpansionChest"), chest);
}

}  // namespace
}  // namespace kor::testing
