/*
 * Loads the stored end of the day on construction, compares it with the trusted clock on demand
 * and replaces it in memory once it has passed. TryLapseDay does not write the new end: until
 * Serialize runs, the storage holds the old one, and a manager built from it would lapse again.
 */
#include "foundation/time/DailyManager.h"

#include <utility>

#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

DailyManager::DailyManager(StorageDictionary storage) : _storage(std::move(storage)) {
    if (_storage.Contains(EndTimeStampTicksKey))
        _endTimestampUTC = DateTime(_storage.Get<std::int64_t>(EndTimeStampTicksKey, 0), DateTimeKind::Utc);
}

bool DailyManager::HasDayLapsed() const {
    if (!_endTimestampUTC) return true;
    return *_endTimestampUTC < AntiCheatDateTime::UtcNow();
}

TimeSpan DailyManager::TimeLeft() const {
    if (!_endTimestampUTC) return TimeSpan();
    return *_endTimestampUTC - AntiCheatDateTime::UtcNow();
}

void DailyManager::TryLapseDay() {
    if (!HasDayLapsed()) return;
    const DateTime now = AntiCheatDateTime::UtcNow();
    // Measured before the end is overwritten, since the old end is lost afterwards.
    const TimeSpan timeSinceLapse = _endTimestampUTC ? now - *_endTimestampUTC : TimeSpan();
    _endTimestampUTC = AntiCheatDateTime::TimeTillMidnight();
    OnDayLapsed(timeSinceLapse);
}

void DailyManager::Serialize() {
    if (_endTimestampUTC)
        _storage.Set(EndTimeStampTicksKey, _endTimestampUTC->Ticks());
    else
        _storage.Remove(EndTimeStampTicksKey);
}

}  // namespace kor
