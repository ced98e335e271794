// Game save step 2 (version 1 to 2): the statistics learned to count unlocked cells by surface type.
// Saves from before that get the counts from the island layouts: every cell of every unlocked
// expansion block of every stored island, by surface (water counts like land, cells without a
// surface do not). The layouts come from the asset GameMigratorVersion2Parameters, which the step
// needs even when there is nothing to count.
#pragma once

#include <string_view>

#include "foundation/migrations/IMigrator.h"
#include "foundation/migrations/GameMigratorVersion2Parameters.h"

namespace kor {

class GameMigratorVersion2 final : public IMigrator {
public:
    // Loads the parameters asset and migrates with it; a missing asset is std::runtime_error.
    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion2"; }

    // The step with the given layouts.
    static void Migrate(StorageMap& storageRoot, const GameMigratorVersion2Parameters& parameters);

    static constexpr std::string_view MissingParametersMessage =
        "GameMigratorVersion2: no GameMigratorVersion2Parameters object was found, cannot proceed.";
};

}  // namespace kor
