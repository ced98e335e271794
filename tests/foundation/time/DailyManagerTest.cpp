#include "foundation/time/DailyManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ClockTestSupport.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {
namespace {

using namespace std::chrono_literals;
using testing::HarnessStart;
using testing::OfflineClockTest;

// Records every lapse it is told of; lapses only when the test asks.
class RecordingDailyManager final : public DailyManager {
public:
    explicit RecordingDailyManager(StorageDictionary storage) : DailyManager(std::move(storage)) {}

    void Lapse() { TryLapseDay(); }
    const std::vector<TimeSpan>& Lapses() const { return _lapses; }
    // What the subclass saw of the new day while it was told.
    const std::vector<TimeSpan>& TimeLeftSeen() const { return _timeLeftSeen; }

protected:
    void OnDayLapsed(TimeSpan timeSinceLapse) override {
        _lapses.push_back(timeSinceLapse);
        _timeLeftSeen.push_back(TimeLeft());
    }

private:
    std::vector<TimeSpan> _lapses;
    std::vector<TimeSpan> _timeLeftSeen;
};

class DailyManagerTest : public OfflineClockTest {
protected:
    StorageDictionary ManagerStorage() const { return StorageController::GameRoot().GetStorageDict("Daily"); }
    // Runs one frame of the given seconds: the trusted clock moves by as much.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }
};

TEST_F(DailyManagerTest, NewGameLapsesAtOnceWithZeroSpanAndEndsAtTheComingLocalMidnight) {
    // The device is 3:30 ahead of UTC: the trusted 2024-01-01 00:00 UTC is 03:30 local.
    Harness().DeviceClock().SetUtcOffset(std::chrono::seconds(3 * 3600 + 1800));
    RecordingDailyManager manager(ManagerStorage());
    EXPECT_FALSE(manager.EndTimestampUTC().has_value());
    EXPECT_TRUE(manager.HasDayLapsed());
    EXPECT_EQ(manager.TimeLeft(), TimeSpan());
    manager.Serialize();
    EXPECT_FALSE(ManagerStorage().Contains(DailyManager::EndTimeStampTicksKey));

    manager.Lapse();
    ASSERT_EQ(manager.Lapses(), std::vector<TimeSpan>{TimeSpan()});
    // Local midnight of 2024-01-02 is 20:30 UTC of 2024-01-01.
    const DateTime end(2024, 1, 1, 20, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(manager.EndTimestampUTC(), end);
    EXPECT_EQ(manager.TimeLeftSeen(), std::vector<TimeSpan>{TimeSpan(20, 30, 0)});
    EXPECT_FALSE(manager.HasDayLapsed());
    manager.Lapse();
    EXPECT_EQ(manager.Lapses().size(), 1u);
    manager.Serialize();
    EXPECT_EQ(ManagerStorage().Get<std::int64_t>(DailyManager::EndTimeStampTicksKey, 0), end.Ticks());
}

TEST_F(DailyManagerTest, TheExactEndHasNotLapsedAMomentLaterItHas) {
    RecordingDailyManager manager(ManagerStorage());
    manager.Lapse();
    const DateTime end(2024, 1, 2, DateTimeKind::Utc);
    ASSERT_EQ(manager.EndTimestampUTC(), end);

    Pass(86400);
    ASSERT_EQ(AntiCheatDateTime::UtcNow(), end);
    EXPECT_FALSE(manager.HasDayLapsed());
    manager.Lapse();
    EXPECT_EQ(manager.Lapses().size(), 1u);
    EXPECT_EQ(manager.TimeLeft(), TimeSpan());

    Pass(0.5);
    EXPECT_TRUE(manager.HasDayLapsed());
    // Between the end and the processing of the lapse the countdown is negative.
    EXPECT_EQ(manager.TimeLeft(), -TimeSpan::FromSeconds(0.5));
    manager.Lapse();
    ASSERT_EQ(manager.Lapses().size(), 2u);
    EXPECT_EQ(manager.Lapses()[1], TimeSpan::FromSeconds(0.5));
    EXPECT_EQ(manager.EndTimestampUTC(), DateTime(2024, 1, 3, DateTimeKind::Utc));
}

TEST_F(DailyManagerTest, AReturnFiftyHoursAfterTheEndIsOneLapseOfFiftyHours) {
    {
        RecordingDailyManager manager(ManagerStorage());
        manager.Lapse();
        manager.Serialize();
    }
    // The stored end is 2024-01-02 00:00; the player comes back at 2024-01-04 02:00.
    Pass(86400 + 50 * 3600);
    RecordingDailyManager manager(ManagerStorage());
    EXPECT_EQ(manager.EndTimestampUTC(), DateTime(2024, 1, 2, DateTimeKind::Utc));
    EXPECT_TRUE(manager.HasDayLapsed());
    manager.Lapse();
    EXPECT_EQ(manager.Lapses(), std::vector<TimeSpan>{TimeSpan::FromHours(50)});
    EXPECT_EQ(manager.EndTimestampUTC(), DateTime(2024, 1, 5, DateTimeKind::Utc));
}

TEST_F(DailyManagerTest, ASaveMovedToAnotherZoneKeepsItsEndAndTakesTheNewZoneForTheNextOne) {
    {
        RecordingDailyManager manager(ManagerStorage());
        manager.Lapse();  // UTC device: the day ends 2024-01-02 00:00 UTC
        manager.Serialize();
    }
    // On a device five hours behind UTC the stored moment keeps its meaning.
    Harness().DeviceClock().SetUtcOffset(std::chrono::seconds(-5 * 3600));
    Pass(3600);
    RecordingDailyManager moved(ManagerStorage());
    EXPECT_EQ(moved.EndTimestampUTC(), DateTime(2024, 1, 2, DateTimeKind::Utc));
    EXPECT_EQ(moved.TimeLeft(), TimeSpan::FromHours(23));
    moved.Lapse();
    EXPECT_TRUE(moved.Lapses().empty());

    // 2024-01-02 01:00 UTC is 20:00 of 2024-01-01 there: the next day ends at its local midnight,
    // 2024-01-02 05:00 UTC.
    Pass(24 * 3600);
    moved.Lapse();
    EXPECT_EQ(moved.Lapses(), std::vector<TimeSpan>{TimeSpan::FromHours(1)});
    EXPECT_EQ(moved.EndTimestampUTC(), DateTime(2024, 1, 2, 5, 0, 0, DateTimeKind::Utc));
}

}  // namespace
}  // namespace kor
