// Game save step 9 (version 8 to 9): the "waterbuoy" decoration was retired; its stored tiles are
// removed from every island's grid.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion9 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion9"; }
};

}  // namespace kor
