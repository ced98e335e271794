// The islands manager: unlocking (counted once), opening and closing with their events, visits that
// start at once and end on a failed pull, the unlocked test at home and during a visit, the stored set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "islands/setup/IslandsManager.h"
#include "analytics/Analytics.h"

namespace kor {
namespace {

// A pull never finishes by itself here: both callbacks are kept, so the test decides when it
// succeeds or fails. Whoever is visited, Island03 is the one island reported as unlocked.
class FakeVisitingData final : public IIslandVisitingData {
public:
    void PullIslandsData(const std::string& userId, Callback<void()> onSuccess, Callback<void()> onError) override {
        pulled.push_back(userId);
        success = std::move(onSuccess);
        error = std::move(onError);
    }
    bool VisitingIslandDataAvaible(const std::string&) const override {
        // Both queries share this counter, which is mutable because they are const. It lets the
        // test prove that one question to the manager reaches both of them.
        ++asked;
        return available;
    }
    bool IsUnlocked(IslandId island, const std::string&) const override {
        ++asked;
        return island == IslandId::Island03;
    }
    bool LoadVisitingIslandData(IslandId, const std::string&) override { return false; }
    std::vector<std::string> pulled;
    Callback<void()> success, error;
    bool available = false;
    mutable int asked = 0;
};

class IslandsManagerTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
    }
    // The handle is fetched again for each use, yet all of them reach the same stored dictionary:
    // what a test sets here is what the manager reads, and what the manager saves can be read
    // back.
    StorageDictionary Storage() { return StorageController::GameRoot().GetStorageDict("IslandsManager"); }
    FakeVisitingData _visiting;
};

TEST_F(IslandsManagerTest, ANewGameOwnsTheFirstIsland) {
    IslandsManager manager(Storage(), Stats(), &_visiting);
    EXPECT_EQ(manager.IslandsUnlocked(), 1);
    EXPECT_TRUE(manager.IsUnlocked(IslandId::Island01));
    EXPECT_EQ(Stats().NumberOfIslandsUnlocked(), 1);
    EXPECT_EQ(manager.CurrentIsland(), IslandId::None);
    // The set reaches the storage on Serialize, so it has to run before the list is read. Islands
    // are stored by a number from zero, which makes Island01 a 0.
    manager.Serialize();
    EXPECT_EQ(Storage().GetList<std::int32_t>(IslandsManager::UnlockedIslandsKey), (std::vector<std::int32_t>{0}));
}

TEST_F(IslandsManagerTest, AStoredSetIsReadWithoutCounting) {
    // The numbers 0 and 3 stand for Island01 and Island04. Reading them back is not an unlock, so
    // the statistics stay at 0.
    Storage().SetList(IslandsManager::UnlockedIslandsKey, std::vector<std::int32_t>{0, 3});
    IslandsManager manager(Storage(), Stats(), &_visiting);
    EXPECT_TRUE(manager.IsUnlocked(IslandId::Island04));
    EXPECT_EQ(Stats().NumberOfIslandsUnlocked(), 0);

    std::vector<IslandId> unlocked;
    manager.IslandUnlockedEvent += IslandsManager::IslandUnlockedEventHandler([&](IslandId id) { unlocked.push_back(id); });
    // Island04 is already in the set, so this raises no event and adds nothing to the count.
    // Island05 is new and does both, which brings the count to 1.
    manager.UnlockIsland(IslandId::Island04);
    EXPECT_TRUE(unlocked.empty());
    manager.UnlockIsland(IslandId::Island05);
    EXPECT_EQ(unlocked, (std::vector<IslandId>{IslandId::Island05}));
    EXPECT_EQ(Stats().NumberOfIslandsUnlocked(), 1);
}

