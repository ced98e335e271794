// The feature tutorials on an open island with working buildings and a finished initial tutorial:
// when each may begin, the steps each takes on what the player does (a table of transitions per
// tutorial), and how each stops when its target goes away: the last openable chest while the shop is
// closed, the commercial building, the fishing spots of the island.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/BuildModeTestSupport.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/CityTestSupport.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/CurrencyConversionsProperties.h"
#include "economy/state/CurrencyConversionManager.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"
#include "islands/BuilderBase.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/RoadBuilder.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "presentation/popups/PopupRequest.h"
#include "quests/tutorial/CurrencyConversionTutorial.h"
#include "quests/tutorial/FishingEventTutorial.h"
#include "quests/tutorial/IFishingEventTutorialSource.h"
#include "quests/tutorial/ITreasureChestTutorialSource.h"
#include "quests/tutorial/InsufficientCranesTutorial.h"
#include "quests/tutorial/TreasureChestTutorial.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTestSupport.h"
#include "quests/tutorial/WarehouseTutorial.h"

namespace kor {

// Stand-ins for the popups above the tutorials, named only by their class.
class ShopPopup;
class FishingMinigamePopup;

namespace {

// A request for a popup class the tutorials know by name only.
template <class TPopup>
PopupRequestPtr RequestOf() {
    // Each call makes a new request, so a test that opens and then closes the same popup keeps the
    // returned pointer, as the last-chest test does.
    return std::make_shared<PopupRequest>(PopupType::Of<TPopup>(), true, true, true, false, HUDRegionType::None);
}

// One optional answers both queries, so "is there a chest" and "which type" cannot disagree.
// Writing Openable directly changes the answer silently, which suits the setup before a manager
// exists; Set also tells the listeners.
class FakeChests final : public ITreasureChestTutorialSource {
public:
    bool HasOpenableChest() const override { return Openable.has_value(); }
    std::optional<TreasureChestType> GetOpenableChestType() const override { return Openable; }
    Event<void()>& ChestOpenableChangedEvent() override { return OpenableChanged; }
    Event<void()>& ChestOpenIntentEvent() override { return OpenIntent; }
    // The value is stored before the event, so a listener that asks back sees the new chest. The
    // event is raised even when the value stays the same, and the last-chest test needs that: it
    // sets "none" twice.
    void Set(std::optional<TreasureChestType> openable) {
        Openable = openable;
        OpenableChanged.Invoke();
    }

    std::optional<TreasureChestType> Openable;
    Event<void()> OpenableChanged;
    Event<void()> OpenIntent;
};

// The camera flight is split in two: FocusOnRandomLocation only keeps the callback and Arrive runs
// it later. A test can thus look at the tutorial while the camera is still on its way, or deliver
// an arrival late.
class FakeFishing final : public IFishingEventTutorialSource {
public:
    bool IsActive() const override { return Active; }
    bool HasActiveFishingQuest() const override { return QuestRunning; }
    Event<void()>& QuestStartedEvent() override { return QuestStarted; }
    // Refused requests count in Focuses too. With SpotsShown off nothing is stored and false is
    // returned; otherwise a new request replaces a callback that has not run yet.
    bool FocusOnRandomLocation(IsometricIsland& /*island*/, FocusedCallback focused) override {
        ++Focuses;
        if (!SpotsShown) return false;
        Arrival = std::move(focused);
        return true;
    }
    // The camera arrives at the spot.
    void Arrive(engine::Component& spot) {
        // Moved into a local first, so a callback that asks for another focus can store into
        // Arrival without replacing the function being run.
        FocusedCallback arrival = std::move(Arrival);
        if (arrival) arrival(spot, nullptr);
    }

