// The two tutorials of the A/B group on an open island of two land blocks (the first owned, the
// second for sale) with working buildings: when each may begin, the expansion gift paid once, and the
// big-warehouse tutorial pointing only at a building the player can store now.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "islands/BuilderBase.h"
#include "buildings/CityTestSupport.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"
#include "islands/ExpansionBlock.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/expansions/BuyExpansionPopup.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/RoadBuilder.h"
#include "quests/tutorial/BigWarehouseTutorial.h"
#include "quests/tutorial/ExpansionTutorial.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTestSupport.h"
#include "quests/tutorial/views/BigWarehouseTutorialView.h"
#include "quests/tutorial/views/ExpansionTutorialView.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"

namespace kor {
namespace {

using ExpansionStep = ExpansionTutorial::TutorialState;
using WarehouseStep = BigWarehouseTutorial::TutorialState;

// A decoration that cannot be moved (a rock the player keeps where it is).
constexpr const char* RockConfig =
    "rock.blocksX=1\nrock.blocksY=1\nrock.type=decoration\nrock.surface=Grass\nrock.constructionCost=Cash,10\n"
    "rock.happiness=[1]\nrock.movable=false\n";

class ExpansionWarehouseTutorialsTest : public testing::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        // Two blocks of 8 x 8 grass side by side: the first owned, the second next to it for sale.
        const GridSize size(16, 8);
        _islandLayout = std::make_unique<IslandSetup>(
            IslandId::Island01, 0, size, std::vector<SurfaceType>(16 * 8, SurfaceType::Grass),
            std::vector<IslandSetup::Expansion>{{GridIndex(0, 0), true, false, false, 0},
                                                {GridIndex(1, 0), false, false, false, 0}});
        _root = &engine::GameObject::Create("Island");
        _islandGrid = &_root->AddComponent<IsometricGrid>();
        _expansions = &_root->AddComponent<KorExpansions>();
        auto& builder = _root->AddComponent<BuilderBase>();
        auto& roads = _root->AddComponent<RoadBuilder>();
        _islandObject = &_root->AddComponent<IsometricIsland>();
        _islandGrid->Initialize(*_islandLayout);
        _expansions->Initialize(StorageController::GameRoot().GetStorageDict("Expansions"), nullptr, *_islandLayout,
                                &Stats(), *_islandGrid, nullptr);
        _islandObject->Initialize(*_islandLayout, *_islandGrid, builder, roads, *_expansions, &Stats());
        _grid = _islandGrid;  // the fixture's buildings stand on this island
    }
    void TearDown() override {
        // The views go before the manager they listen to.
        if (_canvas != nullptr) engine::Object::Destroy(*_canvas);
        _canvas = nullptr;
        hub = nullptr;
        Harness().Step();
        _tutorials.reset();
        engine::Object::Destroy(*_root);
        CityTest::TearDown();
    }

    void StartTutorials(bool enabled, std::int32_t buildings) {
        Stats().SetNumberOfBuildings(buildings);
        TutorialManager::Collaborators with;
        with.gameState = &State();
        with.gameStats = &Stats();
        with.popupManager = &Popups();
        // The flag as a save holds it (a new game would draw it).
        StorageController::GameRoot().GetStorageDict("TutorialManager").Set(
            TutorialManager::ExpansionWarehouseTutorialsEnabledKey, enabled);
        _tutorials = std::make_unique<TutorialManager>(
            StorageController::GameRoot().GetStorageDict("TutorialManager"), with, [](TutorialManager& m) {
                const auto& c = m.GetCollaborators();
                std::vector<std::unique_ptr<Tutorial>> table;
                table.push_back(std::make_unique<ExpansionTutorial>(
                    m.StorageFor(TutorialType::Expansion), m, c.islandsManager, c.popupManager, c.worldMap,
                    c.gameState, c.gameStats, m.ExpansionWarehouseTutorialsEnabled()));
                table.push_back(std::make_unique<BigWarehouseTutorial>(
                    m.StorageFor(TutorialType::BigWarehouse), m, c.islandsManager, c.popupManager, c.worldMap,
                    c.gameStats, c.warehouseManager, m.ExpansionWarehouseTutorialsEnabled()));
                return table;
            });
    }

