// One chest kind as the game uses it: its configuration, its translated name and whether the
// player can pay its key price now. The treasure chest manager builds one per chest configuration.
#pragma once

#include "events/chests/TreasureChestProperties.h"
#include "foundation/config/TreasureChestType.h"
#include "localization/ILocalizedString.h"

namespace kor {

class GameState;

class TreasureChest final {
public:
    // Neither is owned; both outlive the chest.
    TreasureChest(const TreasureChestProperties& properties, const GameState& gameState);

    const TreasureChestProperties& Properties() const { return *_properties; }
    TreasureChestType ChestType() const { return _properties->ChestType(); }
    // "chest_free", "chest_silver", "chest_gold" or "chest_diamond" by kind; an unknown kind logs an
    // error and gives the empty text.
    const ILocalizedStringPtr& Name() const { return _name; }
    // The balance covers the chest's "cost".
    bool CanAfford() const;

    // The translation key of a kind's name; empty for a value that is no kind.
    static const char* NameKey(TreasureChestType type);

private:
    const TreasureChestProperties* _properties;  // not owned
    const GameState* _gameState;                 // not owned
    ILocalizedStringPtr _name;
};

}  // namespace kor
