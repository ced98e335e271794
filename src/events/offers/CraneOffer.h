// One crane offer: a time window in which extra cranes are sold, for currencies (CraneOfferCurrency)
// or as a store product (CraneOfferIAP). Its routine announces the start and the end through the
// actions its manager binds; both are announced late when their moments passed while the game was
// closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/messaging/Callback.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"

namespace kor {

class CraneOffer {
public:
    using StartAction = Callback<void(CraneOffer& offer)>;
    using EndAction = Callback<void()>;

    static constexpr std::string_view StartDateTimeKey = "StartDateTime";
    static constexpr std::string_view EndDateTimeKey = "EndDateTime";

    CraneOffer(const StorageDictionary& stored, RoutineRunner& routineRunner, StartAction start, EndAction end);
    CraneOffer(DateTime start, DateTime end, RoutineRunner& routineRunner, StartAction startAction, EndAction endAction);
    virtual ~CraneOffer();
    CraneOffer(const CraneOffer&) = delete;
    CraneOffer& operator=(const CraneOffer&) = delete;

    DateTime StartDateTime() const { return _start; }
    DateTime EndDateTime() const { return _end; }
    // Strictly after the start and before the end, on the trusted clock.
    bool IsActive() const;
    // Negative after the end.
    TimeSpan TimeRemaining() const;

    virtual StorageDictionary Serialize() const;
    virtual std::int32_t Cranes() const = 0;
    // Starts the offer's routine unless it runs.
    virtual void StartRoutine();
    // Stops the routine, then the end action (the manager forgets the offer: nothing may follow).
    void EndOffer();
    // Stops the routine without announcing anything (the game is ending).
    void Release();

protected:
    engine::Routine OfferRoutine();

    DateTime _start;
    DateTime _end;
    RoutineRunner* _routineRunner;  // not owned
    StartAction _startAction;
    EndAction _endAction;
    std::optional<RoutineRunner::RoutineId> _routine;
};

}  // namespace kor
