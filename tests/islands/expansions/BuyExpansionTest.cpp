// Buying land and opening chests on a small island over a real game state: the buy signs and chests
// are the land model's records, placed where the layout says (scenery giving way), the buy popup
// buys through the land's command (a late answer of the more-cash-or-gold popup buys with the offer
// taken, or charges nothing once the block was bought elsewhere), and a chest pays within its bounds
// and leaves the save before its animation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "islands/expansions/BuyExpansionPopup.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/BuySign.h"
#include "islands/tiles/ExpansionChest.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/popups/PopupManagerView.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor {
namespace {

using testing::D;

std::string TileConfig(int minTokens, int maxTokens) {
    return "BuySign.type=expansionSign\nBuySign.blocksX=1\nBuySign.blocksY=1\nBuySign.surface=all\n"
           "ExpansionChest.type=expansionChest\nExpansionChest.blocksX=1\nExpansionChest.blocksY=1\n"
           "ExpansionChest.surface=all\nExpansionChest.minTokens=" + std::to_string(minTokens) +
           "\nExpansionChest.maxTokens=" + std::to_string(maxTokens) + "\n" +
           "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
           "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\n";
}

IslandSetup::Expansion Block(int u, bool initial, bool chest) {
    IslandSetup::Expansion e;
    e.Index = GridIndex(u, 0);
    e.InitiallyUnlocked = initial;
    e.HasExpansionChest = chest;
    return e;
}

class BuyExpansionTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        StartGameState();  // 1000 cash, 10 gold
        stats = std::make_unique<GameStats>(StorageController::GameRoot().GetStorageDict("GameStats"), State());
    }
    void TearDown() override {
        std::set<engine::GameObject*> roots;
        engine::Object::ForEachComponent(true, [&roots](engine::Component& component) {
            engine::GameObject* object = &component.GetGameObject();
            while (object->Parent() != nullptr) object = object->Parent();
            roots.insert(object);
            return true;
        });
        for (engine::GameObject* root : roots) engine::Object::Destroy(*root);
        Harness().Step();
        stats.reset();
        testing::GameStateTest::TearDown();
    }

    // 24 x 8 cells: block 0 owned from the start, block 1 buyable (with a chest), block 2 behind it.
    // The last column of block 1 is water.
    void MakeIsland(int minTokens = 5, int maxTokens = 10, StorageDictionary storage = StorageDictionary()) {
        properties = std::make_unique<Properties>(ConfigurationText{TileConfig(minTokens, maxTokens)}, OrderedStringDictionary());
        configuration = std::make_unique<PropertiesTileConfiguration>(*properties);
        std::vector<SurfaceType> cells(24 * 8, SurfaceType::Grass);
        for (int v = 0; v < 8; ++v) cells[static_cast<std::size_t>(15 + v * 24)] = SurfaceType::Water;
        layout.emplace(IslandId::Island01, 0, GridSize(24, 8), cells,
                       std::vector<IslandSetup::Expansion>{Block(0, true, false), Block(1, false, true), Block(2, false, false)});
        if (!BuildingsAssetCollection::IsAvailable())
            engine::GameObject::Create("BuildingsAssetCollection")
                .AddComponent<BuildingsAssetCollection>(BuildingsAssetCollection::PlainTileTemplates(*configuration, sprites));
        context = GridTileContext{.configuration = configuration.get(), .gameStats = stats.get(), .gameState = &State(),
                                  .popupManager = &Popups()};
        context.saveUpload = [this] { ++uploads; };
        gridStorage = storage.GetStorageDict("Grid");
        grid = &engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        grid->Initialize(gridStorage, *layout, context, false);
        if (prepare) prepare();
        expansions = &engine::GameObject::Create("Expansions").AddComponent<KorExpansions>();
        expansions->SetTileContext(context);
        expansions->Initialize(storage.GetStorageDict("Expansions"), nullptr, *layout, stats.get(), *grid, nullptr);
    }
    // A tile of the configuration put on the grid and into its save, as one loaded from it.
    GridTile& Put(const std::string& name, GridIndex at) {
        GridTile& tile = BuildingsAssetCollection::Instance()->GetAsset(name)->Instantiate(grid->GetTransform());
        tile.GetGameObject().SetName(name);
        tile.Initialize(StorageDictionary(), grid, context, configuration->GetGridTileProperties(name), std::nullopt);
        EXPECT_TRUE(grid->AddTileAt(tile, at, true));
        return tile;
    }

    BuyExpansionPopup& Popup() {
        engine::GameObject& canvas = engine::GameObject::Create("PopupCanvas");
        auto& view = canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = engine::GameObject::Create("BuyExpansionPopup", canvas.GetTransform());
        auto& popup = root.AddComponent<BuyExpansionPopup>();
        popup.SetView(&engine::GameObject::Create("View", root.GetTransform()));
        view.AddPopup(popup);
        view.Initialize(Popups(), nullptr);
        popup.Initialize(State(), *stats);
        return popup;
    }

    void TapSign(ExpansionBlock& block) {
        ASSERT_NE(block.BuySign(), nullptr);
        engine::PointerEventData tap;
        block.BuySign()->OnPointerClick(tap);
    }

    SpriteLibrary sprites;
    std::unique_ptr<GameStats> stats;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<PropertiesTileConfiguration> configuration;
    std::optional<IslandSetup> layout;
    GridTileContext context;
    StorageDictionary gridStorage;
    IsometricGrid* grid = nullptr;
    KorExpansions* expansions = nullptr;
    // What stands on the grid before its land is made.
    std::function<void()> prepare;
    int uploads = 0;
};

