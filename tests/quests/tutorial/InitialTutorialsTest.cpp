// The initial tutorials' models on the game's own tutorial table: the welcome's three texts, the
// building tutorials' steps as the shop, the popups and the builder move them (with the transition
// rule as a table), and the order in which the five follow one another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTable.h"
#include "quests/tutorial/TutorialTestSupport.h"
#include "quests/tutorial/initial/BuildResidentialTutorial.h"
#include "quests/tutorial/initial/StartTutorial.h"
#include "registry/Properties.h"

namespace kor::testing {
namespace {

using Step = BuildingTutorial::TutorialState;

constexpr const char* HouseConfig =
    "house.type=residential\nhouse.stringReference=building_cottage\nhouse.blocksX=2\nhouse.blocksY=2\n"
    "house.surface=Grass\nhouse.constructionCost=Cash,500\nhouse.constructionDurationSeconds=60\n"
    "house.demolishDurationSeconds=30\nhouse.people=[10]\n";

class InitialTutorialsTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        StorageController::GameRoot().Remove("TutorialManager");
        TutorialManager::Collaborators c;
        c.gameState = &State();
        c.gameStats = &Stats();
        c.popupManager = &Popups();
        manager = std::make_unique<TutorialManager>(StorageController::GameRoot().GetStorageDict("TutorialManager"), c,
                                                    &TutorialTable::Build, [] { return 0.0f; });
        recorder = std::make_unique<TutorialEventRecorder>(*manager);
        config = std::make_unique<Properties>(ConfigurationText{HouseConfig}, OrderedStringDictionary());
    }
    void TearDown() override {
        recorder.reset();
        manager.reset();
        GameStatsTest::TearDown();
    }
    template <class T>
    T& Active() {
        auto* tutorial = dynamic_cast<T*>(manager->ActiveTutorial());
        EXPECT_NE(tutorial, nullptr);
        return *tutorial;
    }
    const BuildingProperties& House() const { return *config->AllBuildingProperties().front(); }
    PopupRequestPtr BuildingPopup() const {
        return std::make_shared<BuildingPopupRequest>(House(), BuildingPopupContent::Preview);
    }
    PopupRequestPtr BuildConfirm() const {
        return std::make_shared<BuildConfirmBuyPopupRequest>(House(), Currency::Invalid, true, BuildFinishType::Normal);
    }
    // The welcome's three texts, continued.
    void Welcome() {
        for (int text = 0; text < 3; ++text) Active<StartTutorial>().TextShown();
    }

    std::unique_ptr<TutorialManager> manager;
    std::unique_ptr<TutorialEventRecorder> recorder;
    std::unique_ptr<Properties> config;
};

TEST_F(InitialTutorialsTest, TheWelcomeShowsThreeTextsAndEachBuildingTutorialFollowsTheOneBefore) {
    // Without a world map the island counts as shown: the welcome begins at once.
    StartTutorial& start = Active<StartTutorial>();
    EXPECT_EQ(start.State(), StartTutorial::TutorialState::WelcomeText);
    start.TextShown();
    EXPECT_EQ(start.State(), StartTutorial::TutorialState::BuildCityText);
    start.TextShown();
    EXPECT_EQ(start.State(), StartTutorial::TutorialState::LetsGoText);
    start.TextShown();
    EXPECT_TRUE(start.IsCompleted());
    // Each begins as the one before is done (here the views' answers are given by hand).
    for (const TutorialType next : {TutorialType::BuildResidential, TutorialType::BuildRoad,
                                    TutorialType::BuildCommercial, TutorialType::BuildCommunity}) {
        ASSERT_NE(manager->ActiveTutorial(), nullptr);
        ASSERT_EQ(manager->ActiveTutorial()->GetTutorialType(), next);
        EXPECT_FALSE(manager->InitialTutorialFinished());
        if (auto* building = dynamic_cast<BuildingTutorial*>(manager->ActiveTutorial())) {
            EXPECT_EQ(building->State(), Step::OpenShop);
            building->StartBuilding();
            building->StopBuilding(true);
        } else {
            manager->ActiveTutorial()->Finish();
        }
    }
    EXPECT_TRUE(manager->InitialTutorialFinished());
    EXPECT_EQ(manager->ActiveTutorial(), nullptr);
    EXPECT_EQ(recorder->Heard,
              (std::vector<std::string>{"stopped 1", "finished 1", "started 2", "stopped 2", "finished 2", "started 3",
                                        "stopped 3", "finished 3", "started 4", "stopped 4", "finished 4", "started 5",
                                        "stopped 5", "finished 5"}));
}

