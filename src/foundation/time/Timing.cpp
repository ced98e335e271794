/*
 * Derives scalable clocks from the trusted clock. A stored group holds the ticks accumulated so
 * far, the moment counting resumed and the scale since then; nothing ticks, as a read loads the
 * group and computes the time from the trusted now. A clock therefore needs no update per frame
 * and also advances while the application is closed. Changing a scale first folds the elapsed time
 * into the group, so that the new scale applies only from that moment on. The date text conversion
 * at the end uses none of this state.
 */
#include "foundation/time/Timing.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/DateTime.h"

namespace kor {

namespace {

constexpr double SecondsPerTick = 1e-7;
constexpr double TicksPerSecond = 1e7;

}  // namespace

// Absent keys read as a clock that starts now, from zero and at scale 1.
Timing::TimeGroup::TimeGroup(const StorageDictionary& storage)
    : BaseTime(storage.Get<std::int64_t>(BaseTimeKey, 0)),
      StartTicks(storage.Contains(StartTicksKey) ? storage.Get<std::int64_t>(StartTicksKey, 0)
                                                 : AntiCheatDateTime::UtcNow().Ticks()),
      Scale(storage.Get<double>(ScaleKey, 1.0)) {}

Timing::TimeGroup Timing::TimeGroup::CreateNew() {
    TimeGroup group;
    group.BaseTime = 0;
    group.StartTicks = AntiCheatDateTime::UtcNow().Ticks();
    group.Scale = 1.0;
    return group;
}

StorageDictionary Timing::TimeGroup::Serialize() const {
    StorageDictionary storage;
    storage.Set(BaseTimeKey, BaseTime);
    storage.Set(StartTicksKey, StartTicks);
    storage.Set(ScaleKey, Scale);
    return storage;
}

Timing::Timing(StorageDictionary storage) : _storage(std::move(storage)) {}

std::string_view Timing::GetTimeGroupKey(DeltaTimeType deltaTimeType) {
    switch (deltaTimeType) {
        case DeltaTimeType::Animation:
            return AnimationGroupKey;
        case DeltaTimeType::Game:
            return GameGroupKey;
        case DeltaTimeType::Unscaled:
        default:
            return UnscaledGroupKey;
    }
}

// A read can write: the first use of a clock stores a new group, which pins its StartTicks so that
// later reads count from the same moment.
Timing::TimeGroup Timing::GetTimeGroup(DeltaTimeType deltaTimeType) const {
    const std::string_view key = GetTimeGroupKey(deltaTimeType);
    if (!_storage.Contains(key)) SaveTimeGroup(deltaTimeType, TimeGroup::CreateNew());
    return TimeGroup(_storage.GetStorageDict(key));
}

void Timing::SaveTimeGroup(DeltaTimeType deltaTimeType, const TimeGroup& timeGroup) const {
    _storage.Set(GetTimeGroupKey(deltaTimeType), timeGroup);
}

double Timing::GetTime(DeltaTimeType deltaTimeType) const {
    const TimeGroup group = GetTimeGroup(deltaTimeType);
    const std::int64_t now = AntiCheatDateTime::UtcNow().Ticks();
    // The sum is in ticks and only the result in seconds. With BaseTime 50,000,000, scale 2 and 3
    // seconds since StartTicks it is 2 * 30,000,000 + 50,000,000 = 110,000,000 ticks, or 11
    // seconds.
    return (group.Scale * static_cast<double>(now - group.StartTicks) + static_cast<double>(group.BaseTime)) *
           SecondsPerTick;
}

TimeSpan Timing::AnimationTimeSpan() const { return TimeSpan::FromSeconds(AnimationTime()); }

double Timing::UtcNow() { return static_cast<double>(AntiCheatDateTime::UtcNow().Ticks()) * SecondsPerTick; }

double Timing::GetTimeScale(DeltaTimeType deltaTimeType) const { return GetTimeGroup(deltaTimeType).Scale; }

void Timing::SetTimeScale(DeltaTimeType deltaTimeType, double scale) {
    // Unknown types are the unscaled clock too (they share its group).
    if (GetTimeGroupKey(deltaTimeType) == UnscaledGroupKey) {
        engine::Log::Error("Cannot change the timescale of the Unscaled time group.");
        return;
    }
    // A clock may run faster than real time, never slower (NaN counts as too slow as well).
    if (!(scale >= 1.0)) scale = 1.0;
    TimeGroup group = GetTimeGroup(deltaTimeType);
    // GetTime reads the stored group, still with the old scale, so this must come before the save.
    // It keeps the clock continuous: one standing at 11 seconds gets BaseTime 110,000,000 and goes
    // on from 11 at the new scale, where changing Scale alone would rescale the past too and make
    // the time jump.
    group.BaseTime = static_cast<std::int64_t>(GetTime(deltaTimeType) * TicksPerSecond);
    group.StartTicks = AntiCheatDateTime::UtcNow().Ticks();
    group.Scale = scale;
    SaveTimeGroup(deltaTimeType, group);
}

// The frame's real duration stretched by the scale: 0.02 seconds at scale 2 counts as 0.04.
float Timing::GetDeltaTime(DeltaTimeType deltaTimeType) const {
    return static_cast<float>(static_cast<double>(engine::Time::UnscaledDeltaTime()) *
                              GetTimeGroup(deltaTimeType).Scale);
}

std::int64_t Timing::GetBaseTime(DeltaTimeType deltaTimeType) const { return GetTimeGroup(deltaTimeType).BaseTime; }

std::int64_t Timing::GetStartTicks(DeltaTimeType deltaTimeType) const {
    return GetTimeGroup(deltaTimeType).StartTicks;
}

// Reads 14 digits, such as 20240131235959, as local time; characters after them are ignored. The
// result is in whole seconds on the DateTime tick scale, like UtcNow, not in Unix seconds.
std::int64_t Timing::ConvertYMDhmsToUtc(std::string_view ymdhms) {
    try {
        auto field = [ymdhms](std::size_t start, std::size_t length) {
            if (ymdhms.size() < start + length) throw std::out_of_range("The text is too short.");
            int value = 0;
            const char* first = ymdhms.data() + start;
            const char* last = first + length;
            auto [end, error] = std::from_chars(first, last, value);
            // from_chars stops quietly at the first character that is no digit, so "1a" would pass
            // as 1 without the check on the end.
            if (error != std::errc() || end != last)
                throw std::invalid_argument("'" + std::string(first, last) + "' is not a number.");
            return value;
        };
        const int year = field(0, 4);
        const int month = field(4, 2);
        const int day = field(6, 2);
        const int hour = field(8, 2);
        const int minute = field(10, 2);
        const int second = field(12, 2);
        // The wall-clock time in the device's zone as the engine's device clock reports it.
        const DateTime local(year, month, day, hour, minute, second);
        // The engine's clock counts from the Unix epoch, so the epoch's ticks come off here, and
        // FromSystemClock returns to the DateTime scale after the zone shift.
        const auto localPoint = engine::SystemClock::TimePoint(
            std::chrono::duration_cast<engine::SystemClock::TimePoint::duration>(
                std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>(
                    local.Ticks() - DateTime::UnixEpochTicks)));
        return DateTime::FromSystemClock(engine::SystemClock::LocalToUtc(localPoint)).Ticks() /
               TimeSpan::TicksPerSecond;
    } catch (const std::exception& error) {
        engine::Log::Warning("Unable to parse ymdhms format " + std::string(ymdhms) + ": " + error.what() + ".");
        // Zero stands for text that could not be read; no exception derived from std::exception
        // reaches the caller.
        return 0;
    }
}

}  // namespace kor
