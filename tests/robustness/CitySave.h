// The city and the balances in a data folder of the game, read from its save files with the
// foundation's storage library, and the game kill test's check of such a save against the save the
// player started from: every building of the start save and every building bought since is exactly
// once on an island's grid or in the warehouse, the cash and gold spent since (the game state's
// lifetime totals, which must agree with the balance) are the configured prices of exactly the
// purchases, upgrades and speed-ups the save shows as done or running, and the experience earned
// since is that of the constructions the save shows opened.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/values/Decimal.h"
#include "foundation/config/Multipliers.h"

namespace kor {
class BuildingProperties;
class Properties;
}

namespace kor::robustness {

// A timer of a building (construction or upgrade) as saved, on the game clock.
struct SavedProcess {
    double Start = 0;
    double End = 0;
    bool Speedupped = false;
    bool Cancelled = false;
};

// A building on an island's grid or in the warehouse.
struct SavedBuilding {
    std::string Kind;        // the grid entry's PrefabName or the warehouse entry's name
    std::string Identifier;  // the tile's UniqueIdentifier (none in the warehouse)
    std::string Place;       // "Island01 (21,13)" or "the warehouse"
    bool InWarehouse = false;
    std::int32_t Level = 0;
    std::int32_t State = -1;  // the life state on the grid (BuildingState)
    std::optional<SavedProcess> Construction;
    std::optional<SavedProcess> Upgrade;

    std::string Describe() const;
};

struct CitySave {
    std::string Problem;  // why the folder could not be read; empty when it was
    std::vector<SavedBuilding> Buildings;
    Currencies Balance;  // the earned balance and the gifted one
    Currencies Earned;   // the lifetime totals
    Currencies Spent;
    std::int32_t Level = 1;
    std::int32_t AirshipState = -1;  // the airship's saved state (AirshipState::State)
    Multipliers GameMultipliers;
};

// A building kind of the configuration.
struct BuildingKind {
    const BuildingProperties* Properties = nullptr;
    bool Commercial = false;  // its upgrades are priced with the commercial multipliers
    Decimal InstantGold;      // "constructionInstantGold": the least a construction at once costs
};
// The building kinds of the configuration, by base key.
using BuildingKinds = std::map<std::string, BuildingKind, std::less<>>;

// The configuration the game ships (content/kor5.objects.properties, without server overrides, as
// the development server sends none), with its building kinds.
class ShippedConfiguration {
public:
    ShippedConfiguration();
    ~ShippedConfiguration();
    ShippedConfiguration(const ShippedConfiguration&) = delete;
    ShippedConfiguration& operator=(const ShippedConfiguration&) = delete;

    const BuildingKinds& Kinds() const { return _kinds; }

private:
    std::string _text;
    std::unique_ptr<Properties> _properties;
    BuildingKinds _kinds;
};

// The newest readable save of the data folder (its "Storage" folder), as the game would load it.
CitySave ReadCitySave(const std::string& dataFolder, const BuildingKinds& kinds);

// A building the player buys: for its cash price, or at once for gold.
struct Purchase {
    std::string_view Kind;
    bool Instant = false;
};

struct CityCheck {
    std::vector<std::string> Problems;  // empty: the save holds up
    std::vector<std::string> Paid;      // what the save shows paid for, with its price
};

// Checks `now` against `start`. `purchases` lists every building the player may have bought since
// (in the order bought); `maxGameSeconds` bounds the game time that can have passed, so that a
// timer that cannot have run out by itself shows a paid speed-up or an instant upgrade.
CityCheck CheckCity(const CitySave& start, const CitySave& now, std::span<const Purchase> purchases,
                    double maxGameSeconds, const BuildingKinds& kinds);

}  // namespace kor::robustness
