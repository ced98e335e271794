// The warehouse's slots as the slot purchase sees them: how many are bought, the cash price of the
// next one (none once every configured slot is bought), one more slot written into the warehouse's
// save silently, and the announcement of it. The buildings' warehouse answers it; it sits above the
// city model, so the command knows only this.
#pragma once

#include <cstdint>
#include <optional>

namespace kor {

class WarehouseSlots {
public:
    virtual ~WarehouseSlots() = default;

    virtual std::int32_t UnlockedSlots() const = 0;
    // The cash price of the next slot to buy, or none when every slot is bought.
    virtual std::optional<std::int32_t> NextSlotPrice() const = 0;
    // One more slot, in the warehouse and its save; no event.
    virtual void AddSlot() = 0;
    // The one event of a slot bought (the open warehouse popup refreshes on it).
    virtual void AnnounceSlotAdded() = 0;
};

}  // namespace kor
