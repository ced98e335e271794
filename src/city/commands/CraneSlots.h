// The cranes as the commands see them: whether a job finds the cranes it needs free, and the start
// of a job that holds them until its timer runs out. The buildings' crane manager answers it (it also
// offers the hire of an extra crane, a view's business).
#pragma once

#include <cstdint>
#include <string_view>

namespace kor {

class CraneSlots {
public:
    virtual ~CraneSlots() = default;

    // The owned cranes cover those in use plus `required`.
    virtual bool HasCranesFor(std::int32_t required) const = 0;
    // A job of the tile with this identifier (its base key for the log) holds craneCount cranes until
    // finishTime on the game clock.
    virtual void StartTracking(std::string_view uniqueIdentifier, std::string_view baseKey, double finishTime,
                               std::int32_t craneCount) = 0;
};

}  // namespace kor
