// The properties registry: the objects it builds and their order, the class chosen by the exact
// "type" value, the lookups by base key and by type with their caches and failures, and the game's
// own configuration text building without a single error or warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "engine/platform/Resources.h"
#include "engine/testing/Harness.h"
#include "events/chests/TreasureChestProperties.h"
#include "registry/Properties.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"
#include "localization/Localization.h"

namespace kor::testing {
namespace {

class PropertiesRegistryTest : public ::testing::Test {
protected:
    // The harness is made before any registry, because Log() reads from it and the tests look
    // there for what building a registry reports.
    void SetUp() override { _harness = std::make_unique<engine::testing::Harness>(); }

    // Replaces the registry of an earlier call, so a returned reference holds only until the next
    // Build() or the end of the test. The overrides stand for the server's values, which are laid
    // over the text.
    Properties& Build(const std::string& text, OrderedStringDictionary overrides = {}) {
        _properties = std::make_unique<Properties>(ConfigurationText{text}, std::move(overrides));
        return *_properties;
    }
    engine::testing::RecordingLog& Log() { return _harness->Log(); }

    std::unique_ptr<engine::testing::Harness> _harness;
    // Declared after the harness and so destroyed before it.
    std::unique_ptr<Properties> _properties;
};

template <class T>
std::vector<std::string> Keys(const std::vector<const T*>& list) {
    std::vector<std::string> keys;
    for (const T* properties : list) keys.push_back(properties != nullptr ? properties->BaseKey() : "<none>");
    return keys;
}

// A small text with traps in it: the two commercial buildings stand apart, "odd" has its type in
// the wrong case, "noType" has no type at all, and only the shop has a price. The
// allDailyQuestsQuest entry is there because the registry looks it up while building and logs an
// error when it is absent.
const std::string Buildings =
    "home.type=residential\nshop.type=commercial\nshop.constructionCost=Cash,100\n"
    "park.type=community\nflowers.type=decoration\ntower.type=landmark\nmall.type=commercial\n"
    "odd.type=Commercial\nnoType.blocksX=2\n"
    "allDailyQuestsQuest.type=dailyQuest\n";

TEST_F(PropertiesRegistryTest, ListsFollowTheOrderOfTheTextAndTheKindsTheirFixedOrder) {
    Properties& properties = Build(
        "levelB.type=level\nlevelB.xpNeeded=0\nlevelA.type=level\nlevelA.xpNeeded=100\nlevelB.reward=Cash,1\n" + Buildings);
    // The levels follow their place in the text, not their names or their xp. The later
    // levelB.reward line does not move levelB behind levelA.
    EXPECT_EQ(Keys(properties.GameStateProperties().LevelProperties()), (std::vector<std::string>{"levelB", "levelA"}));
    EXPECT_EQ(Keys(properties.AllCommercialBuildings()), (std::vector<std::string>{"shop", "mall"}));
    // The kinds come as commercial, community, decoration, landmark and residential, so "home" is
    // last though it stands first in the text. Within a kind the order of the text holds: shop
    // before mall.
    EXPECT_EQ(Keys(properties.AllBuildingProperties()),
              (std::vector<std::string>{"shop", "mall", "park", "flowers", "tower", "home"}));
    EXPECT_NE(dynamic_cast<const CommercialBuildingProperties*>(properties.AllCommercialBuildings()[0]), nullptr);
}

TEST_F(PropertiesRegistryTest, TypeValuesMatchExactly) {
    Properties& properties = Build(Buildings);
    const auto all = Keys(properties.AllBuildingProperties());
    EXPECT_EQ(std::count(all.begin(), all.end(), "odd"), 0);
    // No object exists for a type that matches no class, so the lookup gives null instead of
    // taking the nearest kind.
    EXPECT_EQ(properties.GetProperties<BuildingProperties>("odd"), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Unknown type: odd.type = Commercial"));
    // Asks about the configuration and not about built objects: "odd" has a type entry, so the
    // answer is true although no object could be made of it.
    EXPECT_TRUE(properties.HasProperties("odd"));
    EXPECT_TRUE(properties.HasProperties("odd", "Commercial"));
    // The given type is compared with its case too, so "commercial" does not match "Commercial".
    EXPECT_FALSE(properties.HasProperties("odd", "commercial"));
    EXPECT_FALSE(properties.HasProperties("nowhere"));
}

TEST_F(PropertiesRegistryTest, LookupsByBaseKeyAreCachedAndChecked) {
    Properties& properties = Build(Buildings);
    const auto* shop = properties.GetProperties<CommercialBuildingProperties>("shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop, properties.AllCommercialBuildings()[0]);  // the object the constructor built
    // Asking for a base class gives the same object, not a second one built for that class.
    EXPECT_EQ(properties.GetProperties<BuildingProperties>("shop"), shop);
    EXPECT_EQ(properties.GetProperties<GridTileProperties>("shop"), shop);

    // Asked as another class, the object is not handed out and stays cached as it was.
    Log().Clear();
    // The log was cleared just before, so the message found next can only come from this lookup.
    EXPECT_EQ(properties.GetProperties<ResidentialBuildingProperties>("shop"), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Properties object with base key 'shop' is no "));
    EXPECT_EQ(properties.GetProperties<CommercialBuildingProperties>("shop"), shop);

    Log().Clear();
    // Two failures with messages of their own: "nowhere" has no entry in the text, while "noType"
    // has one but lacks the type that would choose its class.
    EXPECT_EQ(properties.GetProperties<BuildingProperties>("nowhere"), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Properties object with base key 'nowhere' does not exist."));
    EXPECT_EQ(properties.GetProperties<BuildingProperties>("noType"), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "Properties object with base key 'noType' is missing 'type' field."));

    // The answer has one place for each key asked, in the order asked, with null for the missing
    // one. Callers may match it by index but must check each pointer.
    const auto list = properties.GetProperties<BuildingProperties>(std::vector<std::string>{"home", "nowhere", "park"});
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"home", "<none>", "park"}));
    // With a filter the gaps vanish as well: "nowhere" has no object to hand to the filter, which
    // takes a reference. "home" has no construction cost, so its price is not valid, and only
    // "shop" with Cash,100 is left.
    const auto filtered = properties.GetProperties<BuildingProperties>(
        std::vector<std::string>{"home", "nowhere", "shop"},
        [](const BuildingProperties& building) { return building.BaseConstructionCost().IsValid(); });
    EXPECT_EQ(Keys(filtered), (std::vector<std::string>{"shop"}));
}

TEST_F(PropertiesRegistryTest, LookupsByTypeKeepTheirAnswers) {
    Properties& properties = Build(Buildings);
    const std::vector<std::string>& unused = properties.GetBaseKeysWithType("spaceship");
    EXPECT_TRUE(unused.empty());
    // The same address twice shows that an empty answer is kept too, not worked out anew for each
    // call.
    EXPECT_EQ(&properties.GetBaseKeysWithType("spaceship"), &unused);
    const std::vector<std::string>& commercial = properties.GetBaseKeysWithType("commercial");
    EXPECT_EQ(commercial, (std::vector<std::string>{"shop", "mall"}));
    // Puts one more type into the cache between the two lookups. Callers hold references to the
    // lists, so growing the cache must not move or rebuild those already handed out.
    properties.GetBaseKeysWithType("decoration");
    EXPECT_EQ(&properties.GetBaseKeysWithType("commercial"), &commercial);  // still the same list
}

TEST_F(PropertiesRegistryTest, TheServerRetunesValuesButNeverTheKind) {
    OrderedStringDictionary overrides;
    overrides.Set("shop.constructionCost", "Cash,250");
    // An override of the type must have no effect: the shop stays in the commercial list at its
    // old place, while its price goes from 100 to 250.
    overrides.Set("shop.type", "residential");
    Properties& properties = Build(Buildings, std::move(overrides));
    EXPECT_EQ(Keys(properties.AllCommercialBuildings()), (std::vector<std::string>{"shop", "mall"}));
    EXPECT_EQ(properties.AllCommercialBuildings()[0]->BaseConstructionCost(), Currency::CashCurrency(Decimal(250)));
}

TEST_F(PropertiesRegistryTest, SingleObjectsAreBuiltForTheirBaseKeysWithTheirParts) {
    // One text feeds many kinds of objects at once. Most entries set only a value or two, so the
    // checks below cover both the parsed values and the defaults of those left out.
    Properties& properties = Build(
        "keyDeals.amount=6\n"
        "fishingMinigame.durationSeconds=20\nfishingQuest.questType=fishingEvent\nfishingQuest.startCost=Gold,5\n"
        "oneTimeOfferBuilding.initialDiscount=0.4\noneTimeOfferTreasureChest.enabled=false\n"
        "q1.type=ongoingQuest\nq1.predefinedTargets=[1,5]\nq1.predefinedRewards=[Cash,10|Gold,1]\n"
        "d1.type=dailyQuest\nd1.identifier=dailyRoads\ng1.type=questGroup\ng1.identifiers=[dailyRoads]\n"
        "allDailyQuestsQuest.type=dailyQuest\nallDailyQuestsQuest.randomTargets=[3]\n"
        "Silver.type=treasureChest\nSilver.cost=SilverKey,5\nSilver.contains=[Cash,BuildingCash]\n"
        "Silver.containsChance=[Crane,0.25,Landmark]\nSilver.guaranteedBuildings=[BuildingCash,1]\n"
        "treasureChests.silverKeyValues=[Cash,2500,GoldKey,0.1]\n"
        "crane1.type=craneOfferCurrency\ncrane1.cranes=1\ncrane1.price=Gold,30\ncrane2.type=craneOfferIAP\ncrane2.iap=cranes\n"
        "craneOfferManager.offerOrder=[crane2,crane1]\n"
        "wheel1.type=wheelOfFortuneStreak\nwheel1.rewards=[Cash,100|empty|Gold,1]\nwheelOfFortune.normalPrice=Token,1\n"
        "day1.type=dailyRewardStreak\nday1.rewards=[Cash,100|Gold,1]\n"
        "c1.type=islandConnection\nc1.from=0\nc1.to=1\nc1.travelDurationSeconds=600\n"
        "adSequence.sequence=[rewarded,Interstitial,Banner]\nvideoAds1.maxGoldKeys=2\n"
        "rewards.maxAmountFromOutside=2500\n");
    EXPECT_EQ(properties.KeyDealsProperties().Amount(), 6);
    EXPECT_EQ(properties.RewardProperties().MaxAmountFromOutside(), 2500);
    // Only the amount is in the text, so this is the default.
    EXPECT_EQ(properties.KeyDealsProperties().RefreshTimeSeconds(), 7200);
    // Objects built for their fixed base key are not in the cache: a lookup needs a "type".
    EXPECT_EQ(properties.GetProperties<BaseProperties>("keyDeals"), nullptr);

    // The fishing event gathers its parts from base keys of their own: the minigame from
    // "fishingMinigame", the quest from "fishingQuest".
    EXPECT_EQ(properties.FishingEventProperties().MinigameProperties().DurationSeconds(), 20.0f);
    EXPECT_EQ(properties.FishingEventProperties().QuestProperties().StartCost(), Currencies("Gold", Decimal(5)));
    EXPECT_EQ(properties.FishingEventProperties().StartLocationsActive(), 4);
    EXPECT_FLOAT_EQ(properties.OneTimeOfferProperties().OneTimeOfferBuildingProperties().InitialDiscount(), 0.4f);
    EXPECT_FALSE(properties.OneTimeOfferProperties().OneTimeOfferTreasureChestProperties().Enabled());

    const auto& quests = properties.QuestsManagerProperties();
    ASSERT_EQ(quests.OngoingQuestsManagerProperties().OngoingQuestProperties().size(), 1u);
    // The bar separates the rewards and the comma splits each into name and amount:
    // [Cash,10|Gold,1] gives two rewards, not four values.
    EXPECT_EQ(quests.OngoingQuestsManagerProperties().OngoingQuestProperties()[0]->PredefinedRewards().size(), 2u);
    // The quest for finishing all daily quests is itself of type dailyQuest, so it appears in this
    // list as well as behind its own accessor below.
    EXPECT_EQ(Keys(quests.DailyQuestsManagerProperties().DailyQuestProperties()),
              (std::vector<std::string>{"d1", "allDailyQuestsQuest"}));
    ASSERT_NE(quests.DailyQuestsManagerProperties().AllDailyQuestsQuestTargetProperties(), nullptr);
    EXPECT_EQ(quests.DailyQuestsManagerProperties().AllDailyQuestsQuestTargetProperties()->RandomTargets(),
              (std::vector<std::int32_t>{3}));
    EXPECT_EQ(quests.DailyQuestsManagerProperties().QuestGroupProperties()[0]->Identifiers(),
              (std::vector<std::string>{"dailyRoads"}));

    const auto& chests = properties.TreasureChestManagerProperties();
    ASSERT_EQ(chests.TreasureChestProperties().size(), 1u);
    const TreasureChestProperties& silver = *chests.TreasureChestProperties()[0];
    EXPECT_EQ(silver.ChestType(), TreasureChestType::Silver);
    // Both entries of the contains list count, BuildingCash as much as Cash.
    EXPECT_EQ(silver.ContainsCurrenciesCount(), 2);
    EXPECT_TRUE(silver.ContainsCash());
    EXPECT_TRUE(silver.ContainsBuildingsCash());
    EXPECT_FALSE(silver.ContainsGold());
    // The list [Crane,0.25,Landmark] has three entries, so even the complete pair for Crane is
    // lost and its chance stays 0.
    EXPECT_EQ(silver.ChanceCrane(), 0.0f);  // an odd list gives no pairs
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "Cannot parse to Key-Value as the list contains an uneven amount of elements."));
    EXPECT_EQ(silver.GuaranteedCashBuildings(), 1);
    EXPECT_EQ(chests.SilverKeyValueCash(), Decimal(2500));
    EXPECT_EQ(chests.SilverKeyValueGoldKeys(), Decimal::Parse("0.1"));
    // Gold is missing from silverKeyValues, which lists only Cash and GoldKey, and a missing
    // currency is worth zero.
    EXPECT_EQ(chests.SilverKeyValueGold(), Decimal::Zero);

