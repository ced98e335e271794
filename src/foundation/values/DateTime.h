// A calendar moment in 100-nanosecond ticks since 0001-01-01 00:00 with a kind (unspecified, UTC or
// local), following the reference runtime's date-time rules, including its 64-bit binary form in
// which the save tree stores every date-time. Local times convert through the device's time zone, or
// through an explicit UTC offset where a caller (or a test) supplies one.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/values/TimeSpan.h"

namespace kor {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() noexcept = default;  // MinValue, unspecified
    // Out-of-range ticks or calendar fields are std::out_of_range.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    constexpr int64_t Ticks() const noexcept { return _ticks; }
    constexpr DateTimeKind Kind() const noexcept { return _kind; }
    // A local time of the hour that repeats when the clocks go back names two instants. A value that
    // came from a UTC instant (ToLocalTime, FromBinary in the device's zone) remembers that it was the
    // earlier, daylight-saving one, so that it converts back to that instant; every other local time
    // of a repeated hour is taken as the later one.
    constexpr bool IsAmbiguousDaylightSavingTime() const noexcept { return _ambiguousDaylight; }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept;
    int Minute() const noexcept;
    int Second() const noexcept;
    int Millisecond() const noexcept;
    kor::DayOfWeek DayOfWeek() const noexcept;
    int DayOfYear() const noexcept;
    DateTime Date() const noexcept;        // midnight of the same day, same kind
    TimeSpan TimeOfDay() const noexcept;

    // Every Add is std::out_of_range when the result leaves MinValue..MaxValue. The fractional forms
    // round the amount to the nearest whole millisecond (halves away from zero) first.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    TimeSpan Subtract(DateTime other) const noexcept;  // ticks only, kinds ignored
    DateTime Subtract(TimeSpan value) const;

    // Comparison looks at the ticks only; the kind is ignored.
    constexpr bool operator==(const DateTime& other) const noexcept { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const noexcept { return _ticks <=> other._ticks; }

    static bool IsLeapYear(int year);        // std::out_of_range outside 1..9999
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) noexcept;

    // 64-bit binary form: bits 0-61 the ticks, bits 62-63 the kind. A local time is stored as the
    // ticks of the same instant in UTC (wrapped below 2^62 when negative) with bit 63 set, and is
    // read back as local time in the current zone (so the daylight-saving side of a repeated hour
    // survives: the stored instant is unambiguous). FromBinary rejects out-of-range ticks with
    // std::invalid_argument.
    int64_t ToBinary() const;                          // local offset of the device's zone
    int64_t ToBinary(TimeSpan localUtcOffset) const;   // a fixed local offset
    static DateTime FromBinary(int64_t data);
    static DateTime FromBinary(int64_t data, TimeSpan localUtcOffset);

    // UTC values pass unchanged through ToUniversalTime, local ones through ToLocalTime; an
    // unspecified value is taken as local by ToUniversalTime and as UTC by ToLocalTime. In the
    // device's zone a local time the clocks jumped over is read with the offset before the jump, and
    // a repeated one as its later instant unless IsAmbiguousDaylightSavingTime.
    DateTime ToUniversalTime() const;
    DateTime ToUniversalTime(TimeSpan localUtcOffset) const;
    DateTime ToLocalTime() const;
    DateTime ToLocalTime(TimeSpan localUtcOffset) const;

    // The device zone's offset from UTC at the given UTC instant (daylight saving included), as
    // engine::SystemClock reports it, for every instant of the range.
    static TimeSpan DeviceUtcOffset(DateTime utc);

    static DateTime FromUnixTimeSeconds(int64_t seconds);            // UTC
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);  // UTC
    int64_t ToUnixTimeSeconds() const noexcept;                      // of the ticks as they are
    int64_t ToUnixTimeMilliseconds() const noexcept;
    static DateTime FromSystemClock(std::chrono::system_clock::time_point time);  // UTC

    // "yyyy-MM-dd HH:mm:ss" in invariant digits.
    std::string ToString() const;
    // Numeric custom format: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f..fffffff,
    // tt; "quoted" or 'quoted' text and \x escapes are copied; any other character is literal.
    std::string ToString(std::string_view format) const;
    // Round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC, the local offset
    // ("+03:30") for local times and nothing for unspecified ones.
    std::string ToRoundTripString() const;
    std::string ToRoundTripString(TimeSpan localUtcOffset) const;
    // Reads the round-trip form back: "Z" gives UTC, an offset gives the local time of that instant
    // in the device's zone, no suffix gives an unspecified value.
    static bool TryParseRoundTrip(std::string_view text, DateTime& result);

    // HTTP dates (IMF-fixdate "Sun, 06 Nov 1994 08:49:37 GMT", obsolete RFC 850
    // "Sunday, 06-Nov-94 08:49:37 GMT" and asctime "Sun Nov  6 08:49:37 1994") -> UTC. Names are
    // matched without regard to case and the day of the week must fit the date. A two-digit year
    // is taken in the century of currentYear unless that lies more than 50 years ahead, then in the
    // century before; the short form takes the current year of engine::SystemClock.
    static bool TryParseHttpDate(std::string_view text, DateTime& result);
    static bool TryParseHttpDate(std::string_view text, DateTime& result, int currentYear);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // UTC

private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) noexcept : _ticks(ticks), _kind(kind) {}
    // The local time of a UTC instant in the device's zone, with its repeated-hour flag.
    static DateTime DeviceLocalOf(int64_t utcTicks);

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    bool _ambiguousDaylight = false;  // only ever set on local values
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc, DateTime::Unchecked{}};

inline DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
inline DateTime operator-(DateTime time, TimeSpan span) { return time.Subtract(span); }
inline TimeSpan operator-(DateTime a, DateTime b) noexcept { return a.Subtract(b); }

}  // namespace kor