// The signs and chests are records of the island's model, each with a save entry of its own and its
// anchor in its block's stored state: on free cells, where scenery gives way, and nowhere when every
// cell of the block is taken by other tiles (every one was tried).
TEST_F(BuyExpansionTest, SignsAndChestsAreTheModelsRecordsWithASavedEntryEach) {
    enum class Ground { Free, SceneryInTheMiddle, EveryCellTaken };
    for (const Ground ground : {Ground::Free, Ground::SceneryInTheMiddle, Ground::EveryCellTaken}) {
        SCOPED_TRACE(static_cast<int>(ground));
        prepare = [this, ground] {
            if (ground == Ground::SceneryInTheMiddle) Put("pine", GridIndex(11, 3));
            if (ground == Ground::EveryCellTaken)
                for (int u = 8; u < 16; ++u)
                    for (int v = 0; v < 8; ++v) Put("Road", GridIndex(u, v));
        };
        MakeIsland();
        ExpansionBlock& block = *expansions->GetBlock(1, 0);
        const CityGrid& model = grid->Model();
        const StorageDictionary stored = block.Model().Storage();
        if (ground == Ground::EveryCellTaken) {
            EXPECT_EQ(block.BuySign(), nullptr);
            EXPECT_EQ(block.Chest(), nullptr);
            EXPECT_FALSE(block.PlacedChest());
            EXPECT_FALSE(stored.Contains(ExpansionBlock::BuySignIndexKey));
            EXPECT_EQ(model.Placed().size(), 64u);  // the roads alone
        } else {
            BuySign* sign = block.BuySign();
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->Index(), GridIndex(11, 3));
            EXPECT_EQ(sign->Block(), &block);
            ASSERT_NE(model.RecordAt({11, 3}), nullptr);
            EXPECT_EQ(model.RecordAt({11, 3})->PrefabName(), "BuySign");
            EXPECT_EQ(gridStorage.GetStorageDict("(11,3)").Get<std::string>("PrefabName", ""), "BuySign");
            EXPECT_EQ(GridIndex(stored.GetStorageDict(ExpansionBlock::BuySignIndexKey)), GridIndex(11, 3));
            ExpansionChest* chest = block.Chest();
            ASSERT_NE(chest, nullptr);
            EXPECT_TRUE(block.PlacedChest());
            const std::string chestKey = chest->Index().ToString();
            EXPECT_EQ(gridStorage.GetStorageDict(chestKey).Get<std::string>("PrefabName", ""), "ExpansionChest");
            // Just the sign and the chest: the pine gave way, in the grid and in the save.
            EXPECT_EQ(model.Placed().size(), 2u);
            EXPECT_EQ(grid->Tiles().size(), 2u);
            EXPECT_EQ(gridStorage.InternalDictionary()->Size(), 2u);
        }
        TearDown();
        prepare = {};
        SetUp();
    }
}

