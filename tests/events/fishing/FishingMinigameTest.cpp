#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FishingTestSupport.h"
#include "engine/platform/Random.h"
#include "events/fishing/FishingMinigame.h"
#include "events/fishing/FishingMinigameArea.h"

namespace kor {
namespace {

using testing::FishingTest;

TEST(FishingMinigameAreaTest, PlacesTheGreenAreaInsideThePaddingWithTheYellowCentred) {
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        FishingMinigameArea area(30, 8, 10, 0.93f);
        for (int move = 0; move < 20; ++move) {
            EXPECT_GE(area.GreenAreaStartPercentage(), 10.0f);
            EXPECT_LE(area.GreenAreaStartPercentage(), 60.0f);
            EXPECT_FLOAT_EQ(area.GreenAreaEndPercentage(), area.GreenAreaStartPercentage() + 30);
            EXPECT_FLOAT_EQ(area.YellowAreaStartPercentage(), area.GreenAreaStartPercentage() + 11);
            EXPECT_FLOAT_EQ(area.YellowAreaEndPercentage(), area.GreenAreaStartPercentage() + 19);
            area.MoveArea(0);
        }
    }
    // A green area too wide for its padding still lands between the two bounds.
    engine::Random::InitState(3);
    FishingMinigameArea wide(90, 8, 10, 0.93f);
    EXPECT_GE(wide.GreenAreaStartPercentage(), 0.0f);
    EXPECT_LE(wide.GreenAreaStartPercentage(), 10.0f);
}

TEST(FishingMinigameAreaTest, CatchesByTheInclusiveBoundsOfBothAreas) {
    engine::Random::InitState(5);
    FishingMinigameArea area(30, 8, 10, 0.93f);
    const float g0 = area.GreenAreaStartPercentage();
    const float g1 = area.GreenAreaEndPercentage();
    const float y0 = area.YellowAreaStartPercentage();
    const float y1 = area.YellowAreaEndPercentage();
    const struct {
        float at;
        std::int32_t fish;
    } cases[] = {
        {g0, 1}, {std::nextafter(g0, 0.0f), 0}, {g1, 1}, {std::nextafter(g1, 100.0f), 0},
        {y0, 2}, {std::nextafter(y0, 0.0f), 1}, {y1, 2}, {std::nextafter(y1, 100.0f), 1},
        {(y0 + y1) / 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(area.CatchFish(c.at), c.fish) << c.at;
}

TEST(FishingMinigameAreaTest, ShrinksAfterEachCatchButNotAfterAMiss) {
    engine::Random::InitState(11);
    FishingMinigameArea area(30, 8, 10, 0.93f);
    int moved = 0;
    area.AreaMovedEvent += [&moved] { ++moved; };
    area.MoveArea(0);
    for (std::int32_t fish : {1, 2, 1, 2, 1}) {
        area.MoveArea(0);
        area.MoveArea(fish);
    }
    EXPECT_EQ(moved, 11);
    EXPECT_NEAR(area.GreenAreaSizePercentage(), 30 * std::pow(0.93, 5), 1e-4);
    EXPECT_NEAR(area.YellowAreaSizePercentage(), 8 * std::pow(0.93, 5), 1e-4);
    EXPECT_NEAR(area.GreenAreaSizePercentage(), 20.87, 0.01);
    EXPECT_NEAR(area.YellowAreaSizePercentage(), 5.57, 0.01);
}

// A minigame on the harness: frames of chosen length drive the marker and the trusted clock.
class FishingMinigamePlayTest : public FishingTest {
protected:
    FishingMinigame& NewGame(std::string config = "") {
        UseFishingConfig(std::move(config));
        engine::Random::InitState(17);
        _game = std::make_unique<FishingMinigame>(Runner(), Clocks(), Config().Minigame());
        _game->CanCatchChangedEvent += [this](bool can) { _canCatchChanges.push_back(can); };
        _game->FinishedEvent += [this](std::int32_t score) { _finished.push_back(score); };
        _game->Area().AreaMovedEvent += [this] { ++_areaMoves; };
        return *_game;
    }
    void TearDown() override {
        _game.reset();
        FishingTest::TearDown();
    }
    // The frame that begins the pause after a tap (the marker rests), then one that ends it.
    void RestThroughPause() {
        Pass(1.0 / 60);
        Pass(0.25);
    }
    std::unique_ptr<FishingMinigame> _game;
    std::vector<bool> _canCatchChanges;
    std::vector<std::int32_t> _finished;
    int _areaMoves = 0;
};

TEST_F(FishingMinigamePlayTest, TheMarkerBouncesAtBothEndsAndEachBounceAllowsATap) {
    // 99 percent a second: a frame of 1 s moves the marker by 99, a frame of 3/99 s by 3.
    FishingMinigame& game = NewGame("fishingMinigame.markerPercentagePerSecond=99\n");
    EXPECT_FALSE(game.CanCatch());
    EXPECT_EQ(game.MarkerPosition(), 0.0f);
    Pass(1);
    game.StartPlaying();  // the first step moves by the last frame's time
    EXPECT_NEAR(game.MarkerPosition(), 99, 1e-3);
    EXPECT_TRUE(game.CanCatch());
    game.CatchFish();
    EXPECT_FALSE(game.CanCatch());
    RestThroughPause();
    EXPECT_NEAR(game.MarkerPosition(), 99, 1e-3);
    EXPECT_FALSE(game.CanCatch());
    Pass(3.0 / 99);  // 99 + 3 = 102: back to 98, moving down
    EXPECT_NEAR(game.MarkerPosition(), 98, 1e-3);
    EXPECT_EQ(game.MarkerDirection(), -1);
    EXPECT_TRUE(game.CanCatch());
    game.CatchFish();
    RestThroughPause();
    Pass(97.0 / 99);  // down to 1; catching stays off between the ends
    EXPECT_NEAR(game.MarkerPosition(), 1, 1e-3);
    EXPECT_FALSE(game.CanCatch());
    Pass(3.0 / 99);  // 1 - 3 = -2: back to 2, moving up
    EXPECT_NEAR(game.MarkerPosition(), 2, 1e-3);
    EXPECT_EQ(game.MarkerDirection(), 1);
    EXPECT_TRUE(game.CanCatch());
    EXPECT_EQ(_canCatchChanges, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(FishingMinigamePlayTest, ATapInTheYellowAreaScoresTwoAndTheAreasShrinkAfterThePause) {
    FishingMinigame& game = NewGame();
    std::vector<std::int32_t> caught;
    game.FishCaughtEvent += [&caught](std::int32_t fish) { caught.push_back(fish); };
    game.StartPlaying();
    const float yellow = game.Area().YellowAreaSizePercentage();
    ASSERT_TRUE(Harness().StepUntil([&] {
        const float at = game.MarkerPosition();
        return at >= game.Area().YellowAreaStartPercentage() && at <= game.Area().YellowAreaEndPercentage();
    }, 200));
    game.CatchFish();
    EXPECT_EQ(game.Score(), 2);
    EXPECT_EQ(caught, std::vector<std::int32_t>{2});
    const int moves = _areaMoves;
    const float at = game.MarkerPosition();
    Pass(1.0 / 60);  // the pause begins
    Pass(0.1);
    EXPECT_EQ(_areaMoves, moves);
    EXPECT_EQ(game.MarkerPosition(), at);
    Pass(0.15);
    EXPECT_EQ(_areaMoves, moves + 1);
    EXPECT_FLOAT_EQ(game.Area().YellowAreaSizePercentage(), yellow * 0.93f);
}

TEST_F(FishingMinigamePlayTest, TimeRunningOutInThePauseEndsThePlayAfterTheAreasMoveOnce) {
    FishingMinigame& game = NewGame("fishingMinigame.durationSeconds=1\n");
    game.StartPlaying();
    EXPECT_TRUE(game.IsPlaying());
    Harness().RunFor(0.9, 0.05f);
    game.CatchFish();
    const int moves = _areaMoves;
    Pass(0.05);  // the pause begins
    Pass(0.1);   // the play's time is over, the pause is not
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_TRUE(_finished.empty());
    Pass(0.12);  // the pause ends: the areas move once more
    EXPECT_EQ(_areaMoves, moves + 1);
    EXPECT_TRUE(_finished.empty());
    Pass(1.0 / 60);  // the next step finds the time over
    EXPECT_EQ(_finished, std::vector<std::int32_t>{game.Score()});
    EXPECT_TRUE(game.IsFinished());
    EXPECT_FALSE(game.CanCatch());
    // A tap after the end scores nothing but is still told.
    std::vector<std::int32_t> caught;
    game.FishCaughtEvent += [&caught](std::int32_t fish) { caught.push_back(fish); };
    const std::int32_t score = game.Score();
    game.CatchFish();
    EXPECT_EQ(game.Score(), score);
    EXPECT_EQ(caught, std::vector<std::int32_t>{0});
    // Stopping again tells the end again.
    game.StopPlaying();
    EXPECT_EQ(_finished.size(), 2u);
}

TEST_F(FishingMinigamePlayTest, StoppedBeforeItsEndItFinishesAtOnce) {
    FishingMinigame& game = NewGame();
    game.StartPlaying();
    Pass(1);
    game.StopPlaying();
    EXPECT_EQ(_finished, std::vector<std::int32_t>{0});
    const float at = game.MarkerPosition();
    Pass(1);
    EXPECT_EQ(game.MarkerPosition(), at);
}

}  // namespace
}  // namespace kor
