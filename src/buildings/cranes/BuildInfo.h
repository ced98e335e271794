// One construction or upgrade that holds cranes: the building's identifier, when its timer runs
// out on the game clock and how many cranes it holds until then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

class Timing;

class BuildInfo {
public:
    static constexpr std::string_view UniqueIdentifierKey = "UniqueIdentifier";
    static constexpr std::string_view FinishTimeKey = "FinishTime";
    static constexpr std::string_view CraneCountKey = "craneCount";

    BuildInfo(std::string uniqueIdentifier, double finishTime, std::int32_t craneCount)
        : _uniqueIdentifier(std::move(uniqueIdentifier)), _finishTime(finishTime), CraneCount(craneCount) {}
    // Missing keys take their defaults (empty, 0, 0).
    explicit BuildInfo(const StorageDictionary& storage);

    const std::string& UniqueIdentifier() const { return _uniqueIdentifier; }
    double FinishTime() const { return _finishTime; }
    // The timer has run out: the job holds no crane any more, even while it is still tracked.
    bool IsFinished(const Timing& timing) const;

    StorageDictionary Serialize() const;
    // "(finish time, crane count)".
    std::string ToString() const;

private:
    std::string _uniqueIdentifier;
    double _finishTime = 0;

public:
    std::int32_t CraneCount = 0;
};

}  // namespace kor
