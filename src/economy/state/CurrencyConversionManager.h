// The gate of the currency-conversion feature: from a configured player level on (and while the
// configuration enables it) commercial buildings offer the configured conversions. Built by the game
// from the game state and the configuration; stores nothing.
#pragma once

#include <vector>

#include "economy/properties/CurrencyConversionsProperties.h"

namespace kor {

class GameState;

class CurrencyConversionManager {
public:
    // Neither is owned; both must outlive the manager.
    CurrencyConversionManager(const GameState& gameState, const CurrencyConversionsProperties& properties)
        : _gameState(&gameState), _properties(&properties) {}

    // The player's level has reached the configured unlock level.
    bool Unlocked() const;
    // Enabled in the configuration and unlocked (the level is read only when enabled).
    bool FeatureEnabled() const;
    // The configured conversions, in configuration order (the configuration's own list).
    const std::vector<const CurrencyConversionProperties*>& ConversionProperties() const {
        return _properties->CurrencyConversionProperties();
    }

private:
    const GameState* _gameState;                       // not owned
    const CurrencyConversionsProperties* _properties;  // not owned
};

}  // namespace kor
