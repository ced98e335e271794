// The root of a visited island: another player's island built from its layout and the read-only copy
// of that player's data (the game root's "Island03ReadOnly"), in the same fixed order as the player's
// own island but read-only: its grid shows the visited tiles through wrappers and never writes, its
// overlay stays clear, the player's statistics are left alone, and it has no scenery, land prices,
// walker balloons, airship platform or fishing of its own. Its screen name is
// "island_visiting_Island03".
#pragma once

#include <string>

#include "islands/setup/IslandBootstrapper.h"

namespace kor {

class ReadOnlyIslandBootstrapper final : public IslandBootstrapper {
public:
    static constexpr const char* ReadOnlyIslandStateStorageKey = IslandStateStorageKey;
    static constexpr const char* ReadOnlyIsometricGridStorageKey = IsometricGridStorageKey;
    static constexpr const char* ReadOnlyExpansionsStorageKey = ExpansionsStorageKey;
    static constexpr const char* ReadOnlyWeatherManagerStorageKey = WeatherManagerStorageKey;

    // readOnlyIslandStorage: the visited player's copy (the game root's sub-dictionary under the
    // island's read-only name); visitingUserId: whose island it is.
    void Initialize(const IslandSetup& islandSetup, StorageDictionary readOnlyIslandStorage, const Services& services,
                    std::string visitingUserId) {
        _visitingUserId = std::move(visitingUserId);
        Build(islandSetup, std::move(readOnlyIslandStorage), services, true);
    }
    // The same build, left to Continue.
    void Begin(const IslandSetup& islandSetup, StorageDictionary readOnlyIslandStorage, const Services& services,
               std::string visitingUserId) {
        _visitingUserId = std::move(visitingUserId);
        Start(islandSetup, std::move(readOnlyIslandStorage), services, true);
    }

    const std::string& VisitingUserId() const { return _visitingUserId; }

private:
    std::string _visitingUserId;
};

}  // namespace kor
