// Local times in real zones of the system's tz database, checked against the C library's own
// conversions (localtime_r and mktime under TZ) for years 1900 to 9999: every change of offset in
// the sampled years (the skipped hour of spring, the repeated hour of autumn, half-hour changes,
// changes of the standard offset), the years after the last listed change where the rule at the end
// of the zone's file holds, and the last year of the range.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SystemClock.h"
#include "foundation/values/DateTime.h"

namespace kor {
namespace {

constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;

// Puts the process zone on TZ while it lives (the device's source reads the process zone).
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* previous = ::getenv("TZ")) _previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (_previous)
            ::setenv("TZ", _previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> _previous;
};

std::int64_t TicksOf(std::int64_t unixSeconds) { return DateTime::UnixEpochTicks + unixSeconds * TicksPerSecond; }
std::int64_t UnixOf(std::int64_t ticks) { return (ticks - DateTime::UnixEpochTicks) / TicksPerSecond; }

struct Platform {
    std::int64_t offset;  // seconds east of UTC
    bool daylight;
    std::tm fields;
};

Platform PlatformAt(std::int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    ::localtime_r(&t, &local);
    return {local.tm_gmtoff, local.tm_isdst > 0, local};
}

// mktime of a local wall-clock time (seconds on the local scale since 1970) with the given
// daylight-saving hint (-1: let the library decide).
std::int64_t PlatformMktime(std::int64_t localSeconds, int isDst) {
    const time_t asUtc = static_cast<time_t>(localSeconds);
    std::tm fields{};
    ::gmtime_r(&asUtc, &fields);
    fields.tm_isdst = isDst;
    return static_cast<std::int64_t>(::mktime(&fields));
}

// The UTC instants in [from, to) at which the zone's offset changes, found by bisection between
// samples six hours apart.
std::vector<std::int64_t> ChangesBetween(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> changes;
    constexpr std::int64_t Step = 6 * 3600;
    std::int64_t previous = PlatformAt(from).offset;
    for (std::int64_t at = from + Step; at <= to; at += Step) {
        const std::int64_t offset = PlatformAt(at).offset;
        if (offset == previous) continue;
        std::int64_t low = at - Step;  // old offset
        std::int64_t high = at;        // new offset
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (PlatformAt(middle).offset == previous ? low : high) = middle;
        }
        changes.push_back(high);
        previous = offset;
    }
    return changes;
}

std::int64_t YearStart(int year) { return UnixOf(DateTime(year, 1, 1, DateTimeKind::Utc).Ticks()); }

void ExpectSameLocalFields(const DateTime& local, const std::tm& fields, const std::string& where) {
    EXPECT_EQ(local.Year(), fields.tm_year + 1900) << where;
    EXPECT_EQ(local.Month(), fields.tm_mon + 1) << where;
    EXPECT_EQ(local.Day(), fields.tm_mday) << where;
    EXPECT_EQ(local.Hour(), fields.tm_hour) << where;
    EXPECT_EQ(local.Minute(), fields.tm_min) << where;
    EXPECT_EQ(local.Second(), fields.tm_sec) << where;
}

// An instant converted to local time gives the platform's wall clock and offset; back to UTC it is
// the same instant, also through the binary form.
void ExpectInstant(std::int64_t unixSeconds, const std::string& where) {
    const Platform platform = PlatformAt(unixSeconds);
    const DateTime utc(TicksOf(unixSeconds), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::DeviceUtcOffset(utc).Ticks(), platform.offset * TicksPerSecond) << where;
    const DateTime local = utc.ToLocalTime();
    ExpectSameLocalFields(local, platform.fields, where);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks()) << where;
    const DateTime readBack = DateTime::FromBinary(local.ToBinary());
    EXPECT_EQ(readBack.Ticks(), local.Ticks()) << where;
    EXPECT_EQ(readBack.ToUniversalTime().Ticks(), utc.Ticks()) << where << " (binary form)";
}