TEST_F(BuyExpansionTest, ASignStandsNearTheMiddleOfEveryBuyableBlockOnly) {
    MakeIsland();
    EXPECT_EQ(expansions->GetBlock(0, 0)->BuySign(), nullptr);  // owned
    EXPECT_EQ(expansions->GetBlock(2, 0)->BuySign(), nullptr);  // not buyable yet
    BuySign* sign = expansions->GetBlock(1, 0)->BuySign();
    ASSERT_NE(sign, nullptr);
    // Cells 8..15 x 0..7: the middle is (11,3).
    EXPECT_EQ(sign->Index(), GridIndex(11, 3));
    EXPECT_EQ(grid->GetTileAt(GridIndex(11, 3)), sign);
}

TEST_F(BuyExpansionTest, BuyingWithGoldSpendsThePriceUnlocksAndCounts) {
    MakeIsland();
    BuyExpansionPopup& popup = Popup();
    ExpansionBlock& block = *expansions->GetBlock(1, 0);
    State().GiveCurrencies(Currencies("Gold", D("50")), CurrenciesEarnedReason::Unknown);
    TapSign(block);
    ASSERT_TRUE(popup.IsOpen());
    // All 64 cells surfaced, the counter at -1 after the free start block: 5 x 4 gold.
    ASSERT_EQ(block.Price().GetValue("Gold"), D("20"));
    const Decimal cashBefore = State().Balance().GetValue("Cash");

    popup.OnBuyWithGoldClicked();
    EXPECT_TRUE(block.Unlocked());
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("40"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), cashBefore);  // nothing else
    EXPECT_EQ(stats->NumberOfExpansionsPurchased(), 1);
    EXPECT_EQ(stats->NumberOfExpansionsPurchasedWithGold(), 1);
    EXPECT_EQ(stats->NumberOfExpansionsPurchasedWithCash(), 0);
    EXPECT_EQ(KorExpansions::GoldCostCounter(), 0);
    EXPECT_EQ(block.BuySign(), nullptr);  // the sign has gone with the purchase
    EXPECT_NE(expansions->GetBlock(2, 0)->BuySign(), nullptr);  // and the next block has one
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(BuyExpansionTest, ABlockThatCanNoLongerBeBoughtSpendsNothing) {
    MakeIsland();
    BuyExpansionPopup& popup = Popup();
    ExpansionBlock& block = *expansions->GetBlock(1, 0);
    TapSign(block);
    ASSERT_TRUE(popup.IsOpen());
    // Bought another way while the popup was open.
    ASSERT_TRUE(block.Unlock(Currencies()));
    const Currencies before = State().Balance();
    popup.OnBuyWithGoldClicked();
    EXPECT_EQ(State().Balance(), before);
    EXPECT_EQ(stats->NumberOfExpansionsPurchased(), 0);
    EXPECT_FALSE(popup.IsOpen());
}

// The cash price is far above the 1000 cash: the purchase asks the more-cash-or-gold popup, which
// only lets the player choose; its answer, which comes later, buys the block with the offer taken.
TEST_F(BuyExpansionTest, ALateAnswerBuysTheBlockWithTheOfferTaken) {
    MakeIsland();
    BuyExpansionPopup& popup = Popup();
    ExpansionBlock& block = *expansions->GetBlock(1, 0);
    TapSign(block);
    ASSERT_GT(block.Price().GetValue("Cash"), D("1000"));
    std::shared_ptr<MoreCashGoldPopupRequest> moreCash;
    Popups().PopupOpenedEvent.Add([&moreCash](const PopupRequestPtr& request) {
        if (auto typed = std::dynamic_pointer_cast<MoreCashGoldPopupRequest>(request)) moreCash = typed;
    });
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    popup.OnBuyWithCashClicked();
    ASSERT_NE(moreCash, nullptr);
    EXPECT_TRUE(moreCash->CallerPays());
    EXPECT_FALSE(block.Unlocked());
    EXPECT_FALSE(popup.IsOpen());

    const Currencies offer{Currency::GoldCurrency(D("4")), Currency::CashCurrency(D("1000"))};
    moreCash->PurchaseCallback()(true, offer);
    EXPECT_TRUE(block.Unlocked());
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("6"));
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::Expansion});
    EXPECT_EQ(stats->NumberOfExpansionsPurchased(), 1);
    EXPECT_EQ(stats->NumberOfExpansionsPurchasedWithGold(), 1);
    // Cash was chosen: the gold-price counter goes down (from -1 after the free start block).
    EXPECT_EQ(KorExpansions::GoldCostCounter(), -2);
}

