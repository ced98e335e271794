/*
 * Checks the date-time and time-span values against a reference table and then against hand-worked
 * cases for binary forms, zones, calendar arithmetic, Unix time and texts. A value is a tick count
 * plus a kind, and equality compares the ticks alone, so tests that care about the kind assert it
 * separately. Conversions take either an explicit offset or the one from engine::SystemClock,
 * whose source is process-wide: the device-zone fixture installs a fixed clock and removes it
 * afterwards. Tests without that fixture use explicit offsets or compare device results only with
 * each other.
 */
#include "engine/ProcessLocale.h"
#include "foundation/values/DateTime.h"

#include "engine/core/SystemClock.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kor {
namespace {

constexpr int64_t Utc62 = 4611686018427387904;  // 2^62, the kind bit of UTC values

// An unknown name falls through to Unspecified instead of failing.
DateTimeKind KindFrom(const std::string& name) {
    if (name == "utc") return DateTimeKind::Utc;
    if (name == "local") return DateTimeKind::Local;
    return DateTimeKind::Unspecified;
}

std::string KindName(DateTimeKind kind) {
    return kind == DateTimeKind::Utc ? "utc" : kind == DateTimeKind::Local ? "local" : "unspecified";
}

// The table holds doubles as their 64 bits in hex, so no decimal rounding can creep in:
// 3FF8000000000000 is exactly 1.5.
double DoubleFromHex(const std::string& hex) { return std::bit_cast<double>(static_cast<uint64_t>(std::stoull(hex, nullptr, 16))); }

// Sixteen zero-padded capital digits plus the NUL fit the buffer. Comparing this text compares the
// doubles bit for bit, so a difference in the last place shows up.
std::string Hex(double value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
    return buffer;
}

// The date-time lines of the reference table (tools/decimal-reference): calendar fields, month
// arithmetic, fractional additions, time-span totals and texts, round-trip texts and the 64-bit
// binary form of every kind under two fixed local offsets.
TEST(DateTimeReferenceTest, EveryLineMatchesTheReferenceImplementation) {
    const std::string path = std::string(KOR5_SOURCE_DIR) + "/tests/foundation/data/decimal/reference.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const DateTime addBase(2020, 6, 15, 12, 0, 0);
    // Counts the compared lines per operation, so that the end of the test can tell a passing
    // table from one that was hardly read.
    std::map<std::string, int> checked;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        // Splits at tabs. A trailing tab adds no empty field, so the number of fields can vary
        // with the line.
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        // Empty lines were skipped above, so there is at least one field here.
        const std::string& op = f[0];
        std::string got, expected;
        if (op == "tobinary") {
            // The fields are ticks, kind, offset in ticks and the expected 64-bit form.
            const DateTime value(std::stoll(f[1]), KindFrom(f[2]));
            got = std::to_string(value.ToBinary(TimeSpan(std::stoll(f[3]))));
            expected = f[4];
        } else if (op == "frombinary") {
            try {
                const DateTime value = DateTime::FromBinary(std::stoll(f[1]), TimeSpan(std::stoll(f[2])));
                got = std::to_string(value.Ticks()) + "\t" + KindName(value.Kind());
            } catch (const std::invalid_argument&) {
                got = "INVALID";
            }
            // A rejected value has one expected field, the word INVALID, while an accepted one has
            // ticks and kind; the fifth field is therefore added only if present.
            expected = f[3] + (f.size() > 4 ? "\t" + f[4] : "");
        } else if (op == "calendar") {
            const DateTime d(std::stoll(f[1]));
            std::ostringstream s;
            s << d.Year() << '\t' << d.Month() << '\t' << d.Day() << '\t' << d.Hour() << '\t' << d.Minute() << '\t' << d.Second() << '\t'
              << d.Millisecond() << '\t' << static_cast<int>(d.DayOfWeek()) << '\t' << d.DayOfYear();
            got = s.str();
            // The nested find locates the second tab, so this keeps everything after the operation
            // and its input: from "calendar", ticks, 1, 1, 1 and so on, the text starting at the
            // first 1 remains, tabs included.
            expected = line.substr(line.find('\t', line.find('\t') + 1) + 1);
        } else if (op == "roundtrip") {
            const DateTime d(std::stoll(f[1]), KindFrom(f[2]));
            got = d.ToRoundTripString();
            expected = f[3];
            DateTime back;
            // The expected text is also parsed back. Ticks and kind are compared apart because
            // equality of the values would not notice a wrong kind.
            EXPECT_TRUE(DateTime::TryParseRoundTrip(f[3], back)) << line;
            EXPECT_EQ(back.Ticks(), d.Ticks()) << line;
            EXPECT_EQ(back.Kind(), d.Kind()) << line;
        } else if (op == "addmonths") {
            try {
                got = std::to_string(DateTime(std::stoll(f[1])).AddMonths(std::stoi(f[2])).Ticks());
            } catch (const std::out_of_range&) {
                got = "RANGE";
            }
            expected = f[3];
        } else if (op == "dtadd" || op == "tsfrom") {
            // Both operations share one layout: unit, bits of the double, expected ticks. A unit
            // other than ms, s, min or h is taken as days.
            const double v = DoubleFromHex(f[2]);
            const std::string& u = f[1];
            if (op == "dtadd") {
                const DateTime r = u == "ms" ? addBase.AddMilliseconds(v) : u == "s" ? addBase.AddSeconds(v) : u == "min" ? addBase.AddMinutes(v)
                                 : u == "h"  ? addBase.AddHours(v) : addBase.AddDays(v);
                // Only the distance from the base is compared, which makes the expected number the
                // rounded length of the addition, independent of the base date.
                got = std::to_string(r.Ticks() - addBase.Ticks());
            } else {
                const TimeSpan s = u == "ms" ? TimeSpan::FromMilliseconds(v) : u == "s" ? TimeSpan::FromSeconds(v) : u == "min" ? TimeSpan::FromMinutes(v)
                                 : u == "h"  ? TimeSpan::FromHours(v) : TimeSpan::FromDays(v);
                got = std::to_string(s.Ticks());
            }
            expected = f[3];
        } else if (op == "tstotals") {
            const TimeSpan s(std::stoll(f[1]));
            got = Hex(s.TotalMilliseconds()) + "\t" + Hex(s.TotalSeconds()) + "\t" + Hex(s.TotalMinutes()) + "\t" + Hex(s.TotalHours()) + "\t" +
                  Hex(s.TotalDays()) + "\t" + std::to_string(s.Days()) + "\t" + std::to_string(s.Hours()) + "\t" + std::to_string(s.Minutes()) +
                  "\t" + std::to_string(s.Seconds()) + "\t" + std::to_string(s.Milliseconds());
            expected = line.substr(line.find('\t', line.find('\t') + 1) + 1);
        } else if (op == "tstext") {
            got = TimeSpan(std::stoll(f[1])).ToString();
            expected = f[2];
        } else {
            // Leaves before the counter and the comparison, so a misspelled operation would pass
            // unnoticed here; the minimum counts below catch it when its lines go missing.
            continue;  // decimal lines
        }
        ++checked[op];
        EXPECT_EQ(got, expected) << "line " << lineNumber << ": " << line;
    }
    for (const char* op : {"tobinary", "frombinary", "calendar", "roundtrip", "addmonths", "dtadd", "tsfrom", "tstotals"})
        EXPECT_GT(checked[op], 50) << op;
}

