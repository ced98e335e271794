// A timed process on the game clock, from a start time to an end time, that the player can finish
// early by paying gold or for free: constructions, demolitions and upgrades of buildings, the profit
// timer and the currency conversion of commercial buildings, airship flights. Its owner keeps it,
// stores it in its own save data and waits on it in a routine: the process is a wait instruction that
// keeps the routine waiting exactly while it can still be sped up (running: neither sped up nor
// cancelled, and time left). The owner then reads Cancelled to decide whether to grant the result.
// Every speed-up, paid or free, is announced through the game state's ProcessSpedUpEvent, which the
// speed-up sound follows.
//
// States: running (time left, no flag), ended (no time left, no flag), sped up (Speedupped, never
// together with Cancelled), cancelled (Cancelled). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "currency/Currencies.h"
#include "currency/CurrenciesSpentReason.h"
#include "currency/Currency.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/WaitInstruction.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/ITimedProgress.h"
#include "foundation/time/Timing.h"
#include "foundation/config/Multipliers.h"

namespace kor {

class GameState;

class UpspeedableProcess : public WaitInstruction, public IStorable, public ITimedProgress {
public:
    static constexpr std::string_view StartTimeKey = "StartTime";
    static constexpr std::string_view EndTimeKey = "EndTime";
    static constexpr std::string_view SpeedupedKey = "Speedupped";
    static constexpr std::string_view CancelledKey = "Cancelled";
    static constexpr std::string_view SpeedupCurrenciesSpentReasonKey = "SpeedupCurrenciesSpentReason";

    using UpspeededEventHandler = Callback<void()>;

    // A new process that starts now on the game clock and lasts `duration` seconds (ended at once for
    // a duration of 0 or less). The collaborators are not owned and must outlive the process.
    UpspeedableProcess(const Timing& timing, const Multipliers& multipliers, GameState& gameState, double duration,
                       CurrenciesSpentReason speedupCurrenciesSpentReason);
    // A process restored from its storage form; missing keys take their defaults (no key at all: an
    // ended process with the reason Unknown). The collaborators are not stored, so they are passed again.
    UpspeedableProcess(const StorageDictionary& storage, const Timing& timing, const Multipliers& multipliers,
                       GameState& gameState);
    ~UpspeedableProcess() override = default;

    double StartTime() const { return _startTime; }
    double EndTime() const { return _endTime; }
    double Duration() const { return _endTime - _startTime; }
    // Seconds until the end on the game clock; negative once the end has passed.
    double TimeLeft() const override;
    // 0..1. A process without duration is complete (1) from its end on.
    float CompletionPercentage() const override;
    bool Cancelled() const { return _cancelled; }
    bool Speedupped() const { return _speedupped; }
    // Running: not cancelled, not sped up, and time left. Exactly what keeps a routine waiting.
    bool CanSpeedup() const;
    // The gold price of the time left (whole seconds), at least 1 gold.
    Currency UpspeedCost() const;
    CurrenciesSpentReason SpeedupCurrenciesSpentReason() const { return _speedupCurrenciesSpentReason; }

    // Pays UpspeedCost and finishes the process now (its end moves to now). Refused (false, nothing
    // paid, nothing changed) when the process cannot be sped up (ended, sped up or cancelled) or the
    // balance does not cover the price; the more-cash-or-gold popup then offers the missing gold, and
    // the offer the player chooses there is paid as this speed-up asked again (nothing is paid when
    // the process has gone or no longer runs by then). A process its owner keeps in a building's
    // saved state is sped up through the city's SpeedUpProcess command, which writes it there too.
    bool PaidSpeedup();
    // A paid speed-up's change alone, silently (a command applies it before it pays): sped up, no
    // longer cancelled, its end moved to now.
    void MarkSpedUp();
    // Tells of a speed-up MarkSpedUp made, once it is paid: the game state's ProcessSpedUpEvent (the
    // sound follows it), then UpspeededEvent.
    void AnnounceSpeedup();
    // Finishes the process without payment; its end time stays, so the progress keeps showing the
    // real time. A cancelled process stays cancelled (nothing happens).
    void FreeSpeedup();
    void Cancel();
    // Restarts the process now with a new duration; the flags stay.
    void OverrideDuration(double duration);

    // The storage form; subclasses add their own keys.
    StorageDictionary Serialize() const override;

    // The wait instruction's test: CanSpeedup.
    bool KeepWaiting() override { return CanSpeedup(); }

    // Raised after a paid speed-up (after the game state's ProcessSpedUpEvent).
    Event<void()> UpspeededEvent;

    // Expires with the process: an answer that comes late (the more-cash-or-gold popup's) finds out
    // whether the process is still there before it reads it.
    std::weak_ptr<const char> Lifetime() const { return _lifetime; }

private:
    // Pays the price and finishes, or offers what the balance lacks of it.
    bool PaySpeedup(const Currencies& price);

    const Timing* _timing;            // not owned
    const Multipliers* _multipliers;  // not owned
    GameState* _gameState;            // not owned
    CurrenciesSpentReason _speedupCurrenciesSpentReason;
    double _endTime = 0.0;
    double _startTime = 0.0;
    bool _cancelled = false;
    bool _speedupped = false;
    std::shared_ptr<const char> _lifetime = std::make_shared<char>(0);
};

}  // namespace kor