    bool Active = true;
    bool QuestRunning = true;
    bool SpotsShown = true;
    int Focuses = 0;
    FocusedCallback Arrival;
    Event<void()> QuestStarted;
};

class FeatureTutorialsTest : public testing::CityTest {
protected:
    // The base setup comes first because the managers below are built from its State(), Stats(),
    // Popups() and _timing.
    void SetUp() override {
        CityTest::SetUp();
        // The surface list holds one entry per cell, 8 x 8 = 64, so a change of the grid size must
        // change the count as well. One expansion at the origin is the island's whole expansion
        // list.
        _islandLayout = std::make_unique<IslandSetup>(IslandId::Island01, 0, GridSize(8, 8),
                                                      std::vector<SurfaceType>(64, SurfaceType::Grass),
                                                      std::vector<IslandSetup::Expansion>{{GridIndex(0, 0), true, false, false, 0}});
        _root = &engine::GameObject::Create("Island");
        _islandGrid = &_root->AddComponent<IsometricGrid>();
        auto& expansions = _root->AddComponent<KorExpansions>();
        auto& builder = _root->AddComponent<BuilderBase>();
        auto& roads = _root->AddComponent<RoadBuilder>();
        _islandObject = &_root->AddComponent<IsometricIsland>();
        // The grid is filled from the layout before the expansions and the island, since both are
        // handed it in their own Initialize.
        _islandGrid->Initialize(*_islandLayout);
        expansions.Initialize(StorageController::GameRoot().GetStorageDict("Expansions"), nullptr, *_islandLayout,
                              &Stats(), *_islandGrid, nullptr);
        _islandObject->Initialize(*_islandLayout, *_islandGrid, builder, roads, expansions, &Stats());
        // The base fixture's grid becomes the island's grid, so a building the tests place can be
        // taken away again through _islandGrid.
        _grid = _islandGrid;
        // The unlock level is set to 1 and no conversions are listed, so the conversion tests vary
        // only the buildings on the island.
        _conversionProperties = std::make_unique<CurrencyConversionsProperties>(
            PropertiesDictionary(Parser::ParsePropertyFileFormat("currencyConversions.unlockLevel=1\n")),
            CurrencyConversionsProperties::BaseKeyName, std::vector<const CurrencyConversionProperties*>{});
        _conversions = std::make_unique<CurrencyConversionManager>(State(), *_conversionProperties);
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        // A bare transform is enough for a fishing spot, because the focus callback takes any
        // engine component and the tests only compare its address.
        _spot = &engine::GameObject::Create("FishingSpot").GetTransform();
        // The tile configuration and the warehouse are built from these properties, hence this
        // order here and the same order among the fields.
        _properties = std::make_unique<Properties>(ConfigurationText{testing::BuildModeConfig}, OrderedStringDictionary());
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_properties);
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _properties->BuildingWarehouseProperties(), Popups());
    }
    void TearDown() override {
        // The tutorials go first: they were handed raw pointers to the managers and to the popup
        // manager, which must still exist while the tutorials let go of them.
        _tutorials.reset();
        engine::Object::Destroy(_spot->GetGameObject());
        engine::Object::Destroy(*_root);
        // The cranes and the warehouse were built on the base fixture's popups, so they are
        // released before the base tears down.
        _cranes.reset();
        _warehouse.reset();
        CityTest::TearDown();
    }

