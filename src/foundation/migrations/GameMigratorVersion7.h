// Game save step 7 (version 6 to 7): the device started recording the game version a save was begun
// with. A save that predates the record gets version 0.0.0, so it reads as older than any release;
// an empty root is a new game and is left alone.
#pragma once

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion7 final : public IMigrator {
public:
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion7"; }
};

}  // namespace kor
