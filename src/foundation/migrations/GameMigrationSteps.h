// The game root's migration steps, GameMigratorVersion1 to GameMigratorVersion12, in the order in
// which saves went through the layout changes. The migration framework builds its shared game list
// from these once; a step's position is its version.
#pragma once

#include "foundation/migrations/Migrator.h"

namespace kor {

class GameMigrationSteps {
public:
    static constexpr int Count = 12;

    // Appends one instance of each step, in order.
    static void AppendTo(Migrator::MigratorList& list);
};

}  // namespace kor
