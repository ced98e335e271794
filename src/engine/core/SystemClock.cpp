#include "engine/core/SystemClock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

class DeviceSource final : public SystemClock::Source {
public:
    SystemClock::TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }

    std::chrono::seconds UtcOffset(SystemClock::TimePoint utc) const override {
        return ZoneAt(std::chrono::system_clock::to_time_t(utc)).Offset;
    }

    // The C library reads the system's tz database (the zone named by TZ, else the system zone),
    // including the rule at the end of each zone's file that holds after its last listed change, for
    // every year of a 64-bit time_t.
    SystemClock::ZoneOffset ZoneAt(std::int64_t utcSeconds) const override {
        const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr) return {};
        return {std::chrono::seconds(local.tm_gmtoff), local.tm_isdst > 0};
    }

    double UptimeSeconds() const override {
        timespec now{};
        if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }
};

// Read from other threads too (save code, HTTP callbacks), so the source swaps under a lock.
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<SystemClock::Source> source = std::make_shared<DeviceSource>();
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::shared_ptr<SystemClock::Source> Current() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.source;
}

}  // namespace

SystemClock::ZoneOffset SystemClock::Source::ZoneAt(std::int64_t utcSeconds) const {
    // A TimePoint counts nanoseconds: about 292 years either side of 1970.
    constexpr std::int64_t Limit = 9'000'000'000;
    const std::int64_t clamped = utcSeconds < -Limit ? -Limit : (utcSeconds > Limit ? Limit : utcSeconds);
    return {UtcOffset(TimePoint(std::chrono::seconds(clamped))), false};
}

SystemClock::TimePoint SystemClock::UtcNow() { return Current()->UtcNow(); }
std::chrono::seconds SystemClock::UtcOffset(TimePoint utc) { return Current()->UtcOffset(utc); }
double SystemClock::UptimeSeconds() { return Current()->UptimeSeconds(); }
SystemClock::ZoneOffset SystemClock::ZoneAt(std::int64_t utcSeconds) { return Current()->ZoneAt(utcSeconds); }

SystemClock::LocalTimeInfo SystemClock::LocalInfo(std::int64_t localSeconds) {
    const auto source = Current();
    constexpr std::int64_t Day = 86400;
    // The offsets in force a day before and a day after: each names the instant the local time
    // would be under it, which counts when the zone really has that offset then.
    const ZoneOffset before = source->ZoneAt(localSeconds - Day);
    const ZoneOffset after = source->ZoneAt(localSeconds + Day);
    const std::int64_t underBefore = localSeconds - before.Offset.count();
    const std::int64_t underAfter = localSeconds - after.Offset.count();
    const ZoneOffset atBefore = source->ZoneAt(underBefore);
    const ZoneOffset atAfter = source->ZoneAt(underAfter);
    const bool beforeHolds = atBefore.Offset == before.Offset;
    const bool afterHolds = atAfter.Offset == after.Offset;
    LocalTimeInfo info;
    if (beforeHolds && afterHolds && underBefore != underAfter) {
        info.Result = LocalTimeInfo::Repeated;
        info.First = underBefore < underAfter ? atBefore : atAfter;
        info.Second = underBefore < underAfter ? atAfter : atBefore;
    } else if (beforeHolds) {
        info.First = atBefore;
    } else if (afterHolds) {
        info.First = atAfter;
    } else {
        info.Result = LocalTimeInfo::Skipped;
        info.First = before;
        info.Second = after;
    }
    return info;
}

SystemClock::TimePoint SystemClock::UtcToLocal(TimePoint utc) {
    return utc + Current()->UtcOffset(utc);
}

SystemClock::TimePoint SystemClock::LocalToUtc(TimePoint local) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(local.time_since_epoch());
    const LocalTimeInfo info = LocalInfo(seconds.count());
    // A skipped time is read with the offset before the jump, a repeated one as its later instant.
    const ZoneOffset offset = info.Result == LocalTimeInfo::Repeated ? info.Second : info.First;
    return local - offset.Offset;
}

void SystemClock::SetSource(std::shared_ptr<Source> source) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.source = source ? std::move(source) : std::make_shared<DeviceSource>();
}

const SystemClock::Source& SystemClock::GetSource() {
    // The source stays alive while installed; callers use it on the main thread.
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return *state.source;
}

}  // namespace engine
