/*
 * Picks the chest's name once at construction and asks the game state for affordability on each
 * call, so the answer follows the current balance.
 */
#include "events/chests/TreasureChest.h"

#include <string>

#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "localization/Localization.h"

namespace kor {

TreasureChest::TreasureChest(const TreasureChestProperties& properties, const GameState& gameState)
    : _properties(&properties), _gameState(&gameState) {
    const char* key = NameKey(properties.ChestType());
    // NameKey signals an unknown kind by an empty string, not by null, so testing the first
    // character is enough.
    if (*key == '\0') {
        engine::Log::Error("No localization available for chest type '" + ToString(properties.ChestType()) + "'.");
        _name = Localization::Literal("");
    } else {
        _name = Localization::Key(key);
    }
}

bool TreasureChest::CanAfford() const { return _gameState->CanAfford(_properties->Cost()); }

const char* TreasureChest::NameKey(TreasureChestType type) {
    switch (type) {
        case TreasureChestType::Wooden: return "chest_free";
        case TreasureChestType::Silver: return "chest_silver";
        case TreasureChestType::Gold: return "chest_gold";
        case TreasureChestType::Platinum: return "chest_diamond";
    }
    // Reached only by a value outside the four kinds, such as a number cast to the enum.
    return "";
}

}  // namespace kor
