/*
 * Makes conversion available once it is enabled and the level reaches the unlock level, checked
 * anew on each call.
 */
#include "economy/CurrencyConversionManager.h"

#include "economy/GameState.h"

namespace kor {

bool CurrencyConversionManager::Unlocked() const { return _gameState->Level() >= _properties->UnlockLevel(); }

bool CurrencyConversionManager::FeatureEnabled() const { return _properties->Enabled() && Unlocked(); }

}  // namespace kor
