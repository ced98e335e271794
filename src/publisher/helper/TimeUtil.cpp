/*
 * Derives the server's present time from one timestamp and the seconds the engine has run since it
 * was given. Initialize stores that pair, GetDateTime adds the elapsed time, and GetCalendar
 * shifts the result to China time as a DateTime. The date texts, the day's end and the comparisons
 * are all built on GetCalendar.
 */
#include "publisher/helper/TimeUtil.h"

#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "publisher/helper/logger.h"

namespace kor::SDKHelp {
namespace {

// A DateTime tick is 100 nanoseconds.
constexpr std::int64_t TicksPerMillisecond = 10000;
constexpr std::int64_t MillisecondsPerDay = 86400000;

}  // namespace

const DateTime TimeUtil::BaseTime = DateTime::UnixEpoch;

// Rounded both when the start is taken and when the clock is read: truncating here against a rounded
// start would put the clock a second behind the server's timestamp for half of every second.
std::int64_t TimeUtil::WholeSecondsSinceStart() { return std::llround(engine::Time::RealtimeSinceStartup()); }

void TimeUtil::Initialize(std::int64_t timestamp) {
    mServerTimestamp = timestamp;
    mStartTime = static_cast<std::int32_t>(WholeSecondsSinceStart());
}

// Given at 10.6 s the start is stored as 11; at 12.4 s the clock reads 12, so 1 * 1000 ms is added
// to the timestamp.
std::int64_t TimeUtil::GetDateTime() { return mServerTimestamp + (WholeSecondsSinceStart() - mStartTime) * 1000; }

DateTime TimeUtil::GetCalendar() { return GetCalendar(GetDateTime()); }

DateTime TimeUtil::GetCalendar(std::int64_t timestamp) {
    // The offset is added in milliseconds before the change to ticks; timestamp 0 gives 1970-01-01
    // 08:00:00.
    return DateTime(BaseTime.Ticks() + (timestamp + TimeOffset) * TicksPerMillisecond);
}

std::int64_t TimeUtil::GetZeroTime() {
    const std::int64_t milliseconds = GetCalendar().Ticks() / TicksPerMillisecond;
    // Cuts back to midnight, then goes to the last millisecond of that day: 05:00 is 18000000 ms
    // into the day and becomes 86399999. The result includes the 8-hour offset and counts from
    // year 1, so it is not on the scale of GetDateTime.
    return milliseconds - milliseconds % MillisecondsPerDay + MillisecondsPerDay - 1;
}

std::string TimeUtil::GetDateString() { return GetCalendar().ToString(TimeFormat); }
std::string TimeUtil::GetDateString(std::int64_t timestamp) { return GetCalendar(timestamp).ToString(TimeFormat); }
std::string TimeUtil::GetDateString(std::int64_t timestamp, std::string_view format) {
    return GetCalendar(timestamp).ToString(format);
}
std::string TimeUtil::GetDateString(std::string_view format) { return GetCalendar().ToString(format); }
std::string TimeUtil::GetDateString(const DateTime& dateTime) { return dateTime.ToString(TimeFormat); }

bool TimeUtil::IsSameYear(std::int64_t t1, std::int64_t t2) { return GetCalendar(t1).Year() == GetCalendar(t2).Year(); }

bool TimeUtil::IsSameMonth(std::int64_t t1, std::int64_t t2) {
    return IsSameYear(t1, t2) && GetCalendar(t1).Month() == GetCalendar(t2).Month();
}

bool TimeUtil::IsSameDay(std::int64_t t1, std::int64_t t2) {
    // The day of the year settles month and day in one comparison, once the years are known to
    // match.
    return IsSameYear(t1, t2) && GetCalendar(t1).DayOfYear() == GetCalendar(t2).DayOfYear();
}

bool TimeUtil::IsSameHour(std::int64_t t1, std::int64_t t2) {
    return IsSameDay(t1, t2) && GetCalendar(t1).Hour() == GetCalendar(t2).Hour();
}

bool TimeUtil::IsSameMinute(std::int64_t t1, std::int64_t t2) {
    return IsSameHour(t1, t2) && GetCalendar(t1).Minute() == GetCalendar(t2).Minute();
}

bool TimeUtil::IsSameSecond(std::int64_t t1, std::int64_t t2) {
    return IsSameMinute(t1, t2) && GetCalendar(t1).Second() == GetCalendar(t2).Second();
}

void TimeUtil::log() {
    const std::array<std::string, 3> args = {GetDateString(mServerTimestamp), std::to_string(mStartTime),
                                             std::to_string(WholeSecondsSinceStart() - mStartTime)};
    logger::error("mServerTimestamp = {0}, mStartTime={1}, diff = {2}", args);
}

void TimeUtil::Reset() {
    // The engine's clock runs on, so GetDateTime then gives the time since start-up.
    mServerTimestamp = 0;
    mStartTime = 0;
}

}  // namespace kor::SDKHelp