TEST_F(BuyExpansionTest, ALateAnswerAfterTheBlockWasBoughtElsewhereChargesNothing) {
    MakeIsland();
    BuyExpansionPopup& popup = Popup();
    ExpansionBlock& block = *expansions->GetBlock(1, 0);
    TapSign(block);
    ASSERT_GT(block.Price().GetValue("Cash"), D("1000"));
    std::shared_ptr<MoreCashGoldPopupRequest> moreCash;
    Popups().PopupOpenedEvent.Add([&moreCash](const PopupRequestPtr& request) {
        if (auto typed = std::dynamic_pointer_cast<MoreCashGoldPopupRequest>(request)) moreCash = typed;
    });
    popup.OnBuyWithCashClicked();
    ASSERT_NE(moreCash, nullptr);
    EXPECT_FALSE(block.Unlocked());

    // Meanwhile the block is bought elsewhere; then the other popup reports the offer taken.
    ASSERT_TRUE(block.Unlock(Currencies()));
    const Currencies spent = State().CurrenciesSpent();
    moreCash->PurchaseCallback()(true, Currencies{Currency::GoldCurrency(D("4")), Currency::CashCurrency(D("1000"))});
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));
    EXPECT_EQ(State().CurrenciesSpent(), spent);
    EXPECT_EQ(stats->NumberOfExpansionsPurchased(), 0);
}

TEST_F(BuyExpansionTest, AChestPaysWithinItsBoundsAndLeavesTheSaveWhenCollected) {
    // Bounds given the wrong way round are swapped.
    MakeIsland(8, 6);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning, "minTokens 8 is above maxTokens 6"));
    ExpansionBlock& block = *expansions->GetBlock(1, 0);
    ExpansionChest* chest = block.Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(block.PlacedChest());
    Harness().RunFor(1.0);  // its entry
    ASSERT_NE(chest->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
    EXPECT_EQ(chest->GetComponentInChildren<engine::ParticleSystem>()->ParticleCount(), 0);  // coins only when opened
    EXPECT_EQ(chest->ShownIdleLook() == ExpansionChest::IdleLook::LockedLand ||
                  chest->ShownIdleLook() == ExpansionChest::IdleLook::LockedWater,
              true);

    // Locked land: a tap offers the land instead of opening.
    engine::PointerEventData tap;
    chest->OnPointerClick(tap);
    EXPECT_FALSE(chest->Collecting());
    EXPECT_TRUE(Popups().IsShowingPopup());
    Popups().CloseAllPopups(true);

    ASSERT_TRUE(block.Unlock(Currencies()));
    EXPECT_TRUE(chest->ShownIdleLook() == ExpansionChest::IdleLook::UnlockedLand ||
                chest->ShownIdleLook() == ExpansionChest::IdleLook::UnlockedWater);
    const GridIndex at = chest->Index();
    chest->OnPointerClick(tap);
    ASSERT_TRUE(chest->Collecting());
    // Paid at once, and no longer on the grid or in its save while it plays out.
    const Decimal tokens = State().Balance().GetValue("Token");
    EXPECT_GE(tokens, D("6"));
    EXPECT_LE(tokens, D("8"));
    EXPECT_EQ(grid->GetTileAt(at), nullptr);
    EXPECT_EQ(block.Chest(), nullptr);
    // A grid read back from the save now (as after a quit) has no chest there.
    IsometricGrid& reread = engine::GameObject::Create("Reread").AddComponent<IsometricGrid>();
    reread.Initialize(gridStorage, *layout, context, false);
    EXPECT_EQ(reread.GetTileAt(at), nullptr);
    EXPECT_NE(reread.GetTileAt(block.BuySign() != nullptr ? block.BuySign()->Index() : expansions->GetBlock(2, 0)->BuySign()->Index()), nullptr);
    Harness().Step();
    auto* coins = chest->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(coins->ParticleCount(), 0);  // coins thrown up as it opens
    chest->OnPointerClick(tap);  // a second tap while it opens does nothing
    EXPECT_EQ(State().Balance().GetValue("Token"), tokens);
    const engine::Handle<ExpansionChest> handle(chest);
    Harness().RunFor(4.0);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(block.PlacedChest());  // never again on this block
}

}  // namespace
}  // namespace kor
