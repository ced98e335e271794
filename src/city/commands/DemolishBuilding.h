// The demolition of a building (CityCommand): started, it runs on a timer, after which the building
// leaves its island; until then the player may stop it (CancelDemolition).
//
// Query: the building is there with its configuration and the game's clocks (NotFound); its
// configuration lets it be demolished (Indestructible); it lives its normal life with no currency
// conversion under way (Busy). It is free.
//
// Execute writes the demolition into the building's state: the state Demolishing with its process
// (the configured duration on the game clock, sped up under SpeedupDemolish), and a running upgrade
// cancelled (its cranes go back and its level stays). Then it announces DemolitionStarted: the
// building gives back its happiness, people and jobs, and its timer's routine removes it at the end.
#pragma once

#include "city/commands/BuildingTarget.h"
#include "city/commands/CityCommand.h"

namespace kor {

class DemolishBuilding final : public CityCommand {
public:
    DemolishBuilding(BuildingTarget target, CommandServices services);

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    BuildingTarget _target;
};

}  // namespace kor