    // The manager over the four feature tutorials (and the cranes one, which the game never makes),
    // in the game's order, with the initial tutorial finished unless told otherwise.
    TutorialManager& StartTutorials(bool initialDone = true) {
        // Assigning the new manager alone would destroy the old one only after the new one was
        // built, and for a while both would listen to the same fakes. Pointers a test got from
        // Active before this call are dead afterwards.
        _tutorials.reset();
        const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("TutorialManager");
        // Only the last initial tutorial's flag is written; the table below reads it back. The
        // feature tutorials' own storage is left as it is, so a test that runs one of them
        // repeatedly has to remove its entry first.
        storage.GetStorageDict(TutorialStorageKey(TutorialType::BuildCommunity)).Set(Tutorial::IsCompletedKey, initialDone);
        // The islands manager and the world map are left out, so the tests themselves call
        // OnIslandChanged and TileRemoved where the island would change.
        TutorialManager::Collaborators with{.gameState = &State(),
                                            .gameStats = &Stats(),
                                            .popupManager = &Popups(),
                                            .craneManager = _cranes.get(),
                                            .warehouseManager = _warehouse.get(),
                                            .treasureChests = &_chests,
                                            .currencyConversions = _conversions.get(),
                                            .fishingEvent = &_fishing};
        // The table reads _only while the manager is being set up, so a test sets _only before it
        // calls StartTutorials.
        _tutorials = std::make_unique<TutorialManager>(storage, with, [this](TutorialManager& m) {
            const auto& c = m.GetCollaborators();
            std::vector<std::unique_ptr<Tutorial>> table;
            // This entry is in the table whatever _only says, which puts a tutorial chosen by
            // _only at index 1. The tests that use Tutorials().at(1) rely on that.
            table.push_back(std::make_unique<testing::TestTutorial>(m, TutorialType::BuildCommunity, true));
            table.back()->SetIsCompleted(m.StorageFor(TutorialType::BuildCommunity).Get<bool>(Tutorial::IsCompletedKey, false));
            // None lets in all four feature tutorials; a named type lets in that one alone, so no
            // other feature tutorial can become active in its place.
            if (_only == TutorialType::None || _only == TutorialType::Warehouse)
                table.push_back(std::make_unique<WarehouseTutorial>(m.StorageFor(TutorialType::Warehouse), m, c.islandsManager,
                                                                    c.popupManager, c.worldMap, c.warehouseManager));
            if (_only == TutorialType::None || _only == TutorialType::CurrencyConversion)
                table.push_back(std::make_unique<CurrencyConversionTutorial>(m.StorageFor(TutorialType::CurrencyConversion), m,
                                                                             c.islandsManager, c.popupManager, c.worldMap,
                                                                             c.currencyConversions));
            if (_only == TutorialType::None || _only == TutorialType::TreasureChest)
                table.push_back(std::make_unique<TreasureChestTutorial>(m.StorageFor(TutorialType::TreasureChest), m,
                                                                        c.islandsManager, c.popupManager, c.worldMap,
                                                                        c.treasureChests));
            if (_only == TutorialType::None || _only == TutorialType::FishingEvent)
                table.push_back(std::make_unique<FishingEventTutorial>(m.StorageFor(TutorialType::FishingEvent), m,
                                                                       c.islandsManager, c.popupManager, c.fishingEvent));
            // There is no None case here: the cranes tutorial joins the table only when a test
            // names it.
            if (_only == TutorialType::InsufficientCranes)
                table.push_back(std::make_unique<InsufficientCranesTutorial>(m.StorageFor(TutorialType::InsufficientCranes), m,
                                                                             c.islandsManager, c.popupManager, c.worldMap,
                                                                             c.craneManager));
            return table;
        });
        return *_tutorials;
    }
    template <class T>
    T* Active() const {
        // Null can mean no manager, no active tutorial or an active one of another class. To show
        // that nothing runs at all, the tests compare ActiveTutorial() itself with null.
        return _tutorials ? dynamic_cast<T*>(_tutorials->ActiveTutorial()) : nullptr;
    }
    // This raises the popup manager's event directly, without a request going through its queue,
    // so a test decides exactly which openings and closings the tutorials hear.
    void Open(const PopupRequestPtr& request) { Popups().PopupOpenedEvent.Invoke(request); }
    void Close(const PopupRequestPtr& request) { Popups().PopupClosedEvent.Invoke(request, false); }
    PopupRequestPtr BuildingPopup(KorBuilding& building, BuildingPopupContent content) {
        return std::make_shared<BuildingPopupRequest>(building, content);
    }
    // Unlike Active, this needs a living manager, so the loops ask it before they reset
    // _tutorials.
    bool Completed(TutorialType type) const { return _tutorials->IsTutorialFinished(type); }

