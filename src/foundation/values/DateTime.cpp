/*
 * Keeps a date and time as a count of 100 ns ticks from 0001-01-01 plus a kind, and derives
 * calendar fields from the count on demand. DateToTicks and GetDateParts are each other's inverse
 * and carry the calendar rules; arithmetic, text, binary and Unix forms are built on them or on
 * plain tick sums. Local values need an offset: the overloads taking a TimeSpan use the one given,
 * the others ask the device's zone through engine::SystemClock. Constructors and arithmetic throw
 * on a result outside the range, the TryParse methods return false, and the conversions between
 * UTC and local time clamp.
 */
#include "foundation/values/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/SystemClock.h"

namespace kor {

namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t MaxMillis = 315'537'897'600'000;  // days to 10000-01-01 in milliseconds
// 2^62, the modulus of the 62-bit tick field in the binary form. MaxTicks lies well below it,
// which leaves room at the top for slightly negative counts.
constexpr int64_t TicksCeiling = 0x4000'0000'0000'0000;
constexpr uint64_t KindUtcBit = 0x4000'0000'0000'0000ull;
constexpr uint64_t KindLocalBit = 0x8000'0000'0000'0000ull;
constexpr uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

bool Leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t y = year - 1;
    // Whole years give 365 days each plus their leap days; then come the days before the month and
    // in it. For 1970-01-01, y = 1969: 718685 + 492 - 19 + 4 = 719162.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Hour, Minute, Second and Millisecond parameters describe an un-representable DateTime.");
    return ((int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * 1000 + millisecond) * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off whole cycles of 400, 100, 4 and 1 years (146097, 36524, 1461 and 365 days); n is then
// the zero-based day in the year.
DateParts GetDateParts(int64_t ticks) {
    int n = static_cast<int>(ticks / TicksPerDay);
    const int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle would count as a fifth century. For 0400-12-31, n = 146096
    // gives 4; capped at 3 it leaves 36524 days, then y4 = 24 and 1460 days, where y1 needs the
    // same cap, and ends as day 366 of year 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a group is leap, except in the century's last group, unless that century
    // closes the 400 years.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop only moves
    // forward. For 1 March of a common year, n = 59 starts at 2 and steps to 3.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = n - days[m - 1] + 1;
    return parts;
}

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return ticks;
}

DateTime AddMillis(const DateTime& time, double value, int64_t millisPerUnit) {
    // Adding half a unit before the truncating cast rounds to whole milliseconds, halves away from
    // zero: 1.5 becomes 2 and -1.5 becomes -2. Anything finer than a millisecond is lost; AddTicks
    // keeps it.
    const double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range so that NaN, which fails both comparisons, throws too. The test
    // must precede the cast, since converting a double outside int64_t's range is undefined.
    if (!(millis > -static_cast<double>(MaxMillis) - 1.0 && millis < static_cast<double>(MaxMillis) + 1.0))
        throw std::out_of_range("Value to add was out of range.");
    const int64_t whole = static_cast<int64_t>(millis);
    // The exact limit is checked on the integer; it also keeps the multiplication by ticks per
    // millisecond within 64 bits.
    if (whole <= -MaxMillis || whole >= MaxMillis) throw std::out_of_range("Value to add was out of range.");
    return time.AddTicks(whole * TimeSpan::TicksPerMillisecond);
}

// Reads exactly `count` decimal digits at text[pos].
bool Digits(std::string_view text, std::size_t pos, int count, int& value) {
    // Checks the length itself, so callers can pass a position before knowing that the text
    // reaches that far. On failure value may hold a partial number.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int MonthFromAbbreviation(std::string_view text) {
    for (int m = 0; m < 12; ++m)
        if (EqualsIgnoreCase(text, std::string_view(MonthNames[m], 3))) return m + 1;
    return 0;
}

// Day of week from its three-letter or full English name; -1 when it is neither.
int DayFromName(std::string_view text, bool full) {
    for (int d = 0; d < 7; ++d) {
        const std::string_view name(DayNames[d]);
        if (EqualsIgnoreCase(text, full ? name : name.substr(0, 3))) return d;
    }
    return -1;
}

// "HH:mm:ss" at text[pos].
bool ReadTime(std::string_view text, std::size_t pos, int& hour, int& minute, int& second) {
    return Digits(text, pos, 2, hour) && pos + 2 < text.size() && text[pos + 2] == ':' && Digits(text, pos + 3, 2, minute) &&
           pos + 5 < text.size() && text[pos + 5] == ':' && Digits(text, pos + 6, 2, second) && hour <= 23 && minute <= 59 &&
           second <= 59;
}

bool MakeUtc(int year, int month, int day, int hour, int minute, int second, int dayOfWeek, DateTime& result) {
    // The constructor and DaysInMonth throw on bad values, so a parser's input is screened here
    // first; the year comes before DaysInMonth for that reason. The time fields must already be in
    // range, as ReadTime leaves them.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
    const DateTime value(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
    // A weekday that contradicts the date fails the parse: 6 November 1994 was a Sunday, so "Mon"
    // is refused. A negative value skips the test.
    if (dayOfWeek >= 0 && static_cast<int>(value.DayOfWeek()) != dayOfWeek) return false;
    result = value;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

void AppendNumber(std::string& out, int64_t value, int minDigits) {
    char buffer[24];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", minDigits, static_cast<long long>(value));
    out.append(buffer, static_cast<std::size_t>(n));
}

void AppendOffset(std::string& out, TimeSpan offset) {
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    // The sign is taken before the division into hours, so -00:30 keeps its minus: hours alone
    // would be 0.
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    AppendNumber(out, minutes / 60, 2);
    out += ':';
    AppendNumber(out, minutes % 60, 2);
}

// Whole seconds since 1970 of a tick count, rounded down.
int64_t SecondsSinceEpoch(int64_t ticks) {
    const int64_t since = ticks - DateTime::UnixEpochTicks;
    // Plain division truncates toward zero and would put the tick before 1970 in second 0; this
    // gives -((1 + 9,999,999) / 10,000,000) = -1.
    return since >= 0 ? since / TimeSpan::TicksPerSecond : -((-since + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

TimeSpan ToTimeSpan(std::chrono::seconds offset) { return TimeSpan(static_cast<int64_t>(offset.count()) * TimeSpan::TicksPerSecond); }

// Offset of a local wall-clock time in the device's zone: its one instant's; before the jump for a
// time the clocks skipped; the later instant's for a repeated time unless it is flagged as the
// earlier, daylight-saving one.
TimeSpan DeviceOffsetForLocal(int64_t localTicks, bool ambiguousDaylight) {
    using Info = engine::SystemClock::LocalTimeInfo;
    const Info info = engine::SystemClock::LocalInfo(SecondsSinceEpoch(localTicks));
    if (info.Result == Info::Repeated && !ambiguousDaylight) return ToTimeSpan(info.Second.Offset);
    return ToTimeSpan(info.First.Offset);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw std::invalid_argument("Invalid DateTimeKind value.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond), kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// Each call repeats the whole calendar breakdown; code needing several fields should call
// GetDateParts once, as ToString does.
int DateTime::Year() const noexcept { return GetDateParts(_ticks).year; }
int DateTime::Month() const noexcept { return GetDateParts(_ticks).month; }
int DateTime::Day() const noexcept { return GetDateParts(_ticks).day; }
int DateTime::DayOfYear() const noexcept { return GetDateParts(_ticks).dayOfYear; }
int DateTime::Hour() const noexcept { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const noexcept { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const noexcept { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const noexcept { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
// Day 0, 0001-01-01, was a Monday and Sunday is 0, hence the + 1: 1970-01-01 is day 719162, and
// 719163 % 7 = 4, a Thursday.
kor::DayOfWeek DateTime::DayOfWeek() const noexcept { return static_cast<kor::DayOfWeek>((_ticks / TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const noexcept { return DateTime(_ticks - _ticks % TicksPerDay, _kind, Unchecked{}); }
TimeSpan DateTime::TimeOfDay() const noexcept { return TimeSpan(_ticks % TicksPerDay); }

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::AddTicks(int64_t value) const {
    // The limits are moved to the other side so that nothing overflows: _ticks + value could pass
    // 64 bits before a comparison, while both differences stay in range.
    if (value > MaxTicks - _ticks || value < MinTicks - _ticks)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(_ticks + value, _kind, Unchecked{});
}

DateTime DateTime::AddMilliseconds(double value) const { return AddMillis(*this, value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddMillis(*this, value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddMillis(*this, value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddMillis(*this, value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddMillis(*this, value, 86'400'000); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
    const DateParts parts = GetDateParts(_ticks);
    int64_t i = parts.month - 1 + int64_t(months);
    int64_t year = parts.year;
    if (i >= 0) {
        year += i / 12;
        i %= 12;
    } else {
        // C++ division truncates toward zero, so negative counts need shifting to round down.
        // January minus one month gives i = -1: the year moves by -12 / 12 = -1 and i becomes 11,
        // December; i = -12 gives -23 / 12 = -1 and 11 - 11 = 0, January of that year.
        year += (i - 11) / 12;
        i = 11 + (i + 1) % 12;
    }
    if (year < 1 || year > 9999) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    const int month = static_cast<int>(i) + 1;
    // A day the target month lacks falls back to its last: 31 March 2021 minus one month is 28
    // February. Adding the month again therefore gives 28 March, not the 31st.
    const int day = std::min(parts.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + _ticks % TicksPerDay, _kind, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
    // The limit of 10000 years is exactly AddMonths' limit of 120000 months. From 29 February the
    // day falls to the 28th in a common year.
    return AddMonths(years * 12);
}

TimeSpan DateTime::Subtract(DateTime other) const noexcept { return TimeSpan(_ticks - other._ticks); }

DateTime DateTime::Subtract(TimeSpan value) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    if (value.Ticks() == INT64_MIN) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return AddTicks(-value.Ticks());
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

// Relabels without converting: 12:00 stays 12:00 under the new kind. ToUniversalTime and
// ToLocalTime are the ones that shift the ticks.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) noexcept { return DateTime(value._ticks, kind, Unchecked{}); }

int64_t DateTime::ToBinary() const {
    if (_kind != DateTimeKind::Local) return ToBinary(TimeSpan::Zero);
    return ToBinary(DeviceOffsetForLocal(_ticks, _ambiguousDaylight));
}

int64_t DateTime::ToBinary(TimeSpan localUtcOffset) const {
    if (_kind == DateTimeKind::Local) {
        // The instant in UTC, so that the value means the same moment in any zone it is read in;
        // values just outside the tick range wrap into the unused top of the 62 bits.
        int64_t stored = _ticks - localUtcOffset.Ticks();
        // Local 0001-01-01 00:00 at +02:00 gives -72,000,000,000; adding 2^62 makes it a large
        // positive number that FromBinaryWith recognises.
        if (stored < 0) stored += TicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | KindLocalBit);
    }
    // An Unspecified value sets neither bit, so its binary form is simply the tick count.
    const uint64_t kindBits = _kind == DateTimeKind::Utc ? KindUtcBit : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | kindBits);
}

namespace {

// offsetFor: the local offset for a UTC tick count inside the range.
template <typename OffsetFor>
DateTime FromBinaryWith(int64_t data, OffsetFor offsetFor) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if ((bits & KindLocalBit) != 0) {
        int64_t ticks = static_cast<int64_t>(bits & TicksMask);
        // Counts within a day of 2^62 are wrapped negatives, far above MaxTicks; this undoes the
        // addition in ToBinary.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        int64_t offset;
        if (ticks < DateTime::MinTicks) {
            // offsetFor receives only in-range ticks, because FromBinary's version builds a
            // DateTime from them, and that constructor throws. An instant just outside borrows the
            // offset at the nearest end.
            offset = offsetFor(DateTime::MinTicks);
        } else if (ticks > DateTime::MaxTicks) {
            offset = offsetFor(DateTime::MaxTicks);
        } else {
            offset = offsetFor(ticks);
        }
        ticks += offset;
        // Small negative local times wrap around the day, as the reference runtime does.
        if (ticks < 0) ticks += TicksPerDay;
        if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
            throw std::invalid_argument("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        return DateTime(ticks, DateTimeKind::Local);
    }
    const int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    if (ticks > DateTime::MaxTicks)
        throw std::invalid_argument("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return DateTime(ticks, (bits & KindUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace

DateTime DateTime::FromBinary(int64_t data) {
    // Stays -1 unless the Local branch calls the lambda, which records the instant it looked up.
    int64_t utc = -1;
    DateTime result = FromBinaryWith(data, [&utc](int64_t utcTicks) {
        utc = utcTicks;
        return DeviceUtcOffset(DateTime(utcTicks, DateTimeKind::Utc)).Ticks();
    });
    // The earlier instant of a repeated hour reads back as such.
    if (result._kind == DateTimeKind::Local && utc >= MinTicks) {
        const DateTime local = DeviceLocalOf(utc);
        // The flag is taken only if converting the instant again gives the same wall time; a
        // clamped or wrapped value need not match.
        if (local._ticks == result._ticks) result._ambiguousDaylight = local._ambiguousDaylight;
    }
    return result;
}

DateTime DateTime::FromBinary(int64_t data, TimeSpan localUtcOffset) {
    return FromBinaryWith(data, [&](int64_t) { return localUtcOffset.Ticks(); });
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // An Unspecified value is taken as local time here, whereas ToLocalTime takes it as UTC. The
    // flag is passed on for Local only.
    return ToUniversalTime(DeviceOffsetForLocal(_ticks, _ambiguousDaylight && _kind == DateTimeKind::Local));
}

DateTime DateTime::ToUniversalTime(TimeSpan localUtcOffset) const {
    if (_kind == DateTimeKind::Utc) return *this;
    int64_t ticks = _ticks - localUtcOffset.Ticks();
    // Clamps instead of throwing: 00:30 on 0001-01-01 at +01:00 becomes the first tick, and
    // converting back does not restore it.
    if (ticks < MinTicks) ticks = MinTicks;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DeviceLocalOf(_ticks);
}

DateTime DateTime::DeviceLocalOf(int64_t utcTicks) {
    const engine::SystemClock::ZoneOffset zone = engine::SystemClock::ZoneAt(SecondsSinceEpoch(utcTicks));
    // The value is built as Utc and the overload with an offset is called; the one without would
    // return here and recurse without end.
    DateTime local = DateTime(utcTicks, DateTimeKind::Utc, Unchecked{}).ToLocalTime(ToTimeSpan(zone.Offset));
    // In an hour that repeats, the earlier instant is the one before the clocks went back.
    using Info = engine::SystemClock::LocalTimeInfo;
    const Info info = engine::SystemClock::LocalInfo(SecondsSinceEpoch(local._ticks));
    // With clocks going back from 03:00 (+02:00) to 02:00 (+01:00), 00:30 UTC and 01:30 UTC both
    // read 02:30. The first matches First.Offset and is flagged, the second is not. Without the
    // flag the way back to UTC could not tell them apart.
    local._ambiguousDaylight = info.Result == Info::Repeated && info.First.Offset == zone.Offset &&
                               info.First.Offset != info.Second.Offset;
    return local;
}

DateTime DateTime::ToLocalTime(TimeSpan localUtcOffset) const {
    if (_kind == DateTimeKind::Local) return *this;
    int64_t ticks = _ticks + localUtcOffset.Ticks();
    if (ticks < MinTicks) ticks = MinTicks;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Local, Unchecked{});
}

TimeSpan DateTime::DeviceUtcOffset(DateTime utc) {
    return ToTimeSpan(engine::SystemClock::ZoneAt(SecondsSinceEpoch(utc._ticks)).Offset);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t MinSeconds = -62'135'596'800;
    constexpr int64_t MaxSeconds = 253'402'300'799;
    // The bounds are the first and last whole seconds of years 1 to 9999; testing them first also
    // keeps the multiplication from overflowing.
    if (seconds < MinSeconds || seconds > MaxSeconds) throw std::out_of_range("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t MinMs = -62'135'596'800'000;
    constexpr int64_t MaxMs = 253'402'300'799'999;
    if (milliseconds < MinMs || milliseconds > MaxMs) throw std::out_of_range("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const noexcept {
    // Floor division, so that instants before 1970 round toward the past.
    const int64_t delta = _ticks - UnixEpochTicks;
    // -15,000,000 ticks, 1.5 s before 1970, gives -(24,999,999 / 10,000,000) = -2, while an exact
    // -10,000,000 stays -1.
    return delta >= 0 ? delta / TimeSpan::TicksPerSecond : -((-delta + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const noexcept {
    const int64_t delta = _ticks - UnixEpochTicks;
    return delta >= 0 ? delta / TimeSpan::TicksPerMillisecond
                      : -((-delta + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(time.time_since_epoch());
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

std::string DateTime::ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

std::string DateTime::ToString(std::string_view format) const {
    const DateParts parts = GetDateParts(_ticks);
    const int hour = Hour();
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A run of one repeated letter is one field, and its length picks the form: in March, M
        // gives 3, MM 03, MMM Mar and MMMM March.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        const int count = static_cast<int>(run);
        switch (c) {
            case 'y':
                if (count <= 2) AppendNumber(out, parts.year % 100, count);
                else AppendNumber(out, parts.year, count);
                break;
            case 'M':
                if (count <= 2) AppendNumber(out, parts.month, count);
                else out += count == 3 ? std::string(MonthNames[parts.month - 1], 3) : std::string(MonthNames[parts.month - 1]);
                break;
            case 'd':
                if (count <= 2) {
                    AppendNumber(out, parts.day, count);
                } else {
                    const char* name = DayNames[static_cast<int>(DayOfWeek())];
                    out += count == 3 ? std::string(name, 3) : std::string(name);
                }
                break;
            case 'H': AppendNumber(out, hour, std::min(count, 2)); break;
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2)); break;
            case 'm': AppendNumber(out, Minute(), std::min(count, 2)); break;
            case 's': AppendNumber(out, Second(), std::min(count, 2)); break;
            case 'f': {
                const int digits = std::min(count, 7);
                int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
                // Drops digits from the right, so the fraction is cut and never rounded: .1239999
                // with fff prints 123.
                for (int k = digits; k < 7; ++k) fraction /= 10;
                AppendNumber(out, fraction, digits);
                break;
            }
            case 't':
                out += count == 1 ? std::string(hour < 12 ? "A" : "P") : std::string(hour < 12 ? "AM" : "PM");
                break;
            case '"':
            case '\'': {
                // Scans from i + 1 and ignores run, since in '' the second quote closes the first.
                // A backslash lets the next character through, and an unclosed quote takes the
                // rest of the format.
                std::size_t end = i + 1;
                while (end < format.size() && format[end] != c) {
                    if (format[end] == '\\' && end + 1 < format.size()) ++end;
                    out += format[end];
                    ++end;
                }
                i = end < format.size() ? end + 1 : end;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                // Everything else is copied as it stands, capital T included, which
                // ToRoundTripString relies on; lower-case t is the AM/PM mark.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToRoundTripString() const {
    if (_kind != DateTimeKind::Local) return ToRoundTripString(TimeSpan::Zero);
    return ToRoundTripString(DeviceOffsetForLocal(_ticks, _ambiguousDaylight));
}

std::string DateTime::ToRoundTripString(TimeSpan localUtcOffset) const {
    std::string out = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    // The suffix carries the kind: Z for Utc, an offset for Local, none for Unspecified, and
    // TryParseRoundTrip reads it back that way.
    if (_kind == DateTimeKind::Utc) out += 'Z';
    else if (_kind == DateTimeKind::Local) AppendOffset(out, localUtcOffset);
    return out;
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& result) {
    int year, month, day, hour, minute, second;
    // Digits guards its own reads, so it may run before the length test; the direct indexing after
    // it may not.
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
        !Digits(text, 8, 2, day) || text[10] != 'T' || !ReadTime(text, 11, hour, minute, second))
        return false;
    std::size_t pos = 19;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // Stops at seven digits, the resolution of a tick. An eighth stays in the suffix and makes
        // the parse fail.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return false;
        // Scales to ticks: .5 is read as 5 and becomes 5,000,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    const int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
    const std::string_view suffix = text.substr(pos);
    if (suffix.empty()) {
        result = DateTime(ticks, DateTimeKind::Unspecified);
        return true;
    }
    if (suffix == "Z") {
        result = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    int offsetHours, offsetMinutes;
    if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') || !Digits(suffix, 1, 2, offsetHours) || suffix[3] != ':' ||
        !Digits(suffix, 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
        return false;
    int64_t offset = (int64_t(offsetHours) * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
    if (suffix[0] == '-') offset = -offset;
    int64_t utc = ticks - offset;
    // An offset can push a valid wall time out of range; testing here returns false where the
    // constructor would throw.
    if (utc < MinTicks || utc > MaxTicks) return false;
    // The text's offset fixes the instant only: 12:00+02:00 is 10:00 UTC, shown in the device's
    // zone, so the wall time can differ from the text.
    result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    return true;
}

bool DateTime::TryParseHttpDate(std::string_view text, DateTime& result) {
    return TryParseHttpDate(text, result, FromSystemClock(engine::SystemClock::UtcNow()).Year());
}

bool DateTime::TryParseHttpDate(std::string_view text, DateTime& result, int currentYear) {
    // The forms below are told apart by the comma and checked by exact length, so outer blanks
    // must go first.
    text = Trim(text);
    int day, year, hour, minute, second;
    const std::size_t comma = text.find(',');
    if (comma == 3) {
        // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
        if (text.size() != 29 || text[4] != ' ' || !Digits(text, 5, 2, day) || text[7] != ' ' || text[11] != ' ' ||
            !Digits(text, 12, 4, year) || text[16] != ' ' || !ReadTime(text, 17, hour, minute, second) || text[25] != ' ' ||
            !EqualsIgnoreCase(text.substr(26), "GMT"))
            return false;
        const int dayOfWeek = DayFromName(text.substr(0, 3), false);
        const int month = MonthFromAbbreviation(text.substr(8, 3));
        if (dayOfWeek < 0 || month == 0) return false;
        return MakeUtc(year, month, day, hour, minute, second, dayOfWeek, result);
    }
    if (comma != std::string_view::npos) {
        // Obsolete RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT".
        const int dayOfWeek = DayFromName(text.substr(0, comma), true);
        const std::string_view rest = text.substr(comma + 1);
        int shortYear;
        if (dayOfWeek < 0 || rest.size() != 23 || rest[0] != ' ' || !Digits(rest, 1, 2, day) || rest[3] != '-' || rest[7] != '-' ||
            !Digits(rest, 8, 2, shortYear) || rest[10] != ' ' || !ReadTime(rest, 11, hour, minute, second) || rest[19] != ' ' ||
            !EqualsIgnoreCase(rest.substr(20), "GMT"))
            return false;
        const int month = MonthFromAbbreviation(rest.substr(4, 3));
        if (month == 0) return false;
        year = currentYear - currentYear % 100 + shortYear;
        // A year more than 50 ahead is moved back a century: in 2024, 94 becomes 2094 and then
        // 1994, while 70 stays 2070.
        if (year > currentYear + 50) year -= 100;
        return MakeUtc(year, month, day, hour, minute, second, dayOfWeek, result);
    }
    // asctime: "Sun Nov  6 08:49:37 1994"
    if (text.size() != 24 || text[3] != ' ' || text[7] != ' ' || text[10] != ' ' || !ReadTime(text, 11, hour, minute, second) ||
        text[19] != ' ' || !Digits(text, 20, 4, year))
        return false;
    const int dayOfWeek = DayFromName(text.substr(0, 3), false);
    const int month = MonthFromAbbreviation(text.substr(4, 3));
    if (dayOfWeek < 0 || month == 0) return false;
    // A one-digit day is padded with a space in this form, so only position 9 is read.
    if (text[8] == ' ') {
        if (!Digits(text, 9, 1, day)) return false;
    } else if (!Digits(text, 8, 2, day)) {
        return false;
    }
    return MakeUtc(year, month, day, hour, minute, second, dayOfWeek, result);
}

}  // namespace kor
