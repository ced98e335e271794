// The reward views: a reward's shown items, the reward popup (its row coming in, a tap ending it,
// the reward given once with the request's warehouse source) and the level-up popup (the buildings
// the level unlocks, the continue button after the row, the reward paid once, the role data), on
// the frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildModeTestSupport.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "events/IChannelRoleData.h"
#include "events/LevelUpPopup.h"
#include "events/LevelUpPopupRequest.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "events/rewards/RewardItemData.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "engine/events/PointerEventData.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor::testing {
namespace {

// Checks how a reward turns into row items, and how the reward popup and the level-up popup show,
// animate and pay it. Both popups sit on one canvas under a real popup manager and share the game
// state. A test requests a popup, steps a frame so that it opens, and follows its row by stepping
// until a condition holds. Payment comes with closing, so balances are taken before and compared
// as differences after. The level-up tests give XP first, because the state must have reached the
// level whose popup they request.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Buildings unlocked at given levels, for the level-up popup.
constexpr const char* UnlockConfig =
    "cabin.type=residential\ncabin.stringReference=building_cabin\ncabin.blocksX=1\ncabin.blocksY=1\n"
    "cabin.surface=Grass\ncabin.constructionCost=Cash,100\ncabin.unlocks=[2,4]\n"
    "manor.type=residential\nmanor.stringReference=building_manor\nmanor.blocksX=2\nmanor.blocksY=2\n"
    "manor.surface=Grass\nmanor.constructionCost=Gold,5\nmanor.unlocks=[1,2]\n"
    "kiosk.type=commercial\nkiosk.stringReference=building_kiosk\nkiosk.blocksX=1\nkiosk.blocksY=1\n"
    "kiosk.surface=Grass\nkiosk.constructionCost=Cash,50\nkiosk.unlocks=[4]\n";

// Stores the six arguments of a report as one line, in call order, so a single comparison checks
// both the values and the number of reports.
class RoleDataRecorder final : public IChannelRoleData {
public:
    std::string PublisherUserId() const override { return "user-7"; }
    void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& serverId, const std::string& serverName, const std::string& ext) override {
        Reports.push_back({roleId, roleName, roleLevel, serverId, serverName, ext});
    }
    std::vector<std::vector<std::string>> Reports;
};

class RewardPopupsTest : public BuildModeTest {
protected:
    void SetUp() override {
        BuildModeTest::SetUp();
        Context();
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"),
                                                 *_timing, Popups());
        // The level-up popup gets these three buildings, a set apart from the ones Building()
        // looks up for the rewards. The member keeps them alive as long as the popup may refer to
        // them.
        _unlocks = std::make_unique<Properties>(ConfigurationText{UnlockConfig}, OrderedStringDictionary());
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _reward = &ReceiveRewardPopup::Create(canvas);
        _levelUp = &LevelUpPopup::Create(canvas);
        _view->AddPopup(*_reward);
        _view->AddPopup(*_levelUp);
        _view->Initialize(Popups(), nullptr);
        _reward->Initialize(State(), Stats(), *_warehouse, *_cranes);
        _levelUp->Initialize(State(), _unlocks->AllBuildingProperties(), &_roles);
        Harness().Step();
    }
    void TearDown() override {
        // The popups go first, because the reward popup was handed the crane manager that is
        // destroyed next.
        Popups().ClearAllPopups();
        _cranes.reset();
        BuildModeTest::TearDown();
    }

    // Frames of 0.05 s until the condition holds; false after 10 s.
    bool StepUntil(const std::function<bool()>& condition) { return Harness().StepUntil(condition, 200, 0.05f); }
    FocusRewardsScrollRect& RewardRow() {
        // The argument includes inactive objects, so the row can still be found and counted after
        // its popup has closed.
        return *_reward->GetGameObject().GetComponentInChildren<FocusRewardsScrollRect>(true);
    }
    FastRewardsScrollRect& BuildingRow() {
        return *_levelUp->GetGameObject().GetComponentInChildren<FastRewardsScrollRect>(true);
    }
    // The balance without XP, so that experience given to reach a level does not show up in a
    // comparison of payments.
    Currencies Money() { return State().Balance().Filter({"XP"}); }

    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<Properties> _unlocks;
    PopupManagerView* _view = nullptr;
    ReceiveRewardPopup* _reward = nullptr;
    LevelUpPopup* _levelUp = nullptr;
    RoleDataRecorder _roles;
};

