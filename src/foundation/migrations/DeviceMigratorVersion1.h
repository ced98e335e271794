// Device root, version 0 to 1: sign-in became a setting that is allowed unless the player turns it
// off, so every stored settings record gets "AuthenticationAllowed" = true.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class DeviceMigratorVersion1 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "DeviceMigratorVersion1"; }
};

}  // namespace kor
