/*
 * Pairs a save root with its list of steps and runs those still due. The stored version doubles as
 * the index of the first step to run, and the list's size is the version a finished run records.
 * The three lists are built once and shared, while each Migrator holds only pointers to a root and
 * a list.
 */
#include "foundation/migrations/Migrator.h"

#include "foundation/migrations/DeviceMigratorVersion1.h"
#include "foundation/migrations/ForeverMigrator1.h"
#include "foundation/migrations/MigrationException.h"
#include "foundation/migrations/GameMigrationSteps.h"

namespace kor {

namespace {

Migrator::MigratorList BuildGameMigrators() {
    Migrator::MigratorList list;
    GameMigrationSteps::AppendTo(list);
    return list;
}

Migrator::MigratorList BuildForeverMigrators() {
    Migrator::MigratorList list;
    list.push_back(std::make_unique<ForeverMigrator1>());
    return list;
}

Migrator::MigratorList BuildDeviceMigrators() {
    Migrator::MigratorList list;
    list.push_back(std::make_unique<DeviceMigratorVersion1>());
    return list;
}

}  // namespace

// Keeps the addresses of both arguments, so a temporary list passed here would leave a dangling
// pointer.
Migrator::Migrator(std::string identifier, StorageMap& storage, const MigratorList& migrators)
    : _storage(&storage), _migrators(&migrators), _identifier(std::move(identifier)) {}

Migrator Migrator::CreateGameMigrator(StorageMap& storage) { return Migrator("Game", storage, GameMigrators()); }
Migrator Migrator::CreateForeverMigrator(StorageMap& storage) {
    return Migrator("Forever", storage, ForeverMigrators());
}
Migrator Migrator::CreateDeviceMigrator(StorageMap& storage) { return Migrator("Device", storage, DeviceMigrators()); }

// The function-local static is initialised once, even with concurrent first calls, and lives until
// the program ends, so the pointer a Migrator keeps to it stays valid.
const Migrator::MigratorList& Migrator::GameMigrators() {
    static const MigratorList list = BuildGameMigrators();
    return list;
}

const Migrator::MigratorList& Migrator::ForeverMigrators() {
    static const MigratorList list = BuildForeverMigrators();
    return list;
}

const Migrator::MigratorList& Migrator::DeviceMigrators() {
    static const MigratorList list = BuildDeviceMigrators();
    return list;
}

int Migrator::LatestGameMigrationVersion() { return static_cast<int>(GameMigrators().size()); }
int Migrator::LatestForeverMigrationVersion() { return static_cast<int>(ForeverMigrators().size()); }

int Migrator::CurrentMigrationVersion() const {
    const StorageValue* stored = _storage->Find(MigrationVersionKey);
    if (stored == nullptr) return 0;
    int count = static_cast<int>(_migrators->size());
    if (const std::int32_t* version = stored->TryGet<std::int32_t>()) {
        // The count itself is valid and means that nothing is due. With a single step, 0 and 1
        // pass, while 2 or a value of another kind reaches the exception below.
        if (*version >= 0 && *version <= count) return *version;
    }
    throw MigrationException(_identifier + " Migration failed! MigrationVersion has been corrupted! Expected int between 0 and " +
                             std::to_string(count) + ", Found " + stored->ToString() + " ");
}

void Migrator::SetCurrentMigrationVersion(int version) {
    _storage->Set(MigrationVersionKey, StorageValue(static_cast<std::int32_t>(version)));
}

void Migrator::Migrate() {
    int version = CurrentMigrationVersion();
    int count = static_cast<int>(_migrators->size());
    // A root at version 2 with five steps runs indices 2, 3 and 4; one already at 5 runs none.
    for (int i = version; i < count; ++i) {
        const IMigrator& step = *(*_migrators)[static_cast<std::size_t>(i)];
        try {
            step.Migrate(*_storage);
        } catch (...) {
            // The message gives both the failing step and where the run began: starting at 2 and
            // failing at index 4 reads "4->5" with MigrationVersion=2. The original error has to
            // be captured here, while the handler is still active.
            throw MigrationException(_identifier + " Migrator '" + std::string(step.Name()) +
                                         "' failed! currentVersion=" + std::to_string(i) + "->" + std::to_string(i + 1) +
                                         ", MigrationVersion=" + std::to_string(version) +
                                         ", Migrators.Count=" + std::to_string(count),
                                     std::current_exception());
        }
    }
    // Reached only when no step threw. It also writes the key into a root that had none, so the
    // next run does not start from 0 again.
    SetCurrentMigrationVersion(count);
}

}  // namespace kor
