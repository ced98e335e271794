/*
 * Reads and marks a building's saved state straight from its storage dictionary, without needing
 * the building's component. The reads fall back to a default when an entry is missing or of the
 * wrong kind, so commands can query damaged or sparse state. Writes go into the same dictionary,
 * and Announce then passes the change to the follower.
 */
#include "city/commands/BuildingTarget.h"

#include <utility>

#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/UpspeedableProcess.h"

namespace kor {

namespace {

// A value of another kind reads as missing, as the building classes read a visited island's tiles.
template <class T>
T Read(const StorageDictionary& storage, std::string_view key, T fallback) {
    const StorageValue* value = storage.InternalDictionary()->Find(key);
    if (value == nullptr) return fallback;
    return value->TryCopy<T>().value_or(std::move(fallback));
}

}  // namespace

BuildingTarget::BuildingTarget(const BuildingProperties* properties, std::string uniqueIdentifier,
                               StorageDictionary storage, Follower follower)
    : _properties(properties),
      _uniqueIdentifier(std::move(uniqueIdentifier)),
      _storage(std::move(storage)),
      _follower(std::move(follower)) {}

BuildingTarget BuildingTarget::Of(const TileRecord& record, Follower follower) {
    return BuildingTarget(record.BuildingProperties(), record.UniqueIdentifier(), record.Storage(),
                          std::move(follower));
}

BuildingState BuildingTarget::State() const {
    const auto value = Read<std::int32_t>(_storage, TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Preview));
    // Checks the range before the cast, so a saved 99 reads as Preview. The bounds rely on Preview
    // and Demolishing being the first and last states; a state added after Demolishing would read
    // as Preview until the bound moves.
    if (value < static_cast<std::int32_t>(BuildingState::Preview) ||
        value > static_cast<std::int32_t>(BuildingState::Demolishing))
        return BuildingState::Preview;
    return static_cast<BuildingState>(value);
}

std::int32_t BuildingTarget::Level() const { return Read<std::int32_t>(_storage, TileRecord::LevelKey, 0); }

bool BuildingTarget::HasLiveProcess(std::string_view key) const {
    const StorageValue* value = _storage.InternalDictionary()->Find(key);
    const StorageMapPtr* map = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
    // Stricter than HasProcess, which only asks whether the key exists: an entry that is no map,
    // or a null one, is no live process.
    if (map == nullptr || *map == nullptr) return false;
    // A process without the cancelled flag counts as live.
    return !Read<bool>(StorageDictionary(*map), UpspeedableProcess::CancelledKey, false);
}

void BuildingTarget::CancelProcess(std::string_view key) const {
    // The entry stays under its key with its flags changed, so HasProcess still answers true
    // afterwards while HasLiveProcess answers false.
    const StorageDictionary process = _storage.GetStorageDict(key);
    process.Set(UpspeedableProcess::SpeedupedKey, false);
    process.Set(UpspeedableProcess::CancelledKey, true);
}

}  // namespace kor
