// The build confirmation over a real popup queue and builder: the three finish paths with their
// crane checks and charges, the confirm button refusing a preview that does not fit, cancelling; a
// bought building paid and placed (and saved) at the confirmation, before its drop; the top-up's
// offer paid by the placement itself or not at all; and a warehouse building that cannot land left
// in the warehouse with nothing paid.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BuildModeTestSupport.h"
#include "buildings/BuildingsManager.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "buildings/cranes/CraneManager.h"
#include "city/commands/MirrorBuilding.h"
#include "city/commands/MoveBuilding.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/popups/PopupManagerView.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

using loader_scene::CreateElement;

Currencies C(const char* text) { return Currencies::Parse(text); }

class BuildConfirmPopupTest : public BuildModeTest {
protected:
    void SetUp() override {
        BuildModeTest::SetUp();
        _manager = std::make_unique<BuildingsManager>(StorageController::GameRoot().GetStorageDict("BuildingsManager"),
                                                      State(), Stats());
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = CreateElement("BuildConfirmPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        _popup = &root.AddComponent<BuildConfirmPopup>();
        _popup->SetView(&CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject());
        _view->AddPopup(*_popup);
        _view->Initialize(Popups(), nullptr);
        // The island's cranes, busy or free as the crane test answers.
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        GridTileContext context = Context();
        context.craneManager = _cranes.get();
        _builder->Initialize(BuilderBase::Collaborators{.grid = _grid, .tiles = context});
        _popup->SetServices({.buildingsManager = _manager.get(),
                             .gameState = &State(),
                             .currentBuilder = [this] { return _builder; },
                             .craneCheck = [this](std::function<void(const Currency&)> available,
                                                  std::function<void()> cancel, std::int32_t cranes) {
                                 _cranesAsked.push_back(cranes);
                                 _cranes->SetMaxBuildCount(_craneAnswer == CraneAnswer::Free ? CraneManager::InitialCraneCount : 0);
                                 if (_craneAnswer == CraneAnswer::Free) available(Currency::Invalid);
                                 if (_craneAnswer == CraneAnswer::Hire) available(Currency::GoldCurrency(Decimal(1)));
                                 if (_craneAnswer == CraneAnswer::Cancel) cancel();
                             }});
        State().CurrenciesSpentEvent += [this](const Currencies& spent, CurrenciesSpentReason reason) {
            _spends.emplace_back(spent, reason);
        };
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            if (auto topUp = std::dynamic_pointer_cast<MoreCashGoldPopupRequest>(request)) _topUp = topUp;
        };
    }

    void Request(std::shared_ptr<BuildConfirmPopupRequest> request) {
        Popups().RequestPopup(std::move(request));
        Harness().Step();
        ASSERT_TRUE(_popup->IsOpen());
        ASSERT_TRUE(_builder->IsBuilding());
    }
    void MovePreviewTo(GridIndex index) { _builder->PreviewTile()->UpdatePosition(index, {}, false); }
    Currencies Money() { return State().Balance().Filter({"XP"}); }
    // The balance the store's grant of a purchase leaves (experience untouched).
    void SetBalanceForTest(const Currencies& money) {
        State().EarnCurrencies(money - Money(), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 0));
    }
    // The more-cash-or-gold popup asked for last, or none (this scene has no view for it: the
    // request is kept, and answering it is the popup's answer).
    std::shared_ptr<MoreCashGoldPopupRequest> TopUp() const { return _topUp; }
    void Answer(const std::shared_ptr<MoreCashGoldPopupRequest>& topUp, const Currencies& offer) {
        topUp->PurchaseCallback()(true, offer);
    }

    enum class CraneAnswer { Free, Hire, Cancel, Never };
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<BuildingsManager> _manager;
    PopupManagerView* _view = nullptr;
    BuildConfirmPopup* _popup = nullptr;
    CraneAnswer _craneAnswer = CraneAnswer::Free;
    std::vector<std::int32_t> _cranesAsked;
    std::vector<std::pair<Currencies, CurrenciesSpentReason>> _spends;
    std::shared_ptr<MoreCashGoldPopupRequest> _topUp;
};