TEST(DateTimeTest, BinaryFormOfEachKind) {
    const DateTime utc(2024, 3, 1, 12, 30, 0, DateTimeKind::Utc);
    // The largest tick count is below 2^62, so adding the kind bit never carries into the ticks.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() + Utc62);
    const DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

    const DateTime unspecified(2024, 3, 1);
    // Unspecified leaves both top bits clear, which makes its binary form the plain tick count.
    EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
    EXPECT_EQ(DateTime::FromBinary(unspecified.Ticks()).Kind(), DateTimeKind::Unspecified);

    // A local time is stored as its UTC instant with bit 63 set and read back in the reader's zone.
    const TimeSpan tehran = TimeSpan(3, 30, 0);
    const DateTime local(2024, 3, 1, 16, 0, 0, DateTimeKind::Local);
    const int64_t stored = local.ToBinary(tehran);
    // The top two bits read 10: local set, UTC clear. The mask on the next line removes both and
    // leaves 16:00 minus 3:30, which is 12:30 UTC.
    EXPECT_EQ(static_cast<uint64_t>(stored) >> 62, 2u);
    EXPECT_EQ(stored & 0x3FFFFFFFFFFFFFFF, DateTime(2024, 3, 1, 12, 30, 0).Ticks());
    // The reader's offset of one hour turns the stored 12:30 UTC into 13:30; the writer's offset
    // is not kept.
    const DateTime inBerlin = DateTime::FromBinary(stored, TimeSpan(1, 0, 0));
    EXPECT_EQ(inBerlin.Kind(), DateTimeKind::Local);
    EXPECT_EQ(inBerlin, DateTime(2024, 3, 1, 13, 30, 0));

    // Ticks beyond the range are rejected, not wrapped.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    // This sum still fits a signed 64-bit integer, so the rejection concerns the ticks under the
    // kind bit and not an overflow in the test.
    EXPECT_THROW(DateTime::FromBinary(Utc62 + DateTime::MaxTicks + 1), std::invalid_argument);

    // The device-zone forms agree with the explicit offset of the device zone.
    const DateTime noon(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    // The machine's zone is unknown here, so the offset is asked for at this very instant; one
    // taken at another date could differ by daylight saving.
    const TimeSpan deviceOffset = DateTime::DeviceUtcOffset(noon);
    EXPECT_EQ(noon.ToLocalTime(), noon.ToLocalTime(deviceOffset));
    EXPECT_EQ(noon.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(noon.ToLocalTime().ToBinary(), noon.ToLocalTime().ToBinary(deviceOffset));
    EXPECT_EQ(DateTime::FromBinary(noon.ToLocalTime().ToBinary()), noon.ToLocalTime());
    EXPECT_EQ(noon.ToLocalTime().ToUniversalTime(), noon);
}

// The device forms read the zone and the year from engine::SystemClock; a fixed source makes
// them deterministic.
class DeviceZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands in November 2023 with an offset of 3:30 east, or 12600 seconds.
        _clock = std::make_shared<engine::SystemClock::Fixed>(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)),
                                                              std::chrono::seconds(3 * 3600 + 1800));
        engine::SystemClock::SetSource(_clock);
    }
    // The source outlives the test, so without this step later tests would go on reading the fixed
    // clock.
    void TearDown() override { engine::SystemClock::SetSource(nullptr); }

    // The fixture keeps its own handle to the installed clock, which lets a test move the time or
    // the offset halfway through.
    std::shared_ptr<engine::SystemClock::Fixed> _clock;
};

