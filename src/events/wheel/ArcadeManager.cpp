/*
 * Owns the wheel of fortune and ties its saved state to one key of the manager's storage.
 */
#include "events/wheel/ArcadeManager.h"

#include <utility>

namespace kor {

// The wheel is built from _storage, which is declared before it and so is already initialized
// here.
ArcadeManager::ArcadeManager(StorageDictionary storage, const IWheelOfFortuneWebService& webService,
                             GameState& gameState, const WheelOfFortuneProperties& wheelProperties)
    : _storage(std::move(storage)),
      _wheelOfFortune(std::make_unique<kor::WheelOfFortune>(_storage.GetStorageDict(WheelOfFortuneKey), webService,
                                                             gameState, wheelProperties)) {}

void ArcadeManager::Serialize() const { _storage.Set(WheelOfFortuneKey, _wheelOfFortune->Serialize()); }

}  // namespace kor