TEST_F(RewardPopupsTest, ItemsOfAReward) {
    struct Row {
        Reward reward;
        std::vector<std::string> items;  // a building's base key, else the caption
        const char* warning;
        const char* error;
    };
    // Expected captions come from the same localization keys as the items, so the test does not
    // depend on the current language.
    const std::string crane = Localization::Key("crane")->Translate();
    const std::string level =
        Localization::Format(Localization::Key("iap.title.levels$1"), {Localization::Integer(1)})->Translate();
    // If the number were not put into the caption, the expected and the shown text would both keep
    // the placeholder and still compare equal.
    EXPECT_EQ(level.find("{0}"), std::string::npos) << level;
    // Cranes and level-ups give one item per piece: Crane,3 and LevelUp,2 make 3 + 2 = 5 items.
    // Other currencies give one item with their amount. Gold,0.5 has a whole value of 0, so it is
    // left out with a warning, while an unsupported currency is left out with an error.
    const std::vector<Row> rows{
        {Reward(C("Crane,3,LevelUp,2")), {crane, crane, crane, level, level}, nullptr, nullptr},
        {Reward(C("Gold,0.5")), {}, "Received a Currency Gold with value 0.", nullptr},
        // Buildings first, then the currencies in their stored order.
        {Reward(C("XP,7,Cash,12"), {&Building("park"), &Building("house")}), {"park", "house", "7", "12"}, nullptr, nullptr},
        {Reward(C("SilverKey,2,GoldKey,1,Token,4,FishingRod,3")), {"2", "1", "4", "3"}, nullptr, nullptr},
        {Reward(C("Fish,3")), {}, nullptr,
         "Received a Currency Fish with value 3, but it is not supported by RewardItemData"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A fresh capture for each row, so that messages of earlier rows are not counted again.
        LogCapture log;
        const std::vector<RewardItemData> items = RewardItemData::FromReward(rows[i].reward, State(), Stats(), *_warehouse);
        std::vector<std::string> shown;
        for (const RewardItemData& item : items) {
            // A building item is recognised by its base key and must carry the base construction
            // cost as its price; an item without a building is recognised by its caption.
            if (item.Building != nullptr) {
                shown.push_back(item.Building->BaseKey());
                EXPECT_EQ(item.MaxImageWidth, RewardItemData::BuildingMaxImageWidth) << i;
                EXPECT_EQ(item.Price, item.Building->BaseConstructionCost()) << i;
            } else {
                shown.push_back(item.Text->Translate());
            }
        }
        EXPECT_EQ(shown, rows[i].items) << i;
        // Counts the lines that contain the given part, so the log may add text around a message.
        const auto count = [](const std::vector<std::string>& lines, const char* part) {
            return std::count_if(lines.begin(), lines.end(),
                                 [part](const std::string& line) { return line.find(part) != std::string::npos; });
        };
        // The shared beginning is counted first, which rules out extra messages, and then the full
        // text, which rules out a message about the wrong currency or value.
        EXPECT_EQ(count(log.Warnings(), "Received a Currency"), rows[i].warning ? 1 : 0) << i;
        if (rows[i].warning) {
            EXPECT_EQ(count(log.Warnings(), rows[i].warning), 1) << i;
        }
        EXPECT_EQ(count(log.Errors(), "Received a Currency"), rows[i].error ? 1 : 0) << i;
        if (rows[i].error) {
            EXPECT_EQ(count(log.Errors(), rows[i].error), 1) << i;
        }
    }
}

TEST_F(RewardPopupsTest, TheRewardIsGivenOnceWithTheRequestsWarehouseSource) {
    for (const WarehouseSource source : {WarehouseSource::Gift, WarehouseSource::Unknown, WarehouseSource::Chest}) {
        // Removing the saved warehouse before the island starts again leaves it without the hut of
        // the round before, so exactly one new building is expected below.
        StorageController::GameRoot().Remove("BuildingWarehouseManager");
        StartIsland();
        // The popup is set up again so that it works with the warehouse that belongs to the
        // restarted island.
        _reward->Initialize(State(), Stats(), *_warehouse, *_cranes);
        const Currencies before = Money();
        // The crane manager lives through all rounds and gains a crane in each, so the count is
        // read anew every time.
        const std::int32_t cranesBefore = _cranes->MaxBuildCount();
        int collected = 0;
        auto request = std::make_shared<ReceiveRewardPopupRequest>(
            Reward(C("Cash,100,Crane,1"), {&Building("hut")}), false,
            [&collected](const Reward& given) {
                ++collected;
                EXPECT_EQ(given.GetCurrencies().GetValue("Crane"), Decimal(0));  // given: the cranes are in
            },
            source);
        Popups().RequestPopup(request);
        Harness().Step();
        ASSERT_TRUE(_reward->IsOpen());
        EXPECT_EQ(RewardRow().ItemCount(), 3u);  // the hut, the cash, one crane
        EXPECT_EQ(Money(), before);              // nothing before it closes
        // Closed twice through the popup and once through its request. One of the three may pay:
        // the cash rises by 100 and not 300, and the callback runs once.
        _reward->Close(true);
        _reward->Close(true);
        Popups().ClosePopup(request, true);
        Harness().Step(2);
        EXPECT_EQ(Money() - before, C("Cash,100"));
        EXPECT_EQ(_cranes->MaxBuildCount(), cranesBefore + 1);
        EXPECT_EQ(collected, 1);
        // Stops here if the hut did not arrive, since the next line reads the first entry.
        ASSERT_EQ(_warehouse->NewBuildings().size(), 1u);
        EXPECT_EQ(_warehouse->NewBuildings()[0].Source(), source);
        EXPECT_EQ(RewardRow().ItemCount(), 0u);  // the row is emptied once closed
    }
}

// A gift waiting when the game scene starts opens as the popup views start, before the reward popup
// has the game's parts: its row fills once they come.
TEST_F(RewardPopupsTest, ARewardOpenBeforeThePopupHasTheGameShowsItsRowWhenTheGameComes) {
    PopupManager popups;
    popups.RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(C("Gold,10")), true));
    engine::GameObject& canvas = loader_scene::CreateCanvas("LaterPopupCanvas", 101);
    auto& view = canvas.AddComponent<PopupManagerView>();
    ReceiveRewardPopup& popup = ReceiveRewardPopup::Create(canvas);
    view.AddPopup(popup);
    view.Initialize(popups, nullptr);
    Harness().Step();
    ASSERT_TRUE(popup.IsOpen());
    FocusRewardsScrollRect& row = *popup.GetGameObject().GetComponentInChildren<FocusRewardsScrollRect>(true);
    EXPECT_EQ(row.ItemCount(), 0u);
    popup.Initialize(State(), Stats(), *_warehouse, *_cranes);
    EXPECT_EQ(row.ItemCount(), 1u);
    // A second hand-over does not fill it again.
    popup.Initialize(State(), Stats(), *_warehouse, *_cranes);
    EXPECT_EQ(row.ItemCount(), 1u);
    // The views go before the popup manager they follow.
    popups.ClearAllPopups();
    engine::Object::Destroy(&canvas);
    Harness().Step();
}

