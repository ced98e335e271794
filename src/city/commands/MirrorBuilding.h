// Mirroring a placed building where it stands: a move to its own anchor with the other mirroring
// (MoveBuilding), refused like one (a building that cannot be mirrored, or none there).
#pragma once

#include <string>

#include "city/commands/MoveBuilding.h"

namespace kor {

class MirrorBuilding final : public MoveBuilding {
public:
    // The grid is not owned and outlives the command.
    MirrorBuilding(CityGrid& grid, CommandServices services, const std::string& uniqueIdentifier);

private:
    static Request Flipped(const CityGrid& grid, const std::string& uniqueIdentifier);
};

}  // namespace kor
