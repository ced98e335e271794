// The like registrar as the leaderboards' like-count cache, in a game the model starts: what the
// leaderboards record through it is what the registrar (and so the visiting display) holds, and
// what they read back is the registrar's count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "online/GSData.h"
#include "online/leaderboards/LeaderboardEntry.h"

namespace kor {
namespace {

class RegistrarLikeCountsTest : public testing::ModelTest {
protected:
    void TearDown() override {
        _model.reset();
        testing::ModelTest::TearDown();
    }
    Game& StartGame() {
        _model = std::make_unique<Model>(Http());
        return _model->StartGame();
    }

    std::unique_ptr<Model> _model;
};

TEST_F(RegistrarLikeCountsTest, CountsGoToTheRegistrarAndComeBackFromIt) {
    Game& game = StartGame();
    ILikeCounts& counts = game.LikeCounts();
    struct Case {
        const char* userId;
        std::int64_t reported;
        std::int32_t held;
    } const cases[] = {
        {"seven", 7, 7},
        {"none", 0, 0},
        {"negative", -4, 0},  // the registrar keeps no count below 0
        {"beyond32bits", std::int64_t{1} << 40, std::numeric_limits<std::int32_t>::max()},
        {"farBelow", -(std::int64_t{1} << 40), 0},
    };
    for (const Case& c : cases) {
        counts.SetLikesForUser(c.userId, c.reported);
        EXPECT_EQ(game.LikeRegistrar().GetLikesForUser(c.userId), c.held) << c.userId;
        EXPECT_EQ(counts.GetLikesForUser(c.userId), c.held) << c.userId;
    }
    // A count the registrar has from elsewhere (a visit, a like) is what the rows read.
    game.LikeRegistrar().SetLikesForUser("visited", 12);
    EXPECT_EQ(counts.GetLikesForUser("visited"), 12);
    EXPECT_EQ(counts.GetLikesForUser("unknown"), 0);
}

TEST_F(RegistrarLikeCountsTest, ALeaderboardRowRecordsItsLikesInTheGamesRegistrar) {
    Game& game = StartGame();
    GSData row;
    row.AddNumber("Score", std::int64_t{500}).AddString("UserId", "row-player").AddNumber("Rank", std::int64_t{0});
    row.AddString("DisplayName", "Row").AddNumber("Population", std::int64_t{10}).AddNumber("Level", std::int64_t{3});
    row.AddNumber("Likes", std::int64_t{5}).AddBoolean("CanVisit", false).AddBoolean("CanVisitWithUploadables", false);
    (void)LeaderboardEntry::FromReply(row, nullptr, &game.LikeCounts());
    EXPECT_EQ(game.LikeRegistrar().GetLikesForUser("row-player"), 5);
}

}  // namespace
}  // namespace kor
