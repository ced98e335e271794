#include "buildings/KorBuilding.h"

#include <utility>

#include "economy/state/KorIslandState.h"

namespace kor {

void KorBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                             const GridTileProperties* properties, std::optional<GridIndex> index) {
    if (_islandState == nullptr) _islandState = context.islandState;
    ActivatableBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
}

void KorBuilding::SetWasBuiltWithCash(bool wasBuiltWithCash) {
    if (wasBuiltWithCash == _wasBuiltWithCash) return;
    _wasBuiltWithCash = wasBuiltWithCash;
    Serialize();
}

StorageDictionary KorBuilding::Serialize() {
    StorageDictionary storage = ActivatableBuilding::Serialize();
    storage.Set(HappinessKey, _happiness);
    storage.Set(WasBuiltWithCashKey, _wasBuiltWithCash);
    return storage;
}

void KorBuilding::Deserialize(StorageDictionary storage) {
    ActivatableBuilding::Deserialize(std::move(storage));
    _happiness = Storage().Get<std::int32_t>(HappinessKey, 0);
    _wasBuiltWithCash = Storage().Get<bool>(WasBuiltWithCashKey, false);
}

void KorBuilding::OnUpgradeStarted() {
    ActivatableBuilding::OnUpgradeStarted();
    RequestSaveUpload();
}

void KorBuilding::SetHappiness(std::int32_t value) {
    const std::int32_t old = _happiness;
    _happiness = value;
    if (value != old && _islandState != nullptr) _islandState->AddHappiness(value - old);
}

}  // namespace kor