TEST_F(DeviceZoneTest, LocalTimesUseTheDeviceOffset) {
    const DateTime utc(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::DeviceUtcOffset(utc), TimeSpan(3, 30, 0));
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 3, 1, 15, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 3, 1, 15, 30, 0).ToUniversalTime(), utc);  // unspecified counts as local
    // The bit is set in unsigned arithmetic because 2^63 does not fit int64_t; the stored value of
    // a local time is therefore negative.
    EXPECT_EQ(local.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | 0x8000000000000000ull));
    EXPECT_EQ(local.ToRoundTripString(), "2024-03-01T15:30:00.0000000+03:30");

    // Written in one zone, read in another: the same instant.
    const int64_t stored = local.ToBinary();
    // Only the reader's zone changes; the stored number stays. The instant is 12:00 UTC, so it now
    // reads as 07:00.
    _clock->SetUtcOffset(std::chrono::seconds(-5 * 3600));
    const DateTime readBack = DateTime::FromBinary(stored);
    EXPECT_EQ(readBack.Kind(), DateTimeKind::Local);
    EXPECT_EQ(readBack, DateTime(2024, 3, 1, 7, 0, 0));
    EXPECT_EQ(readBack.ToUniversalTime(), utc);

    // A local time just after midnight of the first day has a UTC instant before the range: it is
    // stored wrapped below 2^62 and still reads back.
    _clock->SetUtcOffset(std::chrono::seconds(3 * 3600));
    // Three hours are 108000000000 ticks, so the UTC instant of tick 1 would be -107999999999.
    // Reading adds the same offset again and must arrive at tick 1.
    const DateTime early(1, DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);

    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-03-01T12:00:00.0000000Z", parsed));
    // The offset is now 3:00, no longer the 3:30 of the setup, hence 15:00.
    EXPECT_EQ(parsed.ToLocalTime(), DateTime(2024, 3, 1, 15, 0, 0));
}

