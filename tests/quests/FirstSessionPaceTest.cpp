// The pace of a first session on the configuration the game ships, on the game clock without a
// window: the real game state (levels and their rewards), statistics and quests manager over the
// shipped text, and a scripted player who does what the quests ask. Every few seconds the player takes
// what the quests have paid, closes the level-up popup (its reward is paid then), collects every
// profit that is ready, lays a road while a roads quest is open (as many as the city's streets
// take: a few to start with and two for each building) and buys the cheapest cash building
// of the kind an open quest counts (within the copies the level unlocks and the free cranes). The
// buildings themselves are kept here by their configured prices, build times, experience, people and
// profits. The run prints the level, the balances and whether the first land block is affordable
// every two minutes, and must reach level 5 with the block affordable in cash within 30 minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "city/land/LandPrices.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "islands/ExpansionCostManager.h"
#include "quests/QuestTestSupport.h"
#include "quests/QuestsManager.h"
#include "registry/Properties.h"

namespace kor::testing {
namespace {

std::string ShippedText() {
    std::ifstream file(std::filesystem::path(KOR5_CONTENT_DIR) / "kor5.objects.properties");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A building of the scripted player's city.
struct Site {
    const BuildingProperties* Kind = nullptr;
    double ReadyAt = 0;        // construction (or the running upgrade) done
    double NextProfitAt = 0;   // commercial: the next profit is ready
    bool Built = false;
    bool Upgrading = false;
    int Level = 0;
};

class FirstSessionPaceTest : public QuestTest, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr double SessionSeconds = 30 * 60;
    static constexpr int Cranes = 5;
    // A player glances at the city every few seconds, not every frame.
    static constexpr int LookEverySeconds = 5;
    // The road cells the first streets take, and those each building adds.
    static constexpr int FirstRoads = 8;
    static constexpr int RoadsPerBuilding = 2;

    void SetUp() override {
        QuestTest::SetUp();
        _text = ShippedText();
        ASSERT_FALSE(_text.empty());
        UseConfig(_text);
        _properties = std::make_unique<Properties>(ConfigurationText{_text}, OrderedStringDictionary());
    }
    void TearDown() override {
        if (_quests) _quests->Release();
        _quests.reset();
        _runner.reset();
        QuestTest::TearDown();
    }

    std::vector<Quest*> AllQuests() const {
        std::vector<Quest*> quests = _quests->OngoingQuestsManager().OngoingQuests();
        for (Quest* quest : _quests->DailyQuestsManager().DailyQuests()) quests.push_back(quest);
        if (Quest* all = _quests->DailyQuestsManager().AllDailyQuestsQuest()) quests.push_back(all);
        return quests;
    }
    int Owned(const BuildingProperties& kind) const {
        int count = 0;
        for (const Site& site : _sites) count += site.Kind == &kind ? 1 : 0;
        return count;
    }
    int BusyCranes() const {
        int busy = 0;
        for (const Site& site : _sites) busy += (!site.Built || site.Upgrading) ? 1 : 0;
        return busy;
    }
    static Currencies Of(const Currency& currency) { return Currencies{currency}; }

    // The cheapest cash building of the list the player may buy now; null when there is none.
    const BuildingProperties* Cheapest(const std::vector<const BuildingProperties*>& kinds) {
        const BuildingProperties* best = nullptr;
        for (const BuildingProperties* kind : kinds) {
            const Currency& cost = kind->BaseConstructionCost();
            if (cost.Name() != "Cash" || kind->SurfaceType() != SurfaceType::AnyTypeOfLand) continue;
            if (Owned(*kind) >= kind->GetTotalUnlockedCount(State().Level())) continue;
            if (!State().CanAfford(cost)) continue;
            if (best == nullptr || cost.Value() < best->BaseConstructionCost().Value()) best = kind;
        }
        return best;
    }

    void Buy(const BuildingProperties& kind, double now) {
        ASSERT_TRUE(State().SpendCurrencies(kind.BaseConstructionCost(), 0, false, CurrenciesSpentReason::CashBuilding));
        _sites.push_back(Site{.Kind = &kind, .ReadyAt = now + kind.ConstructionDurationSeconds()});
        // Placing counts the building, as the island's statistics do.
        Stats().SetNumberOfBuildings(Stats().NumberOfBuildings() + 1);
        Stats().SetNumberOfBuildingsBuiltOnGrass(Stats().NumberOfBuildingsBuiltOnGrass() + 1);
        if (dynamic_cast<const ResidentialBuildingProperties*>(&kind))
            Stats().SetNumberOfResidentialBuildingsBuilt(Stats().NumberOfResidentialBuildingsBuilt() + 1);
        else if (dynamic_cast<const CommercialBuildingProperties*>(&kind))
            Stats().SetNumberOfCommercialBuildingsBuilt(Stats().NumberOfCommercialBuildingsBuilt() + 1);
        else if (std::find(_properties->AllCommunityBuildings().begin(), _properties->AllCommunityBuildings().end(),
                           &kind) != _properties->AllCommunityBuildings().end())
            Stats().SetNumberOfCommunityBuildingsBuilt(Stats().NumberOfCommunityBuildingsBuilt() + 1);
        else
            Stats().SetNumberOfDecorationBuildingsBuilt(Stats().NumberOfDecorationBuildingsBuilt() + 1);
    }

    // One second of the player's play at game time `now`.
    void Play(double now) {
        for (Site& site : _sites) {
            if (!site.Built && now >= site.ReadyAt) {
                site.Built = true;
                State().GiveCurrencies(Of(site.Kind->ConstructionReward()), CurrenciesEarnedReason::BuildingConstruction);
                if (const auto* home = dynamic_cast<const ResidentialBuildingProperties*>(site.Kind))
                    State().AddGlobalPopulation(home->PeoplePerLevel().at(0));
                if (const auto* shop = dynamic_cast<const CommercialBuildingProperties*>(site.Kind))
                    site.NextProfitAt = now + shop->ProfitDurationSeconds();
            }
            if (site.Upgrading && now >= site.ReadyAt) {
                site.Upgrading = false;
                if (const auto* home = dynamic_cast<const ResidentialBuildingProperties*>(site.Kind))
                    State().AddGlobalPopulation(home->PeoplePerLevel().at(site.Level + 1) -
                                                home->PeoplePerLevel().at(site.Level));
                ++site.Level;
            }
            const auto* shop = dynamic_cast<const CommercialBuildingProperties*>(site.Kind);
            if (shop != nullptr && site.Built && !site.Upgrading && now >= site.NextProfitAt) {
                const Currencies& profit = shop->ProfitPerLevel().at(site.Level);
                State().GiveCurrencies(profit, CurrenciesEarnedReason::BuildingCollect);
                Stats().AddProfitCollected(profit);
                Stats().AddTimesCollected();
                site.NextProfitAt = now + shop->ProfitDurationSeconds();
            }
        }
        for (Quest* quest : AllQuests())
            if (quest->State() == QuestState::Achieved) {
                quest->Collect(NoFlight());
                ++_collected;
            }
        if (!State().LevelUpReward().IsEmpty()) State().GiveLevelUpReward();

        for (Quest* quest : AllQuests()) {
            if (quest->State() != QuestState::InProgress) continue;
            const std::string& type = quest->QuestType();
            const bool crane = BusyCranes() < Cranes;
            if (type == "buildRoads") {
                // Roads cost nothing but land: the player lays the streets the buildings need.
                if (Stats().NumberOfRoadsBuilt() < RoadsPerBuilding * static_cast<int>(_sites.size()) + FirstRoads)
                    Stats().SetNumberOfRoadsBuilt(Stats().NumberOfRoadsBuilt() + 1);
            } else if (crane && (type == "buildResidentialBuildings" || type == "population" ||
                                 type == "buildGrassBuildings")) {
                if (const BuildingProperties* kind = Cheapest(_properties->AllResidentialBuildings())) Buy(*kind, now);
            } else if (crane && type == "buildCommercialBuildings") {
                if (const BuildingProperties* kind = Cheapest(_properties->AllCommercialBuildings())) Buy(*kind, now);
            } else if (crane && type == "buildCommunityBuildings") {
                if (const BuildingProperties* kind = Cheapest(_properties->AllCommunityBuildings())) Buy(*kind, now);
            } else if (crane && type == "buildDecorationBuildings") {
                if (const BuildingProperties* kind = Cheapest(_properties->AllDecorationBuildings())) Buy(*kind, now);
            } else if (crane && type == "buildingUpgrade") {
                Upgrade(now);
            }
        }
    }

    // Starts the cheapest affordable cash upgrade of a finished building.
    void Upgrade(double now) {
        Site* best = nullptr;
        for (Site& site : _sites) {
            if (!site.Built || site.Upgrading) continue;
            const auto& costs = site.Kind->UpgradeCashCosts();
            if (static_cast<std::size_t>(site.Level) >= costs.size() || !State().CanAfford(costs[site.Level])) continue;
            if (best == nullptr || costs[site.Level].Value() < best->Kind->UpgradeCashCosts()[best->Level].Value())
                best = &site;
        }
        if (best == nullptr) return;
        ASSERT_TRUE(State().SpendCurrencies(best->Kind->UpgradeCashCosts()[best->Level], 0, false,
                                            CurrenciesSpentReason::BuildingUpgrade));
        best->Upgrading = true;
        best->ReadyAt = now + best->Kind->UpgradeDurationsSeconds().at(best->Level);
        Stats().AddNumberOfUpgrades(1);
    }

    std::string _text;
    std::unique_ptr<Properties> _properties;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<QuestsManager> _quests;
    std::vector<Site> _sites;
    int _collected = 0;  // quest rewards taken
};

TEST_P(FirstSessionPaceTest, AQuestFollowerReachesLevelFiveAndCanPayTheFirstBlockWithinHalfAnHour) {
    // A new game of the start-balance group: the group and its balance stored as the draw stores them.
    const std::string group = GetParam();
    const Currencies start = _properties->GameStateProperties().GetStartBalance(group);
    GameStateStorage().Set(GameState::StartBalanceABGroupKey, group);
    GameStateStorage().Set("EarnedBalance", start);
    StartQuestGame();
    ASSERT_EQ(State().Balance(), start);
    _runner = std::make_unique<RoutineRunner>("PaceRunner");
    _quests = std::make_unique<QuestsManager>(StorageController::GameRoot().GetStorageDict("QuestsManager"), State(),
                                              Stats(), *_runner, Factory(), _properties->QuestsManagerProperties());
    // The first block of the island: its base draws the first cost of the sequence, and a block of
    // whole usable land costs that (never less than the floor of every block's price).
    ExpansionCostManager costs(StorageController::GameRoot().GetStorageDict("PaceExpansionCosts"),
                               _properties->ExpansionProperties().Costs());
    const Decimal blockPrice(std::max(LandPrices::DefaultCashCost, costs.NextCashCost()));

    std::printf("start group %s, first block %s cash\n minute level     xp    cash  gold buildings quests block\n",
                group.c_str(), blockPrice.ToString().c_str());
    double levelFiveAt = -1;
    double affordableAt = -1;
    for (int second = 0; second <= static_cast<int>(SessionSeconds); ++second) {
        if (second % LookEverySeconds == 0) Play(second);
        if (levelFiveAt < 0 && State().Level() >= 5) levelFiveAt = second;
        if (affordableAt < 0 && State().Balance().GetValue("Cash") >= blockPrice) affordableAt = second;
        if (second % 120 == 0)
            std::printf(" %6d %5d %6s %7s %5s %9zu %6d %5s\n", second / 60, State().Level(),
                        State().Balance().GetValue("XP").ToString().c_str(),
                        State().Balance().GetValue("Cash").ToString().c_str(),
                        State().Balance().GetValue("Gold").ToString().c_str(), _sites.size(), _collected,
                        State().Balance().GetValue("Cash") >= blockPrice ? "yes" : "no");
        Pass(1);
    }
    std::printf("level 5 at minute %.1f, first block affordable at minute %.1f\n", levelFiveAt / 60,
                affordableAt / 60);
    EXPECT_GE(levelFiveAt, 0) << "level 5 not reached in 30 minutes";
    EXPECT_GE(affordableAt, 0) << "the first block not affordable in 30 minutes";
    // Not at once either: the block is the goal of the session, not its start.
    EXPECT_GT(affordableAt, 10 * 60);
}

INSTANTIATE_TEST_SUITE_P(StartGroups, FirstSessionPaceTest, ::testing::Values("A", "B"));

}  // namespace
}  // namespace kor::testing
