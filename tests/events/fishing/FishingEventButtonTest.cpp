// The heads-up display's fishing button over a fishing event: shown only while the event is active,
// the waiting and the running quest's looks, the quest button's timer and its attention bump.
#include <gtest/gtest.h>

#include "FishingTestSupport.h"
#include "events/fishing/FishingEventButton.h"
#include "foundation/loading/LoaderSceneLayout.h"

namespace kor {
namespace {

using testing::FishingTest;

class FishingEventButtonTest : public FishingTest {
protected:
    void SetUp() override {
        FishingTest::SetUp();
        engine::GameObject& canvas = loader_scene::CreateCanvas("HudCanvas", 10);
        _button = &FishingEventButton::Create(canvas, {265, -112});
        NewEvent();
        _button->Initialize(Event());
    }
    void TearDown() override {
        engine::Object::Destroy(_button->GetGameObject());
        Harness().Step();
        FishingTest::TearDown();
    }
    FishingQuestButton& QuestButton() { return *_button->GetGameObject().GetComponentInChildren<FishingQuestButton>(true); }

    FishingEventButton* _button = nullptr;
};

TEST_F(FishingEventButtonTest, ShowsWhileTheEventIsActiveWithTheRunningQuestsButton) {
    EXPECT_FALSE(_button->Shown());
    Earn("FishingRod", 1);
    EXPECT_TRUE(_button->Shown());
    EXPECT_FALSE(_button->QuestActiveShown());
    EXPECT_EQ(QuestButton().ShownQuest(), nullptr);
    ASSERT_TRUE(Event().FishingQuest()->StartQuest());
    EXPECT_TRUE(_button->QuestActiveShown());
    EXPECT_EQ(QuestButton().ShownQuest(), &Event().FishingQuest()->Quest());
    EXPECT_TRUE(QuestButton().TimerRunning());
    // The bump plays three times, then rests.
    Harness().RunFor(3);
    EXPECT_EQ(QuestButton().TweenerPlays(), FishingQuestButton::TotalTweenerPlays);
    // Achieved: the timer stops; collected without rods: the event and the button go.
    Earn("Fish", 100);
    EXPECT_FALSE(QuestButton().TimerRunning());
    Event().FishingQuest()->Quest().Collect(NoFlight());
    EXPECT_FALSE(_button->Shown());
    EXPECT_EQ(QuestButton().ShownQuest(), nullptr);
}

}  // namespace
}  // namespace kor