TEST_F(RewardPopupsTest, TheRowComesInItemByItemAndATapEndsIt) {
    Popups().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(C("Cash,5,Gold,2,XP,9")), false));
    Harness().Step();
    FocusRewardsScrollRect& row = RewardRow();
    ASSERT_EQ(row.ItemCount(), 3u);
    int finished = 0;
    // The same row serves the empty reward further down, so this count carries on: 1 after the
    // tap, 2 after the empty row has ended.
    row.AnimationFinishedEvent += [&finished] { ++finished; };
    // The overlay lies over the row while items come in and takes the tap that ends the animation;
    // it is switched off with it.
    engine::GameObject* overlay = &row.GetTransform().Find("AnimationOverlay")->GetGameObject();
    EXPECT_TRUE(overlay->ActiveSelf());
    // The first item comes in after the start delay, the others wait their turn.
    ASSERT_TRUE(StepUntil([&row] { return row.Item(0)->IsAnimating(); }));
    // The last item has not begun when the tap comes, so the tap has to deal with running and
    // waiting items alike.
    EXPECT_FALSE(row.Item(2)->IsAnimating());
    // Everything below is checked without a frame in between: the tap finishes the row and raises
    // the event within this call.
    row.OnAnimationOverlayClicked();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(row.IsAnimationRunning());
    for (std::size_t i = 0; i < row.ItemCount(); ++i) EXPECT_FALSE(row.Item(i)->IsAnimating()) << i;
    EXPECT_TRUE(row.Horizontal());
    // Two seconds, enough to show that no waiting item still starts and that the end is not told a
    // second time.
    Harness().Step(40, 0.05f);
    EXPECT_EQ(finished, 1);  // nothing more comes in

    // An empty reward: an empty row whose animation ends after the start delay.
    Popups().CloseAllPopups(true);
    Harness().Step(2);
    Popups().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(), false));
    Harness().Step();
    EXPECT_EQ(RewardRow().ItemCount(), 0u);
    // After 0.2 s the start delay is still running, so even a row with nothing to show has not yet
    // told its end.
    Harness().Step(4, 0.05f);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(StepUntil([&finished] { return finished == 2; }));
}

