// A player buying gold through the publisher's payment orders gets every paid order exactly once,
// whatever moment the game is killed at: after the order is created, after the payment, after the
// claim's answer, with the success popup open, after the grant before its save, and at seeded random
// frames. The child (OrderPlayer.cpp) buys on this test's local publisher server, which outlives the
// kills; after the last kill a run that is not killed claims and grants what is left, and the gold in
// the save is the starting gold plus one pack per order the server gave out.
//
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kill frames (the moments do not
// depend on the seed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "currency/Currencies.h"
#include "devserver/publisher/PublisherServer.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/KillTestSupport.h"
#include "robustness/OrderKillRecord.h"

namespace {

using kor::robustness::OrderKillRecord;

constexpr const char* Key = "kor5-kill-key-16";
constexpr int RandomKills = 8;
// A run makes about this many frames: the kill frames fall into its purchases.
constexpr int MaxKillFrame = 40;

kor::Decimal SavedGold(const std::string& folder) {
    kor::StorageController::Initialize(folder);
    const kor::StorageDictionary root = kor::StorageController::GameRoot().GetStorageDict("GameState");
    kor::Decimal gold;
    for (const char* part : {"EarnedBalance", "GiftedBalance"}) {
        if (!root.Contains(part)) continue;
        gold = gold + kor::Currencies(root.GetStorageDict(part)).GetValue("Gold");
    }
    kor::StorageController::Shutdown();
    return gold;
}

TEST(OrderKillTest, EveryPaidOrderIsGrantedExactlyOnceWhateverMomentTheGameIsKilledAt) {
    kor::devserver::PublisherServerOptions options;
    options.aesKey = Key;
    kor::devserver::PublisherServer server(options);
    ASSERT_GT(server.Start(), 0);
    ::setenv(OrderKillRecord::ServerUrlVariable, server.Url().c_str(), 1);
    ::setenv(OrderKillRecord::ServerKeyVariable, Key, 1);
    kor::testing::TempFolder folder;

    // A first run that is killed before its first purchase makes the save of the new game.
    ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_ORDER_PLAYER, folder.Path(), 0, OrderKillRecord::AfterOrderCreated),
              SIGKILL);
    const kor::Decimal startGold = SavedGold(folder.Path());

    const unsigned seed = kor::robustness::KillSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frames(1, MaxKillFrame);
    for (int moment = OrderKillRecord::AfterOrderCreated; moment < OrderKillRecord::Moments; ++moment) {
        ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_ORDER_PLAYER, folder.Path(), 0, moment), SIGKILL)
            << "moment " << moment;
    }
    for (int kill = 0; kill < RandomKills; ++kill) {
        // A run may end before its frame: nothing was left to do.
        kor::robustness::RunKilledPlayer(KOR5_ORDER_PLAYER, folder.Path(), frames(random), OrderKillRecord::AtFrame);
    }
    // The last run is not killed: it claims and grants what is left, and buys its packs.
    ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_ORDER_PLAYER, folder.Path(), 1 << 30, OrderKillRecord::AtFrame), 0);

    std::set<std::string> claimed;
    int claims = 0;
    for (const auto& request : server.Requests(kor::devserver::PublisherServer::GetRewardsPath)) {
        if (request.code != kor::devserver::PublisherServer::CodeSuccess || !request.query) continue;
        ++claims;
        claimed.insert(*request.query);
    }
    EXPECT_EQ(claimed.size(), static_cast<std::size_t>(claims)) << "an order was claimed twice";
    EXPECT_GE(claims, OrderKillRecord::PurchasesPerRun);
    // Nothing paid is left unclaimed.
    for (const auto& account : server.Accounts())
        EXPECT_TRUE(server.PaidOrders(account.userId).empty()) << account.userId;
    EXPECT_EQ(SavedGold(folder.Path()), startGold + kor::Decimal(OrderKillRecord::Gold * claims))
        << "seed " << seed;
    server.Shutdown();
}

}  // namespace
