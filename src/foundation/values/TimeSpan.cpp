/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. Integer parts are
 * summed exactly, while floating-point amounts are first rounded to whole milliseconds; both are
 * checked against limits before being scaled to ticks. Arithmetic throws rather than wrapping, and
 * the text form is assembled from the unsigned magnitude.
 */
#include "foundation/values/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kor {

namespace {

// Integer division truncates toward zero, so a total within these limits can be multiplied back
// into ticks without overflow.
constexpr int64_t MaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
constexpr int64_t MinSeconds = INT64_MIN / TimeSpan::TicksPerSecond;
constexpr int64_t MaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t MinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// Rounds to whole milliseconds with halves away from zero, by adding half a unit in the value's
// direction and letting the cast truncate: 2.5 ms becomes 3.0 and then 3, and -2.5 ms becomes -3.
TimeSpan Interval(double value, int64_t millisecondsPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    const double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, since converting an out-of-range double to int64_t is undefined.
    // Infinities are also caught here.
    if (millis > static_cast<double>(MaxMilliseconds) || millis < static_cast<double>(MinMilliseconds))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widening each factor before multiplying keeps the products from overflowing int. Parts may
    // differ in sign: 1 hour and -30 minutes give 1800 seconds.
    const int64_t total = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
    if (total > MaxSeconds || total < MinSeconds) throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    _ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const int64_t total = (int64_t(days) * 86400 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * 1000 + milliseconds;
    if (total > MaxMilliseconds || total < MinMilliseconds)
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    _ticks = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000); }
TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000); }

// The result is held to the whole-millisecond limits, so a span at either extreme reports the
// limit without the fraction beyond it.
double TimeSpan::TotalMilliseconds() const noexcept {
    const double value = static_cast<double>(_ticks) * (1.0 / TicksPerMillisecond);
    if (value > static_cast<double>(MaxMilliseconds)) return static_cast<double>(MaxMilliseconds);
    if (value < static_cast<double>(MinMilliseconds)) return static_cast<double>(MinMilliseconds);
    return value;
}

double TimeSpan::TotalSeconds() const noexcept { return static_cast<double>(_ticks) * (1.0 / TicksPerSecond); }
double TimeSpan::TotalMinutes() const noexcept { return static_cast<double>(_ticks) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalHours() const noexcept { return static_cast<double>(_ticks) * (1.0 / TicksPerHour); }
double TimeSpan::TotalDays() const noexcept { return static_cast<double>(_ticks) * (1.0 / TicksPerDay); }

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t result;
    // The builtin reports overflow through its return value, so a wrapped result is never used.
    if (__builtin_add_overflow(_ticks, other._ticks, &result))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
    if (_ticks == INT64_MIN) throw std::overflow_error("The negation of the minimum TimeSpan is not representable.");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const {
    if (_ticks == INT64_MIN) throw std::overflow_error("The duration of the minimum TimeSpan is not representable.");
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

// Layout is an optional minus, an optional day count with a dot, hh:mm:ss, then an optional
// fraction. A span of 90061 seconds gives "1.01:01:01", and zero gives "00:00:00".
std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue needs no special case.
    const bool negative = _ticks < 0;
    // Unsigned subtraction wraps by definition, so INT64_MIN yields 2^63 here.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t time = magnitude % TicksPerDay;
    char buffer[48];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days != 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02d:%02d:%02d", static_cast<int>(time / TicksPerHour),
                       static_cast<int>(time / TicksPerMinute % 60), static_cast<int>(time / TicksPerSecond % 60));
    const uint64_t fraction = time % TicksPerSecond;
    // Zero padding keeps the place value of small fractions: 5 leftover ticks print as ".0000005".
    // The width of seven must match the number of ticks in a second.
    if (fraction != 0) n += std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace kor
