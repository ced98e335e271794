/*
 * Checks whether the stored airship still refers to an island that fits its state and, if not,
 * rewrites the record as landed on island 0. All four integers are read before anything is
 * written, so a record lacking one of them is left as it is.
 */
#include "foundation/migrations/GameMigratorVersion1.h"

#include <cstdint>
#include <limits>

#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

// AirshipState::State as stored.
constexpr std::int32_t Travelling = 0;
constexpr std::int32_t Hovering = 1;
constexpr std::int32_t Landed = 2;
constexpr std::int32_t NoIsland = -1;

}  // namespace

void GameMigratorVersion1::Migrate(StorageMap& storageRoot) const {
    StorageMap* worldMap = RawStorage::Dictionary(storageRoot, "WorldMap");
    StorageMap* airship = worldMap != nullptr ? RawStorage::Dictionary(*worldMap, "Airship") : nullptr;
    if (airship == nullptr) return;
    const std::int32_t* state = RawStorage::Int(*airship, "State");
    const std::int32_t* currentIsland = RawStorage::Int(*airship, "CurrentIsland");
    const std::int32_t* fromIsland = RawStorage::Int(*airship, "FromIsland");
    const std::int32_t* toIsland = RawStorage::Int(*airship, "ToIsland");
    if (state == nullptr || currentIsland == nullptr || fromIsland == nullptr || toIsland == nullptr) return;

    bool lost = false;
    // Which fields matter depends on the state: a travelling ship needs both ends of its route, a
    // resting one only its current island. Any other state value leaves lost false, and the record
    // is kept.
    if (*state == Travelling) lost = *fromIsland == NoIsland || *toIsland == NoIsland;
    else if (*state == Hovering || *state == Landed) lost = *currentIsland == NoIsland;
    if (!lost) return;

    airship->Set("State", StorageValue(Landed));
    airship->Set("TravelDuration", StorageValue(std::numeric_limits<double>::lowest()));
    airship->Set("FromIsland", StorageValue(NoIsland));
    airship->Set("ToIsland", StorageValue(NoIsland));
    airship->Set("CurrentIsland", StorageValue(std::int32_t{0}));
    // The stored travel process goes too, since the reset ship has no journey for it to belong to.
    airship->Remove("TravelUpspeedableProcess");
}

}  // namespace kor
