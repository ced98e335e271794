// Game save step 5 (version 4 to 5): unconsumed treasure-chest rewards used to be stored flat (one
// integer per currency and two building lists); they become reward records ("Reward" with
// "Currencies" and "Buildings"), the storage form of a reward today.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion5 final : public IMigrator {
public:
    // An element that already holds "Reward" is a std::invalid_argument: the record is added, never
    // overwritten.
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion5"; }
};

}  // namespace kor
