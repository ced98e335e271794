#include "engine/core/SystemClock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

class DeviceSource final : public SystemClock::Source {
public:
    SystemClock::TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }

    std::chrono::seconds UtcOffset(SystemClock::TimePoint utc) const override {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds(0);
        return std::chrono::seconds(local.tm_gmtoff);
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

SystemClock::TimePoint SystemClock::UtcNow() { return Current()->UtcNow(); }
std::chrono::seconds SystemClock::UtcOffset(TimePoint utc) { return Current()->UtcOffset(utc); }
double SystemClock::UptimeSeconds() { return Current()->UptimeSeconds(); }

SystemClock::TimePoint SystemClock::UtcToLocal(TimePoint utc) {
    return utc + Current()->UtcOffset(utc);
}

SystemClock::TimePoint SystemClock::LocalToUtc(TimePoint local) {
    const auto source = Current();
    // The offset depends on the instant we are looking for: guess with the offset at `local` read
    // as UTC, then correct with the offset at the guess.
    const TimePoint guess = local - source->UtcOffset(local);
    return local - source->UtcOffset(guess);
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