    const auto& cranes = properties.CraneManagerOfferProperties();
    // The order comes from offerOrder as written, crane2 first, although crane1 stands first in
    // the text. The offers themselves are split into two lists by their type.
    EXPECT_EQ(cranes.OfferOrder(), (std::vector<std::string>{"crane2", "crane1"}));
    EXPECT_EQ(Keys(cranes.OfferIAPProperties()), (std::vector<std::string>{"crane2"}));
    EXPECT_EQ(cranes.OfferCurrencyProperties()[0]->Price(), Currencies("Gold", Decimal(30)));

    ASSERT_EQ(properties.WheelOfFortuneProperties().Streaks().size(), 1u);
    // The entry "empty" keeps its place among the rewards, so the streak has three of them and not
    // two.
    EXPECT_EQ(properties.WheelOfFortuneProperties().Streaks()[0]->Rewards().size(), 3u);
    EXPECT_EQ(properties.WheelOfFortuneProperties().NormalPrice(), Currency("Token", Decimal(1)));
    // No premium price is given. It reads as an invalid currency, so callers must ask IsValid()
    // before using it.
    EXPECT_FALSE(properties.WheelOfFortuneProperties().PremiumPrice().IsValid());
    EXPECT_EQ(properties.DailyRewardsProperties().StreakProperties()[0]->Rewards().size(), 2u);
    EXPECT_EQ(properties.DailyRewardsProperties().UnlockLevel(), 5);

