// What the treasure-chest tutorial and its trigger ask of the treasure chests: whether a chest can
// be opened now and which kind, and the two moments they follow (the openable chests changed, the
// player opened one). The chests live above the tutorials; the composition root lends an adapter.
#pragma once

#include <optional>

#include "foundation/config/TreasureChestType.h"
#include "foundation/messaging/Event.h"

namespace kor {

class ITreasureChestTutorialSource {
public:
    virtual ~ITreasureChestTutorialSource() = default;

    virtual bool HasOpenableChest() const = 0;
    // The kind the shop offers to open first; none when nothing can be opened.
    virtual std::optional<TreasureChestType> GetOpenableChestType() const = 0;
    virtual Event<void()>& ChestOpenableChangedEvent() = 0;
    virtual Event<void()>& ChestOpenIntentEvent() = 0;
};

}  // namespace kor
