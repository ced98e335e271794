// Brings one save root up to the current layout: applies, once each and in order, the migration
// steps of the root's list that it has not been through yet, and records how many it has been
// through under "_migration_version_" in the root itself, so the count travels with every save text
// made from the root. Steps are not idempotent; that key is what stops a second application.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/migrations/IMigrator.h"
#include "foundation/storage/StorageMap.h"

namespace kor {

class Migrator {
public:
    using MigratorList = std::vector<std::unique_ptr<const IMigrator>>;

    static constexpr std::string_view MigrationVersionKey = "_migration_version_";

    // Keeps references: the root belongs to the save tree and the list outlives the migrator.
    Migrator(std::string identifier, StorageMap& storage, const MigratorList& migrators);

    static Migrator CreateGameMigrator(StorageMap& storage);
    static Migrator CreateForeverMigrator(StorageMap& storage);
    static Migrator CreateDeviceMigrator(StorageMap& storage);

    // The shared step lists, built on first use. A step's position is its version: the step at
    // index i takes a root from version i to i + 1.
    static const MigratorList& GameMigrators();
    static const MigratorList& ForeverMigrators();
    static const MigratorList& DeviceMigrators();
    static int LatestGameMigrationVersion();
    static int LatestForeverMigrationVersion();

    // Applies the due steps, then writes the version once. A corrupt stored version raises a
    // MigrationException before any step runs; a failing step raises one wrapping the step's error,
    // and the version is not written (edits of earlier steps of the run stay in the root).
    void Migrate();

    // The stored version, validated: absent is 0; anything but an int from 0 to the number of steps
    // is a MigrationException.
    int CurrentMigrationVersion() const;
    void SetCurrentMigrationVersion(int version);

    const std::string& Identifier() const { return _identifier; }
    void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }

private:
    StorageMap* _storage;            // not owned
    const MigratorList* _migrators;  // not owned
    std::string _identifier;
};

}  // namespace kor