    const auto& connections = properties.IslandConnectionGraphProperties().IslandConnectionsProperties();
    ASSERT_EQ(connections.size(), 1u);
    // The numbers in the text count from 0, so from=0 is Island01 and to=1 is Island02.
    EXPECT_EQ(connections[0]->From(), IslandId::Island01);
    EXPECT_EQ(connections[0]->To(), IslandId::Island02);
    EXPECT_EQ(connections[0]->Duration(), 600);

    // "rewarded" is accepted in lower case. Banner is no known type and is skipped with a warning,
    // so the sequence shrinks from three entries to two.
    EXPECT_EQ(properties.AdSequenceProperties().AdSequence(),
              (std::vector<AdSequenceType>{AdSequenceType::Rewarded, AdSequenceType::Interstitial}));
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "Invalid value for AdSequenceType: Banner. This value is ignored"));
    // Index 7 lies past the two entries that are left; the lookup still answers with one of them,
    // the second.
    EXPECT_EQ(properties.AdSequenceProperties().GetAdSequenceType(7), AdSequenceType::Interstitial);
    EXPECT_EQ(properties.VideoAds1Properties().MaxGoldKeys(), 2);
    // This and the checks below read objects whose entries are absent from the text, so each value
    // is a default.
    EXPECT_EQ(properties.VideoAds2Properties().MaxVideosPerTimespan(), 3);
    EXPECT_EQ(properties.InterstitialAdsProperties().IngameIntervalSeconds(), 240);
    EXPECT_EQ(properties.SaleManagerProperties().IgnoreDorvanServerSales(), true);
    EXPECT_EQ(properties.IslandVisitingCurrencyProperties().CurrencyName(), "SilverKey");
}

