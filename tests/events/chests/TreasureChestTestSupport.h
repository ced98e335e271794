// The treasure chests in tests: a configuration of five levels, a few buildings with key prices and
// five landmarks, to which each test adds its chest tables; a random source that hands out scripted
// draws; and a fixture with the game state, statistics, cranes, warehouse, tutorials (whose one
// tutorial is the last initial one), session and a steerable video placement, on which the manager is
// built as the game builds it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "events/chests/TreasureChestManager.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "events/daily/DailyRewardsTestSupport.h"
#include "foundation/application/SessionManager.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/time/Timing.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"

namespace kor::testing {

// Levels at 0, 100, 250, 500 and 1000 experience. The buildings in the order the registry lists
// them (commercial, community, decoration, landmark, residential): cash candidates (a silver-key
// price) bakery 6, fountain 2, cottage 4; gold candidates (a gold-key price) fountain 2, cottage 1,
// villa 3; landmarks lm1 (25 gold keys), lm2 (40), lm3 (silver keys only), lm4 (10), lm5 (none).
inline constexpr std::string_view ChestBaseConfig =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "level3.type=level\nlevel3.xpNeeded=250\nlevel4.type=level\nlevel4.xpNeeded=500\n"
    "level5.type=level\nlevel5.xpNeeded=1000\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100,200]\n"
    "bakery.type=commercial\nbakery.constructionCost=Cash,300\nbakery.constructionCostKeysSilver=6\n"
    "fountain.type=decoration\nfountain.constructionCost=Cash,50\nfountain.constructionCostKeysSilver=2\n"
    "fountain.constructionCostKeysGold=2\n"
    "cottage.type=residential\ncottage.constructionCost=Cash,100\ncottage.constructionCostKeysSilver=4\n"
    "cottage.constructionCostKeysGold=1\n"
    "villa.type=residential\nvilla.constructionCost=Gold,5\nvilla.constructionCostKeysGold=3\n"
    "lm1.type=landmark\nlm1.constructionCost=Gold,100\nlm1.constructionCostKeysGold=25\n"
    "lm2.type=landmark\nlm2.constructionCost=Gold,100\nlm2.constructionCostKeysGold=40\n"
    "lm3.type=landmark\nlm3.constructionCost=Gold,100\nlm3.constructionCostKeysSilver=100\n"
    "lm4.type=landmark\nlm4.constructionCost=Gold,100\nlm4.constructionCostKeysGold=10\n"
    "lm5.type=landmark\nlm5.constructionCost=Gold,100\n";

// The four chests with contents that need no random share: wooden 3 silver keys of cash, silver
// (10 silver keys) of gold, gold (5 gold keys) of cash, platinum (20 gold keys) of gold with one
// landmark. Each paid chest is sold in the store under "chest_<kind>".
inline constexpr std::string_view FourChests =
    "treasureChests.type=treasureChests\n"
    "treasureChests.silverKeyValues=[Cash,100,Gold,1,GoldKey,0.25,Token,2,LevelUp,40]\n"
    "treasureChests.goldKeyValues=[Cash,400,Gold,4,Token,8,LevelUp,10,Crane,30]\n"
    "Wooden.type=treasureChest\nWooden.value=SilverKey,3\nWooden.contains=[Cash]\n"
    "Silver.type=treasureChest\nSilver.cost=SilverKey,10\nSilver.value=SilverKey,10\nSilver.contains=[Gold]\n"
    "Silver.iap=chest_silver\n"
    "Gold.type=treasureChest\nGold.cost=GoldKey,5\nGold.value=GoldKey,5\nGold.contains=[Cash]\nGold.iap=chest_gold\n"
    "Platinum.type=treasureChest\nPlatinum.cost=GoldKey,20\nPlatinum.value=GoldKey,20\nPlatinum.contains=[Gold]\n"
    "Platinum.guaranteedBuildings=[Landmark,1]\nPlatinum.maxBuildings=1\nPlatinum.iap=chest_platinum\n";

// Scripted draws for a roll. Whole numbers (the shuffles) come from `Ints` while it lasts and then
// keep each list as it is (the top of the range); floats (shares and chances) must all be scripted.
struct ScriptedDraws {
    std::deque<int> Ints;
    std::deque<float> Floats;
    int FloatDraws = 0;
    bool FloatsRanOut = false;

