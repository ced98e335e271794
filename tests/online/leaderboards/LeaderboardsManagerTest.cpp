// The leaderboards against the backend server on loopback: the reply's rows (ordered by rank, likes
// recorded, the visit flag, a malformed row failing the read), the player's own row placed by score,
// the 5-minute cache and the 1-minute pause after a failure on the trusted clock, one request for
// calls made while a fetch runs, the caches kept across a restart, and the score post right away and
// every 300 real seconds while signed in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/backend/GameSparksException.h"
#include "online/leaderboards/GameSparksLeaderboards.h"
#include "online/leaderboards/LeaderboardsTestSupport.h"

namespace kor {
namespace {

using testing::LeaderboardsTest;

// The request whose count tells a list served from the cache from one fetched anew, since both
// raise the same changed count. The failure test also injects its errors under this name.
constexpr const char* TopKey = "GetGlobalLeaderboardTop";

// Builds one reply row with all the fields the parser reads. Passing false for withLikes leaves
// the Likes field out altogether, which makes the row malformed rather than giving it zero likes.
GSData Row(const std::string& userId, std::int64_t rank, std::int64_t score, bool canVisit = false,
           bool canVisitWithUploadables = false, bool withLikes = true) {
    GSData row;
    row.AddNumber("Score", score).AddString("UserId", userId).AddNumber("Rank", rank);
    row.AddString("DisplayName", "name-" + userId).AddNumber("Population", std::int64_t{10}).AddNumber("Level", std::int64_t{3});
    // Likes follow from the rank, so a recorded count can be traced to its row: rank 0 gives 7 and
    // rank 2 gives 9.
    if (withLikes) row.AddNumber("Likes", std::int64_t{rank + 7});
    row.AddBoolean("CanVisit", canVisit).AddBoolean("CanVisitWithUploadables", canVisitWithUploadables);
    return row;
}

// Puts the rows under the "items" key in the order given, so a test can hand the parser rows that
// are out of rank order.
GSData Items(std::vector<GSData> rows) {
    GSData data;
    data.AddObjectList("items", std::move(rows));
    return data;
}

// Pulls out one column, so that a whole order is compared in one assertion and a mismatch prints
// the full list.
std::vector<std::int32_t> Scores(const Leaderboard& leaderboard) {
    std::vector<std::int32_t> scores;
    for (const LeaderboardEntry& entry : leaderboard.Entries()) scores.push_back(entry.Score);
    return scores;
}
std::vector<std::int32_t> Ranks(const Leaderboard& leaderboard) {
    std::vector<std::int32_t> ranks;
    for (const LeaderboardEntry& entry : leaderboard.Entries()) ranks.push_back(entry.Rank);
    return ranks;
}

TEST_F(LeaderboardsTest, AReplyIsOrderedByRankRecordsLikesAndNeverLetsThePlayerVisitThemself) {
    GameSparksServer& server = SignIn("device-a");
    // The rows arrive with ranks 2, 1, 0, so the order 0, 1, 2 below can only come from sorting.
    // The player's own row is sent as visitable, and u0 is visitable only through the second flag.
    const GSData data = Items({Row("u2", 2, 50), Row(UserId(), 1, 70, true), Row("u0", 0, 90, false, true)});
    const Leaderboard board = GameSparksLeaderboards::ParseGetResponse(&data, &server.Authenticator(), &_likes);
    EXPECT_EQ(Ranks(board), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(board.Entries()[0].CanVisit()) << "visitable through its uploaded islands";
    EXPECT_FALSE(board.Entries()[1].CanVisit()) << "the player's own row";
    // The flag is kept as the reply sent it. CanVisit() still answers false, because the row's
    // user id is that of the signed-in player.
    EXPECT_TRUE(board.Entries()[1].CanVisitFlag());
    EXPECT_FALSE(board.Entries()[2].CanVisit());
    EXPECT_EQ(_likes.GetLikesForUser("u0"), 7);
    EXPECT_EQ(_likes.GetLikesForUser("u2"), 9);
}

TEST_F(LeaderboardsTest, AMalformedReplyFailsAsAWhole) {
    GameSparksServer& server = SignIn("device-a");
    struct Case {
        const char* name;
        GSData data;
        const char* action;
    };
    // Here the key is present but holds text, so the parser must check the type of "items" and not
    // just that it exists.
    GSData noItems;
    noItems.AddString("items", "none");
    const std::vector<Case> cases = {
        {"a row without likes", Items({Row("u0", 0, 90), Row("u1", 1, 80, false, false, false)}), "LeaderboardEntry Constructor"},
        {"no list of rows", noItems, "ParseGetResponse"},
        {"no script data", GSData(), "ParseGetResponse"},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped because only the exception matters. In the first case a good
            // row comes before the bad one, and a parser that skipped bad rows would return a
            // board of one entry and reach the failure below.
            GameSparksLeaderboards::ParseGetResponse(&c.data, &server.Authenticator(), nullptr);
            ADD_FAILURE() << c.name << " was read";
        } catch (const GameSparksException& error) {
            EXPECT_EQ(error.Error(), GSError::SchemaValidationError) << c.name;
            // The error code is the same for all three cases, so the action text is what tells a
            // bad row from a missing list.
            EXPECT_NE(error.ToString().find(c.action), std::string::npos) << c.name << ": " << error.ToString();
        }
    }
}

TEST_F(LeaderboardsTest, ThePlayersOwnRowTakesThePlaceOfTheFirstLowerScore) {
    GameSparksServer& server = SignIn("device-a");
    struct Case {
        std::vector<std::int64_t> scores;
        std::int32_t score;
        std::vector<std::int32_t> scoresAfter;
        std::vector<std::int32_t> ranksAfter;
        std::size_t ownIndex;
    };
    // In the second case the first score below 80 is the 70 at index 3. The player goes in there,
    // behind both equal scores, and the 70 moves from rank 3 to rank 4. With no lower score, as in
    // the first and last cases, the row goes to the end.
    const std::vector<Case> cases = {
        {{}, 80, {80}, {0}, 0},
        {{90, 80, 80, 70}, 80, {90, 80, 80, 80, 70}, {0, 1, 2, 3, 4}, 3},
        {{90, 80}, 100, {100, 90, 80}, {0, 1, 2}, 0},
        {{90, 80}, 10, {90, 80, 10}, {0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        std::vector<GSData> rows;
        // Each rank equals the row's index, so sorting by rank leaves the scores in the order the
        // case lists them.
        for (std::size_t i = 0; i < c.scores.size(); ++i)
            rows.push_back(Row("u" + std::to_string(i), static_cast<std::int64_t>(i), c.scores[i]));
        const GSData data = Items(rows);
        Leaderboard board = GameSparksLeaderboards::ParseGetResponse(&data, &server.Authenticator(), nullptr);
        board.AddLocalEntry(server.Authenticator(), c.score, 12, 340);
        EXPECT_EQ(Scores(board), c.scoresAfter);
        EXPECT_EQ(Ranks(board), c.ranksAfter);
        const LeaderboardEntry& own = board.Entries()[c.ownIndex];
        EXPECT_EQ(own.UserId, UserId());
        EXPECT_EQ(own.Level, 12);
        EXPECT_EQ(own.Population, 340);
        EXPECT_FALSE(own.CanVisitFlag());
        // Listed once: a second call changes nothing.
        board.AddLocalEntry(server.Authenticator(), c.score + 1000, 1, 1);
        // The second call's score is 1000 higher and would top the list, so a row that was added
        // again or moved would show here.
        EXPECT_EQ(Scores(board), c.scoresAfter);
    }
}

TEST_F(LeaderboardsTest, TheServersListsRankPostedScoresGloballyAndByCountryAroundThePlayer) {
    PostOtherPlayer("device-b", 900);
    PostOtherPlayer("device-c", 300);
    PostOtherPlayer("device-d", 600);
    SignIn("device-a");
    LeaderboardsManager& manager = BuildManager();
    // Three posts by the other players and one by the manager itself. Waiting for the fourth gets
    // the player's own score in before any list is asked for.
    ASSERT_TRUE(PumpUntil([this] { return Requests("PostLeaderboardScore") == 4; }));
    for (LeaderboardType type : {LeaderboardType::GlobalTop, LeaderboardType::CountryTop, LeaderboardType::GlobalAround,
                                 LeaderboardType::CountryAround}) {
        manager.GetLeaderboard(type);
        // Changes are counted per type, so each list starts from 0 whatever was fetched before it.
        ASSERT_TRUE(PumpUntil([this, type] { return _changed[type] == 1; })) << static_cast<int>(type);
        // No country is ever set, so the country lists are those of the null country: every player here.
        const Leaderboard& board = _last[type];
        ASSERT_EQ(board.Entries().size(), 4u) << static_cast<int>(type);
        // The player's own score is not set by this test, so only the top score and the ranks are
        // checked.
        EXPECT_EQ(Scores(board).front(), 900);
        EXPECT_EQ(Ranks(board), (std::vector<std::int32_t>{0, 1, 2, 3}));
        EXPECT_TRUE(board.ContainsUser(UserId()));
        EXPECT_TRUE(manager.HasCachedLeaderboard(type));
    }
    EXPECT_EQ(_errors.size(), 0u);
}

TEST_F(LeaderboardsTest, TheServersRowsCarryTheLikesThePlayersWereGiven) {
    const std::string b = PostOtherPlayer("device-b", 900);
    const std::string c = PostOtherPlayer("device-c", 300);
    // A likes B; nobody likes C.
    GameSparksServer& server = SignIn("device-a");
    bool liked = false;
    server.Likes().AddLike(b, [&liked] { liked = true; }, nullptr);
    // The like must be complete before the list is fetched, or B's row could still carry 0.
    ASSERT_TRUE(PumpUntil([&liked] { return liked; }));
    LeaderboardsManager& manager = BuildManager();
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    ASSERT_EQ(_last[LeaderboardType::GlobalTop].Entries().size(), 3u);
    EXPECT_EQ(_likes.Likes.at(b), 1);
    // at() throws on a missing key, so a player whose likes were never recorded fails here instead
    // of reading as 0.
    EXPECT_EQ(_likes.Likes.at(c), 0) << "recorded as 0, not left out";
}

TEST_F(LeaderboardsTest, AFreshCacheIsServedForFiveMinutesAndCallsDuringAFetchMakeOneRequest) {
    SignIn("device-a");
    LeaderboardsManager& manager = BuildManager();
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    // No frame runs between the two calls, so the first fetch is still open. The second call joins
    // it: one request and one change for both.
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    EXPECT_EQ(Requests(TopKey), 1);
    // 299 seconds, one short of the 300 the cache lasts. The next assertion runs without pumping,
    // so the list must be delivered inside the call itself.
    Pass(4 * 60 + 59);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    EXPECT_EQ(_changed[LeaderboardType::GlobalTop], 2) << "served from the cache at once";
    // This brings the age to at least 301 seconds, past the expiry.
    Pass(2);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 3; }));
    EXPECT_EQ(Requests(TopKey), 2);
}

TEST_F(LeaderboardsTest, AFailedFetchPausesForAMinuteServingTheStaleListOrTheError) {
    SignIn("device-a");
    LeaderboardsManager& manager = BuildManager();
    // Nothing cached: the error.
    _backend->InjectErrors(TopKey, {{"error", "injected"}}, 1);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _errors[LeaderboardType::GlobalTop] == 1; }));
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    EXPECT_EQ(_errors[LeaderboardType::GlobalTop], 2) << "within the minute: no request";
    EXPECT_EQ(Requests(TopKey), 1);
    // The pause is over, and the injected error was good for one request only, so this fetch
    // succeeds.
    Pass(61);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    EXPECT_EQ(Requests(TopKey), 2);
    // A cached list, expired: a failure serves it.
    Pass(5 * 60 + 1);
    _backend->InjectErrors(TopKey, {{"error", "injected"}}, 1);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    // The third request fails, yet it raises a change and no error, because the expired list is
    // still held and is served instead.
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 2; }));
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    // This call falls within the new pause and gets the expired list at once, with the request
    // count staying at 3.
    EXPECT_EQ(_changed[LeaderboardType::GlobalTop], 3);
    EXPECT_EQ(Requests(TopKey), 3);
    EXPECT_EQ(_errors[LeaderboardType::GlobalTop], 2);
}

