// A player buying through the publisher's payment orders (a gold pack, the one-time offer's chest,
// the crane offer's cranes and the flying start package) gets every paid order exactly once,
// whatever moment the game is killed at (each product at each moment): after the order is created,
// after the payment, after the claim's answer, with the success popup open, after the grant before
// its save, and at seeded random frames. The child (OrderPlayer.cpp) buys on this test's local publisher server, which outlives the
// kills; after the last kill a run that is not killed claims and grants what is left, and the save
// holds the start's gold, cash, cranes and opened silver chests plus what each order the server gave
// out grants.
//
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kill frames (the moments do not
// depend on the seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// What the purchases grant, as the save holds it.
struct Granted {
    kor::Decimal gold, cash;
    std::int32_t cranes = 0, silverChests = 0;

    bool operator==(const Granted&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Granted& granted) {
    return out << "gold " << granted.gold.ToString() << ", cash " << granted.cash.ToString() << ", cranes "
               << granted.cranes << ", silver chests " << granted.silverChests;
}

Granted Saved(const std::string& folder) {
    kor::StorageController::Initialize(folder);
    const kor::StorageDictionary& game = kor::StorageController::GameRoot();
    const kor::StorageDictionary state = game.GetStorageDict("GameState");
    Granted saved;
    for (const char* part : {"EarnedBalance", "GiftedBalance"}) {
        if (!state.Contains(part)) continue;
        const kor::Currencies balance(state.GetStorageDict(part));
        saved.gold = saved.gold + balance.GetValue("Gold");
        saved.cash = saved.cash + balance.GetValue("Cash");
    }
    saved.cranes = game.GetStorageDict("CraneManager").Get<std::int32_t>("craneCount", 0);
    saved.silverChests = game.GetStorageDict("GameStats").Get<std::int32_t>("NumberOfSilverChestsOpened", 0);
    kor::StorageController::Shutdown();
    return saved;
}

// What the claimed orders of the products grant on top of `start`.
Granted AfterClaims(Granted start, const std::vector<kor::devserver::PublisherStore::Order>& claimed) {
    for (const auto& order : claimed) {
        bool known = false;
        for (const OrderKillRecord::Bought& bought : OrderKillRecord::Products) {
            if (order.goodsCode != bought.product) continue;
            known = true;
            start.gold = start.gold + kor::Decimal(bought.gold);
            start.cash = start.cash + kor::Decimal(bought.cash);
            start.cranes += bought.cranes;
            start.silverChests += bought.silverChests;
        }
        EXPECT_TRUE(known) << order.goodsCode;
    }
    return start;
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
    const Granted start = Saved(folder.Path());

    const unsigned seed = kor::robustness::KillSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frames(1, MaxKillFrame);
    // Every product is killed at every moment of its purchase: the run starts with it.
    for (std::size_t first = 0; first < OrderKillRecord::Products.size(); ++first) {
        ::setenv(OrderKillRecord::FirstProductVariable, std::to_string(first).c_str(), 1);
        for (int moment = OrderKillRecord::AfterOrderCreated; moment < OrderKillRecord::Moments; ++moment) {
            ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_ORDER_PLAYER, folder.Path(), 0, moment), SIGKILL)
                << OrderKillRecord::Products[first].product << ", moment " << moment;
        }
    }
    ::unsetenv(OrderKillRecord::FirstProductVariable);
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
    // Nothing paid is left unclaimed, and every claimed order was granted once, by its product's
    // consumer.
    ASSERT_EQ(server.Accounts().size(), 1u);
    const std::string userId = server.Accounts().front().userId;
    EXPECT_TRUE(server.PaidOrders(userId).empty());
    const auto orders = server.ClaimedOrders(userId);
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(claims));
    for (const OrderKillRecord::Bought& bought : OrderKillRecord::Products)
        EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [&](const auto& order) { return order.goodsCode == bought.product; }))
            << bought.product << " was never claimed";
    EXPECT_EQ(Saved(folder.Path()), AfterClaims(start, orders)) << "seed " << seed;
    server.Shutdown();
}

}  // namespace
