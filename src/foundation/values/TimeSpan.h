// A signed span of time in 100-nanosecond ticks, with the same rules as the date-times of the save
// tree: construction from fractional units rounds to whole milliseconds, totals are doubles, and
// every operation that leaves the 64-bit tick range is an overflow error.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace kor {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(int64_t ticks) noexcept : _ticks(ticks) {}
    // Whole units; std::out_of_range when the result leaves the tick range.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) noexcept { return TimeSpan(ticks); }
    // Fractional units are rounded to the nearest millisecond (halves away from zero); NaN is
    // std::invalid_argument, a result outside the tick range std::overflow_error.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const noexcept { return _ticks; }
    int Days() const noexcept { return static_cast<int>(_ticks / TicksPerDay); }
    int Hours() const noexcept { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    int Minutes() const noexcept { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    int Seconds() const noexcept { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    int Milliseconds() const noexcept { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    double TotalMilliseconds() const noexcept;
    double TotalSeconds() const noexcept;
    double TotalMinutes() const noexcept;
    double TotalHours() const noexcept;
    double TotalDays() const noexcept;

    // std::overflow_error when the result leaves the tick range (Negate of MinValue included).
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;  // absolute value

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    constexpr bool operator==(const TimeSpan&) const noexcept = default;
    constexpr auto operator<=>(const TimeSpan&) const noexcept = default;

    // "[-][d.]hh:mm:ss[.fffffff]" like the constant format of the reference runtime.
    std::string ToString() const;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

private:
    int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace kor