TEST_F(InitialTutorialsTest, TheBuildingStepsFollowTheShopThePopupsAndTheBuilder) {
    Welcome();
    auto& house = Active<BuildResidentialTutorial>();
    ASSERT_EQ(house.State(), Step::OpenShop);
    house.ShopPopupOpened(false);  // the shop opened on another tab
    EXPECT_EQ(house.State(), Step::SelectTab);
    house.ShopPopupOpened(true);  // the right tab
    EXPECT_EQ(house.State(), Step::SelectBuilding);
    Popups().RequestPopup(BuildingPopup());
    EXPECT_EQ(house.State(), Step::ConfirmBuilding);
    // Build pressed: the builder starts, the building popup closes and the placement's confirmation
    // opens.
    house.StartBuilding();
    Popups().CloseAllOpenPopups(true);
    Popups().RequestPopup(BuildConfirm());
    EXPECT_EQ(house.State(), Step::ConfirmBuild);
    // A popup of another kind changes nothing.
    Popups().RequestPopup(std::make_shared<GenericPopupRequest>("other", false));
    EXPECT_EQ(house.State(), Step::ConfirmBuild);
    // Every popup closed while the builder still runs: the step stays.
    Popups().CloseAllOpenPopups(true);
    EXPECT_EQ(house.State(), Step::ConfirmBuild);
    // The builder stops without a house (the placement was cancelled): back to the shop button.
    house.StopBuilding(false);
    EXPECT_EQ(house.State(), Step::OpenShop);
    EXPECT_FALSE(house.IsCompleted());
    // Cancelling on the way with no popup left also goes back.
    house.ShopPopupOpened(true);
    Popups().RequestPopup(BuildingPopup());
    Popups().CloseAllOpenPopups(true);
    EXPECT_EQ(house.State(), Step::OpenShop);
    // Each step is reported once, however often it is entered.
    EXPECT_EQ(house.HighestStepReached(), static_cast<int>(Step::ConfirmBuild));
}

TEST_F(InitialTutorialsTest, CanChangeStateRefusesOnlyLeavingTheLastStepWhileStillPlacing) {
    Welcome();
    auto& house = Active<BuildResidentialTutorial>();
    struct Case {
        Step from;
        bool building;
        Step to;
        bool accepted;
    };
    const Case cases[] = {
        {Step::None, false, Step::ConfirmBuild, true},
        {Step::OpenShop, false, Step::None, true},
        {Step::SelectTab, true, Step::ConfirmBuild, true},
        {Step::SelectBuilding, false, Step::SelectTab, true},
        {Step::ConfirmBuilding, true, Step::OpenShop, true},
        // The last step: back to the start only once the builder has stopped, or to none.
        {Step::ConfirmBuild, false, Step::OpenShop, true},
        {Step::ConfirmBuild, true, Step::OpenShop, false},
        {Step::ConfirmBuild, true, Step::None, true},
        {Step::ConfirmBuild, false, Step::None, true},
        {Step::ConfirmBuild, false, Step::SelectTab, false},
        {Step::ConfirmBuild, false, Step::SelectBuilding, false},
        {Step::ConfirmBuild, true, Step::ConfirmBuilding, false},
        {Step::ConfirmBuild, false, Step::ConfirmBuild, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + (c.building ? " building -> " : " -> ") +
                     std::to_string(static_cast<int>(c.to)));
        // Into the starting step: every step can be entered from the shop button's.
        house.StopBuilding(false);
        house.SetState(Step::None);
        house.SetState(c.from);
        ASSERT_EQ(house.State(), c.from);
        if (c.building) house.StartBuilding();
        EXPECT_EQ(house.CanChangeState(c.to), c.accepted);
        house.SetState(c.to);
        EXPECT_EQ(house.State(), c.accepted ? c.to : c.from);
    }
}

}  // namespace
}  // namespace kor::testing