TEST_F(DeviceZoneTest, TwoDigitHttpYearsFollowTheDeviceClock) {
    DateTime result;
    ASSERT_TRUE(DateTime::TryParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT", result));  // the clock says 2023
    EXPECT_EQ(result.Year(), 1994);
    // Seen from 2023, 2094 is 71 years ahead and falls back to 1994; seen from 2090 it is 4 years
    // ahead and stands. The weekday in the text is changed as well, since 6 November is a Sunday
    // in 1994 and a Saturday in 2094.
    _clock->SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(3'786'912'000)));  // 2090
    ASSERT_TRUE(DateTime::TryParseHttpDate("Saturday, 06-Nov-94 08:49:37 GMT", result));
    EXPECT_EQ(result.Year(), 2094);
}

TEST(DateTimeTest, ConstructionRangeAndCalendarArithmetic) {
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    // A millisecond has 10000 ticks, so 999 ms plus 9999 ticks is the last tick before year 10000.
    EXPECT_EQ(DateTime::MaxValue, DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999));
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    // NaN counts as out of range for a date, whereas TimeSpan::FromSeconds reports it as an
    // invalid argument; callers that catch by type see the difference.
    EXPECT_THROW(DateTime::MinValue.AddDays(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan::FromTicks(1), std::out_of_range);

    const DateTime jan31(2024, 1, 31, 8, 0, 0, DateTimeKind::Utc);
    // February has no day 31, so the day drops to the last one of the target month, 29 in 2024.
    // The time of day and the kind stay.
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Thirteen months back crosses two year starts, from January 2024 to December 2022, where day
    // 31 exists and is kept.
    EXPECT_EQ(jan31.AddMonths(-13), DateTime(2022, 12, 31, 8, 0, 0));
    EXPECT_EQ(jan31.Date(), DateTime(2024, 1, 31));
    EXPECT_EQ(jan31.TimeOfDay(), TimeSpan(8, 0, 0));
    EXPECT_EQ(jan31.DayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // Century years are leap years only when divisible by 400, which separates 2000 from 1900.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);

    // Differences and comparisons look at the ticks only.
    const DateTime a(2024, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime b(2024, 5, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a - b, TimeSpan::Zero);
    EXPECT_LT(a, a.AddTicks(1));
    EXPECT_EQ((a + TimeSpan::FromHours(1.5)) - a, TimeSpan(1, 30, 0));
    // SpecifyKind only relabels: the ticks stay, unlike the conversions, which shift them by the
    // offset.
    EXPECT_EQ(DateTime::SpecifyKind(b, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::SpecifyKind(b, DateTimeKind::Utc).Ticks(), b.Ticks());

    // Fractional additions round to whole milliseconds, halves away from zero.
    EXPECT_EQ((a.AddSeconds(0.0004) - a).Ticks(), 0);
    // 0.0005 s is half a millisecond and goes up to one, or 10000 ticks, while 0.0004 s above
    // gives 0. The negative half goes to -10000, away from zero.
    EXPECT_EQ((a.AddSeconds(0.0005) - a).Ticks(), 10000);
    EXPECT_EQ((a.AddSeconds(-0.0005) - a).Ticks(), -10000);
}

TEST(DateTimeTest, UtcLocalConversionsWithAnOffset) {
    const TimeSpan plus2 = TimeSpan(2, 0, 0);
    const DateTime unspecified(2024, 5, 1, 10, 0, 0);
    // An unspecified time is read as whatever the conversion starts from: as local on the way to
    // UTC, 10 - 2 = 8, and as UTC on the way to local, 10 + 2 = 12.
    EXPECT_EQ(unspecified.ToUniversalTime(plus2), DateTime(2024, 5, 1, 8, 0, 0));
    EXPECT_EQ(unspecified.ToUniversalTime(plus2).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(unspecified.ToLocalTime(plus2), DateTime(2024, 5, 1, 12, 0, 0));
    const DateTime utc = DateTime::SpecifyKind(unspecified, DateTimeKind::Utc);
    // A value already of the target kind is returned unshifted, whatever the offset.
    EXPECT_EQ(utc.ToUniversalTime(plus2), utc);
    const DateTime local = DateTime::SpecifyKind(unspecified, DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime(plus2), local);
    // Conversions clamp at the ends of the range instead of failing.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(plus2), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(plus2), DateTime::MaxValue);
}

TEST(DateTimeTest, UnixTimeAndSystemClock) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(784111777), DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeMilliseconds(), -1);
    // Half a second before the epoch gives -1: seconds are rounded down, not cut toward zero,
    // which would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37).ToUnixTimeSeconds(), 784111777);
    // This is the first second of year 10000, one past the range.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), std::out_of_range);

    const auto tp = std::chrono::system_clock::time_point(std::chrono::seconds(784111777) + std::chrono::microseconds(123456));
    const DateTime fromClock = DateTime::FromSystemClock(tp);
    EXPECT_EQ(fromClock.Kind(), DateTimeKind::Utc);
    // A tick is 100 ns, so 123456 microseconds are 1234560 ticks; no part below the millisecond is
    // lost.
    EXPECT_EQ(fromClock.Ticks(), DateTime(1994, 11, 6, 8, 49, 37).Ticks() + 1234560);
}

TEST(DateTimeTest, TextForms) {
    // Under a decimal-comma C and C++ locale too: the texts are the invariant ones.
    engine::test::ProcessLocale locale(engine::test::DecimalCommaLocale);
    // Stops here if the locale is absent, because the checks below would then prove nothing about
    // decimal commas.
    ASSERT_TRUE(locale.Active()) << engine::test::DecimalCommaLocale << " is not installed (tools/setup generates it)";
    const DateTime d(2024, 3, 9, 7, 5, 3, 42, DateTimeKind::Utc);
    EXPECT_EQ(d.ToString(), "2024-03-09 07:05:03");
    EXPECT_EQ(d.ToString("dd-MM-yyyy"), "09-03-2024");
    // A single letter prints without a leading zero and a doubled one pads, so month 3 is "3" here
    // and "03" above.
    EXPECT_EQ(d.ToString("d/M/yy H:mm"), "9/3/24 7:05");
    EXPECT_EQ(d.ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'"), "Sat, 09 Mar 2024 07:05:03 GMT");
    // The backslash, doubled for C++, makes the y a literal letter; fff prints the 42 ms as three
    // digits.
    EXPECT_EQ(d.ToString("dddd MMMM hh tt fff \\y"), "Saturday March 07 AM 042 y");
    EXPECT_EQ(d.ToRoundTripString(), "2024-03-09T07:05:03.0420000Z");
    // Both parts of the offset are negative, since the components are added up: -3 h and -30 min
    // make -3:30.
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Local).ToRoundTripString(TimeSpan(-3, -30, 0)),
              "2024-03-09T07:05:03.0420000-03:30");

    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-03-09T07:05:03.0420000Z", parsed));
    EXPECT_EQ(parsed, d);
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-03-09T07:05:03", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-03-09T07:05:03.0420000+01:00", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    // A text with a numeric offset becomes a local time of the device zone, so its wall clock
    // depends on the machine. Compared in UTC it is fixed: 07:05 minus one hour is 06:05.
    EXPECT_EQ(parsed.ToUniversalTime(), DateTime(2024, 3, 9, 6, 5, 3, 42));
    // In order: a day that does not exist, a space for the T, a dot without digits, a one-digit
    // offset hour, hour 25 and text after the Z; the empty text comes first.
    for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-03-09 07:05:03Z", "2024-03-09T07:05:03.Z", "2024-03-09T07:05:03+1:00",
                            "2024-03-09T25:00:00", "2024-03-09T07:05:03ZZ"})
        EXPECT_FALSE(DateTime::TryParseRoundTrip(bad, parsed)) << bad;
}

TEST(DateTimeTest, HttpDatesInTheThreeFormats) {
    const DateTime expected(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc);
    struct Case {
        const char* text;
        bool ok;
    };
    // The asctime form pads a one-digit day with a space to two columns, so "Nov  6" passes and
    // "Nov 6" does not. Letter case and outer spaces are forgiven, but a weekday that contradicts
    // the date is not.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true},   // IMF-fixdate
        {"Sunday, 06-Nov-94 08:49:37 GMT", true},  // obsolete RFC 850
        {"Sun Nov  6 08:49:37 1994", true},        // asctime
        {"  sun, 06 nov 1994 08:49:37 gmt ", true},
        {"Mon, 06 Nov 1994 08:49:37 GMT", false},  // wrong day of the week
        {"Sun, 06 Nov 1994 08:49:37 PST", false},
        {"Sun, 6 Nov 1994 08:49:37 GMT", false},
        {"Sun, 31 Nov 1994 08:49:37 GMT", false},
        {"Sun, 06 Nov 1994 24:49:37 GMT", false},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", false},
        {"Sun Nov 6 08:49:37 1994", false},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", false},
        {"", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        DateTime result;
        // The clock year is passed in, so the two-digit 94 resolves to 1994 on whatever day the
        // test runs.
        EXPECT_EQ(DateTime::TryParseHttpDate(c.text, result, 2024), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(result, expected) << c.text;
            EXPECT_EQ(result.Kind(), DateTimeKind::Utc) << c.text;
        }
    }
    // Two-digit years: the current century unless that is more than 50 years ahead.
    DateTime result;
    // 2074 is exactly 50 years ahead of 2024 and stays; 75 would be 51 years ahead and becomes
    // 1975.
    ASSERT_TRUE(DateTime::TryParseHttpDate("Monday, 01-Jan-74 00:00:00 GMT", result, 2024));
    EXPECT_EQ(result.Year(), 2074);
    ASSERT_TRUE(DateTime::TryParseHttpDate("Wednesday, 01-Jan-75 00:00:00 GMT", result, 2024));
    EXPECT_EQ(result.Year(), 1975);
    // The rule only moves years back: 2030 lies 60 years before 2090 and is still not raised to
    // 2130.
    ASSERT_TRUE(DateTime::TryParseHttpDate("Tuesday, 01-Jan-30 00:00:00 GMT", result, 2090));
    EXPECT_EQ(result.Year(), 2030);
    ASSERT_TRUE(DateTime::TryParseHttpDate("Wednesday, 01-Jan-30 00:00:00 GMT", result, 1990));
    EXPECT_EQ(result.Year(), 1930);
    ASSERT_TRUE(DateTime::TryParseHttpDate("Thu Dec 31 23:59:59 2026", result));  // no two-digit year: any clock
    EXPECT_EQ(result, DateTime(2026, 12, 31, 23, 59, 59));
}

TEST(TimeSpanTest, UnitsComponentsAndOverflow) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    // The minus sign stands once for the whole span, though each component is negative.
    EXPECT_EQ((-span).ToString(), "-1.02:03:04.0050000");
    // The magnitude of this value is one tick more than the largest span, so it cannot be
    // formatted by negating it first; the negation itself throws, as checked below.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
    EXPECT_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(-1, 0, 0).Duration(), TimeSpan(1, 0, 0));
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan::FromTicks(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan::FromTicks(1), std::overflow_error);
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    // INT32_MAX seconds are about 2.1e16 ticks, well within 64 bits, so it is the addition that
    // overflows.
    EXPECT_THROW(TimeSpan(0, 0, 0, INT32_MAX, 0).Add(TimeSpan::MaxValue), std::overflow_error);
    EXPECT_LT(TimeSpan::FromMilliseconds(-1), TimeSpan::Zero);
}

}  // namespace
}  // namespace kor
