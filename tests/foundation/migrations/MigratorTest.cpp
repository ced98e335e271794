/*
 * Runs the migrator over fake steps that append their names to a "log" list in the save root, so
 * the order and number of runs can be read back from the save itself. The tests cover resuming
 * from a stored version, refusing a corrupt one and stopping at a failing step. The last ones look
 * at the shared step lists and factories, and run the real forever and device steps directly on
 * small trees.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/migrations/DeviceMigratorVersion1.h"
#include "foundation/migrations/ForeverMigrator1.h"
#include "foundation/migrations/MigrationException.h"
#include "foundation/migrations/Migrator.h"
#include "foundation/storage/StorageList.h"

namespace {

using kor::IMigrator;
using kor::MigrationException;
using kor::Migrator;
using kor::StorageMap;
using kor::StorageValue;

// A step that records its runs in the root (like a real step, it is not idempotent) and can fail.
class CountingStep final : public IMigrator {
public:
    CountingStep(std::string name, bool fails = false) : _name(std::move(name)), _fails(fails) {}
    void Migrate(StorageMap& root) const override {
        // Indexing adds the key on the first run. The new value is not a list yet, so the next
        // line replaces it before anything is appended.
        StorageValue& log = root["log"];
        if (!log.AsList()) log = StorageValue::NewList();
        log.AsList()->push_back(StorageValue(_name));
        // Thrown after the name is logged, so a failing step leaves an edit behind for the tests
        // to find.
        if (_fails) throw std::runtime_error("step data was bad");
    }
    std::string_view Name() const override { return _name; }

private:
    std::string _name;
    bool _fails;
};

// The failing index counts from 0 while the names count from 1: Steps(12, 4) makes
// "GameMigratorVersion5" fail. The default of -1 matches no index, so no step fails.
Migrator::MigratorList Steps(int count, int failing = -1) {
    Migrator::MigratorList list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_unique<CountingStep>("GameMigratorVersion" + std::to_string(i + 1), i == failing));
    return list;
}

// Gives an empty list when the key is absent, which is how the tests see that no step ran.
std::vector<std::string> Log(const StorageMap& root) {
    std::vector<std::string> names;
    if (const StorageValue* log = root.Find("log"))
        for (const StorageValue& name : *log->AsList()) names.push_back(*name.AsString());
    return names;
}

TEST(Migrator, RunsEachDueStepOnceAndRecordsTheVersion) {
    Migrator::MigratorList steps = Steps(12);
    StorageMap root;
    Migrator migrator("Game", root, steps);
    EXPECT_EQ(migrator.CurrentMigrationVersion(), 0) << "no key: version 0";
    migrator.Migrate();
    EXPECT_EQ(Log(root).size(), 12u);
    EXPECT_EQ(Log(root).front(), "GameMigratorVersion1");
    EXPECT_EQ(*root.Find("_migration_version_"), StorageValue(std::int32_t{12}));

    // The fake steps append on every run, so a step applied twice would push the log past 12
    // entries.
    migrator.Migrate();
    EXPECT_EQ(Log(root).size(), 12u) << "a second run applies nothing";
    EXPECT_EQ(*root.Find("_migration_version_"), StorageValue(std::int32_t{12})) << "and writes 12 back";

    // The stored version is the number of steps already applied. With 10, the run resumes at list
    // index 10, which is "GameMigratorVersion11".
    StorageMap partly{{"_migration_version_", StorageValue(std::int32_t{10})}};
    Migrator("Game", partly, steps).Migrate();
    EXPECT_EQ(Log(partly), (std::vector<std::string>{"GameMigratorVersion11", "GameMigratorVersion12"}));
}

TEST(Migrator, CorruptVersionsFailBeforeAnyStep) {
    Migrator::MigratorList steps = Steps(12);
    struct Row {
        const char* what;
        StorageValue stored;
        std::string found;
    };
    // A version has to be a 32-bit int between 0 and the number of steps. The long, the text and
    // the decimal all hold 5, which is in range, and are refused for their type alone. Null prints
    // as nothing, so its message ends in two spaces.
    const Row rows[] = {
        {"above the list", std::int32_t{13}, "13"},
        {"negative", std::int32_t{-1}, "-1"},
        {"a long", std::int64_t{5}, "5"},
        {"a text", "5", "5"},
        {"a decimal", kor::Decimal(5), "5"},
        {"null", StorageValue(), ""},
    };
    for (const Row& row : rows) {
        StorageMap root{{"_migration_version_", row.stored}};
        Migrator migrator("Game", root, steps);
        try {
            migrator.Migrate();
            ADD_FAILURE() << row.what << ": no error";
        } catch (const MigrationException& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Game Migration failed! MigrationVersion has been corrupted! Expected int between 0 and 12, Found " +
                          row.found + " ")
                << row.what;
        }
        // The version is checked before the first step, so the save comes out with no step applied
        // and the corrupt value still in place.
        EXPECT_TRUE(Log(root).empty()) << row.what;
        EXPECT_EQ(*root.Find("_migration_version_"), row.stored) << row.what;
    }
}

TEST(Migrator, AFailingStepStopsTheRunAndKeepsTheVersion) {
    Migrator::MigratorList steps = Steps(12, 4);  // the fifth step fails
    // With version 3 the run starts at list index 3, the fourth step, which succeeds. Index 4 then
    // throws.
    StorageMap root{{"_migration_version_", StorageValue(std::int32_t{3})}};
    Migrator migrator("Game", root, steps);
    try {
        migrator.Migrate();
        ADD_FAILURE() << "no error";
    } catch (const MigrationException& error) {
        // The two versions in the text differ: "4->5" is the move the failing step was making,
        // while MigrationVersion=3 is what the save still holds.
        EXPECT_STREQ(error.what(),
                     "Game Migrator 'GameMigratorVersion5' failed! currentVersion=4->5, MigrationVersion=3, Migrators.Count=12");
        // The step's own exception travels inside the migration error, and rethrowing it is how
        // its type and text are reached. std::rethrow_exception must not be given a null pointer,
        // hence the ASSERT.
        ASSERT_TRUE(error.Inner());
        try {
            std::rethrow_exception(error.Inner());
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "step data was bad");
        }
    }
    EXPECT_EQ(Log(root), (std::vector<std::string>{"GameMigratorVersion4", "GameMigratorVersion5"}))
        << "the fourth step's edit stays; nothing after the failure ran";
    // The version is written after the whole run, not after each step: the fourth step went
    // through, yet 3 remains.
    EXPECT_EQ(*root.Find("_migration_version_"), StorageValue(std::int32_t{3}));
}

TEST(Migrator, SharedListsAndFactories) {
    EXPECT_EQ(Migrator::LatestForeverMigrationVersion(), 1);
    EXPECT_EQ(Migrator::ForeverMigrators()[0]->Name(), "ForeverMigrator1");
    EXPECT_EQ(Migrator::DeviceMigrators()[0]->Name(), "DeviceMigratorVersion1");
    // Each step raises the version by one, so the latest version equals the length of the list.
    EXPECT_EQ(Migrator::LatestGameMigrationVersion(), static_cast<int>(Migrator::GameMigrators().size()));
    StorageMap root;
    EXPECT_EQ(Migrator::CreateGameMigrator(root).Identifier(), "Game");
    EXPECT_EQ(Migrator::CreateForeverMigrator(root).Identifier(), "Forever");
    Migrator device = Migrator::CreateDeviceMigrator(root);
    EXPECT_EQ(device.Identifier(), "Device");
    // Writes the version straight into the root without running a step, and the getter reads it
    // back from there.
    device.SetCurrentMigrationVersion(1);
    EXPECT_EQ(*root.Find("_migration_version_"), StorageValue(std::int32_t{1}));
    EXPECT_EQ(device.CurrentMigrationVersion(), 1);
}

TEST(Migrator, ForeverStepWrapsUndeliveredGiftsInARewardRecord) {
    // The pointer is kept so that the test can check identity further down: the step must move
    // this very dictionary under "Currencies", not a copy with equal content.
    auto amounts = std::make_shared<StorageMap>(StorageMap{{"Gold", StorageValue(kor::Decimal(5))}});
    StorageMap root{{"ServerGifts", StorageValue(std::make_shared<StorageMap>(StorageMap{{"Undelivered", StorageValue(amounts)}}))}};
    kor::ForeverMigrator1().Migrate(root);
    const StorageMap& reward = *root.Find("ServerGifts")->AsDictionary()->Find("Undelivered")->AsDictionary();
    EXPECT_EQ(reward.Find("Currencies")->AsDictionary(), amounts.get()) << "the old dictionary itself";
    EXPECT_EQ(*reward.Find("Buildings"), StorageValue::NewList());

    // Anything else is left alone.
    StorageMap other{{"ServerGifts", StorageValue(std::make_shared<StorageMap>(StorageMap{{"Undelivered", StorageValue(1)}}))}};
    StorageMap copy = other;
    kor::ForeverMigrator1().Migrate(other);
    EXPECT_EQ(other, copy);
    StorageMap empty;
    kor::ForeverMigrator1().Migrate(empty);
    EXPECT_TRUE(empty.Empty());
}

// The step sets the flag to true whatever the "Settings" dictionary held under that key, even an
// int or nothing at all. Where "Settings" is absent or is no dictionary, it creates nothing and
// changes nothing.
TEST(Migrator, DeviceStepAllowsAuthentication) {
    struct Row {
        const char* what;
        StorageMap root;
        bool changed;
    };
    std::vector<Row> rows;
    rows.push_back({"false", StorageMap{{"Settings", StorageValue(std::make_shared<StorageMap>(StorageMap{{"AuthenticationAllowed", StorageValue(false)}}))}}, true});
    rows.push_back({"absent", StorageMap{{"Settings", StorageValue::NewDictionary()}}, true});
    rows.push_back({"an int", StorageMap{{"Settings", StorageValue(std::make_shared<StorageMap>(StorageMap{{"AuthenticationAllowed", StorageValue(0)}}))}}, true});
    rows.push_back({"no settings", StorageMap{}, false});
    rows.push_back({"settings not a dictionary", StorageMap{{"Settings", StorageValue(3)}}, false});
    for (Row& row : rows) {
        StorageMap before = row.root;
        kor::DeviceMigratorVersion1().Migrate(row.root);
        if (row.changed) {
            EXPECT_EQ(*row.root.Find("Settings")->AsDictionary()->Find("AuthenticationAllowed"), StorageValue(true)) << row.what;
        } else {
            EXPECT_EQ(row.root, before) << row.what;
        }
    }
}

}  // namespace