    TreasureChestManager::RandomSource Source() {
        return {.Range =
                    [this](int min, int maxExclusive) {
                        if (Ints.empty()) return maxExclusive - 1 < min ? min : maxExclusive - 1;
                        const int value = Ints.front();
                        Ints.pop_front();
                        return value;
                    },
                .Value =
                    [this] {
                        ++FloatDraws;
                        if (Floats.empty()) {
                            FloatsRanOut = true;
                            return 0.0f;
                        }
                        const float value = Floats.front();
                        Floats.pop_front();
                        return value;
                    }};
    }
};

class TreasureChestTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        UseChests(std::string(FourChests));
    }
    void TearDown() override {
        StopGame();
        Popups().ClearAllPopups();
        GameStatsTest::TearDown();
    }

    // The chest tables of the next start (the base configuration is always there; without its
    // landmarks on request).
    void UseChests(const std::string& chests, bool withLandmarks = true) {
        StopGame();
        _text.clear();
        for (std::size_t start = 0; start < ChestBaseConfig.size();) {
            const std::size_t end = ChestBaseConfig.find('\n', start) + 1;
            const std::string_view line = ChestBaseConfig.substr(start, end - start);
            if (withLandmarks || !line.starts_with("lm")) _text += line;
            start = end;
        }
        _text += chests;
        UseConfig(_text);
        StartGame();
        _config = std::make_unique<Properties>(ConfigurationText{_text}, OrderedStringDictionary());
        StartServices();
    }

    // A new game (nothing saved of the last one) with these chest tables.
    void NewGame(const std::string& chests, bool withLandmarks = true) {
        StopGame();
        for (const char* key : {"GameState", "GameStats", "TreasureChestManager", "BuildingWarehouseManager",
                                "CraneManager", "TutorialManager", "Timing"})
            StorageController::GameRoot().Remove(key);
        UseChests(chests, withLandmarks);
    }

    // The managers the chests work with, on this run's game state (a new run builds them again).
    void StartServices() {
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_config);
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _config->BuildingWarehouseProperties(), Popups());
        StartTutorials(_initialTutorialDone);
    }

    // The tutorial manager of this run: its one tutorial (BuildCommunity) done or not.
    void StartTutorials(bool initialTutorialDone) {
        _initialTutorialDone = initialTutorialDone;
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        if (initialTutorialDone)
            TutorialManager::CompleteAll(TutorialStorage());
        else
            StorageController::GameRoot().Remove("TutorialManager");
        TutorialManager::Collaborators collaborators{.gameState = &State(), .gameStats = &Stats(),
                                                     .popupManager = &Popups()};
        _tutorials = std::make_unique<TutorialManager>(TutorialStorage(), collaborators,
                                                       TestTable({{TutorialType::BuildCommunity, true}}));
        _intermediary.SetTutorialManager(_tutorials.get());
    }

    // The manager as the game builds it at a start; the video placement may be none.
    TreasureChestManager& StartManager(KorGameVersion firstVersion = KorGameVersion(1, 7, 3),
                                       TreasureChestManager::RandomSource random = {},
                                       FakeVideoPlacement* placement = nullptr) {
        _manager.reset();
        const TreasureChestManager::Services services{
            .gameState = &State(),
            .craneManager = _cranes.get(),
            .warehouse = _warehouse.get(),
            .routineRunner = &Runner(),
            .popupManager = &Popups(),
            .gameStats = &Stats(),
            .properties = &_config->TreasureChestManagerProperties(),
            .allBuildings = &_config->AllBuildingProperties(),
            .configuration = _tiles.get(),
            .multipliers = &GameMultipliers(),
            .videoPlacement = placement,
            .tutorialIntermediary = &_intermediary,
            .sessionManager = &_session,
        };
        _manager = std::make_unique<TreasureChestManager>(ManagerStorage(), services, firstVersion, std::move(random));
        return *_manager;
    }
    // Drops the manager and everything built on this run's game state.
    void StopGame() {
        _manager.reset();
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        _warehouse.reset();
        _cranes.reset();
        _tiles.reset();
        _timing.reset();
    }

    TreasureChestManager& Manager() { return *_manager; }
    Properties& Config() { return *_config; }
    BuildingWarehouseManager& Warehouse() { return *_warehouse; }
    CraneManager& Cranes() { return *_cranes; }
    TutorialManager& Tutorials() { return *_tutorials; }
    SessionManager& Session() { return _session; }
    FakeVideoPlacement& Video() { return _video; }
    const std::string& ConfigText() const { return _text; }

    void Earn(const char* currencies) {
        State().EarnCurrencies(Currencies::Parse(currencies), CurrenciesEarnedReason::Unknown,
                               FlyingCurrenciesData(nullptr, 0));
    }
    // Raises the level with that much experience earned (100: level 2, 250: 3, 500: 4).
    void EarnXP(int xp) { Earn(("XP," + std::to_string(xp)).c_str()); }
    // One frame of that many seconds: the trusted clock moves by as much.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    // The contents of the chest popups, in the order they show: each is closed (without giving its
    // content) so that the next one opens.
    std::vector<std::shared_ptr<TreasureChestRewards>> DrainChestPopups() {
        std::vector<std::shared_ptr<TreasureChestRewards>> shown;
        while (auto top = std::dynamic_pointer_cast<TreasureChestPopupRequest>(Popups().TopPopup())) {
            shown.push_back(top->Rewards());
            Popups().ClosePopup(top, true);
        }
        return shown;
    }

    static StorageDictionary ManagerStorage() {
        return StorageController::GameRoot().GetStorageDict("TreasureChestManager");
    }
    static StorageDictionary TutorialStorage() { return StorageController::GameRoot().GetStorageDict("TutorialManager"); }
    static std::vector<std::string> Names(const Reward& reward) {
        std::vector<std::string> names;
        for (const BuildingProperties* building : reward.Buildings()) names.push_back(building->BaseKey());
        return names;
    }

private:
    std::string _text;
    std::unique_ptr<Properties> _config;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    bool _initialTutorialDone = true;
    TutorialIntermediary _intermediary;
    std::unique_ptr<TutorialManager> _tutorials;
    SessionManager _session;
    FakeVideoPlacement _video;
    std::unique_ptr<TreasureChestManager> _manager;
};

}  // namespace kor::testing