void CheckChange(std::int64_t change, const std::string& zoneWhere) {
    const Platform before = PlatformAt(change - 1);
    const Platform after = PlatformAt(change);
    const std::string where = zoneWhere + ", change at unix " + std::to_string(change) + " from " +
                              std::to_string(before.offset) + " to " + std::to_string(after.offset);
    for (std::int64_t delta : {-3601, -1, 0, 1, 1799, 3600}) ExpectInstant(change + delta, where);

    const std::int64_t jump = after.offset - before.offset;
    if (jump > 0) {
        // Skipped: the local times [change + before, change + after) name no instant; each reads with
        // the offset before the jump, as mktime reads a time it is told is not daylight time.
        const std::int64_t skipped = change + before.offset + jump / 2;
        const DateTime local(TicksOf(skipped), DateTimeKind::Local);
        EXPECT_EQ(UnixOf(local.ToUniversalTime().Ticks()), skipped - before.offset) << where << " (skipped time)";
        EXPECT_EQ(UnixOf(DateTime(TicksOf(skipped), DateTimeKind::Unspecified).ToUniversalTime().Ticks()),
                  skipped - before.offset)
            << where;
        // (mktime finds no answer for the half-hour jumps of Lord Howe Island: -1.)
        if (const std::int64_t platform = PlatformMktime(skipped, 0); !before.daylight && platform != -1) {
            EXPECT_EQ(platform, skipped - before.offset) << where;
        }
    } else if (jump < 0) {
        // Repeated: the local times [change + after, change + before) name two instants.
        const std::int64_t repeated = change + after.offset + (-jump) / 2;
        const std::int64_t earlier = repeated - before.offset;
        const std::int64_t later = repeated - after.offset;
        const DateTime plain(TicksOf(repeated), DateTimeKind::Local);
        EXPECT_FALSE(plain.IsAmbiguousDaylightSavingTime());
        EXPECT_EQ(UnixOf(plain.ToUniversalTime().Ticks()), later) << where << " (a repeated time is its later instant)";
        const DateTime fromEarlier = DateTime(TicksOf(earlier), DateTimeKind::Utc).ToLocalTime();
        const DateTime fromLater = DateTime(TicksOf(later), DateTimeKind::Utc).ToLocalTime();
        EXPECT_EQ(fromEarlier.Ticks(), TicksOf(repeated)) << where;
        EXPECT_EQ(fromLater.Ticks(), TicksOf(repeated)) << where;
        EXPECT_TRUE(fromEarlier.IsAmbiguousDaylightSavingTime()) << where;
        EXPECT_FALSE(fromLater.IsAmbiguousDaylightSavingTime()) << where;
        EXPECT_EQ(UnixOf(fromEarlier.ToUniversalTime().Ticks()), earlier) << where;
        // The binary form keeps which of the two it was.
        const DateTime earlierBack = DateTime::FromBinary(fromEarlier.ToBinary());
        EXPECT_TRUE(earlierBack.IsAmbiguousDaylightSavingTime()) << where;
        EXPECT_EQ(UnixOf(earlierBack.ToUniversalTime().Ticks()), earlier) << where << " (binary form)";
        EXPECT_EQ(UnixOf(DateTime::FromBinary(fromLater.ToBinary()).ToUniversalTime().Ticks()), later) << where;
        if (before.daylight != after.daylight) {
            EXPECT_EQ(PlatformMktime(repeated, before.daylight ? 1 : 0), earlier) << where;
            EXPECT_EQ(PlatformMktime(repeated, after.daylight ? 1 : 0), later) << where;
        }
    }
}

struct ZoneCase {
    const char* Zone;
    int MinChanges;  // at least this many changes in the sampled years, or the zone data is not what we think
};

class DateTimeZoneTable : public ::testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override { engine::SystemClock::SetSource(nullptr); }
};

TEST_P(DateTimeZoneTable, LocalTimesMatchThePlatformFrom1900To9999) {
    const ZoneCase& zone = GetParam();
    ZoneScope scope(zone.Zone);
    ASSERT_NE(PlatformAt(YearStart(2024)).fields.tm_zone, nullptr);
    int changes = 0;
    for (int year : {1900, 1916, 1918, 1940, 1946, 1970, 1981, 1992, 2007, 2022, 2023, 2024, 2037, 2038, 2100, 2254, 2255,
                     2256, 2300, 3000, 5000, 9998}) {
        const std::string where = std::string(zone.Zone) + " " + std::to_string(year);
        const std::int64_t start = YearStart(year);
        const std::int64_t end = YearStart(year + 1);
        for (std::int64_t change : ChangesBetween(start, end)) {
            CheckChange(change, where);
            ++changes;
        }
        // Midwinter and midsummer of the year, whatever it holds.
        for (std::int64_t at : {start + 15 * 86400 + 43200, start + 196 * 86400 + 43200}) {
            ExpectInstant(at, where);
            const Platform platform = PlatformAt(at);
            const std::int64_t local = at + platform.offset;
            EXPECT_EQ(UnixOf(DateTime(TicksOf(local), DateTimeKind::Local).ToUniversalTime().Ticks()), at) << where;
            EXPECT_EQ(PlatformMktime(local, -1), at) << where;
        }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GE(changes, zone.MinChanges);

    // The last year of the range: no error, values at the end clamp to the last tick.
    const std::string where = std::string(zone.Zone) + " 9999";
    ExpectInstant(UnixOf(DateTime(9999, 7, 1, 12, 0, 0, DateTimeKind::Utc).Ticks()), where);
    for (std::int64_t change : ChangesBetween(YearStart(9999), UnixOf(DateTime(9999, 12, 30, DateTimeKind::Utc).Ticks())))
        CheckChange(change, where);
    const DateTime last(DateTime::MaxTicks, DateTimeKind::Utc);
    const DateTime lastLocal = last.ToLocalTime();
    const std::int64_t offset = PlatformAt(UnixOf(DateTime::MaxTicks)).offset;
    EXPECT_EQ(lastLocal.Ticks(), offset > 0 ? DateTime::MaxTicks : DateTime::MaxTicks + offset * TicksPerSecond) << where;
    const DateTime lastAsLocal(DateTime::MaxTicks, DateTimeKind::Local);
    EXPECT_EQ(lastAsLocal.ToUniversalTime().Ticks(),
              offset < 0 ? DateTime::MaxTicks : DateTime::MaxTicks - offset * TicksPerSecond)
        << where;
}

// New York and Berlin change twice a year to this day and, by the rule at the end of their files,
// for ever; Tehran kept daylight saving until 2022; Shanghai only in a few years (1940s, 1986-1991);
// Lord Howe Island moves its clocks by half an hour.
INSTANTIATE_TEST_SUITE_P(Zones, DateTimeZoneTable,
                         ::testing::Values(ZoneCase{"America/New_York", 40}, ZoneCase{"Europe/Berlin", 36},
                                           ZoneCase{"Asia/Tehran", 4}, ZoneCase{"Asia/Shanghai", 2},
                                           ZoneCase{"Australia/Lord_Howe", 30}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             std::string name = info.param.Zone;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace kor