    // The scene's tutorial layer (its real dialog, pointer and mask) with the two tutorials' views,
    // following the manager from now on.
    void BuildViews() {
        _canvas = &loader_scene::CreateCanvas("TutorialCanvas", 105);
        hub = &TutorialManagerView::Create(*_canvas, nullptr);
        expansionView = &hub->GetGameObject().AddComponent<ExpansionTutorialView>();
        warehouseView = &hub->GetGameObject().AddComponent<BigWarehouseTutorialView>();
        hub->SetView(TutorialType::Expansion, expansionView);
        hub->SetView(TutorialType::BigWarehouse, warehouseView);
        hub->Initialize(*_tutorials, &Popups(), nullptr, nullptr, nullptr);
        dialog = engine::Object::FindObjectOfType<TutorialDialog>(true);
        mask = engine::Object::FindObjectOfType<MaskView>(true);
        overlay = engine::GameObject::Find("TutorialOverlay")->GetComponent<engine::Image>();
    }
    // Gives a placed building the picture the pointer sizes its hole by (the fixture's have none).
    void Picture(GridTile& tile) {
        if (!_pictures) _pictures = engine::SpriteAtlas::Load("sprites/test/gems");
        ASSERT_NE(_pictures, nullptr);
        auto& sprite = tile.GetGameObject().AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(_pictures->GetSprite("topaz"));
        tile.SetGridTileSpriteRenderer(&tile.GetGameObject().AddComponent<GridTileSpriteRenderer>(&sprite, nullptr));
    }
    // The advisor's text once it is fully in ("" when no text comes within 2 s).
    std::string TextShown() {
        if (!Harness().StepUntil([this] { return dialog->ContinueTarget() != nullptr; }, 120)) return "";
        const ILocalizedStringPtr text = dialog->ShownText();
        return text != nullptr ? text->Translate() : "";
    }
    static std::string Text(const char* key) { return Localization::Key(key)->Translate(); }
    // The advisor's text is in: continue, and let the dialog go.
    void Continue() {
        ASSERT_NE(dialog->ContinueTarget(), nullptr);
        dialog->OnContinueClicked();
        Harness().Step(30);
    }
    // Nothing of the tutorial layer is in the player's way: no advisor, pointer, mask or overlay.
    void ExpectNothingShown(const char* when) {
        EXPECT_FALSE(dialog->GetGameObject().ActiveSelf()) << when;
        EXPECT_FALSE(hub->Pointer()->IsShowing()) << when;
        EXPECT_FALSE(mask->IsShowing()) << when;
        EXPECT_FALSE(overlay->RaycastTarget()) << when;
        EXPECT_FALSE(hub->IsQuitButtonShown()) << when;
    }

    ExpansionTutorial& Expansion() { return static_cast<ExpansionTutorial&>(*_tutorials->Tutorials().at(0)); }
    BigWarehouseTutorial& BigWarehouse() {
        return static_cast<BigWarehouseTutorial&>(*_tutorials->Tutorials().at(1));
    }
    ExpansionBlock& SecondBlock() { return *_expansions->GetBlock(1, 0); }

    std::unique_ptr<IslandSetup> _islandLayout;
    engine::GameObject* _root = nullptr;
    IsometricGrid* _islandGrid = nullptr;
    KorExpansions* _expansions = nullptr;
    IsometricIsland* _islandObject = nullptr;
    std::unique_ptr<TutorialManager> _tutorials;
    engine::GameObject* _canvas = nullptr;
    TutorialManagerView* hub = nullptr;
    ExpansionTutorialView* expansionView = nullptr;
    BigWarehouseTutorialView* warehouseView = nullptr;
    TutorialDialog* dialog = nullptr;
    MaskView* mask = nullptr;
    engine::Image* overlay = nullptr;
    std::unique_ptr<engine::SpriteAtlas> _pictures;
};

