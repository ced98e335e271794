// The building a command on one building works on: its configuration, its unique identifier (the
// cranes track a job by it) and the dictionary its state is saved in, with reads of what the building
// classes keep there; and the follower the command announces its change to.
//
// On an island that dictionary is the tile record's own, the very one the building's component
// writes, so a change a command writes there is in the save tree at once. The follower is the
// building's component: it hears the change once it is complete and paid, and takes its own fields
// from the dictionary then (Of(record) makes a target without one, for a record alone).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "city/commands/TileChange.h"
#include "city/tiles/BuildingState.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingProperties;
class TileRecord;

class BuildingTarget {
public:
    using Follower = std::function<void(const TileChange& change)>;

    // properties: not owned (the configuration's; none: every command refuses with NotFound).
    BuildingTarget(const BuildingProperties* properties, std::string uniqueIdentifier, StorageDictionary storage,
                   Follower follower = {});
    // The building of an island's record (none when the record is no building's).
    static BuildingTarget Of(const TileRecord& record, Follower follower = {});

    const BuildingProperties* Properties() const { return _properties; }
    const std::string& UniqueIdentifier() const { return _uniqueIdentifier; }
    const StorageDictionary& Storage() const { return _storage; }

    // "State", as the building reads it: Preview when missing or unknown.
    BuildingState State() const;
    // "level"; 0 when missing.
    std::int32_t Level() const;
    // A process is stored under the key (it runs until its owner drops it).
    bool HasProcess(std::string_view key) const { return _storage.Contains(key); }
    // The process under the key is stored and not cancelled.
    bool HasLiveProcess(std::string_view key) const;

    // Marks the process stored under the key cancelled, as UpspeedableProcess::Cancel leaves it.
    void CancelProcess(std::string_view key) const;

    // Tells the follower (nothing without one).
    void Announce(const TileChange& change) const {
        if (_follower) _follower(change);
    }

private:
    const BuildingProperties* _properties;  // not owned
    std::string _uniqueIdentifier;
    StorageDictionary _storage;
    Follower _follower;
};

}  // namespace kor