    std::unique_ptr<IslandSetup> _islandLayout;
    // The engine object holds the grid, the island and the other components, so the raw pointers
    // to them below are good until TearDown destroys it.
    engine::GameObject* _root = nullptr;
    IsometricGrid* _islandGrid = nullptr;
    IsometricIsland* _islandObject = nullptr;
    std::unique_ptr<CurrencyConversionsProperties> _conversionProperties;
    std::unique_ptr<CurrencyConversionManager> _conversions;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<Properties> _properties;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    FakeChests _chests;
    FakeFishing _fishing;
    engine::Component* _spot = nullptr;
    // None stands for the four feature tutorials together, not for an empty table.
    TutorialType _only = TutorialType::None;
    // Declared last and so destroyed first, before the managers and fakes its tutorials point to.
    std::unique_ptr<TutorialManager> _tutorials;
};


using WarehouseStep = WarehouseTutorial::TutorialState;
using ConversionStep = CurrencyConversionTutorial::TutorialState;
using ChestStep = TreasureChestTutorial::TutorialState;
using FishingStep = FishingEventTutorial::TutorialState;

// Each block narrows the table to one tutorial, starts a new manager with the condition unmet,
// then meets it. Some conditions are announced by an event; for the commercial building the
// manager is simply started again.
TEST_F(FeatureTutorialsTest, EachBeginsOnlyAfterTheInitialTutorialWhenItsFeatureMatters) {
    _only = TutorialType::Warehouse;
    StartTutorials();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);  // nothing waits in the warehouse
    _warehouse->SaveBuilding(_config.House, 1, true, true, WarehouseSource::Chest);
    ASSERT_NE(Active<WarehouseTutorial>(), nullptr);    // the warehouse trigger asked
    EXPECT_EQ(Active<WarehouseTutorial>()->State(), WarehouseStep::OpenDialog);
    // The house still waits in the warehouse, so the feature's own condition holds and only the
    // unfinished initial tutorial keeps this one back.
    StartTutorials(false);  // the initial tutorial's last part begins instead
    EXPECT_EQ(Active<WarehouseTutorial>(), nullptr);
    EXPECT_FALSE(_tutorials->Tutorials().at(1)->CanBegin());

    _only = TutorialType::TreasureChest;
    StartTutorials();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    _chests.Set(TreasureChestType::Wooden);  // the chest trigger asks
    ASSERT_NE(Active<TreasureChestTutorial>(), nullptr);
    EXPECT_EQ(Active<TreasureChestTutorial>()->State(), ChestStep::OpenShopPopup);
    _chests.Openable.reset();

    // A fishing event that runs without its quest does not let the tutorial begin; the quest's
    // start does.
    _only = TutorialType::FishingEvent;
    // Active stays true, so the missing quest is the only thing that differs from a startable
    // event.
    _fishing.QuestRunning = false;
    StartTutorials();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    _fishing.QuestRunning = true;
    // The flag is set before the event, so the tutorial finds the quest running when it checks its
    // condition in response.
    _fishing.QuestStarted.Invoke();
    ASSERT_NE(Active<FishingEventTutorial>(), nullptr);
    EXPECT_EQ(Active<FishingEventTutorial>()->State(), FishingStep::FocusOnLocation);

    // Conversion: enabled from level 1 here, but only with a standing commercial building.
    _only = TutorialType::CurrencyConversion;
    // A shop under construction does not count as standing. It stays on the island, so the second
    // shop is what makes the difference below.
    Place<KorCommercialBuilding>(_config.Shop, {1, 1}, true, BuildingState::Constructing);
    StartTutorials();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    Place<KorCommercialBuilding>(_config.Shop, {3, 1});
    StartTutorials();
    ASSERT_NE(Active<CurrencyConversionTutorial>(), nullptr);

    // The cranes tutorial would begin only with every crane busy; the game never makes it.
    _only = TutorialType::InsufficientCranes;
    StartTutorials();
    // The cast relies on _only having put the cranes tutorial at index 1. It is reached through
    // the table because it is not active yet.
    auto& cranes = static_cast<InsufficientCranesTutorial&>(*_tutorials->Tutorials().at(1));
    EXPECT_FALSE(cranes.CanBegin());
    // With a maximum of 0 there is no free crane, which counts as every crane busy, so no building
    // site is needed.
    _cranes->SetMaxBuildCount(0);
    EXPECT_TRUE(cranes.CanBegin());
}

