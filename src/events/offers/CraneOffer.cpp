#include "events/offers/CraneOffer.h"

#include "analytics/Analytics.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

CraneOffer::CraneOffer(const StorageDictionary& stored, RoutineRunner& routineRunner, StartAction start, EndAction end)
    : CraneOffer(stored.GetDateTime(StartDateTimeKey, DateTime::MinValue),
                 stored.GetDateTime(EndDateTimeKey, DateTime::MinValue), routineRunner, std::move(start),
                 std::move(end)) {}

CraneOffer::CraneOffer(DateTime start, DateTime end, RoutineRunner& routineRunner, StartAction startAction,
                       EndAction endAction)
    : _start(start),
      _end(end),
      _routineRunner(&routineRunner),
      _startAction(std::move(startAction)),
      _endAction(std::move(endAction)) {}

CraneOffer::~CraneOffer() { Release(); }

bool CraneOffer::IsActive() const {
    const DateTime now = AntiCheatDateTime::UtcNow();
    return now > _start && now < _end;
}

TimeSpan CraneOffer::TimeRemaining() const { return _end - AntiCheatDateTime::UtcNow(); }

StorageDictionary CraneOffer::Serialize() const {
    StorageDictionary stored;
    stored.Set(StartDateTimeKey, _start);
    stored.Set(EndDateTimeKey, _end);
    return stored;
}

void CraneOffer::StartRoutine() {
    if (_routine) return;
    // The first step runs in this call and may end the offer already (its moments passed while the
    // game was closed): only a routine still running is remembered.
    const RoutineRunner::RoutineId id = _routineRunner->StartCoroutine(OfferRoutine());
    if (_routineRunner->IsRunning(id)) _routine = id;
}

void CraneOffer::Release() {
    if (_routine && _routineRunner->IsRunning(*_routine)) _routineRunner->StopCoroutine(*_routine);
    _routine.reset();
}

void CraneOffer::EndOffer() {
    Release();
    // The manager drops the offer in this call: copy the action first.
    EndAction end = _endAction;
    if (end) end();
}

engine::Routine CraneOffer::OfferRoutine() {
    co_yield engine::WaitUntil([this] { return AntiCheatDateTime::UtcNow() > _start; });
    if (_startAction) _startAction(*this);
    Analytics::LogEvent("crane_offer_started");
    co_yield engine::WaitUntil([this] { return AntiCheatDateTime::UtcNow() > _end; });
    _routine.reset();
    EndAction end = _endAction;
    if (end) end();
}

}  // namespace kor
