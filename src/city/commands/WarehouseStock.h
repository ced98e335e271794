// The buildings the warehouse keeps, as the commands that store and place them see it: how many of
// its slots are vacant, what an entry of its lists holds, and its changes in two halves, the silent write into its storage (Keep, Take)
// and the announcement that follows once the command is complete (AnnounceKept, AnnounceTaken). The
// buildings' warehouse manager answers it; the announcements are what the HUD's count and the
// flying building icon follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kor {

class BuildingProperties;

class WarehouseStock {
public:
    // One entry of either list: its building's configuration (not owned), level and cash flag.
    struct Entry {
        const BuildingProperties* properties = nullptr;
        std::int32_t level = 0;
        bool cashBuilding = false;
    };

    virtual ~WarehouseStock() = default;

    // Unlocked slots not taken by a stored building.
    virtual std::int32_t VacantUnlockedSlots() const = 0;
    // Entry `index` of the new (`newBuilding`) or the stored list; none outside the list or for a
    // name without building configuration.
    virtual std::optional<Entry> EntryAt(std::int32_t index, bool newBuilding) const = 0;

    // A building the player took off the map joins the stored list (written into the storage, no
    // event).
    virtual void Keep(const BuildingProperties& properties, std::int32_t level, bool cashBuilding) = 0;
    virtual void AnnounceKept(const BuildingProperties& properties) = 0;
    // Entry `index` of the chosen list leaves it (written, no event); the announcement is of the
    // last entry taken.
    virtual void Take(std::int32_t index, bool newBuilding) = 0;
    virtual void AnnounceTaken() = 0;
};

}  // namespace kor