TEST_F(FeatureTutorialsTest, TheWarehouseTutorialHasOneStepThatItsViewEnds) {
    _only = TutorialType::Warehouse;
    _warehouse->SaveBuilding(_config.House, 1, true, true, WarehouseSource::Chest);
    StartTutorials();
    WarehouseTutorial* tutorial = Active<WarehouseTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->State(), WarehouseStep::OpenDialog);
    // The player cannot quit this tutorial, yet Finish still completes it: the two are separate
    // ways out.
    EXPECT_FALSE(tutorial->CanQuit());
    tutorial->Finish();
    EXPECT_TRUE(Completed(TutorialType::Warehouse));
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
}

// The tutorial picks the first shop, while the popups in the rows belong to the other one. This
// shows that a popup of any commercial building moves it on.
TEST_F(FeatureTutorialsTest, TheConversionTutorialsTransitions) {
    KorCommercialBuilding& shop = Place<KorCommercialBuilding>(_config.Shop, {1, 1});
    KorCommercialBuilding& other = Place<KorCommercialBuilding>(_config.Shop, {3, 1});
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House, {5, 1});
    enum class Act { Continue, OpenOwnPopup, CloseOwnPopup, OpenHousePopup, OpenPreview };
    struct Row {
        ConversionStep from;
        Act act;
        // An empty value means the tutorial completed, so its step is not compared any more.
        std::optional<ConversionStep> to;  // none: completed
    };
    const Row rows[] = {
        {ConversionStep::IntroText, Act::Continue, ConversionStep::OpenBuilding},
        {ConversionStep::OpenBuilding, Act::Continue, ConversionStep::OpenBuilding},
        {ConversionStep::IntroText, Act::OpenOwnPopup, ConversionStep::ShowButtons},      // any commercial popup
        {ConversionStep::OpenBuilding, Act::OpenOwnPopup, ConversionStep::ShowButtons},
        {ConversionStep::OpenBuilding, Act::OpenHousePopup, ConversionStep::OpenBuilding},
        {ConversionStep::OpenBuilding, Act::OpenPreview, ConversionStep::OpenBuilding},   // a preview is not its popup
        {ConversionStep::OpenBuilding, Act::CloseOwnPopup, ConversionStep::OpenBuilding},
        {ConversionStep::ShowButtons, Act::Continue, std::nullopt},
        {ConversionStep::ShowButtons, Act::CloseOwnPopup, std::nullopt},
    };
    _only = TutorialType::CurrencyConversion;
    for (const Row& row : rows) {
        // Step and act are packed into one number: the acts run from 0 to 4, so the last digit
        // names the act and the rest the step. A trace ending in 4 is an OpenPreview row.
        SCOPED_TRACE(static_cast<int>(row.from) * 10 + static_cast<int>(row.act));
        // Completion is kept in storage. The eighth row finishes the tutorial, and without this
        // removal the ninth would find it done and get no active tutorial.
        StorageController::GameRoot().GetStorageDict("TutorialManager").Remove(TutorialStorageKey(TutorialType::CurrencyConversion));
        StartTutorials();
        CurrencyConversionTutorial* tutorial = Active<CurrencyConversionTutorial>();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->CommercialBuilding(), &shop);
        // Into the row's step as the player gets there.
        if (row.from != ConversionStep::IntroText) tutorial->TextDismissed();
        // A ShowButtons row gets here in two moves: the dismissed text leads from IntroText to
        // OpenBuilding, and the opened popup from there to ShowButtons.
        if (row.from == ConversionStep::ShowButtons) Open(BuildingPopup(other, BuildingPopupContent::Upgrade));
        // An assertion on the starting step, so a wrong way in is not mistaken for a wrong
        // transition.
        ASSERT_EQ(tutorial->State(), row.from);
        switch (row.act) {
            case Act::Continue: tutorial->TextDismissed(); break;
            case Act::OpenOwnPopup: Open(BuildingPopup(other, BuildingPopupContent::Upgrade)); break;
            // The closing request is a new object, not the one opened above, so the tutorial has
            // to recognise the popup by what it shows and not by the request's address.
            case Act::CloseOwnPopup: Close(BuildingPopup(other, BuildingPopupContent::Upgrade)); break;
            case Act::OpenHousePopup: Open(BuildingPopup(house, BuildingPopupContent::Upgrade)); break;
            case Act::OpenPreview: Open(BuildingPopup(other, BuildingPopupContent::Preview)); break;
        }
        if (row.to) {
            EXPECT_EQ(tutorial->State(), *row.to);
            EXPECT_FALSE(Completed(TutorialType::CurrencyConversion));
        } else {
            EXPECT_TRUE(Completed(TutorialType::CurrencyConversion));
        }
    }
}