TEST_F(PropertiesRegistryTest, WithoutTheAllDailyQuestsQuestTheLookupFailsAloud) {
    // Does without the shared Buildings text, because that contains the quest. The registry is
    // still built: the missing quest costs an error in the log and a null pointer, not an
    // exception.
    Properties& properties = Build("home.type=residential\n");
    EXPECT_EQ(properties.QuestsManagerProperties().DailyQuestsManagerProperties().AllDailyQuestsQuestTargetProperties(),
              nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "Properties object with base key 'allDailyQuestsQuest' does not exist."));
}

// ---- The game's own configuration text

class ShippedRegistryTest : public PropertiesRegistryTest {
protected:
    // Points the registry at the shipped content in the source folder. The tests that follow
    // construct Properties without a configuration text, so the text comes from this root.
    void SetUp() override {
        PropertiesRegistryTest::SetUp();
        engine::Resources::SetContentRoot(std::string(KOR5_SOURCE_DIR) + "/content");
    }
    // Undoes SetUp() in reverse order. The root would otherwise stay set for the tests that run
    // later in the same process.
    void TearDown() override {
        engine::Resources::SetContentRoot({});
        PropertiesRegistryTest::TearDown();
    }
};

// Equal neighbours pass, and so does a list of none or one, so callers that need entries check for
// them separately.
bool Ascending(const std::vector<std::int32_t>& list) { return std::is_sorted(list.begin(), list.end()); }