TEST_F(ExpansionWarehouseTutorialsTest, ExpansionBeginsFromFiveBuildingsInTheEnabledGroupWithLandForSale) {
    struct Case {
        const char* name;
        bool enabled;
        std::int32_t buildings;
        bool landForSale;
        bool begins;
    };
    for (const Case& c : {Case{"five buildings", true, 5, true, true}, Case{"four buildings", true, 4, true, false},
                          Case{"group disabled", false, 10, true, false},
                          Case{"no land for sale", true, 10, false, false}}) {
        TearDown();
        SetUp();
        ASSERT_TRUE(SecondBlock().CanUnlock());
        if (!c.landForSale) {
            ASSERT_TRUE(_expansions->Unlock(SecondBlock(), Currencies()));
        }
        StartTutorials(c.enabled, c.buildings);
        EXPECT_EQ(Expansion().CanBegin(), c.begins) << c.name;
        EXPECT_EQ(_tutorials->ActiveTutorial() == &Expansion(), c.begins) << c.name;
    }
}

TEST_F(ExpansionWarehouseTutorialsTest, BigWarehouseBeginsFromTenBuildingsInTheEnabledGroup) {
    struct Case {
        const char* name;
        bool enabled;
        std::int32_t buildings;
        bool begins;
    };
    Place<KorResidentialBuilding>(_config.House, {2, 2});
    // The expansion tutorial is done, so the warehouse one is the first that may begin.
    for (const Case& c : {Case{"ten buildings", true, 10, true}, Case{"nine buildings", true, 9, false},
                          Case{"group disabled", false, 10, false}}) {
        StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("14").Set(
            Tutorial::IsCompletedKey, true);
        StartTutorials(c.enabled, c.buildings);
        EXPECT_EQ(BigWarehouse().CanBegin(), c.begins) << c.name;
        _tutorials.reset();
    }
}

// The gift is the gold part of the chosen block's price, paid once when the fourth text is
// continued; closing the purchase goes back to the sign; buying any block leads to the last text.
TEST_F(ExpansionWarehouseTutorialsTest, ExpansionGivesTheBlocksGoldPriceOnce) {
    StartTutorials(true, 5);
    ASSERT_EQ(_tutorials->ActiveTutorial(), &Expansion());
    ASSERT_EQ(Expansion().Block(), &SecondBlock());
    const Decimal price = SecondBlock().Price().GetValue("Gold");
    ASSERT_GT(price, Decimal(0));
    const Decimal before = State().Balance().GetValue("Gold");
    EXPECT_EQ(Expansion().State(), ExpansionStep::IntroText1);
    for (int i = 0; i < 3; ++i) Expansion().TextDismissed();
    EXPECT_EQ(Expansion().State(), ExpansionStep::IntroText4);
    EXPECT_EQ(State().Balance().GetValue("Gold"), before);
    Expansion().TextDismissed();
    EXPECT_EQ(Expansion().State(), ExpansionStep::OpenExpansion);
    EXPECT_EQ(State().Balance().GetValue("Gold"), before + price);
    EXPECT_TRUE(Expansion().HasProvidedCurrencies());

    auto request = std::make_shared<BuyExpansionPopupRequest>(SecondBlock());
    Popups().RequestPopup(request);
    EXPECT_EQ(Expansion().State(), ExpansionStep::BuyExpansion);
    Popups().ClosePopup(request, true);
    EXPECT_EQ(Expansion().State(), ExpansionStep::OpenExpansion);
    Expansion().ExpansionUnlocked();
    EXPECT_EQ(Expansion().State(), ExpansionStep::FinishText);
    Expansion().TextDismissed();
    EXPECT_TRUE(Expansion().IsCompleted());
    EXPECT_EQ(State().Balance().GetValue("Gold"), before + price);
}

