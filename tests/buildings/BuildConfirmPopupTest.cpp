// The build confirmation over a real popup queue and builder: the three finish paths with their
// crane checks and charges, the confirm button refusing a preview that does not fit, cancelling, and
// the price given back (or the building left in the warehouse) when the placement fails at the end
// of the drop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BuildModeTestSupport.h"
#include "buildings/BuildingsManager.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/popups/PopupManagerView.h"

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
        _popup->SetServices({.buildingsManager = _manager.get(),
                             .gameState = &State(),
                             .currentBuilder = [this] { return _builder; },
                             .craneCheck = [this](std::function<void(const Currency&)> available,
                                                  std::function<void()> cancel, std::int32_t cranes) {
                                 _cranesAsked.push_back(cranes);
                                 if (_craneAnswer == CraneAnswer::Free) available(Currency::Invalid);
                                 if (_craneAnswer == CraneAnswer::Hire) available(Currency::GoldCurrency(Decimal(1)));
                                 if (_craneAnswer == CraneAnswer::Cancel) cancel();
                             }});
        State().CurrenciesSpentEvent += [this](const Currencies& spent, CurrenciesSpentReason reason) {
            _spends.emplace_back(spent, reason);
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

    enum class CraneAnswer { Free, Hire, Cancel, Never };
    std::unique_ptr<BuildingsManager> _manager;
    PopupManagerView* _view = nullptr;
    BuildConfirmPopup* _popup = nullptr;
    CraneAnswer _craneAnswer = CraneAnswer::Free;
    std::vector<std::int32_t> _cranesAsked;
    std::vector<std::pair<Currencies, CurrenciesSpentReason>> _spends;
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

TEST_F(BuildConfirmPopupTest, PaidBuildingThatCannotLandIsRefunded) {
    Request(std::make_shared<BuildConfirmBuyPopupRequest>(Building("house"), Currency::CashCurrency(Decimal(500)), true,
                                                          BuildFinishType::Normal));
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    EXPECT_EQ(Money(), C("Cash,500,Gold,10"));
    Place("pine", {3, 3});  // inside the footprint, while the drop plays
    Land();
    EXPECT_EQ(GridContents(), std::vector<std::string>{"pine(3,3)"});
    EXPECT_EQ(Money(), C("Cash,1000,Gold,10"));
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
    // The construction is sped up for free: its opening banner waits from the routine's next step.
    ASSERT_EQ(landed.size(), 1u);
    Harness().Step();
    EXPECT_EQ(landed[0]->State(), BuildingState::WaitingForConstructionFinish);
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
}

TEST_F(BuildConfirmPopupTest, WarehouseBuildingThatCannotLandStaysInTheWarehouse) {
    _warehouse->SaveBuilding(Building("house"), 2, false, false, WarehouseSource::OnePointFive);
    Request(std::make_shared<BuildConfirmWarehousePopupRequest>(
        Building("house"), false, false, [this](KorBuilding&) { _warehouse->RemoveBuilding(0, false); }));
    MovePreviewTo({4, 4});
    _popup->OnFinishClicked();
    Place("pine", {4, 4});
    Land();
    EXPECT_EQ(_warehouse->StoredBuildingCount(), 1);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"pine(4,4)"});
}

}  // namespace
}  // namespace kor::testing
