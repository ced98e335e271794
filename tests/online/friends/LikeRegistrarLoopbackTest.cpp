// The likes against the backend server on loopback: a new game's 10 likes and next midnight, the
// refill to exactly 10 once a day, a like and its withdrawal, a like the backend took while none was
// left (recorded, the allowance staying at 0), counts never below 0, the cache trimmed at the friend
// count plus 400, and a failed like changing nothing.
#include <gtest/gtest.h>

#include "foundation/time/AntiCheatDateTime.h"
#include "online/friends/FriendsLoopback.h"

namespace kor {
namespace {

class LikeRegistrarLoopbackTest : public testing::FriendsLoopback {
protected:
    // Likes (true) or withdraws the like of the other player, and answers whether it succeeded.
    bool Like(Player& player, const std::string& userId, bool like) {
        std::optional<bool> result;
        const auto ok = [&result] { result = true; };
        const auto failed = [&result] { result = false; };
        if (like)
            player.likes->UserAddedLike(userId, ok, failed);
        else
            player.likes->UserRemovedLike(userId, ok, failed);
        EXPECT_TRUE(PumpUntil([&result] { return result.has_value(); }));
        return result.value_or(false);
    }
    static StorageDictionary Stored(const std::string& name) {
        return StorageController::GameRoot().GetStorageDict(name).GetStorageDict("LikeRegistrar");
    }
};

TEST_F(LikeRegistrarLoopbackTest, TheAllowanceRefillsToTenOnceADay) {
    Player& a = StartPlayer("a");
    EXPECT_EQ(a.likes->AvailableLikes(), 10);
    EXPECT_EQ(a.likes->RefreshTime(), AntiCheatDateTime::Today().AddDays(1));
    // Twelve left after withdrawn likes, and a start later the same day: no refill.
    a.likes->Serialize();
    Stored("a").Set(LikeRegistrar::AvailableLikesKey, std::int32_t{12});
    a.likes.reset();
    StartManagers("a");
    EXPECT_EQ(a.likes->AvailableLikes(), 12);
    // At midnight itself the day has not passed yet; the next day's start: exactly 10.
    Advance(24 * 3600 - 1);
    StartManagers("a");
    EXPECT_EQ(a.likes->AvailableLikes(), 12);
    Advance(61);
    StartManagers("a");
    EXPECT_EQ(a.likes->AvailableLikes(), 10);
    EXPECT_EQ(a.likes->RefreshTime(), AntiCheatDateTime::Today().AddDays(1));
}

TEST_F(LikeRegistrarLoopbackTest, ALikeAndItsWithdrawalMoveTheAllowanceAndTheCountButNeverBelowZero) {
    Player& a = StartPlayer("a");
    Player& b = StartPlayer("b");
    const std::string bId = b.Authentication().UserId();
    ASSERT_TRUE(Like(a, bId, true));
    EXPECT_EQ(a.likes->AvailableLikes(), 9);
    EXPECT_TRUE(a.likes->HasLikedUser(bId));
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 1);
    EXPECT_EQ(_backend->LikesOf(bId), 1);
    // The backend reports 0 likes for B (an older count); the withdrawal leaves 0, not -1.
    a.likes->SetLikesForUser(bId, 0);
    ASSERT_TRUE(Like(a, bId, false));
    EXPECT_EQ(a.likes->AvailableLikes(), 10);
    EXPECT_FALSE(a.likes->HasLikedUser(bId));
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 0);
    EXPECT_EQ(_backend->LikesOf(bId), 0);
    a.likes->SetLikesForUser(bId, -3);
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 0);

    // No like left, and the backend takes one anyway: it is recorded, the allowance stays 0.
    a.likes->Serialize();
    Stored("a").Set(LikeRegistrar::AvailableLikesKey, std::int32_t{0});
    a.likes.reset();
    StartManagers("a");
    ASSERT_EQ(a.likes->AvailableLikes(), 0);
    ASSERT_TRUE(Like(a, bId, true));
    EXPECT_TRUE(a.likes->HasLikedUser(bId));
    EXPECT_EQ(a.likes->AvailableLikes(), 0);
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 1);
    ASSERT_TRUE(Like(a, bId, false));
    EXPECT_EQ(a.likes->AvailableLikes(), 1);
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 0);
}

TEST_F(LikeRegistrarLoopbackTest, AFailedLikeChangesNothing) {
    Player& a = StartPlayer("a");
    Player& b = StartPlayer("b");
    const std::string bId = b.Authentication().UserId();
    _backend->InjectErrors("IslandVisitingAddLike", {{"error", "timeout"}}, 1);
    EXPECT_FALSE(Like(a, bId, true));
    EXPECT_EQ(a.likes->AvailableLikes(), 10);
    EXPECT_FALSE(a.likes->HasLikedUser(bId));
    EXPECT_TRUE(a.likes->UserLikeCache().empty());
    EXPECT_EQ(_backend->LikesOf(bId), 0);
}

TEST_F(LikeRegistrarLoopbackTest, TheCountCacheKeepsTheFriendCountPlus400LatestEntries) {
    Player& a = StartPlayer("a");
    StartPlayer("b");
    BefriendPlayers("a", "b");
    ASSERT_EQ(a.friends->FriendsCount(), 1u);
    ASSERT_EQ(a.likes->MaxUserLikeCache(), 401u);
    for (int i = 0; i < 401; ++i) a.likes->SetLikesForUser("U" + std::to_string(i), i);
    EXPECT_EQ(a.likes->UserLikeCache().size(), 401u);
    // An update of a held entry keeps its place; the 402nd entry pushes the earliest out.
    a.likes->SetLikesForUser("U0", 7);
    EXPECT_EQ(a.likes->UserLikeCache().front().UserId, "U0");
    a.likes->SetLikesForUser("U401", 1);
    EXPECT_EQ(a.likes->UserLikeCache().size(), 401u);
    EXPECT_EQ(a.likes->UserLikeCache().front().UserId, "U1");
    EXPECT_EQ(a.likes->GetLikesForUser("U0"), 0);
    // Stored and loaded in order.
    StartManagers("a");
    EXPECT_EQ(a.likes->UserLikeCache().size(), 401u);
    EXPECT_EQ(a.likes->UserLikeCache().back().UserId, "U401");
}

}  // namespace
}  // namespace kor
