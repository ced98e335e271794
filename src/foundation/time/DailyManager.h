// Base of the managers whose state turns over once a day (the daily quests, the daily rewards). It
// keeps one instant, the end of the current day as a UTC moment on the trusted clock, and when that
// instant has passed moves it to the next local midnight and tells the subclass how long ago the old
// day ended. However many days went by, one lapse is reported. It has no timer: each subclass asks
// (TryLapseDay) when it is ready and whenever it chooses to look again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"

namespace kor {

class DailyManager {
public:
    static constexpr std::string_view EndTimeStampTicksKey = "endTimeStampTicks";

    DailyManager(const DailyManager&) = delete;
    DailyManager& operator=(const DailyManager&) = delete;
    virtual ~DailyManager() = default;

    // The UTC moment the current day ends; none before the first lapse.
    const std::optional<DateTime>& EndTimestampUTC() const { return _endTimestampUTC; }
    // True without an end; otherwise whether the end lies strictly before the trusted now (an end
    // equal to now has not lapsed yet).
    bool HasDayLapsed() const;
    // The end minus the trusted now (negative once the end passed and no lapse was processed); zero
    // without an end.
    TimeSpan TimeLeft() const;

    // Writes the end, or removes its key when there is none. Subclasses call it before their own keys.
    virtual void Serialize();

protected:
    // storage: the manager's own sub-dictionary of the save tree, shared with the subclass's keys.
    // Nothing happens beyond reading the end: the subclass lapses once its own state is loaded.
    explicit DailyManager(StorageDictionary storage);

    // When the day has lapsed: the end moves to the next local midnight (as a UTC moment, with the
    // zone offset in force now), then OnDayLapsed runs with the time since the old end (zero for the
    // very first lapse), seeing the new end already set.
    void TryLapseDay();
    virtual void OnDayLapsed(TimeSpan timeSinceLapse) = 0;

    const StorageDictionary& Storage() const { return _storage; }

private:
    StorageDictionary _storage;
    std::optional<DateTime> _endTimestampUTC;
};

}  // namespace kor
