// One tap on the profit that waits on a commercial building (CityCommand).
//
// Query: the building lives its normal life (Busy otherwise) and a profit waits on it that can still
// be collected (NotFound otherwise). It is free.
//
// Execute takes the tap out of the building's state first: the stored profit steps on (a full
// profit's one tap, one unit of a converted amount) and is written back, or, used up, is removed,
// so a save holds the tap either collected or not and no tap is ever collected twice. Then it earns
// the tap with the profit's reason (it flies from the building), counts it as profit collected and a
// used-up profit as one collection, and announces ProfitCollected.
#pragma once

#include <vector>

#include "city/commands/BuildingTarget.h"
#include "city/commands/CityCommand.h"
#include "city/commands/TileChange.h"

namespace kor {

class GameState;
class GameStats;

class CollectProfit final : public CityCommand {
public:
    // earnSource: what the earnings fly from on the screen (the building's component; not owned,
    // never read).
    CollectProfit(BuildingTarget target, CommandServices services, const void* earnSource = nullptr);

    CommandAnswer Query() const override;

    // The taps taken out of a building's stored profit, and whether a stored profit is used up and
    // gone (one collection ends).
    struct Taps {
        std::vector<TileChange::Earning> earned;
        bool usedUp = false;
    };
    // Takes one tap, or with `all` every tap left, out of the profit stored in the dictionary and
    // writes what is left back (removes it once used up; `all` always removes it). Nothing without a
    // stored profit.
    static Taps Take(const StorageDictionary& building, bool all);
    // Earns the taps with their reasons and counts them (statistics may be absent).
    static void Book(const Taps& taps, GameState& state, GameStats* stats, const void* earnSource);

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    BuildingTarget _target;
    const void* _earnSource;  // not owned, never read
    Taps _taken;
};

}  // namespace kor