TEST_F(BuildConfirmPopupTest, NormalBuyChecksACraneChargesAndPlaces) {
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    // On the beach it does not fit: the confirm button does nothing.
    MovePreviewTo({1, 5});
    _popup->OnFinishClicked();
    EXPECT_TRUE(_popup->IsOpen());
    EXPECT_TRUE(_cranesAsked.empty());
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    Land();
    EXPECT_EQ(_cranesAsked, std::vector<std::int32_t>{1});
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].first, C("Cash,500"));
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::CashBuilding);
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"});
    EXPECT_TRUE(static_cast<KorBuilding*>(_grid->GetTileAt({4, 4}))->WasBuiltWithCash());
}

TEST_F(BuildConfirmPopupTest, GoldBuildingWithAHiredCraneSpendsBothAtOnce) {
    _craneAnswer = CraneAnswer::Hire;
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("tower"), Currency::GoldCurrency(Decimal(5)), false,
                                                          BuildFinishType::Normal));
    _popup->OnFinishClicked();
    Land();
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].first, C("Gold,6"));
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::GoldBuilding);
}

TEST_F(BuildConfirmPopupTest, CancelledCraneOrCancelButtonDropsTheBuildAndChargesNothing) {
    _craneAnswer = CraneAnswer::Cancel;
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    _popup->OnFinishClicked();
    Harness().Step(2);
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_FALSE(_builder->IsBuilding());

    _craneAnswer = CraneAnswer::Free;
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    _popup->OnCancelClicked();
    Harness().Step(2);
    EXPECT_FALSE(_builder->IsBuilding());
    EXPECT_TRUE(_spends.empty());
    EXPECT_TRUE(GridContents().empty());
    EXPECT_EQ(Money(), C("Cash,1000,Gold,10"));
}

TEST_F(BuildConfirmPopupTest, NotEnoughCashKeepsThePreviewUntilCancelled) {
    State().SpendCurrencies(C("Cash,800"), CurrenciesSpentReason::CheatMenu);
    _spends.clear();
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    _popup->OnFinishClicked();
    Harness().Step();
    EXPECT_TRUE(_popup->IsOpen());
    EXPECT_TRUE(_builder->IsBuilding());
    EXPECT_TRUE(_spends.empty());
    _popup->OnCancelClicked();
    Harness().Step(2);
    EXPECT_FALSE(_builder->IsBuilding());
    EXPECT_TRUE(GridContents().empty());
}

// Paid, on the island and in the save from the confirmation on: nothing takes its cells while it
// drops, and an island closed during the drop loses neither the building nor the money.
TEST_F(BuildConfirmPopupTest, ABoughtBuildingIsPlacedAndSavedBeforeItsDropEnds) {
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    EXPECT_TRUE(_builder->IsBuilding());  // the drop plays
    EXPECT_EQ(Money(), C("Cash,500,Gold,10"));
    const StorageDictionary saved = _grid->Storage().GetStorageDict("(4,4)");
    EXPECT_EQ(saved.Get<std::string>(IsometricGrid::PrefabNameKey, ""), "house");
    EXPECT_EQ(saved.GetStorageDict(IsometricGrid::GridTileKey).Get<std::int32_t>(Building::StateKey, -1),
              static_cast<std::int32_t>(BuildingState::Constructing));
    GridTile* house = _grid->GetTileAt({3, 3});
    ASSERT_NE(house, nullptr);
    EXPECT_FALSE(house->GetGameObject().ActiveSelf());  // shown when the drop lands
    GridTile& pine = NewTile("pine");
    EXPECT_FALSE(_grid->AddTileAt(pine, {3, 3}, true));

    StartIsland();
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"});
    EXPECT_EQ(static_cast<KorBuilding*>(_grid->GetTileAt({4, 4}))->State(), BuildingState::Constructing);
    EXPECT_EQ(Money(), C("Cash,500,Gold,10"));
    ASSERT_EQ(_spends.size(), 1u);
}