TEST_F(RewardPopupsTest, TheRowSettlesOnItsMiddleItemAndAReleasedDragOnTheNearest) {
    Popups().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(C("Cash,5,Gold,2,XP,9,Token,3")), false));
    Harness().Step();
    FocusRewardsScrollRect& row = RewardRow();
    ASSERT_EQ(row.ItemCount(), 4u);
    // The row scrolls by moving its content, so this position tells which item is in the middle;
    // TargetOf(i) is the position that centres item i.
    const auto x = [&row] { return row.Content()->AnchoredPosition().x; };
    // Every item in turn comes to the middle, then the row settles on item 4 / 2.
    ASSERT_TRUE(StepUntil([&row] { return !row.IsAnimationRunning(); }));
    // The end of the animation is not the end of the movement: the row gets one more second to
    // settle.
    Harness().Step(20, 0.05f);
    // Four items give index 4 / 2 = 2, the third one.
    EXPECT_FLOAT_EQ(x(), row.TargetOf(2));
    // The item in the middle is shown at full size, the others smaller the farther they are.
    const auto scale = [&row](std::size_t i) {
        return row.Item(i)->GetTransform().Find("Scale")->LocalScale().x;
    };
    EXPECT_FLOAT_EQ(scale(2), 1.0f);
    EXPECT_LT(scale(1), 1.0f);
    EXPECT_LT(scale(0), scale(1));

    // Let go a little right of item 1: the row settles on item 1 in half a second.
    engine::PointerEventData drag(nullptr);
    row.OnBeginDrag(drag);
    // Placed by hand instead of dragged: 40 away from the target of item 1, which is still the
    // nearest.
    row.Content()->SetAnchoredPosition({row.TargetOf(1) + 40, 0});
    row.OnEndDrag(drag);
    // Five frames are 0.25 s, half of the snap, so the row must still be on its way. Six more make
    // 0.55 s, just past its end.
    Harness().Step(5, 0.05f);
    EXPECT_NE(x(), row.TargetOf(1));
    Harness().Step(6, 0.05f);
    EXPECT_FLOAT_EQ(x(), row.TargetOf(1));
    // A new drag stops a running snap where it is.
    row.Content()->SetAnchoredPosition({row.TargetOf(3) - 30, 0});
    // Letting go is what starts the snap. The new drag begins 0.1 s into it, well before the half
    // second is over.
    row.OnEndDrag(drag);
    Harness().Step(2, 0.05f);
    row.OnBeginDrag(drag);
    const float held = x();
    Harness().Step(20, 0.05f);
    // Had the snap kept running, a further second would have carried the row to its target.
    EXPECT_FLOAT_EQ(x(), held);
    // Shows that the snap was really cut short; a row already at its target would hold still
    // without any drag.
    EXPECT_NE(held, row.TargetOf(3));
}

