// The helper library's clock: runs from a server timestamp (milliseconds since 1970) set once by
// Initialize, advancing with the real time since start-up, and shows it as China wall-clock time
// (UTC + 8 hours) whatever the device's zone. Before Initialize it runs from 1970-01-01.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/values/DateTime.h"

namespace kor::SDKHelp {

class TimeUtil {
public:
    static constexpr std::string_view TimeFormat = "yyyy-MM-dd HH:mm:ss";
    // 8 hours: China time.
    static constexpr std::int64_t TimeOffset = 28800000;
    static const DateTime BaseTime;

    // The server's time now, and the seconds since start-up it was given at.
    static void Initialize(std::int64_t timestamp);
    // The server time now in milliseconds: the timestamp plus the whole (rounded) seconds since
    // Initialize.
    static std::int64_t GetDateTime();
    // China wall-clock time of a timestamp (of now without one).
    static DateTime GetCalendar();
    static DateTime GetCalendar(std::int64_t timestamp);
    // The last millisecond of the current calendar day, in milliseconds since 0001-01-01.
    static std::int64_t GetZeroTime();

    static std::string GetDateString();
    static std::string GetDateString(std::int64_t timestamp);
    static std::string GetDateString(std::int64_t timestamp, std::string_view format);
    static std::string GetDateString(std::string_view format);
    static std::string GetDateString(const DateTime& dateTime);

    // Each test compares the calendar fields of two timestamps up to its own.
    static bool IsSameYear(std::int64_t t1, std::int64_t t2);
    static bool IsSameMonth(std::int64_t t1, std::int64_t t2);
    static bool IsSameDay(std::int64_t t1, std::int64_t t2);
    static bool IsSameHour(std::int64_t t1, std::int64_t t2);
    static bool IsSameMinute(std::int64_t t1, std::int64_t t2);
    static bool IsSameSecond(std::int64_t t1, std::int64_t t2);

    // Logs the clock's state at error level.
    static void log();

    static std::int64_t ServerTimestamp() { return mServerTimestamp; }
    static std::int32_t StartTime() { return mStartTime; }
    // Back to the state before any Initialize (tests).
    static void Reset();

private:
    static std::int64_t WholeSecondsSinceStart();

    inline static std::int64_t mServerTimestamp = 0;
    inline static std::int32_t mStartTime = 0;
};

}  // namespace kor::SDKHelp
