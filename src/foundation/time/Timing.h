// The game's three persisted clocks (game, animation, unscaled), in seconds on the trusted clock.
// Each clock is stored as a start moment on the trusted clock, a base value and a speed factor, so
// game time keeps running while the application is closed and a saved game carries its clocks.
// The stored values are the only state: every read fetches the clock from the save tree.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/time/DeltaTimeType.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/TimeSpan.h"

namespace kor {

class Timing {
public:
    // The state of one clock.
    class TimeGroup : public IStorable {
    public:
        static constexpr std::string_view BaseTimeKey = "BaseTime";
        static constexpr std::string_view StartTicksKey = "StartTicks";
        static constexpr std::string_view ScaleKey = "Scale";

        TimeGroup() = default;
        // Reads a stored group; a missing start moment is the trusted now, so such a clock restarts
        // at its base value on every read.
        explicit TimeGroup(const StorageDictionary& storage);

        // A clock that reads 0 now and runs at real-time speed.
        static TimeGroup CreateNew();

        StorageDictionary Serialize() const override;

        std::int64_t BaseTime = 0;    // the clock's value in 100-ns ticks at StartTicks
        std::int64_t StartTicks = 0;  // trusted UTC moment (ticks) from which the clock runs at Scale
        double Scale = 1.0;
    };

    static constexpr std::string_view UnscaledGroupKey = "UnscaledGroup";
    static constexpr std::string_view AnimationGroupKey = "AnimationGroup";
    static constexpr std::string_view GameGroupKey = "GameGroup";

    // `storage` is the game's "Timing" dictionary.
    explicit Timing(StorageDictionary storage);

    double GetTime(DeltaTimeType deltaTimeType) const;
    double GameTime() const { return GetTime(DeltaTimeType::Game); }
    double AnimationTime() const { return GetTime(DeltaTimeType::Animation); }
    TimeSpan AnimationTimeSpan() const;

    // Seconds since 0001-01-01 00:00 UTC on the trusted clock.
    static double UtcNow();

    double GetTimeScale(DeltaTimeType deltaTimeType) const;
    // The clock continues from its current value at the new rate; a scale below 1 becomes 1, and the
    // unscaled clock keeps its scale (logged as an error).
    void SetTimeScale(DeltaTimeType deltaTimeType, double scale);

    // The engine's unscaled frame time times the clock's scale.
    float GetDeltaTime(DeltaTimeType deltaTimeType) const;

    std::int64_t GetBaseTime(DeltaTimeType deltaTimeType) const;
    std::int64_t GetStartTicks(DeltaTimeType deltaTimeType) const;
    // Unknown types share the unscaled clock's key.
    static std::string_view GetTimeGroupKey(DeltaTimeType deltaTimeType);

    // "yyyyMMddHHmmss" read as the device's local time -> whole seconds since 0001-01-01 UTC;
    // 0 (with a warning) when the text cannot be read.
    static std::int64_t ConvertYMDhmsToUtc(std::string_view ymdhms);

private:
    TimeGroup GetTimeGroup(DeltaTimeType deltaTimeType) const;
    void SaveTimeGroup(DeltaTimeType deltaTimeType, const TimeGroup& timeGroup) const;

    StorageDictionary _storage;
};

}  // namespace kor