TEST_F(ShippedRegistryTest, TheGamesConfigurationBuildsWithoutErrorOrWarning) {
    Properties properties{OrderedStringDictionary()};
    // Goes through the entries one by one instead of asking for a count, so that a failure prints
    // each offending message.
    for (const auto& entry : Log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.text;
    for (const auto& entry : Log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Warning) << entry.text;

    // A first city: islands with prices, land, balloons and every kind of building.
    EXPECT_GE(properties.AllIslandProperties().size(), 3u);
    std::set<IslandId> ids;
    for (const IslandProperties* island : properties.AllIslandProperties()) {
        ids.insert(island->IslandId());
        EXPECT_FALSE(island->SurfaceTypes().empty()) << island->BaseKey();
    }
    // A set drops duplicates, so equal sizes mean that no two islands share an id.
    EXPECT_EQ(ids.size(), properties.AllIslandProperties().size());
    EXPECT_TRUE(ids.count(IslandId::Island01));
    EXPECT_FALSE(properties.ExpansionProperties().Costs().empty());
    EXPECT_TRUE(Ascending(properties.ExpansionProperties().Costs()));
    EXPECT_NE(properties.GetProperties<SilverKeyBalloonProperties>("silverKeyBalloon"), nullptr);
    EXPECT_GE(properties.AllWalkerBalloonProperties().size(), 2u);
    for (const char* road : {"Road", "Path", "River", "RoadOverPath", "RoadOverWater", "PathOverWater"})
        EXPECT_TRUE(properties.HasProperties(road, "road")) << road;
    EXPECT_NE(properties.GetProperties<GridTileProperties>(Properties::ExpansionSignPropertiesBaseKey), nullptr);
    EXPECT_NE(properties.GetProperties<GridTileProperties>(Properties::ExpansionChestPropertiesBaseKey), nullptr);

    EXPECT_FALSE(properties.AllResidentialBuildings().empty());
    EXPECT_FALSE(properties.AllCommercialBuildings().empty());
    EXPECT_FALSE(properties.AllCommunityBuildings().empty());
    EXPECT_FALSE(properties.AllDecorationBuildings().empty());
    EXPECT_FALSE(properties.AllLandmarkBuildings().empty());
    // Collected over all the buildings and checked after the loop: each price must be in Cash or
    // Gold, and both must occur somewhere.
    bool cashPrice = false, goldPrice = false;
    for (const BuildingProperties* building : properties.AllBuildingProperties()) {
        SCOPED_TRACE(building->BaseKey());
        const std::string& price = building->BaseConstructionCost().Name();
        EXPECT_TRUE(price == "Cash" || price == "Gold");
        cashPrice |= price == "Cash";
        goldPrice |= price == "Gold";
        EXPECT_GT(building->BaseConstructionCost().Value(), Decimal::Zero);
        EXPECT_GT(building->SilverKeysConstructionCost(), Decimal::Zero);
        EXPECT_GT(building->Size().u, 0);
        EXPECT_GT(building->Size().v, 0);
        EXPECT_FALSE(building->UnlockLevels().empty());
        EXPECT_TRUE(Ascending(building->UnlockLevels()));
        EXPECT_NE(building->StringReference(), "unknown");
        // The cash costs set the number of upgrade steps; the other upgrade lists must have one
        // entry for each step, or a level would lack its cost, reward or duration.
        const std::size_t steps = building->UpgradeCashCosts().size();
        EXPECT_EQ(building->UpgradeGoldCosts().size(), steps);
        EXPECT_EQ(building->UpgradeCashRewards().size(), steps);
        EXPECT_EQ(building->UpgradeGoldRewards().size(), steps);
        EXPECT_EQ(building->UpgradeDurationsSeconds().size(), steps);
        EXPECT_TRUE(Ascending(building->UpgradeDurationsSeconds()));
        if (!building->HappinessPerLevel().empty()) {
            // A list per level has one entry more than there are steps, for the level before the
            // first upgrade: 3 upgrades make 4 levels. Happiness may also be left out altogether.
            EXPECT_EQ(building->HappinessPerLevel().size(), steps + 1);
        }
        // The list mixes all kinds, so the casts pick the buildings that have profit and
        // employees, or people below, to check; for the other kinds they give null.
        if (const auto* commercial = dynamic_cast<const CommercialBuildingProperties*>(building)) {
            EXPECT_EQ(commercial->ProfitPerLevel().size(), steps + 1);
            EXPECT_EQ(commercial->EmployeesPerLevel().size(), steps + 1);
            EXPECT_TRUE(Ascending(commercial->EmployeesPerLevel()));
            EXPECT_GT(commercial->ProfitDurationSeconds(), 0);
        }
        if (const auto* residential = dynamic_cast<const ResidentialBuildingProperties*>(building)) {
            EXPECT_EQ(residential->PeoplePerLevel().size(), steps + 1);
            EXPECT_TRUE(Ascending(residential->PeoplePerLevel()));
        }
    }
    EXPECT_TRUE(cashPrice);
    EXPECT_TRUE(goldPrice);
}

// Every building kind's name (the title of its popups and its shop card) is translated in every
// language: a key missing from one of them would show as the raw key.
TEST_F(ShippedRegistryTest, EveryBuildingsNameIsTranslatedInEveryLanguage) {
    Properties properties{OrderedStringDictionary()};
    // Without buildings the loops below would pass without having checked anything.
    ASSERT_FALSE(properties.AllBuildingProperties().empty());
    // Fixes the number of languages, so a language added or lost must be noted here too.
    ASSERT_EQ(Localization::AvailableCultures().size(), 3u);
    for (const auto* culture : Localization::AvailableCultures()) {
        // A new table for each language, so that a key found in one cannot cover for its absence
        // in the next.
        Localization::TranslationTable table;
        Localization::ReadTranslations(culture->TextAssetName(), table);
        for (const BuildingProperties* building : properties.AllBuildingProperties()) {
            const auto found = table.find(building->StringReference());
            // The test against end() must come first, as the others read the entry found. An empty
            // text fails, and so does one that merely repeats the key.
            EXPECT_TRUE(found != table.end() && !found->second.empty() && found->second != building->StringReference())
                << building->BaseKey() << ": \"" << building->StringReference() << "\" in " << culture->Identifier();
        }
    }
}

}  // namespace
}  // namespace kor::testing
