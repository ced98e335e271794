// The device's calendar clock (static facade): UTC now, the device time zone's offset from UTC and the
// time since the device booted. The source is injectable: tests install one with a fixed UTC now and
// zone.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class SystemClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The zone's offset from UTC at one instant and whether daylight saving is in force then.
    struct ZoneOffset {
        std::chrono::seconds Offset{0};
        bool Daylight = false;
        bool operator==(const ZoneOffset&) const = default;
    };
    // What a local wall-clock time is in the zone: one instant (Unique, First), none because the
    // clocks jumped over it (Skipped: First is the offset before the jump, Second the one after), or
    // two because the clocks were set back (Repeated: First is the earlier instant's offset, Second
    // the later one's).
    struct LocalTimeInfo {
        enum Kind { Unique, Skipped, Repeated };
        Kind Result = Unique;
        ZoneOffset First;
        ZoneOffset Second;
    };

    class Source {
    public:
        virtual ~Source() = default;
        virtual TimePoint UtcNow() const = 0;
        // Offset of the device's local time from UTC at that instant (daylight saving included).
        virtual std::chrono::seconds UtcOffset(TimePoint utc) const = 0;
        // The same for an instant given as seconds since 1970 UTC, over the whole calendar range
        // (years 1 to 9999, beyond what a TimePoint holds), with the daylight-saving flag. The
        // default asks UtcOffset at the nearest instant a TimePoint holds and reports no daylight
        // saving; the device's source reads the zone's rules for every year.
        virtual ZoneOffset ZoneAt(std::int64_t utcSeconds) const;
        // Seconds since the device started (keeps counting while the game is paused).
        virtual double UptimeSeconds() const = 0;
    };

    // A source with a settable UTC now, a fixed offset and a settable uptime (tests).
    class Fixed final : public Source {
    public:
        explicit Fixed(TimePoint utcNow = {}, std::chrono::seconds offset = {}, double uptime = 0.0)
            : _now(utcNow), _offset(offset), _uptime(uptime) {}
        TimePoint UtcNow() const override { return _now; }
        std::chrono::seconds UtcOffset(TimePoint) const override { return _offset; }
        double UptimeSeconds() const override { return _uptime; }
        void SetUtcNow(TimePoint now) { _now = now; }
        void Advance(std::chrono::system_clock::duration by) { _now += by; }
        void SetUtcOffset(std::chrono::seconds offset) { _offset = offset; }
        void SetUptime(double seconds) { _uptime = seconds; }

    private:
        TimePoint _now;
        std::chrono::seconds _offset;
        double _uptime;
    };

    static TimePoint UtcNow();
    static std::chrono::seconds UtcOffset(TimePoint utc);
    // The source's zone at an instant in seconds since 1970 UTC (see Source::ZoneAt).
    static ZoneOffset ZoneAt(std::int64_t utcSeconds);
    // What the local wall-clock time (seconds since 1970 on the local clock) is in the source's zone.
    // Found from ZoneAt a day before and after it (zones change their offset at most once a day).
    static LocalTimeInfo LocalInfo(std::int64_t localSeconds);
    static std::chrono::seconds UtcOffset() { return UtcOffset(UtcNow()); }
    static double UptimeSeconds();

    // Local wall-clock time expressed on the UTC scale (UTC + offset) and back. A local time the
    // clocks jumped over is read with the offset before the jump; a repeated one as its later instant.
    static TimePoint UtcToLocal(TimePoint utc);
    static TimePoint LocalToUtc(TimePoint local);

    // nullptr: the device's own clock and zone (the TZ environment / system zone).
    static void SetSource(std::shared_ptr<Source> source);
    static const Source& GetSource();
};

}  // namespace engine
