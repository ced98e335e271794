/*
 * Forwards each question to the chest manager and caches nothing. The event accessors return
 * references to the manager's own events, so a subscription made through them lands directly on
 * the manager.
 */
#include "events/chests/TreasureChestTutorialSource.h"

#include "events/chests/TreasureChestManager.h"

namespace kor {

bool TreasureChestTutorialSource::HasOpenableChest() const { return _treasureChestManager->HasOpenableChest(); }

std::optional<TreasureChestType> TreasureChestTutorialSource::GetOpenableChestType() const {
    return _treasureChestManager->GetOpenableChestType();
}

Event<void()>& TreasureChestTutorialSource::ChestOpenableChangedEvent() {
    return _treasureChestManager->ChestOpenableChangedEvent;
}

Event<void()>& TreasureChestTutorialSource::ChestOpenIntentEvent() { return _treasureChestManager->ChestOpenIntentEvent; }

}  // namespace kor