TEST_F(IslandsManagerTest, OpeningClosingAndVisiting) {
    IslandsManager manager(Storage(), Stats(), &_visiting);
    std::vector<std::pair<IslandId, bool>> changes;
    // The names the analytics' "island_opened" events carry, in order.
    auto reports = [] {
        std::vector<std::string> names;
        for (const Analytics::RecordedEvent& event : Analytics::RecordedEvents())
            if (event.EventName == "island_opened" && event.Parameters.size() == 1 &&
                event.Parameters[0].Name == "island_name")
                names.push_back(event.Parameters[0].Value);
        return names;
    };
    // The recorded events are static and outlive a single test, so earlier ones are dropped before
    // counting.
    Analytics::ClearRecordedEvents();
    std::vector<std::size_t> reportedBeforeHandlers;
    int started = 0, stopped = 0;
    manager.IslandChangedEvent += IslandsManager::IslandChangedEventHandler([&](IslandId id, bool visiting) {
        changes.emplace_back(id, visiting);
        // The count is taken inside the handler, before the manager reports the same open: 0 at
        // the first open, 1 at the second. The close sees 2 and adds no report of its own.
        reportedBeforeHandlers.push_back(reports().size());
    });
    manager.VisitingStartedEvent += IslandsManager::VisitingStartedEventHandler([&] { ++started; });
    manager.VisitingStoppedEvent += IslandsManager::VisitingStoppedEventHandler([&] { ++stopped; });

    // None and Count are no islands, and closing with nothing open has nothing to do, so none of
    // these three calls raises an event.
    manager.OpenIsland(IslandId::None);
    manager.OpenIsland(IslandId::Count);
    manager.CloseCurrentIsland();
    EXPECT_TRUE(changes.empty());

    manager.OpenIsland(IslandId::Island02);
    // Opening the island that is already open is not swallowed: it raises the event and reports
    // once more.
    manager.OpenIsland(IslandId::Island02);
    EXPECT_EQ(manager.CurrentIsland(), IslandId::Island02);
    manager.CloseCurrentIsland();
    EXPECT_EQ(manager.CurrentIsland(), IslandId::None);
    EXPECT_EQ(changes, (std::vector<std::pair<IslandId, bool>>{
                           {IslandId::Island02, false}, {IslandId::Island02, false}, {IslandId::None, false}}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"Island02", "Island02"}));
    // Each report follows the event's handlers.
    EXPECT_EQ(reportedBeforeHandlers, (std::vector<std::size_t>{0, 1, 2}));

    // A visit starts at once; its data arrives later.
    manager.StartVisiting("a");
    EXPECT_TRUE(manager.IsVisiting());
    // A running visit is not replaced: the second player is ignored, and no second pull is made.
    manager.StartVisiting("b");
    EXPECT_EQ(*manager.VisitingUserId(), "a");
    EXPECT_EQ(_visiting.pulled, (std::vector<std::string>{"a"}));
    // The fake would grant Island03, but without available data the answer is no. The own set is
    // not used as a fallback.
    EXPECT_FALSE(manager.IsUnlocked(IslandId::Island03));
    EXPECT_EQ(_visiting.asked, 2);  // both are asked
    EXPECT_EQ(manager.IslandsUnlocked(), 1);
    _visiting.available = true;
    EXPECT_TRUE(manager.IsUnlocked(IslandId::Island03));
    // Island01 belongs to the player's own set, yet during a visit the visited player's islands
    // decide.
    EXPECT_FALSE(manager.IsUnlocked(IslandId::Island01));
    _visiting.success();
    EXPECT_EQ(started, 1);
    manager.OpenIsland(IslandId::Island03);
    EXPECT_EQ(changes.back(), std::make_pair(IslandId::Island03, true));
    manager.StopVisiting();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(manager.VisitingUserId().has_value());
    // Ending a visit leaves the current island as it was, so whoever shows islands has to react to
    // the stop event.
    EXPECT_EQ(manager.CurrentIsland(), IslandId::Island03);
    manager.StopVisiting();
    EXPECT_EQ(stopped, 1);

    // A failed pull ends the visit without an event and leaves the empty text.
    manager.StartVisiting("c");
    _visiting.error();
    EXPECT_FALSE(manager.IsVisiting());
    // The optional still holds a value after a failed pull, so has_value() does not tell whether a
    // visit is running. IsVisiting() does.
    ASSERT_TRUE(manager.VisitingUserId().has_value());
    EXPECT_EQ(*manager.VisitingUserId(), "");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace kor
