// Game save step 11 (version 10 to 11): buy signs could outlive the expansion block they were put up
// for. A sign that no block's "BuySignIndex" refers to any more is removed from the grid.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion11 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion11"; }
};

}  // namespace kor