// Not enough cash: the more-cash-or-gold popup lets the player choose an offer and pays nothing. The
// offer is paid by the purchase itself, under the building's reason, when the building still fits
// where the preview stands; otherwise, and after the confirmation ended, it changes nothing.
TEST_F(BuildConfirmPopupTest, AnOfferOfTheTopUpIsPaidByThePurchaseOrNotAtAll) {
    State().SpendCurrencies(C("Cash,800"), CurrenciesSpentReason::CheatMenu);
    _spends.clear();
    const Currencies offer = C("Cash,200,Gold,3");
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    std::shared_ptr<MoreCashGoldPopupRequest> topUp = TopUp();
    ASSERT_NE(topUp, nullptr);
    EXPECT_TRUE(topUp->CallerPays());
    EXPECT_EQ(topUp->PurchasePrice(), C("Cash,500"));
    // Answered once the preview stands on the beach: nothing.
    MovePreviewTo({1, 5});
    Answer(topUp, offer);
    EXPECT_TRUE(_spends.empty());
    EXPECT_TRUE(GridContents().empty());
    EXPECT_TRUE(_popup->IsOpen());
    // Answered where it fits: the purchase pays the offer.
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    ASSERT_NE(TopUp(), topUp);
    Answer(TopUp(), offer);
    Land();
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].first, offer);
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::CashBuilding);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"});
    EXPECT_EQ(Money(), C("Gold,7"));

    // Answered after the confirmation was cancelled: nothing.
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    _popup->OnFinishClicked();
    topUp = TopUp();
    ASSERT_NE(topUp, nullptr);
    _popup->OnCancelClicked();
    Harness().Step(2);
    Answer(topUp, C("Gold,7"));
    Harness().Step(2);
    EXPECT_EQ(_spends.size(), 1u);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"});
    EXPECT_EQ(Money(), C("Gold,7"));

    // Answered after that confirmation closed and another one opened: the new one's building is not
    // bought with it (money neither lost nor made), and the new confirmation stays open.
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    _popup->OnFinishClicked();
    topUp = TopUp();
    ASSERT_NE(topUp, nullptr);
    _popup->OnCancelClicked();
    Harness().Step(2);
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    MovePreviewTo({6, 6});
    SetBalanceForTest(C("Cash,500,Gold,7"));
    Answer(topUp, C("Cash,500"));
    Harness().Step(2);
    EXPECT_EQ(_spends.size(), 1u);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"});
    EXPECT_EQ(Money(), C("Cash,500,Gold,7"));
    EXPECT_TRUE(_popup->IsOpen());
    _popup->OnCancelClicked();
    Harness().Step(2);
}

TEST_F(BuildConfirmPopupTest, InstantBuyFinishesAtOnceWithItsReason) {
    std::vector<KorBuilding*> landed;
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(
        Building("house"), Currency::GoldCurrency(Decimal(4)), true, BuildFinishType::Instant,
        [&landed](KorBuilding& building) { landed.push_back(&building); }));
    _popup->OnFinishClicked();
    Land();
    EXPECT_TRUE(_cranesAsked.empty());
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::CashBuildingInstant);
    // The construction is finished in the record it was placed with: its opening banner waits.
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0]->State(), BuildingState::WaitingForConstructionFinish);
    EXPECT_FALSE(_cranes->IsTracking(*landed[0]));
}

TEST_F(BuildConfirmPopupTest, MoveChecksNoCraneAndChargesNothing) {
    _craneAnswer = CraneAnswer::Never;
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    std::vector<GridIndex> confirmed;
    Request(std::make_shared<BuildConfirmMovePopupRequest>(
        house, false, [&confirmed](KorBuilding& building) { confirmed.push_back(building.Index()); }));
    MovePreviewTo({8, 8});
    _popup->OnFinishClicked();
    Land();
    EXPECT_TRUE(_cranesAsked.empty());
    EXPECT_TRUE(_spends.empty());
    EXPECT_EQ(confirmed, std::vector<GridIndex>{GridIndex(8, 8)});
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(8,8)"});
}

