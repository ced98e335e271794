// The demolition of a building stopped before its timer ran out (CityCommand).
//
// Query: the building is there (NotFound) and its demolition runs (NotFound otherwise: nothing to
// stop). It is free.
//
// Execute cancels the demolition's process in the building's state and announces
// DemolitionCancelled: the building returns to its normal life on its routine's next step (an
// upgrade the demolition cancelled does not resume).
#pragma once

#include "city/commands/BuildingTarget.h"
#include "city/commands/CityCommand.h"

namespace kor {

class CancelDemolition final : public CityCommand {
public:
    CancelDemolition(BuildingTarget target, CommandServices services);

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    BuildingTarget _target;
};

}  // namespace kor
