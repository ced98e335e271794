#include "buildings/Building.h"

#include <algorithm>
#include <utility>

namespace kor {

void Building::Initialize(RoutineRunner& routineRunner, SaveUploadRequest requestSaveUpload,
                          StorageDictionary storage) {
    _routineRunner = &routineRunner;
    _requestSaveUpload = std::move(requestSaveUpload);
    _storage = std::move(storage);
    Deserialize();
}

void Building::SetNormalState() {
    if (_state == BuildingState::Normal) return;
    _state = BuildingState::Normal;
    Serialize();
}

bool Building::HasRoad() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return (properties != nullptr && !properties->CheckForRoad()) || _hasRoad;
}

void Building::SetHasRoad(bool hasRoad) {
    if (hasRoad == _hasRoad) return;
    _hasRoad = hasRoad;
    Serialize();
}

std::int32_t Building::ClampedBoostPercentage() const { return std::clamp(_totalBoostedPercentage, 0, 100); }

void Building::AddBoostPercentage(std::int32_t amount) {
    _totalBoostedPercentage += amount;
    if (amount != 0 && _state != BuildingState::Constructing && _state != BuildingState::Demolishing)
        OnBoostedPercentageChanged();
}

StorageDictionary Building::Serialize() {
    // The tile's own keys (its identifier above all: landmarks find the buildings they boost by it).
    GridTile::Serialize();
    _storage.Set(StateKey, static_cast<std::int32_t>(_state));
    _storage.Set(HasRoadKey, HasRoad());
    _storage.Set(BoostedPercentageKey, _totalBoostedPercentage);
    return _storage;
}

void Building::Deserialize() {
    if (_storage.Contains(StateKey))
        _state = static_cast<BuildingState>(_storage.Get<std::int32_t>(StateKey, static_cast<std::int32_t>(_state)));
    _hasRoad = _storage.Get<bool>(HasRoadKey, HasRoad());
    _totalBoostedPercentage = _storage.Get<std::int32_t>(BoostedPercentageKey, _totalBoostedPercentage);
}

void Building::RequestSaveUpload() const {
    if (_requestSaveUpload) _requestSaveUpload();
}

}  // namespace kor
