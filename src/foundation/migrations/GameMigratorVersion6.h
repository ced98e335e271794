// Game save step 6 (version 5 to 6): the one-time offer manager kept the building offer's settings
// and state among its own keys; they move into a record of their own, "OneTimeOfferBuilding".
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion6 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion6"; }
};

}  // namespace kor
