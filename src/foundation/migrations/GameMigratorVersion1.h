// Game save step 1 (version 0 to 1): an airship record that has no island to be at - travelling
// from or to no island, or hovering or landed at no island - is reset to landed on the first island
// with no travel under way, so the world map can place the airship again.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion1 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion1"; }
};

}  // namespace kor