TEST_F(LeaderboardsTest, CachesSurviveARestartWithTheirExpiryDates) {
    SignIn("device-a");
    BuildManager().GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    // Storing comes before the restart, since the next manager can load only what was written.
    _manager->Serialize();
    RestartGameState();
    Pass(4 * 60);
    LeaderboardsManager& manager = BuildManager();
    EXPECT_TRUE(manager.HasCachedLeaderboard(LeaderboardType::GlobalTop));
    EXPECT_FALSE(manager.HasCachedLeaderboard(LeaderboardType::GlobalAround));
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    EXPECT_EQ(_changed[LeaderboardType::GlobalTop], 2);
    EXPECT_TRUE(_last[LeaderboardType::GlobalTop].ContainsUser(UserId()));
    EXPECT_EQ(Requests(TopKey), 1);
    // 240 seconds before and 61 now make 301 since the fetch. Had the five minutes begun again at
    // loading, the list would still be fresh and no second request would follow.
    Pass(61);
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 3; }));
    EXPECT_EQ(Requests(TopKey), 2);
}

TEST_F(LeaderboardsTest, AStoredCacheWithoutItsDateIsExpiredButCounts) {
    SignIn("device-a");
    BuildManager().GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    _manager->Serialize();
    // Only the date is taken out of the stored cache, after it was written and before the next
    // manager loads it. The entries stay.
    StorageController::GameRoot()
        .GetStorageDict(LeaderboardsManager::StorageKey)
        .GetStorageDict("GlobalTopCache")
        .Remove(LeaderboardsManager::ExpirationDateKey);
    LeaderboardsManager& manager = BuildManager();
    EXPECT_TRUE(manager.HasCachedLeaderboard(LeaderboardType::GlobalTop));
    manager.GetLeaderboard(LeaderboardType::GlobalTop);
    // A cache taken as fresh would be served without a request and leave the count at 1.
    ASSERT_TRUE(PumpUntil([this] { return Requests(TopKey) == 2; }));
}

