/*
 * Works out the gate from the current level and configuration at each call, so nothing needs
 * refreshing.
 */
#include "economy/state/CurrencyConversionManager.h"

#include "economy/state/GameState.h"

namespace kor {

bool CurrencyConversionManager::Unlocked() const { return _gameState->Level() >= _properties->UnlockLevel(); }

bool CurrencyConversionManager::FeatureEnabled() const { return _properties->Enabled() && Unlocked(); }

}  // namespace kor