TEST_F(FeatureTutorialsTest, TheConversionTutorialFollowsItsBuildingAndStopsWithoutOne) {
    KorCommercialBuilding& first = Place<KorCommercialBuilding>(_config.Shop, {1, 1});
    Place<KorCommercialBuilding>(_config.Shop, {2, 1}, true, BuildingState::Constructing);  // never chosen
    KorCommercialBuilding& second = Place<KorCommercialBuilding>(_config.Shop, {3, 1});
    _only = TutorialType::CurrencyConversion;
    StartTutorials();
    CurrencyConversionTutorial* tutorial = Active<CurrencyConversionTutorial>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->TextDismissed();
    // The counter is attached after the text was dismissed, so it misses that change and counts
    // only what the removals cause.
    int shows = 0;
    tutorial->StateChangedEvent += Tutorial::StateChangedEventHandler([&shows] { ++shows; });
    EXPECT_EQ(tutorial->CommercialBuilding(), &first);
    // The shop leaves the grid before the tutorial is told, because TileRemoved looks for a
    // standing building and must not find the old one.
    _islandGrid->RemoveAtIndex(first.Index(), first.Size(), false);
    tutorial->TileRemoved();
    EXPECT_EQ(tutorial->CommercialBuilding(), &second);
    EXPECT_EQ(tutorial->State(), ConversionStep::OpenBuilding);
    // The step is OpenBuilding before and after, yet the change is reported once, so that a
    // listener can turn to the new building.
    EXPECT_EQ(shows, 1);
    _islandGrid->RemoveAtIndex(second.Index(), second.Size(), false);
    // Only the shop under construction is left now. It is no substitute, so the tutorial stops,
    // and it stops without counting as completed.
    tutorial->TileRemoved();
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    EXPECT_FALSE(Completed(TutorialType::CurrencyConversion));
}

