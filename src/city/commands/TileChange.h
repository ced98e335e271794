// What a command changed of one building, announced once the change is in the building's saved state
// and paid: the building's component follows it (it shows the change and derives from it what it
// keeps itself, such as its happiness, people and jobs).
#pragma once

#include <vector>

#include "currency/Currencies.h"
#include "currency/CurrenciesEarnedReason.h"

namespace kor {

struct TileChange {
    enum class Kind {
        // The upgrade timer runs: its process is in the building's state.
        UpgradeStarted,
        // One level more at once (the instant upgrade).
        Upgraded,
        // The demolition timer runs: the state is Demolishing with its process (a running upgrade
        // is cancelled).
        DemolitionStarted,
        // The demolition's process is cancelled: the building returns to normal life.
        DemolitionCancelled,
        // One tap of the waiting profit was collected.
        ProfitCollected,
        // A currency conversion runs in place of the profit period (a waiting profit was collected
        // first).
        ConversionStarted,
    };

    // What the player earned with the change, each earning with its reason.
    struct Earning {
        Currencies currencies;
        CurrenciesEarnedReason reason = CurrenciesEarnedReason::Unknown;
    };

    Kind kind;
    // In the order it was earned (an activation's experience before the upgrade's key reward; each
    // tap of a profit); empty when nothing was.
    std::vector<Earning> earned;
    // ProfitCollected: the waiting profit is used up and gone from the state.
    bool profitUsedUp = false;
};

}  // namespace kor
