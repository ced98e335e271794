// The upgrade of a building by one level, timed or instant (CityCommand).
//
// Query: the building is there with its configuration (NotFound); it lives its normal life with no
// upgrade, demolition or currency conversion under way (Busy); it has a level left (LastLevel; a
// building that waits for its activation always has one: the activation is its first upgrade). A
// timed upgrade needs its cranes free, or the hire of an extra crane the player agreed to, whose
// gold joins the price (NoCraneAvailable otherwise); an instant one needs no crane. The balance
// covers the price (the timed upgrade's cash, the instant one's gold), or the offer the player
// accepted in the more-cash-or-gold popup, which is paid instead.
//
// Execute writes the upgrade into the building's state first: the timed upgrade's process (the
// level's duration on the game clock, sped up under SpeedupUpgrade), or the next level. Then it pays
// under BuildingUpgrade or BuildingUpgradeInstant; earns the upgrade's key reward (the timed one's
// silver keys when it starts, the instant one's gold keys), and for the timed activation of a
// building the construction experience it would have given when built; tracks the timed upgrade's
// cranes until its end; counts the start (timed) or the completed upgrade (instant) in the
// statistics; and announces UpgradeStarted or Upgraded to the building.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "city/commands/BuildingTarget.h"
#include "city/commands/CityCommand.h"
#include "currency/Currencies.h"
#include "currency/Currency.h"

namespace kor {

class BuildingProperties;
class GameStats;
class Multipliers;

class UpgradeBuilding final : public CityCommand {
public:
    struct Request {
        // The instant upgrade for gold; otherwise the timed one.
        bool instant = false;
        // The price the player was shown: the building's upgrade cost or its instant cost (the kind
        // of building sets its factor). Invalid: free.
        Currency cost = Currency::Invalid;
        // The hire of an extra crane the player agreed to (Invalid: none); paid only when the cranes
        // are busy.
        Currency craneHire = Currency::Invalid;
        // What the player agreed to pay instead of the price in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
        // What the earned rewards fly from on the screen (the building's component; not owned, never
        // read).
        const void* earnSource = nullptr;
    };

    UpgradeBuilding(BuildingTarget target, CommandServices services, Request request);

    CommandAnswer Query() const override;

    // Whether the building may be upgraded at all, price and cranes aside: Allowed, NotFound, Busy
    // or LastLevel (the query's first answers).
    static CommandReason Eligibility(const BuildingTarget& target);

    // The level's values of the configuration; a level beyond a list reuses its last entry.
    static std::int32_t Duration(const BuildingProperties& properties, std::int32_t level);
    // The key reward of the upgrade from `level`: the silver keys of the timed one, the gold keys of
    // the instant one, times the server's factor of each, rounded to whole keys (halves to even).
    // Invalid when none is configured; unchanged without multipliers.
    static Currency KeyReward(const BuildingProperties& properties, std::int32_t level, bool instant,
                              const Multipliers* multipliers);
    // An upgrade reached `level`: counted as a level-10 upgrade there, as a building at its last
    // level (above 1), and as an upgrade unless it was an activation.
    static void CountCompleted(GameStats& stats, const BuildingProperties& properties, std::int32_t level);

protected:
    CurrenciesSpentReason SpentReason() const override;
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    BuildingTarget _target;
    Request _request;
    // Set by Apply: the level upgraded from and, for a timed upgrade, its end (game clock).
    std::int32_t _fromLevel = 0;
    double _upgradeEnd = 0;
};

}  // namespace kor