// Begun again after a restart with the gift paid and spent: done at once, nothing paid again.
TEST_F(ExpansionWarehouseTutorialsTest, ExpansionEndsAtOnceWhenTheSpentGiftCannotBePaidAgain) {
    StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("14").Set(
        ExpansionTutorial::HasGiftedCurrenciesKey, true);
    State().SpendCurrencies(Currency::GoldCurrency(State().Balance().GetValue("Gold")),
                            CurrenciesSpentReason::Unknown);
    const Decimal gold = State().Balance().GetValue("Gold");
    StartTutorials(true, 5);
    EXPECT_TRUE(Expansion().IsCompleted());
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold);
}

// Only a standing, movable, activated building that is not upgrading is pointed at; without one the
// tutorial does not begin, and once its building goes with none left it stops.
TEST_F(ExpansionWarehouseTutorialsTest, BigWarehousePointsOnlyAtABuildingThatCanBeStored) {
    const CombinedPropertiesDictionary dict(ConfigurationText{RockConfig},
                                            PropertiesDictionary(Parser::ParsePropertyFileFormat("")));
    const DecorationBuildingProperties rock(dict, "rock");
    StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("14").Set(Tutorial::IsCompletedKey,
                                                                                          true);
    Place<KorResidentialBuilding>(_config.House, {1, 1}, true, BuildingState::Constructing);
    Place<KorDecoration>(rock, {3, 1});
    Place<KorCommunityBuilding>(_config.Gazebo, {5, 1});  // activatable, not activated yet
    StartTutorials(true, 10);
    EXPECT_FALSE(BigWarehouse().CanBegin());
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);

    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park, {1, 5});
    _tutorials->TryStartTutorial();
    ASSERT_EQ(_tutorials->ActiveTutorial(), &BigWarehouse());
    EXPECT_EQ(BigWarehouse().GetBuilding(), &park);
    EXPECT_EQ(BigWarehouse().State(), WarehouseStep::IntroText1);

    // The park goes into the warehouse; nothing else can be stored: the tutorial waits.
    _islandGrid->RemoveAtIndex(park.Index(), park.Size(), false);
    BigWarehouse().TileRemoved();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    EXPECT_FALSE(BigWarehouse().IsCompleted());
}

// The expansion tutorial as the player sees it: four texts over the overlay (the fourth one's
// continue pays the gift), the pointer and its mask on the block's buy sign, and once the land is
// bought the closing text; continued, the layer is gone and the island is the player's again.
TEST_F(ExpansionWarehouseTutorialsTest, TheExpansionViewsTextsThePointerOnTheSignAndTheEnd) {
    StartTutorials(true, 5);
    ASSERT_EQ(_tutorials->ActiveTutorial(), &Expansion());
    BuildViews();
    ASSERT_TRUE(expansionView->IsInitialized());
    const Decimal gold = State().Balance().GetValue("Gold");
    for (const char* key :
         {"tutorial.expansion_1", "tutorial.expansion_2", "tutorial.show_you", "tutorial.expansion_3"}) {
        EXPECT_EQ(TextShown(), Text(key)) << key;
        EXPECT_TRUE(dialog->IsOverlayShowing()) << key;
        EXPECT_FALSE(hub->Pointer()->IsShowing()) << key;
        Continue();
    }
    EXPECT_EQ(Expansion().State(), ExpansionStep::OpenExpansion);
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold + SecondBlock().Price().GetValue("Gold"));
    // The sign is pointed at by its picture, which this island without sprites does not have: the
    // texts are gone and nothing covers the island.
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(overlay->RaycastTarget());

    // The land is bought (here straight through the island's expansions): the closing text.
    ASSERT_TRUE(_expansions->Unlock(SecondBlock(), Currencies()));
    EXPECT_EQ(Expansion().State(), ExpansionStep::FinishText);
    EXPECT_EQ(TextShown(), Text("tutorial.well_done"));
    EXPECT_FALSE(hub->Pointer()->IsShowing());
    Continue();
    EXPECT_TRUE(Expansion().IsCompleted());
    EXPECT_FALSE(expansionView->IsInitialized());
    ExpectNothingShown("after the tutorial");
}

