// The treasure chests as the treasure-chest tutorial sees them: the openable state and kind, and the
// manager's two events. The composition root makes one over the game's chest manager.
#pragma once

#include "quests/tutorial/ITreasureChestTutorialSource.h"

namespace kor {

class TreasureChestManager;

class TreasureChestTutorialSource final : public ITreasureChestTutorialSource {
public:
    // The manager is not owned and outlives the adapter.
    explicit TreasureChestTutorialSource(TreasureChestManager& treasureChestManager)
        : _treasureChestManager(&treasureChestManager) {}

    bool HasOpenableChest() const override;
    std::optional<TreasureChestType> GetOpenableChestType() const override;
    Event<void()>& ChestOpenableChangedEvent() override;
    Event<void()>& ChestOpenIntentEvent() override;

private:
    TreasureChestManager* _treasureChestManager;  // not owned
};

}  // namespace kor