TEST_F(RewardPopupsTest, LevelUpShowsTheUnlockedBuildingsAndPaysItsRewardOnce) {
    // 100 XP reach level 2, and the state then holds that level's reward, Cash,20, until it is
    // paid.
    State().GiveCurrencies(C("XP,100"), CurrenciesEarnedReason::Reward);
    ASSERT_EQ(State().Level(), 2);
    ASSERT_EQ(State().LevelUpReward(), C("Cash,20"));
    // Taken after the XP was given, so that the difference at the end is the level's reward alone.
    const Currencies before = Money();
    auto request = std::make_shared<LevelUpPopupRequest>(2, State().GetLevelReward(2));
    Popups().RequestPopup(request);
    Harness().Step();
    ASSERT_TRUE(_levelUp->IsOpen());
    // The buildings whose unlock levels hold 2, in configuration order; "new" where 2 is the first.
    FastRewardsScrollRect& row = BuildingRow();
    // With unlock levels cabin [2,4], manor [1,2] and kiosk [4], level 2 picks cabin and manor.
    // The cabin is new because its list begins with 2; the manor was already unlocked at 1.
    ASSERT_EQ(row.ItemCount(), 2u);
    auto* cabin = dynamic_cast<LevelUpBuilding*>(row.Item(0));
    auto* manor = dynamic_cast<LevelUpBuilding*>(row.Item(1));
    ASSERT_TRUE(cabin != nullptr && manor != nullptr);
    EXPECT_EQ(cabin->GetGameObject().Name(), "ResidentialBuildingProperties:cabin");
    EXPECT_TRUE(cabin->ShowsNewLabel());
    EXPECT_EQ(manor->Properties()->BaseKey(), "manor");
    EXPECT_FALSE(manor->ShowsNewLabel());
    ASSERT_EQ(_levelUp->RewardItems().size(), 1u);
    EXPECT_EQ(_levelUp->RewardItems()[0].Get()->Text(), "20");
    // The publisher's user id serves as both role id and role name, and the level goes out as
    // text. A single entry means that opening the popup reported once.
    EXPECT_EQ(_roles.Reports, (std::vector<std::vector<std::string>>{{"user-7", "user-7", "2", "1", "1", ""}}));

    // The continue button waits until every building has come in.
    EXPECT_FALSE(_levelUp->IsContinueShown());
    // The last building has started to come in, yet the button must stay hidden until that
    // movement has ended too.
    ASSERT_TRUE(StepUntil([&row] { return row.Item(1)->IsAnimating(); }));
    EXPECT_FALSE(_levelUp->IsContinueShown());
    ASSERT_TRUE(StepUntil([this] { return _levelUp->IsContinueShown(); }));
    EXPECT_FALSE(row.Item(0)->IsAnimating());
    EXPECT_FALSE(row.Item(1)->IsAnimating());
    EXPECT_EQ(Money(), before);

    // Continue closes it and pays; a second close pays nothing.
    _levelUp->OnContinueClicked();
    // Continue has already closed the popup, so this second close must add nothing to the Cash,20.
    _levelUp->Close(true);
    Harness().Step(30, 0.05f);
    EXPECT_FALSE(_levelUp->IsOpen());
    EXPECT_EQ(Money() - before, C("Cash,20"));
    // Paying also empties the reward held by the state, so nothing is left to be paid for this
    // level.
    EXPECT_TRUE(State().LevelUpReward().IsEmpty());
    EXPECT_TRUE(_levelUp->RewardItems().empty());
}

TEST_F(RewardPopupsTest, ALevelWithoutBuildingsAndATapDuringTheSlideIn) {
    State().GiveCurrencies(C("XP,250"), CurrenciesEarnedReason::Reward);
    ASSERT_EQ(State().Level(), 3);
    Popups().RequestPopup(std::make_shared<LevelUpPopupRequest>(3, State().GetLevelReward(3)));
    Harness().Step();
    // No building lists 3 among its unlock levels, so the row is empty. The button still starts
    // hidden and appears once the empty row has finished.
    EXPECT_EQ(BuildingRow().ItemCount(), 0u);
    EXPECT_FALSE(_levelUp->IsContinueShown());
    ASSERT_TRUE(StepUntil([this] { return _levelUp->IsContinueShown(); }));
    Popups().CloseAllPopups(true);
    // Gives the first popup 1.5 s to go away before the next level is reached and its popup
    // requested.
    Harness().Step(30, 0.05f);

    // Level 4 unlocks two; a tap on the row as they come in shows them all and the button at once.
    State().GiveCurrencies(C("XP,250"), CurrenciesEarnedReason::Reward);
    ASSERT_EQ(State().Level(), 4);
    Popups().RequestPopup(std::make_shared<LevelUpPopupRequest>(4, State().GetLevelReward(4)));
    Harness().Step();
    FastRewardsScrollRect& row = BuildingRow();
    // Cabin [2,4] and kiosk [4] contain level 4; manor [1,2] does not.
    ASSERT_EQ(row.ItemCount(), 2u);
    // The tap is made while the first building is moving, so the row is interrupted and not
    // already done.
    ASSERT_TRUE(StepUntil([&row] { return row.Item(0)->IsAnimating(); }));
    EXPECT_FALSE(_levelUp->IsContinueShown());
    row.OnAnimationOverlayClicked();
    // Read without stepping a frame: ending the row by a tap brings up the button in the same
    // call.
    EXPECT_TRUE(_levelUp->IsContinueShown());
    EXPECT_FALSE(row.Item(1)->IsAnimating());
}

}  // namespace
}  // namespace kor::testing
