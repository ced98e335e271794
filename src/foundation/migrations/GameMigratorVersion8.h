// Game save step 8 (version 7 to 8): landmarks got twice as many levels, each old level being two
// new ones; every stored landmark level (a tile whose record has "CurrentBoostTiles") doubles.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion8 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion8"; }
};

}  // namespace kor
