/*
 * Builds the ordered chain of game save steps by creating one object per step and handing its
 * ownership to the caller's list. Nothing here runs a step or looks at a save. The order of the
 * calls is the whole contract, because a step is identified by its position in the list.
 */
#include "foundation/migrations/GameMigrationSteps.h"

#include <memory>

#include "foundation/migrations/GameMigratorVersion1.h"
#include "foundation/migrations/GameMigratorVersion10.h"
#include "foundation/migrations/GameMigratorVersion11.h"
#include "foundation/migrations/GameMigratorVersion12.h"
#include "foundation/migrations/GameMigratorVersion2.h"
#include "foundation/migrations/GameMigratorVersion3.h"
#include "foundation/migrations/GameMigratorVersion4.h"
#include "foundation/migrations/GameMigratorVersion5.h"
#include "foundation/migrations/GameMigratorVersion6.h"
#include "foundation/migrations/GameMigratorVersion7.h"
#include "foundation/migrations/GameMigratorVersion8.h"
#include "foundation/migrations/GameMigratorVersion9.h"

namespace kor {

// Positions match versions only if the list is empty on entry: index 0 then holds the step from
// version 0 to 1, and index 11 the one from 11 to 12.
void GameMigrationSteps::AppendTo(Migrator::MigratorList& list) {
    list.push_back(std::make_unique<GameMigratorVersion1>());
    list.push_back(std::make_unique<GameMigratorVersion2>());
    list.push_back(std::make_unique<GameMigratorVersion3>());
    list.push_back(std::make_unique<GameMigratorVersion4>());
    list.push_back(std::make_unique<GameMigratorVersion5>());
    list.push_back(std::make_unique<GameMigratorVersion6>());
    list.push_back(std::make_unique<GameMigratorVersion7>());
    list.push_back(std::make_unique<GameMigratorVersion8>());
    list.push_back(std::make_unique<GameMigratorVersion9>());
    // Numeric order, unlike the includes above, where 10 to 12 sort before 2.
    list.push_back(std::make_unique<GameMigratorVersion10>());
    list.push_back(std::make_unique<GameMigratorVersion11>());
    list.push_back(std::make_unique<GameMigratorVersion12>());
}

}  // namespace kor
