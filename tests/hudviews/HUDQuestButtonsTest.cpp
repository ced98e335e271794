// The heads-up display's quest buttons over a running quests manager: the badge of the ongoing
// quests' rewards waiting, and one button per daily quest of the day, rebuilt with each new day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hudviews/HUDQuestButtons.h"
#include "quests/QuestsManagerFixture.h"

namespace kor {
namespace {

// These tests run the quest buttons against a real quests manager and check what the player would
// see after the quests' state changes. The fixture starts the manager first, builds a small scene
// under one root, hands the component its badge and a button factory, and only then initializes
// it. From there the tests change statistics or game state, and the quests and the display react
// with no direct call to refresh. The same component shows both quest families, so one fixture
// serves both tests.
class HUDQuestButtonsTest : public testing::QuestsManagerTest {
protected:
    void SetUp() override {
        QuestsManagerTest::SetUp();
        StartManager();
        engine::GameObject& root = engine::GameObject::Create("Quests");
        _buttons = &root.AddComponent<HUDQuestButtons>();
        engine::GameObject& badge = engine::GameObject::Create("Badge", root.GetTransform());
        _buttons->SetRewardBadge(&badge, nullptr);
        // The factory makes one button under the given parent. Its child names matter: the tests
        // look up "Achieved", "Collected" and "Fill" by name, and the index keeps sibling buttons
        // apart, as in DailyQuestButton0.
        _buttons->SetDailyButtons(&root, [](engine::GameObject& parent, std::size_t index) -> DailyQuestButton& {
            engine::GameObject& button =
                engine::GameObject::Create("DailyQuestButton" + std::to_string(index), parent.GetTransform());
            engine::GameObject& achieved = engine::GameObject::Create("Achieved", button.GetTransform());
            engine::GameObject& collected = engine::GameObject::Create("Collected", button.GetTransform());
            auto& fill = engine::GameObject::Create("Fill", button.GetTransform()).AddComponent<engine::Image>();
            auto& daily = button.AddComponent<DailyQuestButton>();
            daily.SetParts(nullptr, &fill, &achieved, &collected);
            return daily;
        });
        _buttons->Initialize(Popups(), &Manager());
    }
    // The scene goes before the game.
    void TearDown() override {
        engine::Object::Destroy(_buttons->GetGameObject());
        Harness().Step();
        QuestsManagerTest::TearDown();
    }

    HUDQuestButtons& Buttons() { return *_buttons; }
    // The child must exist under exactly this name, since the result of Find is used directly.
    // ActiveSelf reads the child's own flag.
    static bool Active(const DailyQuestButton& button, const char* child) {
        return button.GetTransform().Find(child)->GetGameObject().ActiveSelf();
    }

private:
    HUDQuestButtons* _buttons = nullptr;
};

TEST_F(HUDQuestButtonsTest, TheBadgeCountsTheOngoingRewardsWaiting) {
    OngoingQuestsManager& ongoing = Manager().OngoingQuestsManager();
    ASSERT_EQ(ongoing.OngoingQuests().size(), 5u);
    EXPECT_FALSE(Buttons().RewardBadgeShown());
    Stats().SetNumberOfRoadsBuilt(5);  // oRoads: past both its targets
    Stats().SetTimesCollected(1);      // oCollect: its one target
    EXPECT_TRUE(Buttons().RewardBadgeShown());
    // The count is per quest, not per target: oRoads has passed two targets and still adds one,
    // oCollect adds the other.
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 2);
    // Collecting oRoads: its next target is reached already, two rewards still wait.
    ongoing.OngoingQuests()[0]->Collect(NoFlight());
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 2);
    ongoing.OngoingQuests()[1]->Collect(NoFlight());
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 1);
    EXPECT_TRUE(Buttons().RewardBadgeShown());
    // The count has gone 2, 2, 1, and this second collection from oRoads takes the last waiting
    // reward, so the badge goes out.
    ongoing.OngoingQuests()[0]->Collect(NoFlight());
    EXPECT_FALSE(Buttons().RewardBadgeShown());
}

TEST_F(HUDQuestButtonsTest, EachDailyQuestHasAButtonThatFollowsItAndANewDayBringsNewOnes) {
    // Held by reference on purpose: after NextDay the same list is read again and must give the
    // new day's quests.
    const std::vector<Quest*>& quests = Manager().DailyQuestsManager().DailyQuests();
    ASSERT_EQ(Buttons().DailyButtons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Buttons().DailyButtons()[i]->ShownQuest(), quests[i]);
    Quest& first = *quests[0];
    DailyQuestButton& button = *Buttons().DailyButtons()[0];
    EXPECT_FALSE(Active(button, "Achieved"));
    // Reach the first quest whatever it is.
    Stats().SetNumberOfRoadsBuilt(2);
    // Each of these changes serves a different kind of quest, so the test does not depend on which
    // one comes first.
    Stats().SetTimesCollected(2);
    Stats().SetNumberOfUpgrades(1);
    Stats().SetSpeedupsExecuted(1);
    State().AddGlobalPopulation(5);
    ASSERT_EQ(first.State(), QuestState::Achieved);
    EXPECT_TRUE(Active(button, "Achieved"));
    EXPECT_FLOAT_EQ(button.GetTransform().Find("Fill")->GetGameObject().GetComponent<engine::Image>()->FillAmount(), 1.0f);
    first.Collect(NoFlight());
    EXPECT_FALSE(Active(button, "Achieved"));
    EXPECT_TRUE(Active(button, "Collected"));

    NextDay();
    ASSERT_EQ(Buttons().DailyButtons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Buttons().DailyButtons()[i]->ShownQuest(), quests[i]);
    // Only the address of the old quest is compared, so nothing here relies on its still being
    // alive. The buttons are likewise fetched afresh.
    EXPECT_NE(Buttons().DailyButtons()[0]->ShownQuest(), &first);

    // Its tap opens the quest popup on the daily tab.
    Buttons().DailyButtons()[0]->OnClicked();
    // An assertion rather than an expectation, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    EXPECT_EQ(Popups().OpenedPopupRequests().front()->PopupType().Name(), "QuestPopup");
}

}  // namespace
}  // namespace kor
