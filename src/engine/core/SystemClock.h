// The device's calendar clock (static facade): UTC now, the device time zone's offset from UTC and the
// time since the device booted. The source is injectable: tests install one with a fixed UTC now and
// zone.
#pragma once

#include <chrono>
#include <memory>

namespace engine {

class SystemClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    class Source {
    public:
        virtual ~Source() = default;
        virtual TimePoint UtcNow() const = 0;
        // Offset of the device's local time from UTC at that instant (daylight saving included).
        virtual std::chrono::seconds UtcOffset(TimePoint utc) const = 0;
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
    static std::chrono::seconds UtcOffset() { return UtcOffset(UtcNow()); }
    static double UptimeSeconds();

    // Local wall-clock time expressed on the UTC scale (UTC + offset) and back. Around a daylight
    // saving change, LocalToUtc picks the offset valid at the resulting instant when there is one.
    static TimePoint UtcToLocal(TimePoint utc);
    static TimePoint LocalToUtc(TimePoint local);

    // nullptr: the device's own clock and zone (the TZ environment / system zone).
    static void SetSource(std::shared_ptr<Source> source);
    static const Source& GetSource();
};

}  // namespace engine