TEST_F(FeatureTutorialsTest, TheChestTutorialsTransitions) {
    enum class Act { ShopOnChests, ShopOnOtherTab, OpenIntent, Continue };
    struct Row {
        ChestStep from;
        Act act;
        std::optional<ChestStep> to;  // none: completed
    };
    const Row rows[] = {
        {ChestStep::OpenShopPopup, Act::ShopOnChests, ChestStep::OpenChest},
        {ChestStep::OpenShopPopup, Act::ShopOnOtherTab, ChestStep::OpenChestTab},
        {ChestStep::OpenChestTab, Act::ShopOnChests, ChestStep::OpenChest},
        {ChestStep::OpenChest, Act::ShopOnOtherTab, ChestStep::OpenChestTab},
        {ChestStep::OpenShopPopup, Act::OpenIntent, std::nullopt},
        {ChestStep::OpenChest, Act::OpenIntent, std::nullopt},
        {ChestStep::OpenChest, Act::Continue, std::nullopt},
    };
    _only = TutorialType::TreasureChest;
    for (const Row& row : rows) {
        // Packed as step times 10 plus act; the four acts run from 0 to 3.
        SCOPED_TRACE(static_cast<int>(row.from) * 10 + static_cast<int>(row.act));
        StorageController::GameRoot().GetStorageDict("TutorialManager").Remove(TutorialStorageKey(TutorialType::TreasureChest));
        // Set without an event: the manager is built on the next line and finds the chest when it
        // starts.
        _chests.Openable = TreasureChestType::Silver;
        StartTutorials();
        TreasureChestTutorial* tutorial = Active<TreasureChestTutorial>();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->GetOpenableChestType(), TreasureChestType::Silver);
        // The flag says whether the shop shows its chests: false leads to OpenChestTab, true
        // straight to OpenChest. A row from OpenShopPopup needs neither call.
        if (row.from == ChestStep::OpenChestTab) tutorial->ShopPopupOpened(false);
        if (row.from == ChestStep::OpenChest) tutorial->ShopPopupOpened(true);
        ASSERT_EQ(tutorial->State(), row.from);
        switch (row.act) {
            case Act::ShopOnChests: tutorial->ShopPopupOpened(true); break;
            case Act::ShopOnOtherTab: tutorial->ShopPopupOpened(false); break;
            case Act::OpenIntent: _chests.OpenIntent.Invoke(); break;
            case Act::Continue: tutorial->Finish(); break;
        }
        if (row.to) {
            EXPECT_EQ(tutorial->State(), *row.to);
        } else {
            EXPECT_TRUE(Completed(TutorialType::TreasureChest));
            // Checked while the manager still lives, so the handler was removed by the tutorial's
            // ending and not by its destruction.
            EXPECT_EQ(_chests.OpenIntent.Count(), 0u);  // it let go of the chests
        }
        _tutorials.reset();
    }
}

TEST_F(FeatureTutorialsTest, TheLastChestGoingStopsTheChestTutorialOnlyWhileTheShopIsClosed) {
    _only = TutorialType::TreasureChest;
    _chests.Openable = TreasureChestType::Wooden;
    StartTutorials();
    ASSERT_NE(Active<TreasureChestTutorial>(), nullptr);
    const PopupRequestPtr shop = RequestOf<ShopPopup>();
    Open(shop);
    // The event tells the tutorial that no chest is left, but with the shop open it keeps running.
    _chests.Set(std::nullopt);  // bought and opened in the shop, say
    EXPECT_NE(Active<TreasureChestTutorial>(), nullptr);
    Close(shop);
    // The value is already empty; the call is there for its event, which makes the tutorial check
    // again now that the shop is closed.
    _chests.Set(std::nullopt);
    EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
    EXPECT_FALSE(Completed(TutorialType::TreasureChest));
    // The next openable chest begins it again from its first step.
    _chests.Set(TreasureChestType::Gold);
    // A stopped tutorial was not completed, so the same manager can begin it again when the chest
    // event comes.
    ASSERT_NE(Active<TreasureChestTutorial>(), nullptr);
    EXPECT_EQ(Active<TreasureChestTutorial>()->State(), ChestStep::OpenShopPopup);
}