// The big-warehouse tutorial's view: two texts over the overlay, then the pointer on the building to
// store; the building stored (its tile removed) moves it to the next one that can be stored, and with
// none left the tutorial stops and its view leaves nothing behind.
TEST_F(ExpansionWarehouseTutorialsTest, TheBigWarehouseViewFollowsTheBuildingItPointsAt) {
    StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("14").Set(Tutorial::IsCompletedKey,
                                                                                          true);
    KorCommunityBuilding& first = Place<KorCommunityBuilding>(_config.Park, {1, 1});
    KorCommunityBuilding& second = Place<KorCommunityBuilding>(_config.Park, {1, 5});
    Picture(first);
    Picture(second);
    StartTutorials(true, 10);
    ASSERT_EQ(_tutorials->ActiveTutorial(), &BigWarehouse());
    BuildViews();
    for (const char* key : {"tutorial.warehouse_1", "tutorial.warehouse_2"}) {
        EXPECT_EQ(TextShown(), Text(key)) << key;
        EXPECT_TRUE(dialog->IsOverlayShowing()) << key;
        Continue();
    }
    ASSERT_EQ(BigWarehouse().State(), WarehouseStep::OpenBuilding);
    EXPECT_EQ(BigWarehouse().GetBuilding(), &first);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
    EXPECT_EQ(hub->Pointer()->Owner(), warehouseView);
    EXPECT_TRUE(hub->Pointer()->IsShowing());

    _islandGrid->RemoveAtIndex(first.Index(), first.Size(), false);
    Harness().Step();
    EXPECT_EQ(BigWarehouse().GetBuilding(), &second);
    EXPECT_EQ(BigWarehouse().State(), WarehouseStep::OpenBuilding);
    EXPECT_EQ(hub->Pointer()->Owner(), warehouseView) << "on the next building";
    EXPECT_TRUE(hub->Pointer()->IsShowing());

    _islandGrid->RemoveAtIndex(second.Index(), second.Size(), false);
    Harness().Step();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    EXPECT_FALSE(BigWarehouse().IsCompleted());
    EXPECT_FALSE(warehouseView->IsInitialized());
    ExpectNothingShown("stopped without a building");
}

// A tutorial done in the save the moment it begins (the expansion gift paid before and spent since)
// sets up with the real views without showing anything: it is never announced as started (only as
// stopped and finished), no view stays, and the screen is the player's.
TEST_F(ExpansionWarehouseTutorialsTest, ATutorialFinishedAtItsSetUpShowsNothingAndLeavesTheGameUsable) {
    StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("14").Set(
        ExpansionTutorial::HasGiftedCurrenciesKey, true);
    State().SpendCurrencies(Currency::GoldCurrency(State().Balance().GetValue("Gold")),
                            CurrenciesSpentReason::Unknown);
    StartTutorials(true, 4);  // too few buildings to begin yet
    BuildViews();
    testing::TutorialEventRecorder heard(*_tutorials);
    Stats().SetNumberOfBuildings(5);
    _tutorials->TryStartTutorial();
    EXPECT_TRUE(Expansion().IsCompleted());
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    EXPECT_EQ(heard.Heard, (std::vector<std::string>{"stopped 14", "finished 14"}));
    EXPECT_FALSE(expansionView->IsInitialized());
    Harness().Step(30);
    ExpectNothingShown("finished at its set-up");
}

}  // namespace
}  // namespace kor
