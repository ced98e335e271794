// What a quest counts toward: the current amount and its reward, whether anything further is left,
// and the collection that pays the reward and moves on.
#pragma once

#include <cstdint>

#include "currency/Currencies.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class QuestTarget {
public:
    virtual ~QuestTarget() = default;

    virtual std::int64_t TargetAmount() const = 0;
    virtual const Currencies& Reward() const = 0;
    // No further target: the quest is done for good.
    virtual bool Completed() const = 0;
    // Takes the current reward and moves on; returns the reward taken.
    virtual Currencies Collect() = 0;
    virtual StorageDictionary Serialize() const { return StorageDictionary(); }
};

}  // namespace kor