TEST_F(FeatureTutorialsTest, TheFishingTutorialsTransitionsAndItsStopWithoutASpot) {
    struct Row {
        const char* what;
        bool island;
        bool spots;
        bool arrive;
        bool minigame;
        std::optional<FishingStep> to;  // none: not running (stopped or completed)
        bool completed;
    };
    const Row rows[] = {
        {"the camera on its way", true, true, false, false, FishingStep::FocusOnLocationAnimation, false},
        {"the camera arrived", true, true, true, false, FishingStep::Dialog, false},
        {"the minigame requested", true, true, true, true, std::nullopt, true},
        {"no island", false, true, false, false, std::nullopt, false},
        {"an island without a shown spot", true, false, false, false, std::nullopt, false},
    };
    _only = TutorialType::FishingEvent;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StorageController::GameRoot().GetStorageDict("TutorialManager").Remove(TutorialStorageKey(TutorialType::FishingEvent));
        _fishing.SpotsShown = row.spots;
        StartTutorials();
        FishingEventTutorial* tutorial = Active<FishingEventTutorial>();
        ASSERT_NE(tutorial, nullptr);
        // Null stands for no island and stops the tutorial. With an island it asks for a focus at
        // once, and a refusal, as in the last row, stops it too.
        tutorial->OnIslandChanged(row.island ? _islandObject : nullptr);
        if (row.arrive) _fishing.Arrive(*_spot);
        // The request for the minigame completes the tutorial from the Dialog step, which is why
        // that row also sets arrive.
        if (row.minigame) Open(RequestOf<FishingMinigamePopup>());
        if (row.to) {
            // Asserted before the step is read, so the pointer is used only while it is still the
            // active tutorial.
            ASSERT_EQ(_tutorials->ActiveTutorial(), tutorial);
            EXPECT_EQ(tutorial->State(), *row.to);
            // The location is known only once the camera has arrived; on the way there it is null.
            EXPECT_EQ(tutorial->FishingLocation(), row.arrive ? _spot : nullptr);
        } else {
            EXPECT_EQ(_tutorials->ActiveTutorial(), nullptr);
        }
        EXPECT_EQ(Completed(TutorialType::FishingEvent), row.completed);
        _tutorials.reset();
        // The first row leaves a callback that never ran and belongs to a tutorial now gone.
        // Clearing it keeps a later row from calling it, above all one that requests no focus of
        // its own.
        _fishing.Arrival = nullptr;
    }
}

TEST_F(FeatureTutorialsTest, AnArrivalFromAnIslandLeftSinceIsDropped) {
    _only = TutorialType::FishingEvent;
    StartTutorials();
    FishingEventTutorial* tutorial = Active<FishingEventTutorial>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->OnIslandChanged(_islandObject);
    // Taken out before the second change, whose focus request would overwrite it.
    IFishingEventTutorialSource::FocusedCallback first = std::move(_fishing.Arrival);
    // The same island object is passed both times, so comparing islands could not tell the old
    // arrival from the new one; it has to be outdated by the change itself.
    tutorial->OnIslandChanged(_islandObject);  // the player switched islands meanwhile
    first(*_spot, nullptr);
    EXPECT_EQ(tutorial->State(), FishingStep::FocusOnLocationAnimation);
    // One focus request for each island change: the late arrival neither moved the step nor asked
    // for another.
    EXPECT_EQ(_fishing.Focuses, 2);
    _fishing.Arrive(*_spot);
    EXPECT_EQ(tutorial->State(), FishingStep::Dialog);
}

TEST_F(FeatureTutorialsTest, TheCranesTutorialEndsWhenItsTextIsContinued) {
    _only = TutorialType::InsufficientCranes;
    // Set before the start, so the condition already holds when the manager looks for a tutorial
    // to begin.
    _cranes->SetMaxBuildCount(0);
    StartTutorials();
    auto* tutorial = Active<InsufficientCranesTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->State(), InsufficientCranesTutorial::TutorialState::InsufficientCranesText);
    tutorial->TextShown();
    // The pointer is still good here: a completed tutorial is no longer active, but it stays in
    // the manager's table.
    EXPECT_TRUE(tutorial->IsCompleted());
}

}  // namespace
}  // namespace kor