TEST_F(LeaderboardsTest, TheScoreIsPostedAtOnceAndEvery300RealSecondsWhileSignedIn) {
    SignIn("device-a");
    BuildManager();
    ASSERT_TRUE(PumpUntil([this] { return Requests("PostLeaderboardScore") == 1; }));
    Pass(299);
    // Three frames of zero length give a post that came too early the chance to reach the backend
    // before the count is checked.
    Harness().Step(3, 0.0f);
    EXPECT_EQ(Requests("PostLeaderboardScore"), 1);
    // 299 and 1.5 make 300.5 seconds, just past the interval. The further 300.5 below show that
    // the post repeats.
    Pass(1.5f);
    ASSERT_TRUE(PumpUntil([this] { return Requests("PostLeaderboardScore") == 2; }));
    Pass(300.5f);
    ASSERT_TRUE(PumpUntil([this] { return Requests("PostLeaderboardScore") == 3; }));

    // Signed out: nothing is posted.
    SignIn("device-b", false);
    // A new manager would post at once if signed in, and again after 300 seconds. The count
    // staying at 3 after 301 seconds rules out both.
    BuildManager();
    Pass(301);
    Harness().Step(3, 0.0f);
    EXPECT_EQ(Requests("PostLeaderboardScore"), 3);
}

}  // namespace
}  // namespace kor
