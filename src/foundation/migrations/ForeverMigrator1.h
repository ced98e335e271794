// Forever root, version 0 to 1: undelivered server gifts used to be stored as a bare dictionary of
// amounts by currency name; they become a reward record ("Currencies" and an empty "Buildings").
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class ForeverMigrator1 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "ForeverMigrator1"; }
};

}  // namespace kor