TEST_F(BuildConfirmPopupTest, StoredWarehouseBuildingNeedsNoCraneNewOneHiresOne) {
    _craneAnswer = CraneAnswer::Never;  // every crane busy
    int confirmed = 0;
    _warehouse->SaveBuilding(Building("house"), 0, true, false, WarehouseSource::OnePointFive);
    _warehouse->SaveBuilding(Building("tower"), 0, false, true, WarehouseSource::Chest);
    Request(std::make_shared<BuildConfirmWarehousePopupRequest>(Building("house"), false, true,
                                                                [&confirmed](KorBuilding&) { ++confirmed; }));
    _popup->OnFinishClicked();
    Land();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(_cranesAsked.empty());

    _craneAnswer = CraneAnswer::Hire;
    Request(std::make_shared<BuildConfirmWarehousePopupRequest>(Building("tower"), true, false,
                                                                [&confirmed](KorBuilding&) { ++confirmed; }));
    _popup->OnFinishClicked();
    Land();
    EXPECT_EQ(confirmed, 2);
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].first, C("Gold,1"));
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::CraneHire);
    EXPECT_EQ(_warehouse->AllBuildingsCount(), 0);
}

// The confirmation takes the building out of the warehouse and puts it on the island (and the
// save) at once, paying the hired crane then; the drop only shows it. A preview that does not fit
// takes nothing out and pays nothing.
TEST_F(BuildConfirmPopupTest, AWarehouseBuildingLeavesTheWarehouseAsItIsPlaced) {
    _warehouse->SaveBuilding(Building("house"), 2, false, false, WarehouseSource::OnePointFive);
    Place("pine", {4, 4});
    int landed = 0;
    Request(std::make_shared<BuildConfirmWarehousePopupRequest>(
        Building("house"), false, false, [&landed](KorBuilding&) { ++landed; }, 2));
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    EXPECT_TRUE(_popup->IsOpen());
    EXPECT_EQ(_warehouse->StoredBuildingCount(), 1);
    MovePreviewTo({7, 7});
    _popup->OnFinishClicked();
    EXPECT_EQ(_warehouse->StoredBuildingCount(), 0);
    EXPECT_TRUE(_grid->Storage().Contains("(7,7)")) << "in the save before the drop";
    ASSERT_NE(_grid->Model().RecordAt({7, 7}), nullptr);
    EXPECT_EQ(_grid->Model().RecordAt({7, 7})->Level(), 2);
    EXPECT_EQ(_grid->Model().RecordAt({7, 7})->State(), BuildingState::Normal);
    Land();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"house(7,7)", "pine(4,4)"}));

    // A new one whose crane was hired: the hire is paid as it is placed.
    _craneAnswer = CraneAnswer::Hire;
    _warehouse->SaveBuilding(Building("tower"), 0, false, true, WarehouseSource::Chest);
    Request(std::make_shared<BuildConfirmWarehousePopupRequest>(Building("tower"), true, false,
                                                                BuildConfirmPopupRequest::BuildConfirmed()));
    MovePreviewTo({9, 9});
    _popup->OnFinishClicked();
    EXPECT_EQ(_warehouse->NewBuildingCount(), 0);
    ASSERT_EQ(_spends.size(), 1u);
    EXPECT_EQ(_spends[0].second, CurrenciesSpentReason::CraneHire);
    EXPECT_EQ(Money(), C("Cash,1000,Gold,9"));
    Land();
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"house(7,7)", "pine(4,4)", "tower(9,9)"}));
}

// A move or a mirroring that a command makes outside the build mode: the island's view follows the
// model, the building's component stands on the record's cells as the record is mirrored, and the
// save has its one entry there.
TEST_F(BuildConfirmPopupTest, TheIslandFollowsAMoveCommandsRecord) {
    auto& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    ASSERT_TRUE(MirrorBuilding(_grid->Model(), _builder->Services(), house.UniqueIdentifier()).Execute().Allowed());
    EXPECT_TRUE(house.Mirrored());
    EXPECT_EQ(_grid->GetTileAt({3, 3}), &house);
    ASSERT_TRUE(MoveBuilding(_grid->Model(), _builder->Services(), {house.UniqueIdentifier(), {8, 8}, false})
                    .Execute()
                    .Allowed());
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(8,8)"});
    EXPECT_EQ(_grid->GetTileAt({7, 7}), &house);
    EXPECT_EQ(_grid->GetTileAt({3, 3}), nullptr);
    EXPECT_EQ(house.Index(), GridIndex(8, 8));
    EXPECT_FALSE(house.Mirrored());
    EXPECT_FALSE(_grid->Storage().Contains("(3,3)"));
    EXPECT_TRUE(_grid->Storage().Contains("(8,8)"));
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 1u);
}

}  // namespace
}  // namespace kor::testing
